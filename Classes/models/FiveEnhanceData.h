#pragma once
#include "engine/core/Object.h"

namespace eng {
class Map;
}

/// An encourage step of the five-player tournament, a row of "fiveEnhanceData.plist". Reference-counted; the config
/// tables own it.
class FiveEnhanceData : public eng::Object {
public:
    static FiveEnhanceData* create() { return eng::make<FiveEnhanceData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getId() const { return id_; }
    virtual void setId(int value) { id_ = value; }
    virtual int getGoldCost() const { return goldCost_; }
    virtual void setGoldCost(int value) { goldCost_ = value; }
    virtual int getGoldPercent() const { return goldPercent_; }
    virtual void setGoldPercent(int value) { goldPercent_ = value; }
    virtual int getSilverCost() const { return silverCost_; }
    virtual void setSilverCost(int value) { silverCost_ = value; }
    virtual int getSilverPercent() const { return silverPercent_; }
    virtual void setSilverPercent(int value) { silverPercent_ = value; }

private:
    int id_ = 0;
    int goldCost_ = 0;
    int goldPercent_ = 0;
    int silverCost_ = 0;
    int silverPercent_ = 0;
};
