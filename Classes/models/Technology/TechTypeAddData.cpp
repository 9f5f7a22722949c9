/*
 * Loads one level's attack and hp bonus from its config row and builds the key that names it.
 */
#include "models/Technology/TechTypeAddData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool TechTypeAddData::initWithDict(eng::Map* row)
{
    bigTypeId_ = ConfigRow::intAt(row, "big_type_id");
    level_ = ConfigRow::intAt(row, "level");
    techKind_ = ConfigRow::intAt(row, "tech_kind");
    round_ = ConfigRow::intAt(row, "round");
    attackUp_ = ConfigRow::intAt(row, "attack_up");
    hpUp_ = ConfigRow::intAt(row, "hp_up");
    return true;
}

std::string TechTypeAddData::getKeyThreadSafe() const
{
    // Big type 3, kind 1, level 5 gives "B3K1L5", so levels of one kind differ in key.
    return eng::formatString("B%dK%dL%d", bigTypeId_, techKind_, level_);
}

eng::Text* TechTypeAddData::getKey() const
{
    return eng::Text::create(getKeyThreadSafe());
}
