#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/PlayerAsset.h"

namespace eng {
class Action;
class Node;
class ProgressBar;
class Sprite;
}  // namespace eng

/// The record of one game role: the session's own role, an entry of the
/// account's role list, or a battle participant. Reference-counted; the
/// session model (or the account, or the battle record) owns it.
///
/// The readers read their fields in order from the front of the body,
/// leave the fields a short body does not reach as they were, and return
/// true. The string fields start as none.
class Player : public eng::Object {
public:
    static Player* create() { return eng::make<Player>(); }
    bool init();

    /// The role base record `str playerId | u8 sex | str playerName | u8 avatarId`.
    /// False when the body ends inside it.
    [[nodiscard]] bool initWithBaseData(eng::Text* body);
    /// The whole enter-game answer (command 3): the base record, then the
    /// rest of the role; the four shop flags go to the shop model.
    bool initWithGameStartData(eng::Text* body);
    /// The battle participant record `u8 playerType | str playerId | str
    /// playerName | i32 level | i32 hp`, then `i32 curHp` in the defence mode.
    /// False when the body ends inside it.
    [[nodiscard]] bool initWithBattleData(eng::Text* body);
    /// The same record, with the trailing `i32 curHp` read exactly when
    /// `withCurHp` (the battle record's type decides it).
    [[nodiscard]] bool initWithBattleData(eng::Text* body, bool withCurHp);
    /// The battle card group into battleCardGroup; each of its cards gets
    /// `side` and joins this participant's cards. False when the body ends
    /// inside the group (the cards read whole before the cut join).
    [[nodiscard]] bool initBattleCardGroupWithData(eng::Text* body, int side);

    /// Appends to cardList and files under the player card id in cardDict
    /// (a later card with the same id replaces the dictionary entry).
    void addCard(Card* card);
    /// Empties the cards and the card groups; no current group.
    void clearAllCard();
    /// The first owned card of config card id `cardId`, or null.
    Card* getCardByCardId(int cardId) const;
    /// Whether a card group other than `excludeGroupId` holds this card, or
    /// it is the reinforcement card.
    bool checkCardInUse(Card* card, int excludeGroupId) const;
    bool checkCardInUse(Card* card) const { return checkCardInUse(card, -1); }
    /// An owned card by player card id, else a battle reinforcement card of
    /// that id, else null.
    Card* getCard4Battle(const std::string& playerCardId) const;
    /// After the level was raised: HP, new card groups, group size (with a
    /// notice when it changed), group count, technology unlocks. Nothing
    /// when the level has no level table row.
    void processLevelUp();

    /// Before a battle: the defence mode (battle type 15) keeps curHp as the
    /// record gave it, every other type restarts it at hp; the bar and both
    /// labels then show it.
    void resetBattleData();
    /// On a resumed battle: the bar and both labels show curHp of hp.
    void resetResumeBattleData();
    /// Adds `delta` to curHp, clamped to 0..hp, and returns the action (the
    /// caller runs it) that moves the bar and rolls the label in 0.2 s.
    /// With a full HP of 0 the bar goes to 0 %.
    eng::Action* updateHp(int delta);
    /// The current-HP label shows `value` as "%d".
    void updateHpLabel(int value);
    /// Draws this participant's head into `sprite`: the avatar during the
    /// early tutorial, later the reinforcement card's head and evolve tag.
    /// A picture that cannot be loaded leaves the sprite as it was.
    void showBattleHead(eng::Sprite* sprite);

    /// The battle scene's HP widgets, held weakly (the scene owns them).
    eng::ProgressBar* getHpBar() const { return hpBar_.get(); }
    void setHpBar(eng::ProgressBar* value);
    eng::Node* getHpLabel() const { return hpLabel_.get(); }
    void setHpLabel(eng::Node* value);
    eng::Node* getMaxHpLabel() const { return maxHpLabel_.get(); }
    void setMaxHpLabel(eng::Node* value);

    virtual eng::Text* getPlayerId() const { return playerId_.get(); }
    virtual void setPlayerId(eng::Text* value) { playerId_ = value; }
    virtual eng::Text* getSearchId() const { return searchId_.get(); }
    virtual void setSearchId(eng::Text* value) { searchId_ = value; }
    virtual eng::Text* getPlayerName() const { return playerName_.get(); }
    virtual void setPlayerName(eng::Text* value) { playerName_ = value; }
    virtual int getSex() const { return sex_; }
    virtual void setSex(int value) { sex_ = value; }
    virtual int getAvatarId() const { return avatarId_; }
    virtual void setAvatarId(int value) { avatarId_ = value; }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }
    virtual int getVipLevel() const { return vipLevel_; }
    virtual void setVipLevel(int value) { vipLevel_ = value; }
    virtual bool getIsNewBie() const { return isNewBie_; }
    virtual void setIsNewBie(bool value) { isNewBie_ = value; }
    virtual int getCardCount() const { return cardCount_; }
    virtual void setCardCount(int value) { cardCount_ = value; }
    virtual int getGroupCount() const { return groupCount_; }
    virtual void setGroupCount(int value) { groupCount_ = value; }
    virtual int getPlayerType() const { return playerType_; }
    virtual void setPlayerType(int value) { playerType_ = value; }
    virtual int getHp() const { return hp_; }
    virtual void setHp(int value) { hp_ = value; }
    virtual bool getHasRewardSign() const { return hasRewardSign_; }
    virtual void setHasRewardSign(bool value) { hasRewardSign_ = value; }
    virtual bool getHasReward() const { return hasReward_; }
    virtual void setHasReward(bool value) { hasReward_ = value; }
    virtual eng::Text* getLastBattleId() const { return lastBattleId_.get(); }
    virtual void setLastBattleId(eng::Text* value) { lastBattleId_ = value; }
    virtual int getMaxBagCount() const { return maxBagCount_; }
    virtual void setMaxBagCount(int value) { maxBagCount_ = value; }
    virtual int getMaxFriendCount() const { return maxFriendCount_; }
    virtual void setMaxFriendCount(int value) { maxFriendCount_ = value; }
    virtual int getFMPointCount() const { return FMPointCount_; }
    virtual void setFMPointCount(int value) { FMPointCount_ = value; }
    virtual int getTotalBuyGold() const { return totalBuyGold_; }
    virtual void setTotalBuyGold(int value) { totalBuyGold_ = value; }
    virtual bool getHasFriendReq() const { return hasFriendReq_; }
    virtual void setHasFriendReq(bool value) { hasFriendReq_ = value; }
    virtual int getVipActionPoint() const { return vipActionPoint_; }
    virtual void setVipActionPoint(int value) { vipActionPoint_ = value; }
    virtual int getVipBag() const { return vipBag_; }
    virtual void setVipBag(int value) { vipBag_ = value; }
    virtual int getVipFriend() const { return vipFriend_; }
    virtual void setVipFriend(int value) { vipFriend_ = value; }
    virtual int getMaxLevelId() const { return maxLevelId_; }
    virtual void setMaxLevelId(int value) { maxLevelId_ = value; }
    virtual bool getHasTrophyDailyReward() const { return hasTrophyDailyReward_; }
    virtual void setHasTrophyDailyReward(bool value) { hasTrophyDailyReward_ = value; }
    virtual bool getHasTrophyReward() const { return hasTrophyReward_; }
    virtual void setHasTrophyReward(bool value) { hasTrophyReward_ = value; }
    virtual bool getHasLevelReward() const { return hasLevelReward_; }
    virtual void setHasLevelReward(bool value) { hasLevelReward_ = value; }
    virtual bool getHasEventReward() const { return hasEventReward_; }
    virtual void setHasEventReward(bool value) { hasEventReward_ = value; }
    virtual int getVipTrade() const { return vipTrade_; }
    virtual void setVipTrade(int value) { vipTrade_ = value; }
    virtual int getMaxGuideId() const { return maxGuideId_; }
    virtual void setMaxGuideId(int value) { maxGuideId_ = value; }
    virtual int getBindType() const { return bindType_; }
    virtual void setBindType(int value) { bindType_ = value; }
    virtual bool getIsMusouLose() const { return isMusouLose_; }
    virtual void setIsMusouLose(bool value) { isMusouLose_ = value; }
    virtual bool getHasApplyTrophyReward() const { return hasApplyTrophyReward_; }
    virtual void setHasApplyTrophyReward(bool value) { hasApplyTrophyReward_ = value; }
    virtual bool getHasNewEvent() const { return hasNewEvent_; }
    virtual void setHasNewEvent(bool value) { hasNewEvent_ = value; }
    virtual eng::Text* getInviteId() const { return inviteId_.get(); }
    virtual void setInviteId(eng::Text* value) { inviteId_ = value; }
    /// Edition switch: when false, notices are queued but never opened.
    virtual bool getQuindleSuperIO() const { return quindleSuperIO_; }
    virtual void setQuindleSuperIO(bool value) { quindleSuperIO_ = value; }
    virtual bool getVersionSuperIO() const { return versionSuperIO_; }
    virtual void setVersionSuperIO(bool value) { versionSuperIO_ = value; }
    virtual int getSysCntType1() const { return sysCntType1_; }
    virtual void setSysCntType1(int value) { sysCntType1_ = value; }
    virtual int getSysCntType2() const { return sysCntType2_; }
    virtual void setSysCntType2(int value) { sysCntType2_ = value; }
    virtual int getSysCntType3() const { return sysCntType3_; }
    virtual void setSysCntType3(int value) { sysCntType3_ = value; }
    /// A granted share reward of `kind` (1 to 3) spends one of that kind's
    /// share counts; any other kind has no count.
    void spendShareCount(int kind);
    virtual bool getIsPaid() const { return isPaid_; }
    virtual void setIsPaid(bool value) { isPaid_ = value; }
    virtual bool getIsOpenPay() const { return isOpenPay_; }
    virtual void setIsOpenPay(bool value) { isOpenPay_ = value; }
    virtual bool getIsOpenShare() const { return isOpenShare_; }
    virtual void setIsOpenShare(bool value) { isOpenShare_ = value; }
    virtual int getTeachStep() const { return teachStep_; }
    virtual void setTeachStep(int value) { teachStep_ = value; }
    virtual int getTeachPassed() const { return teachPassed_; }
    virtual void setTeachPassed(int value) { teachPassed_ = value; }
    virtual int getCurHp() const { return curHp_; }
    virtual void setCurHp(int value) { curHp_ = value; }
    virtual bool getIsLevelUp() const { return isLevelUp_; }
    virtual void setIsLevelUp(bool value) { isLevelUp_ = value; }
    virtual PlayerAsset* getPlayerAsset() const { return playerAsset_.get(); }
    virtual void setPlayerAsset(PlayerAsset* value) { playerAsset_ = value; }
    virtual Card* getReinforceCard() const { return reinforceCard_.get(); }
    virtual void setReinforceCard(Card* value) { reinforceCard_ = value; }
    /// The current card group, or null.
    virtual CardGroup* getCardGroup() const { return cardGroup_.get(); }
    virtual void setCardGroup(CardGroup* value) { cardGroup_ = value; }
    virtual CardGroup* getBattleCardGroup() const { return battleCardGroup_.get(); }
    virtual void setBattleCardGroup(CardGroup* value) { battleCardGroup_ = value; }
    virtual int getCurCardGroupId() const { return curCardGroupId_; }
    virtual void setCurCardGroupId(int value) { curCardGroupId_ = value; }
    /// Group id → CardGroup.
    virtual eng::Map* getCardGroupDict() const { return cardGroupDict_.get(); }
    virtual void setCardGroupDict(eng::Map* value) { cardGroupDict_ = value; }
    /// Every owned card in the order of the card list answer.
    virtual eng::List* getCardList() const { return cardList_.get(); }
    virtual void setCardList(eng::List* value) { cardList_ = value; }
    virtual eng::List* getCardExtraInfoList() const { return cardExtraInfoList_.get(); }
    virtual void setCardExtraInfoList(eng::List* value) { cardExtraInfoList_ = value; }
    /// Player card id → Card.
    virtual eng::Map* getCardDict() const { return cardDict_.get(); }
    virtual void setCardDict(eng::Map* value) { cardDict_ = value; }
    virtual eng::List* getResumeHandCardList() const { return resumeHandCardList_.get(); }
    virtual void setResumeHandCardList(eng::List* value) { resumeHandCardList_ = value; }
    virtual eng::Map* getResumeHandCardDict() const { return resumeHandCardDict_.get(); }
    virtual void setResumeHandCardDict(eng::Map* value) { resumeHandCardDict_ = value; }
    virtual eng::List* getResumeTableCardList() const { return resumeTableCardList_.get(); }
    virtual void setResumeTableCardList(eng::List* value) { resumeTableCardList_ = value; }
    virtual eng::List* getResumeDeadCardList() const { return resumeDeadCardList_.get(); }
    virtual void setResumeDeadCardList(eng::List* value) { resumeDeadCardList_ = value; }

private:
    eng::Ref<eng::Text> playerId_;
    eng::Ref<eng::Text> searchId_;
    eng::Ref<eng::Text> playerName_;
    int sex_ = 0;
    int avatarId_ = 0;
    int level_ = 0;
    int vipLevel_ = 0;
    bool isNewBie_ = false;
    int cardCount_ = 0;
    int groupCount_ = 0;
    int playerType_ = 0;
    int hp_ = 0;
    bool hasRewardSign_ = false;
    bool hasReward_ = false;
    eng::Ref<eng::Text> lastBattleId_;
    int maxBagCount_ = 0;
    int maxFriendCount_ = 0;
    int FMPointCount_ = 0;
    int totalBuyGold_ = 0;
    bool hasFriendReq_ = false;
    int vipActionPoint_ = 0;
    int vipBag_ = 0;
    int vipFriend_ = 0;
    int maxLevelId_ = 0;
    bool hasTrophyDailyReward_ = false;
    bool hasTrophyReward_ = false;
    bool hasLevelReward_ = false;
    bool hasEventReward_ = false;
    int vipTrade_ = 0;
    int maxGuideId_ = 0;
    int bindType_ = 0;
    bool isMusouLose_ = false;
    bool hasApplyTrophyReward_ = false;
    bool hasNewEvent_ = false;
    eng::Ref<eng::Text> inviteId_;
    bool quindleSuperIO_ = false;
    bool versionSuperIO_ = false;
    int sysCntType1_ = 0;
    int sysCntType2_ = 0;
    int sysCntType3_ = 0;
    bool isPaid_ = false;
    bool isOpenPay_ = true;
    bool isOpenShare_ = false;
    int teachStep_ = 0;
    int teachPassed_ = 0;
    int curHp_ = 0;
    bool isLevelUp_ = false;
    eng::Ref<PlayerAsset> playerAsset_;
    eng::Ref<Card> reinforceCard_;
    eng::Ref<CardGroup> cardGroup_;
    eng::Ref<CardGroup> battleCardGroup_;
    int curCardGroupId_ = 0;
    eng::Ref<eng::Map> cardGroupDict_;
    eng::Ref<eng::List> cardList_;
    eng::Ref<eng::List> cardExtraInfoList_;
    eng::Ref<eng::Map> cardDict_;
    eng::Ref<eng::List> resumeHandCardList_;
    eng::Ref<eng::Map> resumeHandCardDict_;
    eng::Ref<eng::List> resumeTableCardList_;
    eng::Ref<eng::List> resumeDeadCardList_;
    eng::WeakRef<eng::ProgressBar> hpBar_;
    eng::WeakRef<eng::Node> hpLabel_;
    eng::WeakRef<eng::Node> maxHpLabel_;
};
