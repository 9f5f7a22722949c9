/*
 * Holds one learning row as fourteen integers, each zero until initWithDict or a setter changes
 * it. SkillData::getSkillInfo fetches such a row by learning id and level, then copies eleven of
 * the figures into the skill level; the id, the level and isMagic stay behind.
 */
#pragma once
#include "engine/core/Object.h"

namespace eng {
class Map;
}

/// A skill-learning row (no table fills these rows). Reference-counted; the config tables own it.
class SkillLearnData : public eng::Object {
public:
    static SkillLearnData* create() { return eng::make<SkillLearnData>(); }
    // There is nothing to allocate: all fields are plain integers with initial values.
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    // The id a book names through its own getSkillLearnId; several levels can share it, so it
    // takes the level as well to pick one row.
    virtual int getSkillLearnId() const { return skillLearnId_; }
    virtual void setSkillLearnId(int value) { skillLearnId_ = value; }
    virtual int getSkillLevel() const { return skillLevel_; }
    virtual void setSkillLevel(int value) { skillLevel_ = value; }
    // The first of the figures getSkillInfo copies; a changed value reaches a skill level only
    // when getSkillInfo runs after the change.
    virtual int getNeedCnt() const { return needCnt_; }
    virtual void setNeedCnt(int value) { needCnt_ = value; }
    virtual int getLearnPercent() const { return learnPercent_; }
    virtual void setLearnPercent(int value) { learnPercent_ = value; }
    virtual int getLearnCost() const { return learnCost_; }
    virtual void setLearnCost(int value) { learnCost_ = value; }
    virtual int getSplitPercent() const { return splitPercent_; }
    virtual void setSplitPercent(int value) { splitPercent_ = value; }
    virtual int getSplitCost() const { return splitCost_; }
    virtual void setSplitCost(int value) { splitCost_ = value; }
    virtual int getSplitGainCnt() const { return splitGainCnt_; }
    virtual void setSplitGainCnt(int value) { splitGainCnt_ = value; }
    // An int taken from its column as it is, not reduced to 0 or 1.
    virtual int getIsMagic() const { return isMagic_; }
    virtual void setIsMagic(int value) { isMagic_ = value; }
    virtual int getMaxLearnCnt() const { return maxLearnCnt_; }
    virtual void setMaxLearnCnt(int value) { maxLearnCnt_ = value; }
    // The four general-book values reach SkillData only from here or through its setters, since
    // its own initWithDict reads no such columns.
    virtual int getGeneralBook() const { return generalBook_; }
    virtual void setGeneralBook(int value) { generalBook_ = value; }
    virtual int getGeneralBookCnt() const { return generalBookCnt_; }
    virtual void setGeneralBookCnt(int value) { generalBookCnt_ = value; }
    virtual int getGeneralPercent() const { return generalPercent_; }
    virtual void setGeneralPercent(int value) { generalPercent_ = value; }
    virtual int getGeneralCost() const { return generalCost_; }
    virtual void setGeneralCost(int value) { generalCost_ = value; }

private:
    // The setters store what they are given, with no range check, so negative values are kept too.
    int skillLearnId_ = 0;
    int skillLevel_ = 0;
    int needCnt_ = 0;
    int learnPercent_ = 0;
    int learnCost_ = 0;
    int splitPercent_ = 0;
    int splitCost_ = 0;
    int splitGainCnt_ = 0;
    int isMagic_ = 0;
    int maxLearnCnt_ = 0;
    int generalBook_ = 0;
    int generalBookCnt_ = 0;
    int generalPercent_ = 0;
    int generalCost_ = 0;
};
