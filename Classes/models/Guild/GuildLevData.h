#pragma once
#include "engine/core/Object.h"

namespace eng {
class Map;
}

/// One guild level, a row of "guildLevData.plist". Reference-counted; the config tables own it.
class GuildLevData : public eng::Object {
public:
    static GuildLevData* create() { return eng::make<GuildLevData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getLev() const { return lev_; }
    virtual void setLev(int value) { lev_ = value; }
    virtual int getNeedExp() const { return needExp_; }
    virtual void setNeedExp(int value) { needExp_ = value; }
    virtual int getAllExp() const { return allExp_; }
    virtual void setAllExp(int value) { allExp_ = value; }
    virtual int getMemberCnt() const { return memberCnt_; }
    virtual void setMemberCnt(int value) { memberCnt_ = value; }

private:
    int lev_ = 0;
    int needExp_ = 0;
    int allExp_ = 0;
    int memberCnt_ = 0;
};
