/*
 * Keeps an action's clock in whole microseconds and turns it into the fraction that update()
 * receives. startWithTarget() zeroes the clock, step() advances it and applies the new fraction,
 * and done() and leftoverMicros() compare the same clock with durationMicros(). kForeverMicros is
 * a marker rather than a length, so the time calculations handle it apart from real durations.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Text.h"
#include "engine/core/TypeName.h"

namespace eng {

std::string ActionInfo::toString() const
{
    std::string out = kind;
    if (durationMicros == Action::kForeverMicros) {
        out += " forever";
    } else if (durationMicros > 0) {
        out += formatString(" %gs", static_cast<double>(durationMicros) / 1e6);
    }
    if (tag != Action::kInvalidTag) out += formatString(" tag=%d", tag);
    if (!params.empty()) out += " " + params;
    if (!children.empty()) {
        out += " [";
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (i > 0) out += ", ";
            out += children[i].toString();
        }
        out += "]";
    }
    return out;
}

Action::Micros Action::toMicros(float seconds)
{
    // Rounding absorbs float error: 0.1f is slightly above 0.1 but still gives 100000. Zero and
    // negative seconds give 0.
    return seconds <= 0 ? 0 : std::llround(static_cast<double>(seconds) * 1e6);
}

std::string Action::kind() const
{
    // typeid on the polymorphic object yields the derived class, so subclasses get their own name
    // without an override.
    return typeName(typeid(*this));
}

float Action::duration() const
{
    Micros d = durationMicros();
    if (d == kForeverMicros) return INFINITY;
    return static_cast<float>(static_cast<double>(d) / 1e6);
}

void Action::startWithTarget(Node* target)
{
    target_ = target;
    started_ = true;
    running_ = true;
    elapsed_ = 0;
}

void Action::stop()
{
    running_ = false;
    // started_ stays true, which is what makes Actions::add() refuse the object a second time.
    target_ = nullptr;
}

float Action::progress() const
{
    Micros d = durationMicros();
    if (d <= 0) return 1;
    if (d == kForeverMicros) return 0;
    return static_cast<float>(std::min(1.0, static_cast<double>(elapsed_) / static_cast<double>(d)));
}

void Action::step(Micros dt)
{
    elapsed_ += dt;
    update(progress());
}

bool Action::done() const
{
    Micros d = durationMicros();
    return d != kForeverMicros && elapsed_ >= d;
}

void Action::update(float /*t*/) {}

Action::Micros Action::leftoverMicros() const
{
    Micros d = durationMicros();
    if (d == kForeverMicros) return 0;
    // With a duration of 1000000 and 1016000 elapsed, 16000 is left over.
    return std::max<Micros>(0, elapsed_ - d);
}

Action* Action::reversed() const
{
    return nullptr;
}

ActionInfo Action::describe() const
{
    ActionInfo info;
    info.kind = kind();
    info.durationMicros = durationMicros();
    info.tag = tag_;
    info.params = params();
    for (const Action* child : children()) info.children.push_back(child->describe());
    return info;
}

void Action::advanceToFraction(float t)
{
    Micros d = durationMicros();
    if (d == kForeverMicros) return;
    double clamped = std::clamp(static_cast<double>(t), 0.0, 1.0);
    Micros to = std::llround(clamped * static_cast<double>(d));
    // Only moves forward: for a duration of 2000000 with 300000 elapsed, t = 0.25 steps by 200000,
    // while t = 0.1 does nothing.
    if (to > elapsed_) step(to - elapsed_);
}

}  // namespace eng
