/*
 * Copies a learning row into integer fields, finding each column by name, so the order of columns
 * in the row does not matter.
 */
#include "models/Evolve/SkillLearnData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool SkillLearnData::initWithDict(eng::Map* row)
{
    // SkillData::getSkillInfo asks for a row by a text key such as "12_3" and does not compare
    // this id or the level afterwards.
    skillLearnId_ = ConfigRow::intAt(row, "skill_learn_id");
    skillLevel_ = ConfigRow::intAt(row, "skill_level");
    needCnt_ = ConfigRow::intAt(row, "need_cnt");
    learnPercent_ = ConfigRow::intAt(row, "learn_percent");
    learnCost_ = ConfigRow::intAt(row, "learn_cost");
    splitPercent_ = ConfigRow::intAt(row, "split_percent");
    splitCost_ = ConfigRow::intAt(row, "split_cost");
    splitGainCnt_ = ConfigRow::intAt(row, "split_gain_cnt");
    isMagic_ = ConfigRow::intAt(row, "is_magic");
    maxLearnCnt_ = ConfigRow::intAt(row, "max_learn_cnt");
    generalBook_ = ConfigRow::intAt(row, "general_book");
    generalBookCnt_ = ConfigRow::intAt(row, "general_book_cnt");
    generalPercent_ = ConfigRow::intAt(row, "general_percent");
    generalCost_ = ConfigRow::intAt(row, "general_cost");
    return true;
}
