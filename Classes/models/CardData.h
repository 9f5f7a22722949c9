/*
 * Holds the values of one card kind behind plain getters and setters that check nothing. A new
 * record has zero numbers and null texts until initWithDict() fills it from a row. The skill list
 * and the evolve status are not columns: the config loader adds skill rows to the list, and within
 * this class only the setter changes the status.
 */
#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// One card kind, a row of "cardData.plist". Reference-counted; the config tables own it.
class CardData : public eng::Object {
public:
    static CardData* create() { return eng::make<CardData>(); }
    bool init();
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getCardId() const { return cardId_; }
    virtual void setCardId(int value) { cardId_ = value; }
    virtual eng::Text* getName() const { return name_.get(); }
    virtual void setName(eng::Text* value) { name_ = value; }
    virtual eng::Text* getName1() const { return name1_.get(); }
    virtual void setName1(eng::Text* value) { name1_ = value; }
    virtual eng::Text* getDesc() const { return desc_.get(); }
    virtual void setDesc(eng::Text* value) { desc_ = value; }
    virtual int getStar() const { return star_; }
    virtual void setStar(int value) { star_ = value; }
    virtual int getFace() const { return face_; }
    virtual void setFace(int value) { face_ = value; }
    virtual int getSuit() const { return suit_; }
    virtual void setSuit(int value) { suit_ = value; }
    virtual int getAttack() const { return attack_; }
    virtual void setAttack(int value) { attack_ = value; }
    virtual int getHp() const { return hp_; }
    virtual void setHp(int value) { hp_ = value; }
    virtual int getExp() const { return exp_; }
    virtual void setExp(int value) { exp_ = value; }
    virtual int getPrice() const { return price_; }
    virtual void setPrice(int value) { price_ = value; }
    virtual int getEvolveCard() const { return evolveCard_; }
    virtual void setEvolveCard(int value) { evolveCard_ = value; }
    virtual int getMaxLevel() const { return maxLevel_; }
    virtual void setMaxLevel(int value) { maxLevel_ = value; }
    virtual int getCdTurn() const { return cdTurn_; }
    virtual void setCdTurn(int value) { cdTurn_ = value; }
    virtual eng::Text* getTalkA() const { return talkA_.get(); }
    virtual void setTalkA(eng::Text* value) { talkA_ = value; }
    virtual eng::Text* getTalkB() const { return talkB_.get(); }
    virtual void setTalkB(eng::Text* value) { talkB_ = value; }
    virtual int getCardRes() const { return cardRes_; }
    virtual void setCardRes(int value) { cardRes_ = value; }
    virtual int getCardOrder() const { return cardOrder_; }
    virtual void setCardOrder(int value) { cardOrder_ = value; }
    // Hands out the list itself, not a copy, so a push through this pointer changes the record.
    // The config loader adds the card's skills this way.
    virtual eng::List* getCardSkillList() const { return cardSkillList_.get(); }
    // Replaces the whole list. After a null, getCardSkillList() returns null and code that pushes
    // without a check would fail.
    virtual void setCardSkillList(eng::List* value) { cardSkillList_ = value; }
    virtual int getEvolveStatus() const { return evolveStatus_; }
    virtual void setEvolveStatus(int value) { evolveStatus_ = value; }

private:
    int cardId_ = 0;
    // Null until initWithDict() or setName() has run, so getName() on a new record returns null;
    // the other texts behave alike.
    eng::Ref<eng::Text> name_;
    eng::Ref<eng::Text> name1_;
    eng::Ref<eng::Text> desc_;
    int star_ = 0;
    int face_ = 0;
    int suit_ = 0;
    int attack_ = 0;
    int hp_ = 0;
    int exp_ = 0;
    int price_ = 0;
    int evolveCard_ = 0;
    int maxLevel_ = 0;
    int cdTurn_ = 0;
    eng::Ref<eng::Text> talkA_;
    eng::Ref<eng::Text> talkB_;
    int cardRes_ = 0;
    // 0 keeps the card out of the card book list that the config model builds; any other value
    // puts it in.
    int cardOrder_ = 0;
    eng::Ref<eng::List> cardSkillList_;
    int evolveStatus_ = 0;
};
