#pragma once
#include "engine/core/Object.h"

namespace eng {
class Map;
}

/// One technology level of a monster tech group, a row of "monsterTechData.plist". Reference-counted; the config tables
/// own it.
class MonsterTechData : public eng::Object {
public:
    static MonsterTechData* create() { return eng::make<MonsterTechData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getTechGroupId() const { return techGroupId_; }
    virtual void setTechGroupId(int value) { techGroupId_ = value; }
    virtual int getTechId() const { return techId_; }
    virtual void setTechId(int value) { techId_ = value; }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }

private:
    int techGroupId_ = 0;
    int techId_ = 0;
    int level_ = 0;
};
