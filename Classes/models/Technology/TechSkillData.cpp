/*
 * Loads a technology skill from its config row and builds its table key from big type and kind.
 */
#include "models/Technology/TechSkillData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool TechSkillData::initWithDict(eng::Map* row)
{
    bigTypeId_ = ConfigRow::intAt(row, "big_type_id");
    techKind_ = ConfigRow::intAt(row, "tech_kind");
    skillId_ = ConfigRow::intAt(row, "skill_id");
    cardIds_ = ConfigRow::textAt(row, "card_ids");
    openLev_ = ConfigRow::intAt(row, "open_lev");
    return true;
}

std::string TechSkillData::getKeyThreadSafe() const
{
    // The letters keep number pairs apart: 1 and 12 give "B1K12", 11 and 2 give "B11K2".
    return eng::formatString("B%dK%d", bigTypeId_, techKind_);
}

eng::Text* TechSkillData::getKey() const
{
    return eng::Text::create(getKeyThreadSafe());
}
