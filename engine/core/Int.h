#pragma once
#include "engine/core/Object.h"

namespace eng {

/// Boxed integer for notification payloads, call arguments and map values.
/// Reference-counted and autoreleased by create().
class Int : public Object {
public:
    static Int* create(long long value) { return make<Int>(value); }
    bool init(long long value)
    {
        value_ = value;
        return true;
    }
    long long value() const { return value_; }
    int intValue() const { return static_cast<int>(value_); }
    void setValue(long long value) { value_ = value; }
    bool isEqual(const Object* other) const override;

private:
    long long value_ = 0;
};

}  // namespace eng
