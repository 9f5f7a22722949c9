#pragma once
#include "engine/core/Object.h"

namespace eng {
class Map;
}

/// The cost of reaching an equipment star, a row of "equipStarData.plist". Reference-counted; the config tables own it.
class EquipStarData : public eng::Object {
public:
    static EquipStarData* create() { return eng::make<EquipStarData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getEquipStar() const { return equipStar_; }
    virtual void setEquipStar(int value) { equipStar_ = value; }
    virtual int getCost() const { return cost_; }
    virtual void setCost(int value) { cost_ = value; }
    virtual int getNeedCnt() const { return needCnt_; }
    virtual void setNeedCnt(int value) { needCnt_ = value; }

private:
    int equipStar_ = 0;
    int cost_ = 0;
    int needCnt_ = 0;
};
