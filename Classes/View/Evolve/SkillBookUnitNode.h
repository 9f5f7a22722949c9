#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

class SkillBook;

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// One skill book stack as a row ("skillBookUnitNode.ccbi", 320 x 55): the
/// book's name and the copies held, with a selection frame when the row is
/// selectable. Reference-counted; owned by its table cell.
class SkillBookUnitNode : public eng::Node, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static SkillBookUnitNode* create() { return eng::make<SkillBookUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// Shows `book` (nothing for null); a selectable row shows its frame and
    /// leaves the mark to the caller, another hides both.
    bool initWithSkillBook(SkillBook* book, bool selectable);

    /// Reports each member the layout lacks (the member stays null).
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// The selection mark.
    eng::Sprite* getSelected() const { return _selected; }
    void setSelected(eng::Sprite* value) { _selected = value; }
    /// The book picture, as the layout draws it.
    eng::Sprite* getBookIcon() const { return _bookIcon; }
    void setBookIcon(eng::Sprite* value) { _bookIcon = value; }

    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _descLabel = nullptr;
    eng::Sprite* _box = nullptr;
    eng::Sprite* _selected = nullptr;
    eng::Sprite* _bookIcon = nullptr;
};

using SkillBookUnitNodeLoader = eng::NodeLoaderFor<SkillBookUnitNode>;
