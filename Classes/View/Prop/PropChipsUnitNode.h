#pragma once
#include <string>

#include "engine/core/Geometry.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

class EquipSplit;

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// One kind of equipment fragments as a row ("propChipsUnitNode.ccbi", 320
/// x 55): the piece's picture, the fragments' name, the count held against
/// the count an exchange needs and the name of the piece they make.
/// Reference-counted; owned by its table cell.
class PropChipsUnitNode : public eng::Node, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static PropChipsUnitNode* create() { return eng::make<PropChipsUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// Shows `split` (nothing for null); a selectable row shows its frame
    /// and leaves the mark to the caller, another hides both.
    bool initWithEquipSplit(EquipSplit* split, bool selectable);
    /// The touch began right of the icon (world space): a touch on the icon is the icon's.
    bool isClickBar(eng::Point touch) const;

    /// Reports each member the layout lacks (the member stays null).
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::Sprite* getSelected() const { return _selected; }

    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _descLabel = nullptr;
    eng::Sprite* _box = nullptr;
    eng::Sprite* _selected = nullptr;
    eng::Sprite* _bookIcon = nullptr;
};

using PropChipsUnitNodeLoader = eng::NodeLoaderFor<PropChipsUnitNode>;
