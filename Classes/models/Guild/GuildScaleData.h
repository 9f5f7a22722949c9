#pragma once
#include "engine/core/Object.h"

namespace eng {
class Map;
}

/// One guild scale step, a row of "guildScaleData.plist". Reference-counted; the config tables own it.
class GuildScaleData : public eng::Object {
public:
    static GuildScaleData* create() { return eng::make<GuildScaleData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getScaleLev() const { return scaleLev_; }
    virtual void setScaleLev(int value) { scaleLev_ = value; }
    virtual int getCostGold() const { return costGold_; }
    virtual void setCostGold(int value) { costGold_ = value; }
    virtual int getMemberCnt() const { return memberCnt_; }
    virtual void setMemberCnt(int value) { memberCnt_ = value; }

private:
    int scaleLev_ = 0;
    int costGold_ = 0;
    int memberCnt_ = 0;
};
