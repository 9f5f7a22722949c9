#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

class Tower;

/// A row of the tower list ("musouNpcNode.ccbi", 320 x 55): the tower's
/// name, its king (or a grey-green "nobody" text), a passed or new mark,
/// and the position the player holds in it. Reference-counted; owned by its
/// table cell.
class MusouNpcNode : public eng::Node, public eng::MemberAssigner {
public:
    static MusouNpcNode* create() { return eng::make<MusouNpcNode>(); }
    bool init() { return eng::Node::init(); }

    /// Shows `tower`; nothing changes for no tower.
    void initWithTower(Tower* tower);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    // Layout members: children of this row, owned by it.
    eng::TextLabel* _nameLabel = nullptr;
    eng::Sprite* _statusIcon = nullptr;
    eng::TextLabel* _playerNameLabel = nullptr;
    eng::Sprite* _posIcon = nullptr;
};

using MusouNpcNodeLoader = eng::NodeLoaderFor<MusouNpcNode>;
