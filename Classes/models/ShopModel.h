#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Shop/DepositAnswer.h"

class Product;
class ReceiptInfo;

/// What the shops show: the role's reward boxes and fragments, the mystery
/// and friend-point shops with the mystery ranking, the card draw's boxes
/// and last results, the silver trade's prices and free time, and the VIP,
/// gold-plan, gold-offer, double-gold and super-item offers. A process-wide
/// singleton (reference-counted, created on first use); its session state
/// goes at logout. Main thread only.
class ShopModel : public eng::Object {
public:
    static ShopModel* sharedShopModel();
    /// Tests only: drops the singleton; the next sharedShopModel() builds a fresh one.
    static void purgeShopModel();
    bool init();
    ~ShopModel() override;

    /// Every field back to the value a new model has (at logout), so no
    /// list, counter or offer of one account reaches the next login.
    void resetVale();
    /// Request 50, the role's reward boxes ("got52" when answered).
    void treasureList();
    /// Request 110, the role's fragments ("got53" when answered).
    void fragmentList();
    /// Request 294, the mystery shop ("got55" when answered).
    void mysteryShop();
    /// Request 289, the friend-point shop ("got81" when answered).
    void friendPointShop();
    /// Answer 50, `i16 n | n × Treasure`: the reward boxes replaced; "got52".
    void doTreasureList(eng::Object* body);
    /// Answer 110, `i16 n | n × fragment`: the role's fragments, the two
    /// generic ones (10001, 10002) kept as counts instead of rows; "got53".
    void doFragmentList(eng::Object* body);
    /// Answer 294, `i32 score | str desc | i16 n | n × MysteryShopItem`: the
    /// mystery shop replaced; "got55". A cut before the list changes nothing
    /// further and posts nothing.
    void doMysteryShopList(eng::Object* body);
    /// Answer 298, `i16 n | n × ranking row | i32 rank | i32 score`: the
    /// mystery ranking replaced; "got56". A cut after the rows keeps them
    /// and the old rank and score, and posts nothing.
    void doMysteryRankList(eng::Object* body);
    /// Push 299, `u8 open`: the mystery shop's open flag; "got57".
    void doMysteryShopCFG(eng::Object* body);
    /// Answer 289, `i16 n | n × MysteryShopItem`: the friend-point shop
    /// replaced; "got81".
    void doFriendPointShopList(eng::Object* body);
    /// Push 293, `i16 n | n × (i32 item | i32 free draws | i32 free time)`:
    /// the free draws of boxes 100 to 103 (other items skipped); "got1013".
    void doShopFreeBuy(eng::Object* body);
    /// Push 624, `u8 changed`: "got1013" when not 0; nothing is kept.
    void doShopFreeStatus(eng::Object* body);

    // VIP and gold offers (ShopModelVip.cpp).
    /// Request 317, the VIP counters ("got48" when answered).
    void vipInfo();
    /// Answer 317, `i32 cnt1 | i32 totalCnt1 | i32 cnt2 | i32 totalCnt2 | u8
    /// reward1 | u8 reward2`: each count kept at most its total; "got48". A
    /// cut keeps the whole fields before it and posts nothing.
    void doVipInfo(eng::Object* body);
    /// Push 70, `i32 reward1 | i32 reward2 | i32 reward3 | str desc2 | str
    /// desc3`: the detail screen's reward state; the current screen then
    /// switches to the VIP detail. A cut keeps what was whole and switches not.
    void doCurVipInfo(eng::Object* body);
    /// Answer 73, `u8 bought | i32 price | i16 n | n × GoldPlan`: the fund
    /// replaced; "got1011". A cut inside the rows keeps those before it and
    /// still posts; a cut before them posts nothing.
    void doGoldPlan(eng::Object* body);
    /// Answer 71, `i32 end | i32 pot | i32 bought | i16 n | n × step`: the
    /// gold big offer replaced; "got1012", posted as for doGoldPlan.
    void doGoldBig(eng::Object* body);
    /// Push 1011, `u8 on | i16 n | n × i32 | i32 end`: the double-gold
    /// offer; an end missing from the body is 0; "got1008".
    void doQxDoubleGold(eng::Object* body);
    /// Marks the first fund row of `level` claimed and drops it from the
    /// fund list; false when no row has that level.
    [[nodiscard]] bool claimGoldPlan(int level);
    /// Observes the VIP and offer answers above (called once by init()).
    void observeVipAnswers();
    // End of VIP and gold offers.

    /// -1 when a free silver trade may be taken now: no saved trade time
    /// ("free_trade_time-<playerId>"), one on another local calendar day,
    /// or one in an earlier window of the day (0-11, 12-17, 18-23
    /// o'clock) than now; otherwise the server time now. Local time of the
    /// server clock.
    int getFreeTradeTime() const;

    // ---- Buying gold (ShopModelPay.cpp) ----
    /// The setting naming the payment service's callback host (host or
    /// host:port, no default); without it no channel payment starts.
    static constexpr const char* kPayCallbackHostKey = "pay_callback_host";
    /// The channel's notify address: https on the callback host; empty
    /// when the host is not set.
    static std::string payNotifyUrl();
    /// True for the month product ("month" or "membership" in the id).
    static bool isMonthlyCard(const std::string& productId);
    /// Starts the channel payment of `product` (price in fen, "元宝", count,
    /// "server,player,product", the notify address). False, with a log
    /// line, when no callback host is set or there is no product.
    [[nodiscard]] bool payThroughChannel(Product* product);
    /// Request 1007 for `receipt`; the next answer 1000 is taken as its own.
    void sendStoreReceipt(ReceiptInfo* receipt);
    /// Re-sends the receipt the secret store keeps; false when none is pending.
    bool resendPendingReceipt();
    /// The product of the receipt sent and not yet answered, empty for none.
    const std::string& receiptAwaitingAnswer() const { return pay_.awaitingReceipt; }
    /// Reads answer 1000 `body` once (later calls with the same body return
    /// the same reading): the role's VIP level and total bought gold are set
    /// from a credited answer, and when a receipt awaited its answer this is
    /// it: credited clears the pending receipt, refused keeps it for the
    /// next opening of the gold shop.
    const DepositAnswer& takeDeposit(eng::Object* body);

private:
    struct PayState {
        std::string awaitingReceipt;
        eng::Ref<eng::Object> lastDepositBody;
        DepositAnswer lastDeposit;
    };
    PayState pay_;
    // ---- end of buying gold ----

public:
    /// The VIP level the VIP screens look at.
    virtual int getChooseVipLevel() const { return fields_.chooseVipLevel; }
    virtual void setChooseVipLevel(int value) { fields_.chooseVipLevel = value; }
    /// The card id of the single reward card the draw result shows.
    virtual int getRewardCardDataId() const { return fields_.rewardCardDataId; }
    virtual void setRewardCardDataId(int value) { fields_.rewardCardDataId = value; }
    /// The shop item of the purchase under way (request 290).
    virtual int getShopItemSeqId() const { return fields_.shopItemSeqId; }
    virtual void setShopItemSeqId(int value) { fields_.shopItemSeqId = value; }
    /// The card draw's word id from the last purchase answer.
    virtual int getWordId() const { return fields_.wordId; }
    virtual void setWordId(int value) { fields_.wordId = value; }
    /// The rewards of the last multi-card draw; none until one.
    virtual eng::List* getLuckydrawRewardList() const { return fields_.luckydrawRewardList.get(); }
    virtual void setLuckydrawRewardList(eng::List* value) { fields_.luckydrawRewardList = value; }
    /// The role's reward boxes (answer 50).
    virtual eng::List* getTreasureList() const { return fields_.treasureList.get(); }
    /// Fragment records of answer 110 without the generic ones.
    virtual eng::List* getFragmentList() const { return fields_.fragmentList.get(); }
    /// Count of the generic 4-star fragment (10001).
    virtual int getCnt4() const { return fields_.cnt4; }
    virtual void setCnt4(int value) { fields_.cnt4 = value; }
    /// Count of the generic 5-star fragment (10002).
    virtual int getCnt5() const { return fields_.cnt5; }
    virtual void setCnt5(int value) { fields_.cnt5 = value; }
    /// The mystery shop's goods (answer 294).
    virtual eng::List* getMysteryShopList() const { return fields_.mysteryShopList.get(); }
    /// The mystery shop's description (answer 294).
    virtual eng::Text* getMysteryDesc() const { return fields_.mysteryDesc.get(); }
    virtual void setMysteryDesc(eng::Text* value) { fields_.mysteryDesc = value; }
    /// The mystery shop's ranking rows, as Friend records (answer 298).
    virtual eng::List* getMysteryRankList() const { return fields_.mysteryRankList.get(); }
    /// The friend-point shop's goods (answer 289).
    virtual eng::List* getFriendPointShopList() const { return fields_.friendPointShopList.get(); }
    /// The role's mystery shop score (answer 294).
    virtual int getMysteryScore() const { return fields_.mysteryScore; }
    virtual void setMysteryScore(int value) { fields_.mysteryScore = value; }
    /// The role's place in the mystery shop ranking (answer 298).
    virtual int getMysteryRank() const { return fields_.mysteryRank; }
    virtual void setMysteryRank(int value) { fields_.mysteryRank = value; }
    /// The role's ranking score (answer 298).
    virtual int getCurMysteryScore() const { return fields_.curMysteryScore; }
    virtual void setCurMysteryScore(int value) { fields_.curMysteryScore = value; }
    /// Whether the mystery shop is open (the shop button's red dot).
    virtual bool getMysteryShopOpen() const { return fields_.mysteryShopOpen; }
    virtual void setMysteryShopOpen(bool value) { fields_.mysteryShopOpen = value; }
    /// Month-card days left, as the server sends them.
    virtual int getMonthlyCardLastTime() const { return fields_.monthlyCardLastTime; }
    virtual void setMonthlyCardLastTime(int value) { fields_.monthlyCardLastTime = value; }
    /// Whether the first-purchase bonus is still to be had.
    virtual bool getIsFirstPay() const { return fields_.isFirstPay; }
    virtual void setIsFirstPay(bool value) { fields_.isFirstPay = value; }
    /// The bonus flag of the card-draw box 100.
    virtual bool getHasbuy1() const { return fields_.hasbuy1; }
    virtual void setHasbuy1(bool value) { fields_.hasbuy1 = value; }
    /// The bonus flag of the card-draw box 101.
    virtual bool getHasbuy2() const { return fields_.hasbuy2; }
    virtual void setHasbuy2(bool value) { fields_.hasbuy2 = value; }
    /// The bonus flag of the card-draw box 102.
    virtual bool getHasbuy3() const { return fields_.hasbuy3; }
    virtual void setHasbuy3(bool value) { fields_.hasbuy3 = value; }
    /// The bonus flag of the card-draw box 103.
    virtual bool getHasbuy4() const { return fields_.hasbuy4; }
    virtual void setHasbuy4(bool value) { fields_.hasbuy4 = value; }
    /// The progress of the card-draw box 100 (answer 290).
    virtual int getBuyPer1() const { return fields_.buyPer1; }
    virtual void setBuyPer1(int value) { fields_.buyPer1 = value; }
    /// The progress of the card-draw box 101.
    virtual int getBuyPer2() const { return fields_.buyPer2; }
    virtual void setBuyPer2(int value) { fields_.buyPer2 = value; }
    /// The progress of the card-draw box 102.
    virtual int getBuyPer3() const { return fields_.buyPer3; }
    virtual void setBuyPer3(int value) { fields_.buyPer3 = value; }
    /// The progress of the card-draw box 103.
    virtual int getBuyPer4() const { return fields_.buyPer4; }
    virtual void setBuyPer4(int value) { fields_.buyPer4 = value; }
    /// Free draws left in the card-draw box 100 (push 293).
    virtual int getFreebuy1() const { return fields_.freebuy1; }
    virtual void setFreebuy1(int value) { fields_.freebuy1 = value; }
    /// Free draws left in the card-draw box 101.
    virtual int getFreebuy2() const { return fields_.freebuy2; }
    virtual void setFreebuy2(int value) { fields_.freebuy2 = value; }
    /// Free draws left in the card-draw box 102.
    virtual int getFreebuy3() const { return fields_.freebuy3; }
    virtual void setFreebuy3(int value) { fields_.freebuy3 = value; }
    /// Free draws left in the card-draw box 103.
    virtual int getFreebuy4() const { return fields_.freebuy4; }
    virtual void setFreebuy4(int value) { fields_.freebuy4 = value; }
    /// Server time from which box 100's next free draw may be taken (push 293).
    virtual int getFreeTime1() const { return fields_.freeTime1; }
    virtual void setFreeTime1(int value) { fields_.freeTime1 = value; }
    /// The same for box 101.
    virtual int getFreeTime2() const { return fields_.freeTime2; }
    virtual void setFreeTime2(int value) { fields_.freeTime2 = value; }
    /// The same for box 102.
    virtual int getFreeTime3() const { return fields_.freeTime3; }
    virtual void setFreeTime3(int value) { fields_.freeTime3 = value; }
    /// The same for box 103.
    virtual int getFreeTime4() const { return fields_.freeTime4; }
    virtual void setFreeTime4(int value) { fields_.freeTime4 = value; }
    /// The silver trade's free time (answer 285).
    virtual long getFreeTradeTimeQX() const { return fields_.freeTradeTimeQX; }
    virtual void setFreeTradeTimeQX(long value) { fields_.freeTradeTimeQX = value; }
    /// The gold price of one silver trade (answer 285).
    virtual int getPrice1Trade() const { return fields_.price1Trade; }
    virtual void setPrice1Trade(int value) { fields_.price1Trade = value; }
    /// The gold price of ten silver trades (answer 285).
    virtual int getPrice10Trade() const { return fields_.price10Trade; }
    virtual void setPrice10Trade(int value) { fields_.price10Trade = value; }
    /// A VIP reward counter.
    virtual int getCnt1() const { return fields_.cnt1; }
    virtual void setCnt1(int value) { fields_.cnt1 = value; }
    /// A VIP reward counter.
    virtual int getCnt2() const { return fields_.cnt2; }
    virtual void setCnt2(int value) { fields_.cnt2 = value; }
    /// A VIP reward counter's total.
    virtual int getTotalCnt1() const { return fields_.totalCnt1; }
    virtual void setTotalCnt1(int value) { fields_.totalCnt1 = value; }
    /// A VIP reward counter's total.
    virtual int getTotalCnt2() const { return fields_.totalCnt2; }
    virtual void setTotalCnt2(int value) { fields_.totalCnt2 = value; }
    /// Whether the first VIP reward waits.
    virtual bool getHaveReward1() const { return fields_.haveReward1; }
    virtual void setHaveReward1(bool value) { fields_.haveReward1 = value; }
    /// Whether the second VIP reward waits.
    virtual bool getHaveReward2() const { return fields_.haveReward2; }
    virtual void setHaveReward2(bool value) { fields_.haveReward2 = value; }
    /// Set to 1 by the hub when it opens the card-draw shop.
    virtual int getShopType() const { return fields_.shopType; }
    virtual void setShopType(int value) { fields_.shopType = value; }
    /// Whether the double-gold offer is on.
    virtual bool getIsQxDoubleGold() const { return fields_.isQxDoubleGold; }
    virtual void setIsQxDoubleGold(bool value) { fields_.isQxDoubleGold = value; }
    /// The double-gold offer's list.
    virtual eng::List* getQxDoubleGoldList() const { return fields_.qxDoubleGoldList.get(); }
    virtual void setQxDoubleGoldList(eng::List* value) { fields_.qxDoubleGoldList = value; }
    /// The double-gold offer's time.
    virtual int getQxDoubleGoldTime() const { return fields_.qxDoubleGoldTime; }
    virtual void setQxDoubleGoldTime(int value) { fields_.qxDoubleGoldTime = value; }
    /// The current VIP rewards (answer 70).
    virtual int getQxVipReward1() const { return fields_.qxVipReward1; }
    virtual void setQxVipReward1(int value) { fields_.qxVipReward1 = value; }
    virtual int getQxVipReward2() const { return fields_.qxVipReward2; }
    virtual void setQxVipReward2(int value) { fields_.qxVipReward2 = value; }
    virtual int getQxVipReward3() const { return fields_.qxVipReward3; }
    virtual void setQxVipReward3(int value) { fields_.qxVipReward3 = value; }
    virtual eng::Text* getQxVipRewardDesc2() const { return fields_.qxVipRewardDesc2.get(); }
    virtual void setQxVipRewardDesc2(eng::Text* value) { fields_.qxVipRewardDesc2 = value; }
    virtual eng::Text* getQxVipRewardDesc3() const { return fields_.qxVipRewardDesc3.get(); }
    virtual void setQxVipRewardDesc3(eng::Text* value) { fields_.qxVipRewardDesc3 = value; }
    /// The super-item offer (push 1015).
    virtual int getSuperItemId() const { return fields_.superItemId; }
    virtual void setSuperItemId(int value) { fields_.superItemId = value; }
    virtual eng::Text* getSuperItemDesc() const { return fields_.superItemDesc.get(); }
    virtual void setSuperItemDesc(eng::Text* value) { fields_.superItemDesc = value; }
    virtual int getSuperItemPrice() const { return fields_.superItemPrice; }
    virtual void setSuperItemPrice(int value) { fields_.superItemPrice = value; }
    virtual int getSuperItemTime() const { return fields_.superItemTime; }
    virtual void setSuperItemTime(int value) { fields_.superItemTime = value; }
    virtual int getSuperItemType() const { return fields_.superItemType; }
    virtual void setSuperItemType(int value) { fields_.superItemType = value; }
    virtual int getSuperGoldTime() const { return fields_.superGoldTime; }
    virtual void setSuperGoldTime(int value) { fields_.superGoldTime = value; }
    /// The offer switches (push 1015).
    virtual bool getGoldPlan() const { return fields_.goldPlan; }
    virtual void setGoldPlan(bool value) { fields_.goldPlan = value; }
    virtual int getGoldBigTime() const { return fields_.goldBigTime; }
    virtual void setGoldBigTime(int value) { fields_.goldBigTime = value; }
    virtual bool getIsGoldBig() const { return fields_.isGoldBig; }
    virtual void setIsGoldBig(bool value) { fields_.isGoldBig = value; }
    /// The level-fund plans (answer 73).
    virtual eng::List* getGoldPlanList() const { return fields_.goldPlanList.get(); }
    virtual void setGoldPlanList(eng::List* value) { fields_.goldPlanList = value; }
    virtual bool getIsGoldPlanBuy() const { return fields_.isGoldPlanBuy; }
    virtual void setIsGoldPlanBuy(bool value) { fields_.isGoldPlanBuy = value; }
    virtual int getGoldPlanPrice() const { return fields_.goldPlanPrice; }
    virtual void setGoldPlanPrice(int value) { fields_.goldPlanPrice = value; }
    /// The gold offer (answer 71).
    virtual eng::List* getGoldBigList() const { return fields_.goldBigList.get(); }
    virtual void setGoldBigList(eng::List* value) { fields_.goldBigList = value; }
    virtual int getGoldBigCurMoney() const { return fields_.goldBigCurMoney; }
    virtual void setGoldBigCurMoney(int value) { fields_.goldBigCurMoney = value; }
    virtual int getGoldBigCnt() const { return fields_.goldBigCnt; }
    virtual void setGoldBigCnt(int value) { fields_.goldBigCnt = value; }
    /// Cleared by the draw box before it sends a purchase.
    virtual eng::List* getExtraRewardList() const { return fields_.extraRewardList.get(); }
    virtual void setExtraRewardList(eng::List* value) { fields_.extraRewardList = value; }
    virtual bool getIsFriendPoint() const { return fields_.isFriendPoint; }
    virtual void setIsFriendPoint(bool value) { fields_.isFriendPoint = value; }

private:
    /// Every field with the value a new model gives it; resetVale() puts
    /// back a fresh copy.
    struct Fields {
        int chooseVipLevel = 0;
        int rewardCardDataId = 0;
        int shopItemSeqId = 0;
        int wordId = 0;
        eng::Ref<eng::List> luckydrawRewardList;
        eng::Ref<eng::List> treasureList;
        eng::Ref<eng::List> fragmentList;
        int cnt4 = 0;
        int cnt5 = 0;
        eng::Ref<eng::List> mysteryShopList;
        eng::Ref<eng::Text> mysteryDesc;
        eng::Ref<eng::List> mysteryRankList;
        eng::Ref<eng::List> friendPointShopList;
        int mysteryScore = 0;
        int mysteryRank = 0;
        int curMysteryScore = 0;
        bool mysteryShopOpen = false;
        int monthlyCardLastTime = 0;
        bool isFirstPay = false;
        bool hasbuy1 = false;
        bool hasbuy2 = false;
        bool hasbuy3 = false;
        bool hasbuy4 = false;
        int buyPer1 = 0;
        int buyPer2 = 0;
        int buyPer3 = 0;
        int buyPer4 = 0;
        int freebuy1 = 0;
        int freebuy2 = 0;
        int freebuy3 = 0;
        int freebuy4 = 0;
        int freeTime1 = 0;
        int freeTime2 = 0;
        int freeTime3 = 0;
        int freeTime4 = 0;
        long freeTradeTimeQX = 0;
        int price1Trade = 0;
        int price10Trade = 0;
        int cnt1 = 0;
        int cnt2 = 0;
        int totalCnt1 = 0;
        int totalCnt2 = 0;
        bool haveReward1 = false;
        bool haveReward2 = false;
        int shopType = 1;
        bool isQxDoubleGold = false;
        eng::Ref<eng::List> qxDoubleGoldList;
        int qxDoubleGoldTime = 0;
        int qxVipReward1 = 0;
        int qxVipReward2 = 0;
        int qxVipReward3 = 0;
        eng::Ref<eng::Text> qxVipRewardDesc2;
        eng::Ref<eng::Text> qxVipRewardDesc3;
        int superItemId = 0;
        eng::Ref<eng::Text> superItemDesc;
        int superItemPrice = 0;
        int superItemTime = 0;
        int superItemType = 0;
        int superGoldTime = 0;
        bool goldPlan = false;
        int goldBigTime = 0;
        bool isGoldBig = false;
        eng::Ref<eng::List> goldPlanList;
        bool isGoldPlanBuy = false;
        int goldPlanPrice = 0;
        eng::Ref<eng::List> goldBigList;
        int goldBigCurMoney = 0;
        int goldBigCnt = 0;
        eng::Ref<eng::List> extraRewardList;
        bool isFriendPoint = false;
    };

    /// The lists and texts a new model holds empty rather than none.
    void makeEmptyValues();
    /// Box `item`'s free draws left and the time from which the next may be taken.
    void setFreeDraws(int item, int left, int from);

    Fields fields_;
};
