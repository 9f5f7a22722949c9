#pragma once
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/layout/NodeKind.h"
#include "engine/layout/PropertyValue.h"

namespace eng {

/// A timeline segment on one layout property of the target, timed in whole
/// microseconds so it ends in the frame its keyframe's time is reached.
/// A tween takes the property from one value to the next (exactly the
/// second at the end); a jump leaves the property alone until the end and
/// then sets the second value (instant keyframes, flags, the wait before a
/// first keyframe). Reference-counted.
class KeyframeTween : public Action {
public:
    enum class Mode { Tween, Jump };

    static KeyframeTween* create(std::int64_t micros, const PropertyRule* property, Mode mode, PropValue from,
                                 PropValue to)
    {
        return make<KeyframeTween>(micros, property, mode, std::move(from), std::move(to));
    }
    bool init(std::int64_t micros, const PropertyRule* property, Mode mode, PropValue from, PropValue to);

    const PropertyRule* property() const { return property_; }
    Mode mode() const { return mode_; }

    Micros durationMicros() const override { return micros_; }
    void update(float t) override;
    Action* clone() const override;
    std::string params() const override;

private:
    const PropertyRule* property_ = nullptr;
    Mode mode_ = Mode::Tween;
    PropValue from_;
    PropValue to_;
    Micros micros_ = 0;
};

}  // namespace eng
