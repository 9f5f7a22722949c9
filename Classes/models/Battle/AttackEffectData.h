#pragma once
#include "engine/core/Object.h"

namespace eng {
class Map;
}

/// The effect picture of a buff id, a row of "attackEffectData.plist". Reference-counted; the config tables own it.
class AttackEffectData : public eng::Object {
public:
    static AttackEffectData* create() { return eng::make<AttackEffectData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getEffectId() const { return effectId_; }
    virtual void setEffectId(int value) { effectId_ = value; }
    virtual int getEffectRes() const { return effectRes_; }
    virtual void setEffectRes(int value) { effectRes_ = value; }

private:
    int effectId_ = 0;
    int effectRes_ = 0;
};
