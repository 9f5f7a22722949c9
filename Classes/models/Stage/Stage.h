#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// The role's progress in one campaign chapter: its status and stars, its
/// levels (Level) and its three star rewards (StageReward). Reference-
/// counted; the stage model's chapter list holds it.
class Stage : public eng::Object {
public:
    /// Status: 1 newly opened, 2 open, 3-5 every level cleared with 1-3 stars.
    static constexpr int kStatusNew = 1;
    static constexpr int kStatusOpen = 2;

    static Stage* create() { return eng::make<Stage>(); }
    bool init();
    /// Reads one chapter record (`i32 stageId | u8 stageStatus | u8
    /// hasNewReward | i32 curStageStars`); the stars come from the status,
    /// the name and the stars obtainable from the chapter's row. False,
    /// keeping nothing, when the body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);

    virtual eng::Text* getStageName() const { return stageName_.get(); }
    virtual void setStageName(eng::Text* value) { stageName_ = value; }
    virtual int getStageId() const { return stageId_; }
    virtual void setStageId(int value) { stageId_ = value; }
    virtual int getStageStar() const { return stageStar_; }
    virtual void setStageStar(int value) { stageStar_ = value; }
    virtual int getStageStatus() const { return stageStatus_; }
    virtual void setStageStatus(int value) { stageStatus_ = value; }
    virtual bool getHasNewReward() const { return hasNewReward_; }
    virtual void setHasNewReward(bool value) { hasNewReward_ = value; }
    virtual int getCurStageEarning() const { return curStageEarning_; }
    virtual void setCurStageEarning(int value) { curStageEarning_ = value; }
    virtual int getCurStageStars() const { return curStageStars_; }
    virtual void setCurStageStars(int value) { curStageStars_ = value; }
    virtual int getCurStageAllStars() const { return curStageAllStars_; }
    virtual void setCurStageAllStars(int value) { curStageAllStars_ = value; }
    /// Level records, newest first once levels open.
    virtual eng::List* getLevelList() const { return levelList_.get(); }
    virtual void setLevelList(eng::List* value) { levelList_ = value; }
    /// StageReward records in tier order.
    virtual eng::List* getRewardList() const { return rewardList_.get(); }
    virtual void setRewardList(eng::List* value) { rewardList_ = value; }

private:
    eng::Ref<eng::Text> stageName_;
    int stageId_ = 0;
    int stageStar_ = 0;
    int stageStatus_ = 0;
    bool hasNewReward_ = false;
    int curStageEarning_ = 0;
    int curStageStars_ = 0;
    int curStageAllStars_ = 0;
    eng::Ref<eng::List> levelList_;
    eng::Ref<eng::List> rewardList_;
};
