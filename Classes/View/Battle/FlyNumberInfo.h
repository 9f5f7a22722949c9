#pragma once
#include "engine/core/Object.h"

namespace eng {
class GlyphLabel;
}

/// One flying number of a card widget: what changed (1 HP, 2 attack), by
/// how much, the value after the change, and the label that shows it.
/// Reference-counted; the label is referred to without retaining it.
class FlyNumberInfo : public eng::Object {
public:
    static FlyNumberInfo* create(int type, int addValue, int remainValue)
    {
        return eng::make<FlyNumberInfo>(type, addValue, remainValue);
    }
    bool init(int type, int addValue, int remainValue)
    {
        type_ = type;
        addValue_ = addValue;
        remainValue_ = remainValue;
        return true;
    }

    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }
    /// The signed change (negative for a loss).
    virtual int getAddValue() const { return addValue_; }
    virtual void setAddValue(int value) { addValue_ = value; }
    virtual int getRemainValue() const { return remainValue_; }
    virtual void setRemainValue(int value) { remainValue_ = value; }
    /// False at construction.
    virtual bool getIsCritical() const { return isCritical_; }
    virtual void setIsCritical(bool value) { isCritical_ = value; }
    /// The label that shows the number; null at construction.
    virtual eng::GlyphLabel* getFlyNumber() const { return flyNumber_; }
    virtual void setFlyNumber(eng::GlyphLabel* value) { flyNumber_ = value; }

private:
    int type_ = 0;
    int addValue_ = 0;
    int remainValue_ = 0;
    bool isCritical_ = false;
    eng::GlyphLabel* flyNumber_ = nullptr;
};
