/*
 * Holds the numbers of one equipment level. A row is found by equip id, star and level together,
 * so a piece moves to another row when any of the three changes. EquipStats uses two neighbouring
 * rows for the experience bar and the piece's own row for the description markers.
 */
#pragma once
#include "engine/core/Object.h"

namespace eng {
// Only a pointer is needed here, which keeps the map header out of the includers.
class Map;
}

/// One level of an equipment kind at one star, a row of "equipLevelupData.plist". Reference-counted; the config tables
/// own it.
class EquipLevelupData : public eng::Object {
public:
    static EquipLevelupData* create() { return eng::make<EquipLevelupData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getEquipId() const { return equipId_; }
    virtual void setEquipId(int value) { equipId_ = value; }
    virtual int getEquipStar() const { return equipStar_; }
    virtual void setEquipStar(int value) { equipStar_ = value; }
    virtual int getEquipLev() const { return equipLev_; }
    virtual void setEquipLev(int value) { equipLev_ = value; }
    virtual int getNeedExp() const { return needExp_; }
    virtual void setNeedExp(int value) { needExp_ = value; }
    // A running total to compare with a piece's exp, not the cost of one level. With 300 on the
    // level 3 row and 500 on the level 4 row, a piece with 350 exp stands at 50 of 200.
    virtual int getAllExp() const { return allExp_; }
    virtual void setAllExp(int value) { allExp_ = value; }
    // This and the stats below it, through fatal, replace the markers of the same names in the
    // equipment description.
    virtual int getAttack() const { return attack_; }
    virtual void setAttack(int value) { attack_ = value; }
    virtual int getHp() const { return hp_; }
    virtual void setHp(int value) { hp_ = value; }
    virtual int getDefendPh() const { return defendPh_; }
    virtual void setDefendPh(int value) { defendPh_ = value; }
    virtual int getDefendMagic() const { return defendMagic_; }
    virtual void setDefendMagic(int value) { defendMagic_ = value; }
    virtual int getUnablePh() const { return unablePh_; }
    virtual void setUnablePh(int value) { unablePh_ = value; }
    virtual int getUnableMagic() const { return unableMagic_; }
    virtual void setUnableMagic(int value) { unableMagic_ = value; }
    virtual int getAttackRate() const { return attackRate_; }
    virtual void setAttackRate(int value) { attackRate_ = value; }
    virtual int getVolt() const { return volt_; }
    virtual void setVolt(int value) { volt_ = value; }
    virtual int getFatal() const { return fatal_; }
    virtual void setFatal(int value) { fatal_ = value; }

private:
    // The first three fields identify the row; the lookup by id, star and level relies on them
    // matching the table.
    int equipId_ = 0;
    int equipStar_ = 0;
    int equipLev_ = 0;
    int needExp_ = 0;
    int allExp_ = 0;
    int attack_ = 0;
    int hp_ = 0;
    int defendPh_ = 0;
    int defendMagic_ = 0;
    int unablePh_ = 0;
    int unableMagic_ = 0;
    int attackRate_ = 0;
    int volt_ = 0;
    int fatal_ = 0;
};
