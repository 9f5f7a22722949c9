#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// A reward box, a row of "rewardBoxData.plist". Reference-counted; the config tables own it.
class RewardBoxData : public eng::Object {
public:
    static RewardBoxData* create() { return eng::make<RewardBoxData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getRewardBoxId() const { return rewardBoxId_; }
    virtual void setRewardBoxId(int value) { rewardBoxId_ = value; }
    virtual eng::Text* getName() const { return name_.get(); }
    virtual void setName(eng::Text* value) { name_ = value; }
    virtual eng::Text* getDesc() const { return desc_.get(); }
    virtual void setDesc(eng::Text* value) { desc_ = value; }
    virtual int getShowType() const { return showType_; }
    virtual void setShowType(int value) { showType_ = value; }
    virtual int getRewardId() const { return rewardId_; }
    virtual void setRewardId(int value) { rewardId_ = value; }

private:
    int rewardBoxId_ = 0;
    eng::Ref<eng::Text> name_;
    eng::Ref<eng::Text> desc_;
    int showType_ = 0;
    int rewardId_ = 0;
};
