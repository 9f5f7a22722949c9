/*
 * Loads one skill level from its own table row, and can rebuild it from a book row and a learning
 * row. initWithDict has to run first, because getSkillInfo finds the book by bookId_, the learning
 * row by the book's learning id and skillLevel_, and the description's figures in skillDesc_. It
 * then overwrites most of what the row had supplied.
 */
#include "models/Evolve/SkillData.h"

#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/TextUtil.h"
#include "models/ConfigDataModel.h"
#include "models/ConfigRow.h"
#include "models/Evolve/SkillBookData.h"
#include "models/Evolve/SkillLearnData.h"
#include "util/TextValue.h"

// The four general-book fields are not read here; they stay 0 until getSkillInfo or a setter fills
// them.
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

// Call it at most once per loaded row: it replaces skillDesc_, its own source of figures, so a
// second call would take words of the finished sentence for them.
bool SkillData::getSkillInfo()
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    const SkillBookData* book = config->getSkillBookDataFromData(bookId_);
    // Learning id 12 at level 3 gives the key "12_3". A missing book also leaves learn null, so
    // the one check below covers both rows and book can be used after it.
    const SkillLearnData* learn =
        book != nullptr
            ? config->getSkillLearnData(std::to_string(book->getSkillLearnId()) + "_" + std::to_string(skillLevel_))
            : nullptr;
    if (learn == nullptr) {
        eng::log("SkillData: skill %d lacks its book or learning row; kept as it is", skillId_);
        return false;
    }
    // A book's skill name "Fire <A>" becomes "Fire 3" at level 3.
    skillName_ = eng::Text::create(
        eng::text::replaceFirst(TextValue::of(book->getSkillName()), "<A>", std::to_string(skillLevel_)));
    // This row's own description carries the three figures the book's template names.
    std::istringstream figures(TextValue::of(skillDesc_));
    std::string desc = TextValue::of(book->getSkillDesc());
    // Words go to markers by position: "15 3" turns "Deals <A>% for <B> turns" into "Deals 15% for
    // 3 turns". When the words run out, the markers left over stay in the text as they are.
    for (const char* marker : {"<A>", "<B>", "<C>"}) {
        std::string word;
        if (figures >> word) desc = eng::text::replaceFirst(desc, marker, word);
    }
    skillDesc_ = eng::Text::create(desc);
    skillType_ = book->getSkillType();
    skillRes_ = book->getSkillRes();
    skillPic_ = book->getSkillPic();
    skillSound_ = book->getSkillSound();
    showOrder_ = book->getShowOrder();
    showBg_ = book->getShowBg();
    needCnt_ = learn->getNeedCnt();
    learnPercent_ = learn->getLearnPercent();
    learnCost_ = learn->getLearnCost();
    splitPercent_ = learn->getSplitPercent();
    splitCost_ = learn->getSplitCost();
    splitGainCnt_ = learn->getSplitGainCnt();
    maxLearnCnt_ = learn->getMaxLearnCnt();
    generalBook_ = learn->getGeneralBook();
    generalBookCnt_ = learn->getGeneralBookCnt();
    generalPercent_ = learn->getGeneralPercent();
    generalCost_ = learn->getGeneralCost();
    return true;
}
