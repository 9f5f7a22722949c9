#pragma once
#include "engine/core/Object.h"

namespace eng {
class Map;
}

/// One level of a technology, a row of "techLevelupData.plist". Reference-counted; the config tables own it.
class TechLevelupData : public eng::Object {
public:
    static TechLevelupData* create() { return eng::make<TechLevelupData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getTechId() const { return techId_; }
    virtual void setTechId(int value) { techId_ = value; }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }
    virtual int getNeedExp() const { return needExp_; }
    virtual void setNeedExp(int value) { needExp_ = value; }
    virtual int getAllExp() const { return allExp_; }
    virtual void setAllExp(int value) { allExp_ = value; }

private:
    int techId_ = 0;
    int level_ = 0;
    int needExp_ = 0;
    int allExp_ = 0;
};
