/*
 * Describes a chapter as the tables define it, apart from the player's progress, which Stage
 * holds. The column fields come from initWithDict; the level list, next chapter and first level id
 * are links set through their setters. The stage model reads these links to open the following
 * chapter and its first level.
 */
#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
// A forward declaration is enough because this header only passes a Map by pointer.
class Map;
}

/// One campaign chapter, a row of "stageData.plist", with its levels. Reference-counted; the config tables own it.
class StageData : public eng::Object {
public:
    static StageData* create() { return eng::make<StageData>(); }
    bool init();
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getStageId() const { return stageId_; }
    virtual void setStageId(int value) { stageId_ = value; }
    virtual eng::Text* getStageName() const { return stageName_.get(); }
    virtual void setStageName(eng::Text* value) { stageName_ = value; }
    virtual int getStageMapPic() const { return stageMapPic_; }
    virtual void setStageMapPic(int value) { stageMapPic_ = value; }
    virtual int getPreStageId() const { return preStageId_; }
    virtual void setPreStageId(int value) { preStageId_ = value; }
    // The rewards A, B and C belong to star tiers 1, 2 and 3; StageModel::openNextChapter builds
    // its reward list in that order.
    virtual int getRewardIdA() const { return rewardIdA_; }
    virtual void setRewardIdA(int value) { rewardIdA_ = value; }
    virtual int getRewardIdB() const { return rewardIdB_; }
    virtual void setRewardIdB(int value) { rewardIdB_ = value; }
    virtual int getRewardIdC() const { return rewardIdC_; }
    virtual void setRewardIdC(int value) { rewardIdC_ = value; }
    // Copied into Stage as the number of stars the chapter can give.
    virtual int getAllLevelStar() const { return allLevelStar_; }
    virtual void setAllLevelStar(int value) { allLevelStar_ = value; }
    // Earning per star: with a base gain of 50 and 12 stars the stage model stores an earning of
    // 600.
    virtual int getBaseGain() const { return baseGain_; }
    virtual void setBaseGain(int value) { baseGain_ = value; }
    virtual eng::Text* getRewardADesc() const { return rewardADesc_.get(); }
    virtual void setRewardADesc(eng::Text* value) { rewardADesc_ = value; }
    virtual eng::Text* getRewardBDesc() const { return rewardBDesc_.get(); }
    virtual void setRewardBDesc(eng::Text* value) { rewardBDesc_ = value; }
    virtual eng::Text* getRewardCDesc() const { return rewardCDesc_.get(); }
    virtual void setRewardCDesc(eng::Text* value) { rewardCDesc_ = value; }
    virtual int getRequireStar() const { return requireStar_; }
    virtual void setRequireStar(int value) { requireStar_ = value; }
    // Kept as the number read from the table, not converted to a bool.
    virtual int getIsLast() const { return isLast_; }
    virtual void setIsLast(int value) { isLast_ = value; }
    virtual eng::List* getLevelList() const { return levelList_.get(); }
    virtual void setLevelList(eng::List* value) { levelList_ = value; }
    // Null when no chapter follows; StageModel::doLevelPass checks this before it opens one.
    virtual StageData* getNextStage() const { return nextStage_.get(); }
    virtual void setNextStage(StageData* value) { nextStage_ = value; }
    // The level a newly opened chapter starts with, set separately from the row; 0 until then.
    virtual int getFirstLevelId() const { return firstLevelId_; }
    virtual void setFirstLevelId(int value) { firstLevelId_ = value; }

private:
    int stageId_ = 0;
    eng::Ref<eng::Text> stageName_;
    int stageMapPic_ = 0;
    int preStageId_ = 0;
    int rewardIdA_ = 0;
    int rewardIdB_ = 0;
    int rewardIdC_ = 0;
    int allLevelStar_ = 0;
    int baseGain_ = 0;
    eng::Ref<eng::Text> rewardADesc_;
    eng::Ref<eng::Text> rewardBDesc_;
    eng::Ref<eng::Text> rewardCDesc_;
    int requireStar_ = 0;
    int isLast_ = 0;
    eng::Ref<eng::List> levelList_;
    // A counted reference, so a chapter keeps its successor alive; linking chapters in a ring
    // would keep them from being released.
    eng::Ref<StageData> nextStage_;
    int firstLevelId_ = 0;
};
