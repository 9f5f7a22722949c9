#pragma once
#include "engine/core/Object.h"

namespace eng {
class Map;
}

/// One level of one card kind, a row of "cardLevelupData.plist". Reference-counted; the config tables own it.
class CardLevelupData : public eng::Object {
public:
    static CardLevelupData* create() { return eng::make<CardLevelupData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getCardId() const { return cardId_; }
    virtual void setCardId(int value) { cardId_ = value; }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }
    virtual int getNeedExp() const { return needExp_; }
    virtual void setNeedExp(int value) { needExp_ = value; }
    virtual int getAllExp() const { return allExp_; }
    virtual void setAllExp(int value) { allExp_ = value; }
    virtual int getAttack() const { return attack_; }
    virtual void setAttack(int value) { attack_ = value; }
    virtual int getHp() const { return hp_; }
    virtual void setHp(int value) { hp_ = value; }

private:
    int cardId_ = 0;
    int level_ = 0;
    int needExp_ = 0;
    int allExp_ = 0;
    int attack_ = 0;
    int hp_ = 0;
};
