#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// One level of one skill, a row of "skillData.plist". Reference-counted; the config tables own it.
class SkillData : public eng::Object {
public:
    static SkillData* create() { return eng::make<SkillData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);
    /// Assembles this level from its book row (name, description, the
    /// battle's show fields) and its learning row ("%d_%d" of the book's
    /// learning id and this level: the costs and chances). Nothing changes,
    /// and false, when either row is missing. The tables ship whole rows, so nothing calls it.
    [[nodiscard]] bool getSkillInfo();

    virtual int getSkillId() const { return skillId_; }
    virtual void setSkillId(int value) { skillId_ = value; }
    virtual eng::Text* getSkillName() const { return skillName_.get(); }
    virtual void setSkillName(eng::Text* value) { skillName_ = value; }
    virtual eng::Text* getSkillDesc() const { return skillDesc_.get(); }
    virtual void setSkillDesc(eng::Text* value) { skillDesc_ = value; }
    virtual int getSkillType() const { return skillType_; }
    virtual void setSkillType(int value) { skillType_ = value; }
    virtual int getSkillRes() const { return skillRes_; }
    virtual void setSkillRes(int value) { skillRes_ = value; }
    virtual int getSkillPic() const { return skillPic_; }
    virtual void setSkillPic(int value) { skillPic_ = value; }
    virtual int getSkillSound() const { return skillSound_; }
    virtual void setSkillSound(int value) { skillSound_ = value; }
    virtual int getShowOrder() const { return showOrder_; }
    virtual void setShowOrder(int value) { showOrder_ = value; }
    virtual int getShowBg() const { return showBg_; }
    virtual void setShowBg(int value) { showBg_ = value; }
    virtual int getBookId() const { return bookId_; }
    virtual void setBookId(int value) { bookId_ = value; }
    virtual int getSkillLevel() const { return skillLevel_; }
    virtual void setSkillLevel(int value) { skillLevel_ = value; }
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
    virtual int getSkillPhase() const { return skillPhase_; }
    virtual void setSkillPhase(int value) { skillPhase_ = value; }
    virtual int getMaxLearnCnt() const { return maxLearnCnt_; }
    virtual void setMaxLearnCnt(int value) { maxLearnCnt_ = value; }
    virtual int getGeneralBook() const { return generalBook_; }
    virtual void setGeneralBook(int value) { generalBook_ = value; }
    virtual int getGeneralBookCnt() const { return generalBookCnt_; }
    virtual void setGeneralBookCnt(int value) { generalBookCnt_ = value; }
    virtual int getGeneralPercent() const { return generalPercent_; }
    virtual void setGeneralPercent(int value) { generalPercent_ = value; }
    virtual int getGeneralCost() const { return generalCost_; }
    virtual void setGeneralCost(int value) { generalCost_ = value; }

private:
    int skillId_ = 0;
    eng::Ref<eng::Text> skillName_;
    eng::Ref<eng::Text> skillDesc_;
    int skillType_ = 0;
    int skillRes_ = 0;
    int skillPic_ = 0;
    int skillSound_ = 0;
    int showOrder_ = 0;
    int showBg_ = 0;
    int bookId_ = 0;
    int skillLevel_ = 0;
    int needCnt_ = 0;
    int learnPercent_ = 0;
    int learnCost_ = 0;
    int splitPercent_ = 0;
    int splitCost_ = 0;
    int splitGainCnt_ = 0;
    int skillPhase_ = 0;
    int maxLearnCnt_ = 0;
    int generalBook_ = 0;
    int generalBookCnt_ = 0;
    int generalPercent_ = 0;
    int generalCost_ = 0;
};
