#pragma once
#include "engine/core/Object.h"

namespace eng {
class Map;
}

/// Silver trade of one role level, a row of "levyData.plist". Reference-counted; the config tables own it.
class TradeData : public eng::Object {
public:
    static TradeData* create() { return eng::make<TradeData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getRoleLevel() const { return roleLevel_; }
    virtual void setRoleLevel(int value) { roleLevel_ = value; }
    virtual int getGain() const { return gain_; }
    virtual void setGain(int value) { gain_ = value; }
    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }

private:
    int roleLevel_ = 0;
    int gain_ = 0;
    int type_ = 0;
};
