#pragma once
#include "engine/core/Object.h"

namespace eng {
class Map;
}

/// One step of a price ladder, a row of "vipPriceData.plist". Reference-counted; the config tables own it.
class VipPriceData : public eng::Object {
public:
    static VipPriceData* create() { return eng::make<VipPriceData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getPriceGroupId() const { return priceGroupId_; }
    virtual void setPriceGroupId(int value) { priceGroupId_ = value; }
    virtual int getCntMin() const { return cntMin_; }
    virtual void setCntMin(int value) { cntMin_ = value; }
    virtual int getCntMax() const { return cntMax_; }
    virtual void setCntMax(int value) { cntMax_ = value; }
    virtual int getPrice() const { return price_; }
    virtual void setPrice(int value) { price_ = value; }

private:
    int priceGroupId_ = 0;
    int cntMin_ = 0;
    int cntMax_ = 0;
    int price_ = 0;
};
