#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// A row of the social page ("socialUnitNode.ccbi", 320 x 55): the entry's
/// name and icon, its "new" mark and its count badge. The page fills it;
/// the row itself shows nothing on load. Reference-counted; owned by its
/// table cell.
class SocialUnitNode : public eng::Node, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static SocialUnitNode* create() { return eng::make<SocialUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// Shows the "new" mark when `isNew` and the count badge with `count`
    /// when it is above 0; hides the parts it does not show.
    void showBadges(bool isNew, int count);
    /// Reports each member the layout lacks (the member stays null).
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    virtual eng::TextLabel* getNameLabel() const { return _nameLabel; }
    virtual void setNameLabel(eng::TextLabel* value) { _nameLabel = value; }
    /// The entry's icon.
    virtual eng::Sprite* getAvatar() const { return _avatar; }
    virtual void setAvatar(eng::Sprite* value) { _avatar = value; }
    /// The "new" mark: its background and its label.
    virtual eng::Sprite* getTextNewBg() const { return _textNewBg; }
    virtual void setTextNewBg(eng::Sprite* value) { _textNewBg = value; }
    virtual eng::TextLabel* getTextNewLabel() const { return _textNewLabel; }
    virtual void setTextNewLabel(eng::TextLabel* value) { _textNewLabel = value; }
    /// The count badge: its label and its background.
    virtual eng::TextLabel* getBuyCountLabel() const { return _buyCountLabel; }
    virtual void setBuyCountLabel(eng::TextLabel* value) { _buyCountLabel = value; }
    virtual eng::Sprite* getNumberBg() const { return _numberBg; }
    virtual void setNumberBg(eng::Sprite* value) { _numberBg = value; }

    // Layout members: children of this row, owned by it.
    eng::TextLabel* _nameLabel = nullptr;
    eng::Sprite* _avatar = nullptr;
    eng::Sprite* _textNewBg = nullptr;
    eng::TextLabel* _textNewLabel = nullptr;
    eng::TextLabel* _buyCountLabel = nullptr;
    eng::Sprite* _numberBg = nullptr;
};

using SocialUnitNodeLoader = eng::NodeLoaderFor<SocialUnitNode>;
