#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

class VipData;

namespace eng {
class Sprite;
}

/// One row of the VIP level table ("vipNode.ccbi", 320 x 55): the level's
/// icon and a mark once the player has reached it. Reference-counted; owned
/// by its table cell.
class VipNode : public eng::Node, public eng::MemberAssigner {
public:
    static VipNode* create() { return eng::make<VipNode>(); }
    bool init() { return eng::Node::init(); }

    /// The icon "vip_%d.png" of the row's level; the mark when `playerLevel`
    /// reaches it. Nothing without a row.
    void initWithVipData(VipData* row, int playerLevel);
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::Sprite* _iconSprite = nullptr;
    eng::Node* _mark = nullptr;
};

using VipNodeLoader = eng::NodeLoaderFor<VipNode>;
