#pragma once
#include "engine/core/Object.h"

namespace eng {
class Map;
}

/// One level of a guild technology, a row of "guildTechLevData.plist". Reference-counted; the config tables own it.
class GuildTechLevData : public eng::Object {
public:
    static GuildTechLevData* create() { return eng::make<GuildTechLevData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getTechId() const { return techId_; }
    virtual void setTechId(int value) { techId_ = value; }
    virtual int getLev() const { return lev_; }
    virtual void setLev(int value) { lev_ = value; }
    virtual int getNeedExp() const { return needExp_; }
    virtual void setNeedExp(int value) { needExp_ = value; }
    virtual int getAllExp() const { return allExp_; }
    virtual void setAllExp(int value) { allExp_ = value; }
    virtual int getGuildPoint() const { return guildPoint_; }
    virtual void setGuildPoint(int value) { guildPoint_ = value; }
    virtual int getAllGuildPoint() const { return allGuildPoint_; }
    virtual void setAllGuildPoint(int value) { allGuildPoint_ = value; }
    virtual int getValue() const { return value_; }
    virtual void setValue(int value) { value_ = value; }
    virtual int getValueType() const { return valueType_; }
    virtual void setValueType(int value) { valueType_ = value; }

private:
    int techId_ = 0;
    int lev_ = 0;
    int needExp_ = 0;
    int allExp_ = 0;
    int guildPoint_ = 0;
    int allGuildPoint_ = 0;
    int value_ = 0;
    int valueType_ = 0;
};
