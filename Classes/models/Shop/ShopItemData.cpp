/*
 * Turns a config row into a shop item and works out what it costs now and how its purchase is
 * confirmed. The price is computed from the current role and the limits of its VIP level at each
 * call, so it can change between two calls while the row's own price stays the same.
 */
#include "models/Shop/ShopItemData.h"

#include "engine/core/Map.h"
#include "engine/core/TextUtil.h"
#include "models/ConfigDataModel.h"
#include "models/ConfigRow.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Shop/VipData.h"
#include "util/TextValue.h"

namespace {
constexpr int kActionPointShop = 3;
constexpr int kBagShop = 4;
constexpr int kFriendShop = 5;
constexpr int kNoMoreActionPoints = -2;
constexpr int kNoMore = -1;

// The price of the next purchase when `made` of `allowed` were made today.
int climbingPrice(int groupId, int made, int allowed, int noMore)
{
    // With 2 of 5 made, the price of purchase 3 is looked up; with 5 of 5 made, or 0 allowed, the
    // answer is noMore.
    if (made >= allowed) return noMore;
    return ConfigDataModel::shareConfigDataModel()->getVipPrice(groupId, made + 1);
}
}  // namespace

int ShopItemData::getActualPrice() const
{
    if (shopId_ != kActionPointShop && shopId_ != kBagShop && shopId_ != kFriendShop) return price_;
    const int noMore = shopId_ == kActionPointShop ? kNoMoreActionPoints : kNoMore;
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    VipData* vip = role != nullptr ? ConfigDataModel::shareConfigDataModel()->getVipData(role->getVipLevel()) : nullptr;
    // Without a role or a row for its VIP level no limit is known, so the item counts as sold out.
    if (vip == nullptr) return noMore;
    if (shopId_ == kActionPointShop) {
        const int price =
            climbingPrice(vip->getBuyActionPriceId(), role->getVipActionPoint(), vip->getBuyActionCnt(), noMore);
        // A reached limit already gives -2 here, so a -1 can only come from the price lookup;
        // callers then see one sold-out value for this shop.
        return price == kNoMore ? kNoMoreActionPoints : price;
    }
    if (shopId_ == kBagShop)
        return climbingPrice(vip->getBuyBagPriceId(), role->getVipBag(), vip->getBuyBagCnt(), noMore);
    return climbingPrice(vip->getBuyFriendPriceId(), role->getVipFriend(), vip->getBuyFriendCnt(), noMore);
}

std::string ShopItemData::getPriceType() const
{
    static constexpr const char* kKeys[] = {"price_type_silver", "price_type_gold", "price_type_piece",
                                            "price_type_super_piece", "price_type_friend_point"};
    // The currencies count from 1 and the keys from 0: 5 reads kKeys[4], and 6 gives the empty
    // text. A new key needs the upper bound raised too.
    if (saleCoinFlag_ < 1 || saleCoinFlag_ > 5) return std::string();
    return ConfigDataModel::shareConfigDataModel()->getText(kKeys[saleCoinFlag_ - 1]);
}

std::string ShopItemData::getBuyText(int price) const
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // The sold-out results -1 and -2 of getActualPrice() end here as well.
    if (price <= 0) return config->getText("alert_info_37");
    std::string text = config->getText("alert_info_25");
    text = eng::text::replaceFirst(text, "<price>", std::to_string(price));
    text = eng::text::replaceFirst(text, "<priceType>", getPriceType());
    // The item name goes in last, so a placeholder inside a name is not replaced.
    return eng::text::replaceFirst(text, "<itemName>", TextValue::of(shopItemName_.get()));
}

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
