#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// The shop state the session pushes fill: the one-time offer flags, the
/// special offer, the gold plan, the month card, the first pay and the
/// double gold; the silver trade's prices and free time; and the role's
/// fragments, reward boxes and mystery shop. A process-wide singleton that survives
/// logout (reference-counted, created on first use). Main thread only.
class ShopModel : public eng::Object {
public:
    static ShopModel* sharedShopModel();
    /// Tests only: drops the singleton; the next sharedShopModel() builds a fresh one.
    static void purgeShopModel();
    bool init();
    ~ShopModel() override;

    /// The session's numbers and flags back to 0 and false (at logout).
    void resetVale();
    /// Request 50, the role's reward boxes ("got52" when answered).
    void treasureList();
    /// Request 110, the role's fragments ("got53" when answered).
    void fragmentList();
    /// Request 294, the mystery shop ("got55" when answered).
    void mysteryShop();
    /// Answer 50, `i16 n | n × Treasure`: the reward boxes replaced; "got52".
    void doTreasureList(eng::Object* body);
    /// Answer 110, `i16 n | n × fragment`: the role's fragments, the two
    /// generic ones (10001, 10002) kept as counts instead of rows; "got53".
    void doFragmentList(eng::Object* body);
    /// Answer 294, `i32 score | str desc | i16 n | n × MysteryShopItem`: the
    /// mystery shop replaced; "got55". A cut before the list changes nothing
    /// further and posts nothing.
    void doMysteryShopList(eng::Object* body);
    /// Push 299, `u8 open`: the mystery shop's open flag; "got57".
    void doMysteryShopCFG(eng::Object* body);
    /// Push 624, `u8 changed`: "got1013" when not 0; nothing is kept.
    void doShopFreeStatus(eng::Object* body);

    /// -1 when a free silver trade may be taken now: no saved trade time
    /// ("free_trade_time-<playerId>"), one on another local calendar day,
    /// or one in an earlier window of the day (0-11, 12-17, 18-23
    /// o'clock) than now; otherwise the server time now. Local time of the
    /// server clock.
    int getFreeTradeTime() const;

    /// Fragment records of answer 110 without the generic ones.
    virtual eng::List* getFragmentList() const { return fragmentList_.get(); }
    /// Counts of the generic 4-star (10001) and 5-star (10002) fragments.
    virtual int getCnt4() const { return cnt4_; }
    virtual void setCnt4(int value) { cnt4_ = value; }
    virtual int getCnt5() const { return cnt5_; }
    virtual void setCnt5(int value) { cnt5_ = value; }

    /// The role's reward boxes (answer 50).
    virtual eng::List* getTreasureList() const { return treasureList_.get(); }
    /// The mystery shop's goods, score and description (answer 294).
    virtual eng::List* getMysteryShopList() const { return mysteryShopList_.get(); }
    virtual int getMysteryScore() const { return mysteryScore_; }
    virtual void setMysteryScore(int value) { mysteryScore_ = value; }
    virtual eng::Text* getMysteryDesc() const { return mysteryDesc_.get(); }
    virtual void setMysteryDesc(eng::Text* value) { mysteryDesc_ = value; }
    /// Whether the mystery shop is open (the shop button's red dot).
    virtual bool getMysteryShopOpen() const { return mysteryShopOpen_; }
    virtual void setMysteryShopOpen(bool value) { mysteryShopOpen_ = value; }

    /// Month-card days left, as the server sends them.
    virtual int getMonthlyCardLastTime() const { return monthlyCardLastTime_; }
    virtual void setMonthlyCardLastTime(int value) { monthlyCardLastTime_ = value; }
    /// Whether the first-purchase bonus is still to be had.
    virtual bool getIsFirstPay() const { return isFirstPay_; }
    virtual void setIsFirstPay(bool value) { isFirstPay_ = value; }
    /// The double-gold offer: on, its list and its time.
    virtual bool getIsQxDoubleGold() const { return isQxDoubleGold_; }
    virtual void setIsQxDoubleGold(bool value) { isQxDoubleGold_ = value; }
    virtual eng::List* getQxDoubleGoldList() const { return qxDoubleGoldList_.get(); }
    virtual void setQxDoubleGoldList(eng::List* value) { qxDoubleGoldList_ = value; }
    virtual int getQxDoubleGoldTime() const { return qxDoubleGoldTime_; }
    virtual void setQxDoubleGoldTime(int value) { qxDoubleGoldTime_ = value; }

    /// The silver trade's free time (answer 285) and its gold prices of one and ten trades.
    virtual long getFreeTradeTimeQX() const { return freeTradeTimeQX_; }
    virtual void setFreeTradeTimeQX(long value) { freeTradeTimeQX_ = value; }
    virtual int getPrice1Trade() const { return price1Trade_; }
    virtual void setPrice1Trade(int value) { price1Trade_ = value; }
    virtual int getPrice10Trade() const { return price10Trade_; }
    virtual void setPrice10Trade(int value) { price10Trade_ = value; }

    /// The shop item of the purchase under way (request 290).
    virtual int getShopItemSeqId() const { return shopItemSeqId_; }
    virtual void setShopItemSeqId(int value) { shopItemSeqId_ = value; }
    virtual bool getHasbuy1() const { return hasbuy1_; }
    virtual void setHasbuy1(bool value) { hasbuy1_ = value; }
    virtual bool getHasbuy2() const { return hasbuy2_; }
    virtual void setHasbuy2(bool value) { hasbuy2_ = value; }
    virtual bool getHasbuy3() const { return hasbuy3_; }
    virtual void setHasbuy3(bool value) { hasbuy3_ = value; }
    virtual bool getHasbuy4() const { return hasbuy4_; }
    virtual void setHasbuy4(bool value) { hasbuy4_ = value; }
    virtual int getSuperItemId() const { return superItemId_; }
    virtual void setSuperItemId(int value) { superItemId_ = value; }
    virtual eng::Text* getSuperItemDesc() const { return superItemDesc_.get(); }
    virtual void setSuperItemDesc(eng::Text* value) { superItemDesc_ = value; }
    virtual int getSuperItemPrice() const { return superItemPrice_; }
    virtual void setSuperItemPrice(int value) { superItemPrice_ = value; }
    virtual int getSuperItemTime() const { return superItemTime_; }
    virtual void setSuperItemTime(int value) { superItemTime_ = value; }
    virtual int getSuperItemType() const { return superItemType_; }
    virtual void setSuperItemType(int value) { superItemType_ = value; }
    virtual int getSuperGoldTime() const { return superGoldTime_; }
    virtual void setSuperGoldTime(int value) { superGoldTime_ = value; }
    virtual bool getGoldPlan() const { return goldPlan_; }
    virtual void setGoldPlan(bool value) { goldPlan_ = value; }
    virtual int getGoldBigTime() const { return goldBigTime_; }
    virtual void setGoldBigTime(int value) { goldBigTime_ = value; }
    virtual bool getIsGoldBig() const { return isGoldBig_; }
    virtual void setIsGoldBig(bool value) { isGoldBig_ = value; }

private:
    int shopItemSeqId_ = 0;
    bool hasbuy1_ = false;
    bool hasbuy2_ = false;
    bool hasbuy3_ = false;
    bool hasbuy4_ = false;
    int superItemId_ = 0;
    eng::Ref<eng::Text> superItemDesc_;
    int superItemPrice_ = 0;
    int superItemTime_ = 0;
    int superItemType_ = 0;
    int superGoldTime_ = 0;
    bool goldPlan_ = false;
    int goldBigTime_ = 0;
    bool isGoldBig_ = false;
    eng::Ref<eng::List> fragmentList_;
    eng::Ref<eng::List> treasureList_;
    eng::Ref<eng::List> mysteryShopList_;
    int mysteryScore_ = 0;
    eng::Ref<eng::Text> mysteryDesc_;
    bool mysteryShopOpen_ = false;
    int monthlyCardLastTime_ = 0;
    bool isFirstPay_ = false;
    bool isQxDoubleGold_ = false;
    eng::Ref<eng::List> qxDoubleGoldList_;
    int qxDoubleGoldTime_ = 0;
    long freeTradeTimeQX_ = 0;
    int price1Trade_ = 0;
    int price10Trade_ = 0;
    int cnt4_ = 0;
    int cnt5_ = 0;
};
