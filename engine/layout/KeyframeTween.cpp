/*
 * Drives one layout property of the action's target, blending at each update or setting it once at
 * the end.
 */
#include "engine/layout/KeyframeTween.h"

#include "engine/scene/Node.h"

namespace eng {

bool KeyframeTween::init(std::int64_t micros, const PropertyRule* property, Mode mode, PropValue from, PropValue to)
{
    // The rule is kept by pointer and must outlive the tween; update calls its apply untested.
    // Zero duration is accepted.
    if (property == nullptr || property->apply == nullptr || micros < 0) return false;
    property_ = property;
    mode_ = mode;
    from_ = std::move(from);
    to_ = std::move(to);
    micros_ = micros;
    return true;
}

void KeyframeTween::update(float t)
{
    Node* node = target();
    if (node == nullptr) return;
    if (mode_ == Mode::Jump) {
        // Before t reaches 1 the property is left untouched.
        if (t >= 1.0f) property_->apply(*node, to_, ApplyContext{});
        return;
    }
    property_->apply(*node, interpolate(property_->animatedType, from_, to_, t), ApplyContext{});
}

Action* KeyframeTween::clone() const
{
    return create(micros_, property_, mode_, from_, to_);
}

std::string KeyframeTween::params() const
{
    return property_->name + (mode_ == Mode::Jump ? " jump" : "");
}

}  // namespace eng
