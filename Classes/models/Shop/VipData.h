/*
 * Keeps the numbers of one VIP level as stored values; the setters check nothing.
 * ShopItemData::getActualPrice() uses some of them in pairs: a purchase limit decides whether one
 * more purchase is allowed, and the price id that belongs to it selects the group in which that
 * purchase's price is looked up. initWithDict() fills every field from a config row.
 */
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
// Declared only, since a pointer to it is all this header needs.
class Map;
}

/// One VIP level, a row of "vipData.plist". Reference-counted; the config tables own it.
class VipData : public eng::Object {
public:
    static VipData* create() { return eng::make<VipData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getVipLevel() const { return vipLevel_; }
    virtual void setVipLevel(int value) { vipLevel_ = value; }
    virtual int getVipCharge() const { return vipCharge_; }
    virtual void setVipCharge(int value) { vipCharge_ = value; }
    virtual eng::Text* getVipDesc() const { return vipDesc_.get(); }
    virtual void setVipDesc(eng::Text* value) { vipDesc_ = value; }
    virtual int getFriendCnt() const { return friendCnt_; }
    virtual void setFriendCnt(int value) { friendCnt_ = value; }
    virtual int getBagCnt() const { return bagCnt_; }
    virtual void setBagCnt(int value) { bagCnt_ = value; }
    virtual int getLevyCnt() const { return levyCnt_; }
    virtual void setLevyCnt(int value) { levyCnt_ = value; }
    virtual int getFbResetCnt() const { return fbResetCnt_; }
    virtual void setFbResetCnt(int value) { fbResetCnt_ = value; }
    // Compared with the role's getVipActionPoint(): once that count reaches this limit, the action
    // point shop gives -2 instead of a price.
    virtual int getBuyActionCnt() const { return buyActionCnt_; }
    virtual void setBuyActionCnt(int value) { buyActionCnt_ = value; }
    // The limit for friend slots, compared with the role's getVipFriend().
    virtual int getBuyFriendCnt() const { return buyFriendCnt_; }
    virtual void setBuyFriendCnt(int value) { buyFriendCnt_ = value; }
    // The limit for bag space, compared with the role's getVipBag(); getBagCnt() plays no part in
    // that price.
    virtual int getBuyBagCnt() const { return buyBagCnt_; }
    virtual void setBuyBagCnt(int value) { buyBagCnt_ = value; }
    virtual int getLevyPriceId() const { return levyPriceId_; }
    virtual void setLevyPriceId(int value) { levyPriceId_ = value; }
    virtual int getFbResetPriceId() const { return fbResetPriceId_; }
    virtual void setFbResetPriceId(int value) { fbResetPriceId_ = value; }
    // The price group for action points; the purchase number, made + 1, picks the price within it.
    virtual int getBuyActionPriceId() const { return buyActionPriceId_; }
    virtual void setBuyActionPriceId(int value) { buyActionPriceId_ = value; }
    virtual int getBuyFriendPriceId() const { return buyFriendPriceId_; }
    virtual void setBuyFriendPriceId(int value) { buyFriendPriceId_ = value; }
    virtual int getBuyBagPriceId() const { return buyBagPriceId_; }
    virtual void setBuyBagPriceId(int value) { buyBagPriceId_ = value; }
    virtual int getGainGoldLimit() const { return gainGoldLimit_; }
    virtual void setGainGoldLimit(int value) { gainGoldLimit_ = value; }
    virtual int getGuildPoint() const { return guildPoint_; }
    virtual void setGuildPoint(int value) { guildPoint_ = value; }
    virtual int getActivePoint() const { return activePoint_; }
    virtual void setActivePoint(int value) { activePoint_ = value; }
    virtual int getLevyPlus() const { return levyPlus_; }
    virtual void setLevyPlus(int value) { levyPlus_ = value; }
    virtual int getWipeOut() const { return wipeOut_; }
    virtual void setWipeOut(int value) { wipeOut_ = value; }

private:
    // The numbers start at 0, so a level that was never filled allows no purchase: 0 made already
    // reaches a limit of 0.
    int vipLevel_ = 0;
    int vipCharge_ = 0;
    // The reference keeps the text alive while getVipDesc() hands out a plain pointer; setting
    // another text drops this reference.
    eng::Ref<eng::Text> vipDesc_;
    int friendCnt_ = 0;
    int bagCnt_ = 0;
    int levyCnt_ = 0;
    int fbResetCnt_ = 0;
    int buyActionCnt_ = 0;
    int buyFriendCnt_ = 0;
    int buyBagCnt_ = 0;
    int levyPriceId_ = 0;
    int fbResetPriceId_ = 0;
    int buyActionPriceId_ = 0;
    int buyFriendPriceId_ = 0;
    int buyBagPriceId_ = 0;
    int gainGoldLimit_ = 0;
    int guildPoint_ = 0;
    int activePoint_ = 0;
    int levyPlus_ = 0;
    int wipeOut_ = 0;
};
