#include "models/Shop/ShopItemData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool ShopItemData::initWithDict(eng::Map* row)
{
    shopItemSeqId_ = ConfigRow::intAt(row, "shop_item_seq_id");
    shopId_ = ConfigRow::intAt(row, "shop_id");
    shopItemName_ = ConfigRow::textAt(row, "shop_item_name");
    desc_ = ConfigRow::textAt(row, "desc");
    desc1_ = ConfigRow::textAt(row, "desc1");
    shopItemType_ = ConfigRow::intAt(row, "shop_item_type");
    shopItemId_ = ConfigRow::intAt(row, "shop_item_id");
    count_ = ConfigRow::intAt(row, "count");
    price_ = ConfigRow::intAt(row, "price");
    vipPrice_ = ConfigRow::intAt(row, "vip_price");
    saleCoinFlag_ = ConfigRow::intAt(row, "sale_coin_flag");
    isAvailiable_ = ConfigRow::intAt(row, "is_availiable");
    buyRewardCnt_ = ConfigRow::intAt(row, "buy_reward_cnt");
    iconName_ = ConfigRow::textAt(row, "icon_name");
    return true;
}
