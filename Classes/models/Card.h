#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/CardData.h"
#include "models/CardWidget.h"

/// One card a role owns (or a card of a reward, a battle, a preview).
/// Reference-counted; owned by the lists that hold it. The config row is
/// a plain (weak) reference: the config tables own it.
///
/// The record readers read their fields in order from the front of the
/// body, leave the fields a short body does not reach as they were, and
/// return true.
class Card : public eng::Object {
public:
    /// Values of `status` during a battle.
    enum Status { kInHand = 0, kChosen = 1, kOnTable = 2, kDead = 3 };
    /// Values of `cardType`.
    enum Type { kOwnCard = 1, kGameReinforce = 2, kPlayerReinforce = 3 };

    static Card* create() { return eng::make<Card>(); }
    /// A card's level cap by its evolve status: 1 → 15, 2 → 20, 3 → 25,
    /// any other → 10.
    static int levelCap(int evolveStatus);
    bool init();
    /// The card record: `str playerCardId | i32 cardId | i32 level | i32
    /// curExp | i32 attack | i32 hp | i32 createTime | u8 isLock | i16 n | n ×
    /// (i32 openLev | i32 skillId) | i16 m | m × equipment | u8 evolveStatus`;
    /// skills end sorted by opening level. False when the body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);
    /// The battle card record: the card record without createTime and isLock.
    /// False when the body ends inside it.
    [[nodiscard]] bool initWithBattleData(eng::Text* body);
    /// A tower position's card: id, level and its config row.
    bool init4MusouCard(int cardId, int level);
    /// The defence-mode enemy card `i32 cardId | i32 level | i32
    /// nanbanAttackNum | i32 nanbanHp | i32 evolveStatus`.
    bool initNanbanShowEnemyCard(eng::Text* body);
    /// The deputy list `i16 n | n × str playerCardId`, ids read only when n
    /// is 1 or 2; each id the session role holds becomes a deputy of this
    /// card and is noted in the deputy model.
    void initDeputyData(eng::Text* body);
    void resetDeputy();
    /// Before a battle: current HP, attack and cooldown from the card's own
    /// values and config row, back in the hand, no buffs.
    void resetBattleData();
    void initNanbanData();
    void resetNanbanData();

    /// Battle: chosen this turn, the hand widget marked.
    void chooseMe();
    /// Battle: back in the hand, no table widget, the hand widget unmarked.
    void unchooseMe();
    /// Battle: on the table, no cool-down, no hand widget.
    void playMe();
    /// Battle: dead, no table widget.
    void die();
    /// Battle: one turn less to wait; an own card of the role plays the
    /// new count on its hand widget.
    void nextTurn();
    /// The widget that shows the card now: the tomb widget when dead, the
    /// (replacing) table widget on the table, else the hand widget.
    CardWidget* getCardVO() const;
    /// The card's buffs become `newIds` (integer objects): the widget of
    /// getCardVO() shows the new ones and hides the dropped ones. Returns
    /// the widget's actions (show, then hide; zero to two) for the caller
    /// to run.
    eng::List* updateBuff(eng::List* newIds);

    virtual eng::Text* getPlayerCardId() const { return playerCardId_.get(); }
    virtual void setPlayerCardId(eng::Text* value) { playerCardId_ = value; }
    virtual int getCardId() const { return cardId_; }
    virtual void setCardId(int value) { cardId_ = value; }
    virtual eng::Text* getCardName() const { return cardName_.get(); }
    virtual void setCardName(eng::Text* value) { cardName_ = value; }
    virtual CardData* getCardData() const { return cardData_.get(); }
    virtual void setCardData(CardData* value) { cardData_ = value; }
    virtual eng::List* getSkillList() const { return skillList_.get(); }
    virtual void setSkillList(eng::List* value) { skillList_ = value; }
    virtual eng::List* getEquipList() const { return equipList_.get(); }
    virtual void setEquipList(eng::List* value) { equipList_ = value; }
    virtual int getEvolveStatus() const { return evolveStatus_; }
    virtual void setEvolveStatus(int value) { evolveStatus_ = value; }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }
    virtual int getHp() const { return hp_; }
    virtual void setHp(int value) { hp_ = value; }
    virtual int getAttack() const { return attack_; }
    virtual void setAttack(int value) { attack_ = value; }
    virtual int getCreateTime() const { return createTime_; }
    virtual void setCreateTime(int value) { createTime_ = value; }
    virtual bool getIsLock() const { return isLock_; }
    virtual void setIsLock(bool value) { isLock_ = value; }
    virtual bool getIsInCurGroup() const { return isInCurGroup_; }
    virtual void setIsInCurGroup(bool value) { isInCurGroup_ = value; }
    virtual int getCardType() const { return cardType_; }
    virtual void setCardType(int value) { cardType_ = value; }
    virtual int getCurExp() const { return curExp_; }
    virtual void setCurExp(int value) { curExp_ = value; }
    virtual int getCurHp() const { return curHp_; }
    virtual void setCurHp(int value) { curHp_ = value; }
    virtual int getCurCdTurn() const { return curCdTurn_; }
    virtual void setCurCdTurn(int value) { curCdTurn_ = value; }
    virtual int getCurAttack() const { return curAttack_; }
    virtual void setCurAttack(int value) { curAttack_ = value; }
    virtual int getStatus() const { return status_; }
    virtual void setStatus(int value) { status_ = value; }
    /// Ids (eng::Int) of the buff effects now on the card.
    virtual eng::List* getBuffList() const { return buffList_.get(); }
    virtual void setBuffList(eng::List* value) { buffList_ = value; }
    virtual int getSide() const { return side_; }
    virtual void setSide(int value) { side_ = value; }
    virtual int getNanbanHp() const { return nanbanHp_; }
    virtual void setNanbanHp(int value) { nanbanHp_ = value; }
    virtual int getNanbanAttackNum() const { return nanbanAttackNum_; }
    virtual void setNanbanAttackNum(int value) { nanbanAttackNum_ = value; }
    virtual int getDeputyNum() const { return deputyNum_; }
    virtual void setDeputyNum(int value) { deputyNum_ = value; }
    virtual eng::List* getDeputyCardList() const { return deputyCardList_.get(); }
    virtual void setDeputyCardList(eng::List* value) { deputyCardList_ = value; }
    virtual bool getIsPreview() const { return isPreview_; }
    virtual void setIsPreview(bool value) { isPreview_ = value; }
    /// Battle widgets of the card (not retained: their screens own them).
    virtual CardWidget* getHandCard() const { return handCard_.get(); }
    virtual void setHandCard(CardWidget* value);
    virtual CardWidget* getTableCard() const { return tableCard_.get(); }
    virtual void setTableCard(CardWidget* value);
    virtual CardWidget* getDeadCard() const { return deadCard_.get(); }
    virtual void setDeadCard(CardWidget* value);
    virtual CardWidget* getTableCardNext() const { return tableCardNext_.get(); }
    virtual void setTableCardNext(CardWidget* value);

private:
    bool readRecord(eng::Text& body, bool withCreateTimeAndLock);

    eng::Ref<eng::Text> playerCardId_;
    int cardId_ = 0;
    eng::Ref<eng::Text> cardName_;
    eng::WeakRef<CardData> cardData_;
    eng::Ref<eng::List> skillList_;
    eng::Ref<eng::List> equipList_;
    int evolveStatus_ = 0;
    int level_ = 0;
    int hp_ = 0;
    int attack_ = 0;
    int createTime_ = 0;
    bool isLock_ = false;
    bool isInCurGroup_ = false;
    int cardType_ = kOwnCard;
    int curExp_ = 0;
    int curHp_ = 0;
    int curCdTurn_ = 0;
    int curAttack_ = 0;
    int status_ = kInHand;
    eng::Ref<eng::List> buffList_;
    int side_ = 1;
    int nanbanHp_ = 0;
    int nanbanAttackNum_ = 0;
    int deputyNum_ = 0;
    eng::Ref<eng::List> deputyCardList_;
    bool isPreview_ = false;
    CardWidget::Weak handCard_;
    CardWidget::Weak tableCard_;
    CardWidget::Weak deadCard_;
    CardWidget::Weak tableCardNext_;
};
