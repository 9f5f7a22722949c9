#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// A technology bonus at one level, a row of "techTypeAddData.plist". Reference-counted; the config tables own it.
class TechTypeAddData : public eng::Object {
public:
    static TechTypeAddData* create() { return eng::make<TechTypeAddData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);
    /// The table key, a new string the caller owns (no autorelease).
    std::string getKeyThreadSafe() const;
    /// The table key as a short-lived text.
    eng::Text* getKey() const;

    virtual int getBigTypeId() const { return bigTypeId_; }
    virtual void setBigTypeId(int value) { bigTypeId_ = value; }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }
    virtual int getTechKind() const { return techKind_; }
    virtual void setTechKind(int value) { techKind_ = value; }
    virtual int getRound() const { return round_; }
    virtual void setRound(int value) { round_ = value; }
    virtual int getAttackUp() const { return attackUp_; }
    virtual void setAttackUp(int value) { attackUp_ = value; }
    virtual int getHpUp() const { return hpUp_; }
    virtual void setHpUp(int value) { hpUp_ = value; }

private:
    int bigTypeId_ = 0;
    int level_ = 0;
    int techKind_ = 0;
    int round_ = 0;
    int attackUp_ = 0;
    int hpUp_ = 0;
};
