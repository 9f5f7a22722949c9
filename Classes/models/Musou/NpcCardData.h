#pragma once
#include <string>

#include "engine/core/Object.h"

/// One NPC defence card of a tower gate, parsed from a "card id,level,attack,HP"
/// text. Reference-counted; held by its TowerPassData.
class NpcCardData : public eng::Object {
public:
    static NpcCardData* create() { return eng::make<NpcCardData>(); }
    bool init() { return true; }
    /// Fills the card from its comma-separated text; returns true.
    bool initWithString(const std::string& text);

    virtual int getCardId() const { return cardId_; }
    virtual void setCardId(int value) { cardId_ = value; }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }
    virtual int getAtk() const { return atk_; }
    virtual void setAtk(int value) { atk_ = value; }
    virtual int getHp() const { return hp_; }
    virtual void setHp(int value) { hp_ = value; }

private:
    int cardId_ = 0;
    int level_ = 0;
    int atk_ = 0;
    int hp_ = 0;
};
