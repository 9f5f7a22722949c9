/*
 * Copies one config row into the fields of a VIP level. Each column is found by its name, so the
 * lines may stand in any order, but a column renamed in the table must be renamed here too.
 */
#include "models/Shop/VipData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool VipData::initWithDict(eng::Map* row)
{
    vipLevel_ = ConfigRow::intAt(row, "vip_level");
    vipCharge_ = ConfigRow::intAt(row, "vip_charge");
    vipDesc_ = ConfigRow::textAt(row, "vip_desc");
    friendCnt_ = ConfigRow::intAt(row, "friend_cnt");
    bagCnt_ = ConfigRow::intAt(row, "bag_cnt");
    levyCnt_ = ConfigRow::intAt(row, "levy_cnt");
    fbResetCnt_ = ConfigRow::intAt(row, "fb_reset_cnt");
    buyActionCnt_ = ConfigRow::intAt(row, "buy_action_cnt");
    buyFriendCnt_ = ConfigRow::intAt(row, "buy_friend_cnt");
    buyBagCnt_ = ConfigRow::intAt(row, "buy_bag_cnt");
    levyPriceId_ = ConfigRow::intAt(row, "levy_price_id");
    fbResetPriceId_ = ConfigRow::intAt(row, "fb_reset_price_id");
    // This id and the next two name price groups, not prices: ShopItemData passes them to
    // getVipPrice() together with the number of the purchase.
    buyActionPriceId_ = ConfigRow::intAt(row, "buy_action_price_id");
    buyFriendPriceId_ = ConfigRow::intAt(row, "buy_friend_price_id");
    buyBagPriceId_ = ConfigRow::intAt(row, "buy_bag_price_id");
    gainGoldLimit_ = ConfigRow::intAt(row, "gain_gold_limit");
    guildPoint_ = ConfigRow::intAt(row, "guild_point");
    activePoint_ = ConfigRow::intAt(row, "active_point");
    levyPlus_ = ConfigRow::intAt(row, "levy_plus");
    wipeOut_ = ConfigRow::intAt(row, "wipe_out");
    return true;
}
