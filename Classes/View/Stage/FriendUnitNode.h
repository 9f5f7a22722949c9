#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

namespace eng {
class TextLabel;
}

class Friend;

/// A row of the helper list ("friendUnitNode.ccbi", 320 x 55): the
/// helper's name, level, the friend points the player earns, whether the
/// helper is a stranger or a friend, and the head of the helper's card.
/// Reference-counted; owned by its table cell.
class FriendUnitNode : public eng::Node, public eng::MemberAssigner {
public:
    static FriendUnitNode* create() { return eng::make<FriendUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// Shows the helper with the info text of `infoKey`.
    void initWithFriend(Friend* helper, const char* infoKey);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    virtual eng::TextLabel* getNameLabel() const { return _nameLabel; }
    virtual eng::TextLabel* getInfoLabel() const { return _infoLabel; }
    virtual eng::TextLabel* getLvLabel() const { return _lvLabel; }
    virtual eng::TextLabel* getPointLabel() const { return _pointLabel; }
    virtual eng::Node* getHeadPlaceholder() const { return _headPlaceholder; }

    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _infoLabel = nullptr;
    eng::TextLabel* _lvLabel = nullptr;
    eng::TextLabel* _pointLabel = nullptr;
    eng::Node* _headPlaceholder = nullptr;
};

using FriendUnitNodeLoader = eng::NodeLoaderFor<FriendUnitNode>;
