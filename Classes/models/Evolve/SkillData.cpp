#include "models/Evolve/SkillData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool SkillData::initWithDict(eng::Map* row)
{
    skillId_ = ConfigRow::intAt(row, "skill_id");
    bookId_ = ConfigRow::intAt(row, "book_id");
    skillLevel_ = ConfigRow::intAt(row, "skill_level");
    skillPhase_ = ConfigRow::intAt(row, "skill_phase");
    skillDesc_ = ConfigRow::textAt(row, "skill_desc");
    skillName_ = ConfigRow::textAt(row, "skill_name");
    skillType_ = ConfigRow::intAt(row, "skill_type");
    skillRes_ = ConfigRow::intAt(row, "skill_res");
    skillPic_ = ConfigRow::intAt(row, "skill_pic");
    skillSound_ = ConfigRow::intAt(row, "skill_sound");
    showOrder_ = ConfigRow::intAt(row, "show_order");
    showBg_ = ConfigRow::intAt(row, "show_bg");
    needCnt_ = ConfigRow::intAt(row, "need_cnt");
    learnPercent_ = ConfigRow::intAt(row, "learn_percent");
    learnCost_ = ConfigRow::intAt(row, "learn_cost");
    splitPercent_ = ConfigRow::intAt(row, "split_percent");
    splitCost_ = ConfigRow::intAt(row, "split_cost");
    splitGainCnt_ = ConfigRow::intAt(row, "split_gain_cnt");
    maxLearnCnt_ = ConfigRow::intAt(row, "max_learn_cnt");
    return true;
}
