#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// A shop item, a row of "shopData.plist". Reference-counted; the config tables own it.
class ShopItemData : public eng::Object {
public:
    static ShopItemData* create() { return eng::make<ShopItemData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getShopItemSeqId() const { return shopItemSeqId_; }
    virtual void setShopItemSeqId(int value) { shopItemSeqId_ = value; }
    virtual int getShopId() const { return shopId_; }
    virtual void setShopId(int value) { shopId_ = value; }
    virtual eng::Text* getShopItemName() const { return shopItemName_.get(); }
    virtual void setShopItemName(eng::Text* value) { shopItemName_ = value; }
    virtual eng::Text* getDesc() const { return desc_.get(); }
    virtual void setDesc(eng::Text* value) { desc_ = value; }
    virtual eng::Text* getDesc1() const { return desc1_.get(); }
    virtual void setDesc1(eng::Text* value) { desc1_ = value; }
    virtual int getShopItemType() const { return shopItemType_; }
    virtual void setShopItemType(int value) { shopItemType_ = value; }
    virtual int getShopItemId() const { return shopItemId_; }
    virtual void setShopItemId(int value) { shopItemId_ = value; }
    virtual int getCount() const { return count_; }
    virtual void setCount(int value) { count_ = value; }
    virtual int getPrice() const { return price_; }
    virtual void setPrice(int value) { price_ = value; }
    virtual int getVipPrice() const { return vipPrice_; }
    virtual void setVipPrice(int value) { vipPrice_ = value; }
    virtual int getSaleCoinFlag() const { return saleCoinFlag_; }
    virtual void setSaleCoinFlag(int value) { saleCoinFlag_ = value; }
    virtual int getIsAvailiable() const { return isAvailiable_; }
    virtual void setIsAvailiable(int value) { isAvailiable_ = value; }
    virtual int getBuyRewardCnt() const { return buyRewardCnt_; }
    virtual void setBuyRewardCnt(int value) { buyRewardCnt_ = value; }
    virtual eng::Text* getIconName() const { return iconName_.get(); }
    virtual void setIconName(eng::Text* value) { iconName_ = value; }

    /// The price the role pays now: the row's price, except in the shops of
    /// action points (3), bag space (4) and friend slots (5), whose price
    /// climbs with the purchases of the role's VIP day; -2 (action points)
    /// or -1 (the others) when no more purchases are allowed.
    int getActualPrice() const;
    /// The currency's name ("price_type_silver" and the others; empty for
    /// an unknown currency).
    std::string getPriceType() const;
    /// The purchase confirmation: "alert_info_25" with the price, currency
    /// and item name filled in, or "alert_info_37" for a price of 0 or less.
    std::string getBuyText(int price) const;
    std::string getBuyText() const { return getBuyText(getActualPrice()); }

private:
    int shopItemSeqId_ = 0;
    int shopId_ = 0;
    eng::Ref<eng::Text> shopItemName_;
    eng::Ref<eng::Text> desc_;
    eng::Ref<eng::Text> desc1_;
    int shopItemType_ = 0;
    int shopItemId_ = 0;
    int count_ = 0;
    int price_ = 0;
    int vipPrice_ = 0;
    int saleCoinFlag_ = 0;
    int isAvailiable_ = 0;
    int buyRewardCnt_ = 0;
    eng::Ref<eng::Text> iconName_;
};
