/*
 * Describes an equipment kind, as opposed to a single owned piece. Rows are filled by
 * initWithDict; an Equip then looks its row up by equip id and keeps a reference to it. EquipStats
 * reads the description through that reference, while the numbers it shows come from
 * EquipLevelupData rows.
 */
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
// A forward declaration is enough for the pointer parameter; the source file includes the full
// type.
class Map;
}

/// An equipment kind, a row of "equipData.plist". Reference-counted; the config tables own it.
class EquipData : public eng::Object {
public:
    // The object starts with zeros and null texts; initWithDict has to run before its values mean
    // anything.
    static EquipData* create() { return eng::make<EquipData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getEquipId() const { return equipId_; }
    // Pieces hold a reference and not a copy, so a change made through a setter shows in every
    // piece that holds this same object.
    virtual void setEquipId(int value) { equipId_ = value; }
    virtual eng::Text* getEquipName() const { return equipName_.get(); }
    virtual void setEquipName(eng::Text* value) { equipName_ = value; }
    // A template, not finished text: it may hold backslash-n pairs and field markers, which
    // EquipStats::description resolves for a given piece.
    virtual eng::Text* getEquipDesc() const { return equipDesc_.get(); }
    virtual void setEquipDesc(eng::Text* value) { equipDesc_ = value; }
    virtual int getEquipType() const { return equipType_; }
    virtual void setEquipType(int value) { equipType_ = value; }
    virtual int getEquipStar() const { return equipStar_; }
    virtual void setEquipStar(int value) { equipStar_ = value; }
    virtual int getEquipStarMax() const { return equipStarMax_; }
    virtual void setEquipStarMax(int value) { equipStarMax_ = value; }
    virtual int getFace() const { return face_; }
    virtual void setFace(int value) { face_ = value; }
    virtual int getSuit() const { return suit_; }
    virtual void setSuit(int value) { suit_ = value; }
    // Not the source of the attack marker in the description, which is filled from the piece's
    // level row; the same goes for hp.
    virtual int getAttack() const { return attack_; }
    virtual void setAttack(int value) { attack_ = value; }
    virtual int getHp() const { return hp_; }
    virtual void setHp(int value) { hp_ = value; }
    virtual int getExp() const { return exp_; }
    virtual void setExp(int value) { exp_ = value; }
    virtual int getPrice() const { return price_; }
    virtual void setPrice(int value) { price_ = value; }
    // EquipStats::expBar does not consult this: it takes a level as the last one when the next
    // level has no row.
    virtual int getMaxLevel() const { return maxLevel_; }
    virtual void setMaxLevel(int value) { maxLevel_ = value; }
    // Kept as text, unlike the numeric columns around it.
    virtual eng::Text* getCardLimit() const { return cardLimit_.get(); }
    virtual void setCardLimit(eng::Text* value) { cardLimit_ = value; }
    virtual int getEquipSkillId() const { return equipSkillId_; }
    virtual void setEquipSkillId(int value) { equipSkillId_ = value; }
    virtual int getEquipRes() const { return equipRes_; }
    virtual void setEquipRes(int value) { equipRes_ = value; }
    virtual int getEquipOrder() const { return equipOrder_; }
    virtual void setEquipOrder(int value) { equipOrder_ = value; }
    virtual eng::Text* getName1() const { return name1_.get(); }
    virtual void setName1(eng::Text* value) { name1_ = value; }
    virtual eng::Text* getDesc1() const { return desc1_.get(); }
    virtual void setDesc1(eng::Text* value) { desc1_ = value; }

private:
    int equipId_ = 0;
    // The text references are null until a row is loaded or a setter runs, so readers of a fresh
    // object must allow for null.
    eng::Ref<eng::Text> equipName_;
    eng::Ref<eng::Text> equipDesc_;
    int equipType_ = 0;
    int equipStar_ = 0;
    int equipStarMax_ = 0;
    int face_ = 0;
    int suit_ = 0;
    int attack_ = 0;
    int hp_ = 0;
    int exp_ = 0;
    int price_ = 0;
    int maxLevel_ = 0;
    eng::Ref<eng::Text> cardLimit_;
    int equipSkillId_ = 0;
    int equipRes_ = 0;
    int equipOrder_ = 0;
    eng::Ref<eng::Text> name1_;
    eng::Ref<eng::Text> desc1_;
};
