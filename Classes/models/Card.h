#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/CardData.h"

/// One card a role owns (or a card of a reward, a battle, a preview).
/// Reference-counted; owned by the lists that hold it. The config row is
/// a plain (weak) reference: the config tables own it.
class Card : public eng::Object {
public:
    static Card* create() { return eng::make<Card>(); }
    bool init();
    /// Reads the card record `str playerCardId | i32 cardId | i32 level | i32
    /// curExp | i32 attack | i32 hp | i32 createTime | u8 isLock | i16 n | n ×
    /// (i32 openLev | i32 skillId) | i16 m | m × equipment | u8 evolveStatus`
    /// from the front of the body; skills end sorted by opening level.
    /// Returns true.
    bool initWithData(eng::Text* body);

    virtual eng::Text* getPlayerCardId() const { return playerCardId_.get(); }
    virtual void setPlayerCardId(eng::Text* value) { playerCardId_ = value; }
    virtual int getCardId() const { return cardId_; }
    virtual void setCardId(int value) { cardId_ = value; }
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
    virtual int getCurExp() const { return curExp_; }
    virtual void setCurExp(int value) { curExp_ = value; }

private:
    eng::Ref<eng::Text> playerCardId_;
    int cardId_ = 0;
    eng::WeakRef<CardData> cardData_;
    eng::Ref<eng::List> skillList_;
    eng::Ref<eng::List> equipList_;
    int evolveStatus_ = 0;
    int level_ = 0;
    int hp_ = 0;
    int attack_ = 0;
    int createTime_ = 0;
    bool isLock_ = false;
    int curExp_ = 0;
};
