/*
 * Copies one equipment level row from a keyed map into integer fields, each column on its own. A
 * misspelled key raises no error; the field just reads as 0.
 */
#include "models/Prop/EquipLevelupData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool EquipLevelupData::initWithDict(eng::Map* row)
{
    equipId_ = ConfigRow::intAt(row, "equip_id");
    equipStar_ = ConfigRow::intAt(row, "equip_star");
    equipLev_ = ConfigRow::intAt(row, "equip_lev");
    needExp_ = ConfigRow::intAt(row, "need_exp");
    // EquipStats::expBar builds its range from this column of two neighbouring rows and does not
    // use need_exp.
    allExp_ = ConfigRow::intAt(row, "all_exp");
    attack_ = ConfigRow::intAt(row, "attack");
    hp_ = ConfigRow::intAt(row, "hp");
    defendPh_ = ConfigRow::intAt(row, "defend_ph");
    defendMagic_ = ConfigRow::intAt(row, "defend_magic");
    unablePh_ = ConfigRow::intAt(row, "unable_ph");
    unableMagic_ = ConfigRow::intAt(row, "unable_magic");
    attackRate_ = ConfigRow::intAt(row, "attack_rate");
    volt_ = ConfigRow::intAt(row, "volt");
    fatal_ = ConfigRow::intAt(row, "fatal");
    return true;
}
