#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Nanban/NanbanCardGroup.h"
#include "models/Nanban/PropsInfo.h"

/// The Nanban defence mode: the one place where its requests are built and
/// its answers read into the state below and the defence group, each answer
/// then posting its notification (ModelPosts.h, kPostNanban…). A body cut
/// inside its fixed fields keeps the fields read whole, logs once and posts
/// nothing; one cut inside a list keeps the entries before the cut and
/// posts as usual. A group that arrives with dead battle cards is
/// rearranged and saved back before its notification is posted, but only
/// when the whole record arrived. A singleton of the process
/// (reference-counted, created on first use); the logout resets its state
/// (resetAtLogout) so that no run or card of one login reaches the next.
/// Main thread only.
class NanbanModel : public eng::Object {
public:
    static NanbanModel* sharedNanbanModel();
    /// Drops the singleton (test isolation); the next sharedNanbanModel() builds a fresh one.
    static void purgeNanbanModel();
    /// The logout: when the model exists, back to its first state, letting
    /// go of the role's cards; the model itself stays.
    static void resetAtLogout();
    bool init();
    ~NanbanModel() override;

    // Requests; each sends at once.
    /// 2005 with 0: the mode's view.
    void requestNanbanView();
    /// 2005: the outcome of a defence battle (1 won).
    void postBattleResult(int result);
    /// 2001: the group's battle count and card ids in list order.
    void postConfigCardGroup();
    /// 2040: the group.
    void requestNanbanCardGroup();
    /// 2035: a reset, type 0 the first one, 1 a paid one.
    void doResetNum(int type);
    /// 2025: the defence view.
    void requestNanbanDefense();
    /// 2020: the owned props.
    void requestNanbanProps();
    /// 2015: the props shop.
    void requestNanbanPropsShop();
    /// 2045: ChooseToUseProp on the cards of EffectCardList.
    void postPropEffectNanban();
    /// 2050: buys one prop.
    void postBuyPropInfo(int propsId);
    /// 2099: begins the defence.
    void postBeginDefense();
    /// 2030: the enemy of NextRound.
    void requestNextRoundEnemyDetail();
    /// 2098: the VIP reset rules.
    void requestNanbanVIPRules();

    // Answers (the body is the notification's object).
    void doNanbanView(eng::Object* object);
    void doPropsShop(eng::Object* object);
    void doCardGroup(eng::Object* object);
    void doResetAnswer(eng::Object* object);
    void doDefenseView(eng::Object* object);
    void doProps(eng::Object* object);
    void doPropUsed(eng::Object* object);
    void doGroupSaved(eng::Object* object);
    void doBeginDefense(eng::Object* object);
    void doEnemyDetail(eng::Object* object);
    void doPropBought(eng::Object* object);
    void doVipRules(eng::Object* object);

    /// Resets made so far; 0: the next reset is the first, sent without asking.
    virtual int getCurrentResetNum() const { return currentResetNum_; }
    virtual void setCurrentResetNum(int value) { currentResetNum_ = value; }
    /// Paid resets the role may still make.
    virtual int getRemainNum() const { return remainNum_; }
    virtual void setRemainNum(int value) { remainNum_ = value; }
    /// The current round.
    virtual int getCurrentNum() const { return currentNum_; }
    virtual void setCurrentNum(int value) { currentNum_ = value; }
    /// The role's best round.
    virtual int getHistoryNum() const { return historyNum_; }
    virtual void setHistoryNum(int value) { historyNum_ = value; }
    /// The last defence's result; 2: the run is over until a reset.
    virtual int getLastRoundDefenseRes() const { return lastRoundDefenseRes_; }
    virtual void setLastRoundDefenseRes(int value) { lastRoundDefenseRes_ = value; }
    /// Gold price of the next paid reset.
    virtual int getResetCost() const { return resetCost_; }
    virtual void setResetCost(int value) { resetCost_ = value; }
    /// The role's Nanban coins.
    virtual int getCurrentCoin() const { return currentCoin_; }
    virtual void setCurrentCoin(int value) { currentCoin_ = value; }
    /// Entries the last owned-props answer announced (may exceed PropsList).
    virtual int getPropsNum() const { return propsNum_; }
    virtual void setPropsNum(int value) { propsNum_ = value; }
    /// Kind of the use being made: 4 on the role, 2 on all living cards, 1 on chosen cards; never sent.
    virtual int getChoosePropType() const { return choosePropType_; }
    virtual void setChoosePropType(int value) { choosePropType_ = value; }
    /// 0 after a granted save.
    virtual int getMarkPostNum() const { return markPostNum_; }
    virtual void setMarkPostNum(int value) { markPostNum_ = value; }
    /// 1 when the server holds a saved group.
    virtual int getIfHaveSaveCards() const { return ifHaveSaveCards_; }
    virtual void setIfHaveSaveCards(int value) { ifHaveSaveCards_ = value; }
    /// What the next save's answer posts: 1 the group, 2 the defence view, else the saved notice.
    virtual int getPostCardGroupType() const { return postCardGroupType_; }
    virtual void setPostCardGroupType(int value) { postCardGroupType_ = value; }
    /// Number of active buffs, as announced.
    virtual int getCurrentBuffNum() const { return currentBuffNum_; }
    virtual void setCurrentBuffNum(int value) { currentBuffNum_ = value; }
    /// The round whose enemy the defence screen offers.
    virtual int getNextRound() const { return nextRound_; }
    virtual void setNextRound(int value) { nextRound_ = value; }
    /// The role's HP left in this run.
    virtual int getRoleCurrentHp() const { return roleCurrentHp_; }
    virtual void setRoleCurrentHp(int value) { roleCurrentHp_ = value; }
    /// The role's full HP.
    virtual int getRoleInitialHp() const { return roleInitialHp_; }
    virtual void setRoleInitialHp(int value) { roleInitialHp_ = value; }
    /// The enemy of the round; the battle screens show its picture.
    virtual int getMonsterId() const { return monsterId_; }
    virtual void setMonsterId(int value) { monsterId_ = value; }
    /// Enemy detail: its level.
    virtual int getDetailLevel() const { return detailLevel_; }
    virtual void setDetailLevel(int value) { detailLevel_ = value; }
    /// Enemy detail: its first technology level.
    virtual int getTechLevel1() const { return techLevel1_; }
    virtual void setTechLevel1(int value) { techLevel1_ = value; }
    virtual int getTechLevel2() const { return techLevel2_; }
    virtual void setTechLevel2(int value) { techLevel2_ = value; }
    virtual int getTechLevel3() const { return techLevel3_; }
    virtual void setTechLevel3(int value) { techLevel3_ = value; }
    virtual int getTechLevel4() const { return techLevel4_; }
    virtual void setTechLevel4(int value) { techLevel4_ = value; }
    /// Enemy detail: the card resource id of its head picture.
    virtual int getDetailPic() const { return detailPic_; }
    virtual void setDetailPic(int value) { detailPic_ = value; }
    /// VIP reset rules: resets allowed at a tier (One … Six).
    virtual int getOneResetNum() const { return oneResetNum_; }
    virtual void setOneResetNum(int value) { oneResetNum_ = value; }
    virtual int getTwoResetNum() const { return twoResetNum_; }
    virtual void setTwoResetNum(int value) { twoResetNum_ = value; }
    virtual int getThreeResetNum() const { return threeResetNum_; }
    virtual void setThreeResetNum(int value) { threeResetNum_ = value; }
    virtual int getFourResetNum() const { return fourResetNum_; }
    virtual void setFourResetNum(int value) { fourResetNum_ = value; }
    virtual int getFiveResetNum() const { return fiveResetNum_; }
    virtual void setFiveResetNum(int value) { fiveResetNum_ = value; }
    virtual int getSixResetNum() const { return sixResetNum_; }
    virtual void setSixResetNum(int value) { sixResetNum_ = value; }
    /// VIP reset rules: gold of all those resets, clamped to the i32 range.
    virtual int getOneTotalCost() const { return oneTotalCost_; }
    virtual void setOneTotalCost(int value) { oneTotalCost_ = value; }
    virtual int getTwoTotalCost() const { return twoTotalCost_; }
    virtual void setTwoTotalCost(int value) { twoTotalCost_ = value; }
    virtual int getThreeTotalCost() const { return threeTotalCost_; }
    virtual void setThreeTotalCost(int value) { threeTotalCost_ = value; }
    virtual int getFourTotalCost() const { return fourTotalCost_; }
    virtual void setFourTotalCost(int value) { fourTotalCost_ = value; }
    virtual int getFiveTotalCost() const { return fiveTotalCost_; }
    virtual void setFiveTotalCost(int value) { fiveTotalCost_ = value; }
    virtual int getSixTotalCost() const { return sixTotalCost_; }
    virtual void setSixTotalCost(int value) { sixTotalCost_ = value; }
    /// Offers of the props shop (PropsInfo).
    virtual eng::List* getPropsShopList() const { return propsShopList_.get(); }
    virtual void setPropsShopList(eng::List* value) { propsShopList_ = value; }
    /// Props the role owns (PropsInfo), each with a count above 0.
    virtual eng::List* getPropsList() const { return propsList_.get(); }
    virtual void setPropsList(eng::List* value) { propsList_ = value; }
    /// Cards (Card) a prop is used on.
    virtual eng::List* getEffectCardList() const { return effectCardList_.get(); }
    virtual void setEffectCardList(eng::List* value) { effectCardList_ = value; }
    /// Ids of the active buffs (eng::Text, a prop id in decimal).
    virtual eng::List* getCurrentBuffList() const { return currentBuffList_.get(); }
    virtual void setCurrentBuffList(eng::List* value) { currentBuffList_ = value; }
    /// Enemy detail: its cards (Card).
    virtual eng::List* getDetailCardList() const { return detailCardList_.get(); }
    virtual void setDetailCardList(eng::List* value) { detailCardList_ = value; }
    /// The prop chosen for use (an entry of PropsList); null when none. An
    /// owned-props answer that drops it clears it.
    virtual PropsInfo* getChooseToUseProp() const { return chooseToUseProp_; }
    virtual void setChooseToUseProp(PropsInfo* value) { chooseToUseProp_ = value; }
    /// True while a received group had dead battle cards and was rearranged.
    virtual bool getIfShouldResetCardList() const { return ifShouldResetCardList_; }
    virtual void setIfShouldResetCardList(bool value) { ifShouldResetCardList_ = value; }
    /// Enemy detail: its name.
    virtual eng::Text* getDetailName() const { return detailName_.get(); }
    virtual void setDetailName(eng::Text* value) { detailName_ = value; }
    /// The defence group.
    virtual NanbanCardGroup* getNanbanCardGroup() const { return nanbanCardGroup_.get(); }
    virtual void setNanbanCardGroup(NanbanCardGroup* value) { nanbanCardGroup_ = value; }

private:
    /// Reads a group record after resetData; saves it back (the answer then
    /// posting `postType`'s notification) when dead battle cards were moved,
    /// else posts `post`. Nothing is posted after a cut in its fixed fields.
    void takeGroup(eng::Text& body, int postType, const char* post);
    /// Every field back to its first value, a fresh empty group.
    void clearState();

    int currentResetNum_ = 0;
    int remainNum_ = 0;
    int currentNum_ = 1;
    int historyNum_ = 0;
    int lastRoundDefenseRes_ = 0;
    int resetCost_ = 0;
    int currentCoin_ = 0;
    int propsNum_ = 0;
    int choosePropType_ = 0;
    int markPostNum_ = 0;
    int ifHaveSaveCards_ = 0;
    int postCardGroupType_ = 0;
    int currentBuffNum_ = 0;
    int nextRound_ = 0;
    int roleCurrentHp_ = 0;
    int roleInitialHp_ = 0;
    int monsterId_ = 0;
    int detailLevel_ = 0;
    int techLevel1_ = 0;
    int techLevel2_ = 0;
    int techLevel3_ = 0;
    int techLevel4_ = 0;
    int detailPic_ = 0;
    int oneResetNum_ = 0;
    int twoResetNum_ = 0;
    int threeResetNum_ = 0;
    int fourResetNum_ = 0;
    int fiveResetNum_ = 0;
    int sixResetNum_ = 0;
    int oneTotalCost_ = 0;
    int twoTotalCost_ = 0;
    int threeTotalCost_ = 0;
    int fourTotalCost_ = 0;
    int fiveTotalCost_ = 0;
    int sixTotalCost_ = 0;
    eng::Ref<eng::List> propsShopList_;
    eng::Ref<eng::List> propsList_;
    eng::Ref<eng::List> effectCardList_;
    eng::Ref<eng::List> currentBuffList_;
    eng::Ref<eng::List> detailCardList_;
    // Borrowed from PropsList, which holds it; cleared when the list lets it go.
    PropsInfo* chooseToUseProp_ = nullptr;
    bool ifShouldResetCardList_ = false;
    eng::Ref<eng::Text> detailName_;
    eng::Ref<NanbanCardGroup> nanbanCardGroup_;
};
