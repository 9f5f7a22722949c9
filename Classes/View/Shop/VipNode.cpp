/*
 * Fills one row of the VIP table with its level's icon and shows the mark on levels the player has
 * reached.
 */
#include "View/Shop/VipNode.h"

#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/MemberBinder.h"
#include "models/Shop/VipData.h"
#include "util/PictureUtil.h"

bool VipNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_iconSprite", _iconSprite) || bind("_mark", _mark);
}

void VipNode::initWithVipData(VipData* row, int playerLevel)
{
    if (row == nullptr) return;
    if (_iconSprite != nullptr) {
        (void)PictureUtil::showFrame(_iconSprite, eng::formatString("vip_%d.png", row->getVipLevel()));
    }
    // At player level 3 the rows for 1 to 3 are marked and 4 is not.
    if (_mark != nullptr) _mark->setVisible(playerLevel >= row->getVipLevel());
}
