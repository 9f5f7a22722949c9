#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// The reward of a system action, a row of "sysRewardData.plist". Reference-counted; the config tables own it.
class SysRewardData : public eng::Object {
public:
    static SysRewardData* create() { return eng::make<SysRewardData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getSysType() const { return sysType_; }
    virtual void setSysType(int value) { sysType_ = value; }
    virtual int getRewardId() const { return rewardId_; }
    virtual void setRewardId(int value) { rewardId_ = value; }
    virtual eng::Text* getDesc() const { return desc_.get(); }
    virtual void setDesc(eng::Text* value) { desc_ = value; }

private:
    int sysType_ = 0;
    int rewardId_ = 0;
    eng::Ref<eng::Text> desc_;
};
