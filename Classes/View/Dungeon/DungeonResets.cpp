/*
 * Combines the player's VIP row with a dungeon's own reset count; without a player or row, the
 * limit and the price group are both 0.
 */
#include "View/Dungeon/DungeonResets.h"

#include "models/ConfigDataModel.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Shop/VipData.h"

namespace {
VipData* vipRow()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    return role != nullptr ? ConfigDataModel::shareConfigDataModel()->getVipData(role->getVipLevel()) : nullptr;
}
}  // namespace

int DungeonResets::allowed()
{
    VipData* row = vipRow();
    return row != nullptr ? row->getFbResetCnt() : 0;
}

int DungeonResets::nextPrice(const NightmareStage& dungeon)
{
    VipData* row = vipRow();
    // Purchases are numbered from 1: after two counted resets, the third is priced.
    return ConfigDataModel::shareConfigDataModel()->getVipPrice(row != nullptr ? row->getFbResetPriceId() : 0,
                                                                dungeon.getResetCount() + 1);
}

bool DungeonResets::usedUp(const NightmareStage& dungeon)
{
    // A free reset outweighs the limit: 3 of 3 used with one free is not used up.
    return dungeon.getResetCount() >= allowed() && !dungeon.getIsResetAble();
}
