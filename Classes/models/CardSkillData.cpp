/*
 * Leaves both links null, because the config loader looks up the two ids and sets them after this
 * returns.
 */
#include "models/CardSkillData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool CardSkillData::initWithDict(eng::Map* row)
{
    cardId_ = ConfigRow::intAt(row, "card_id");
    skillId_ = ConfigRow::intAt(row, "skill_id");
    openLev_ = ConfigRow::intAt(row, "open_lev");
    cardData_ = nullptr;
    skillData_ = nullptr;
    return true;
}
