/*
 * Reads a particle file once and then keeps only time, in whole microseconds. update() adds up the
 * elapsed time, ends the emission when the duration is reached and, with auto-remove on, detaches
 * the node after the last particle's longest life. stop() and restart() change the same three
 * fields: active flag, elapsed time and stop time.
 */
#include "engine/draw/Particles.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/RenderTarget.h"
#include "engine/files/Plist.h"

namespace eng {

namespace {

std::int64_t toMicros(double seconds)
{
    return seconds <= 0 ? 0 : std::llround(seconds * 1e6);
}

float number(const Map& m, const char* key, float fallback)
{
    return m.has(key) ? static_cast<float>(text::toDouble(m.text(key))) : fallback;
}

}  // namespace

bool Particles::init(const std::string& plist)
{
    if (!Node::init()) return false;
    Map* values = plist::readMap(plist);
    if (values == nullptr) {
        log("Particles: cannot read the particle file %s", plist.c_str());
        return false;
    }
    file_ = plist;
    parameters_ = values;
    duration_ = number(*values, "duration", kInfinite);
    // Any negative duration becomes the one value that means for ever.
    if (duration_ < 0) duration_ = kInfinite;
    lifespan_ = std::fmax(0.0f, number(*values, "particleLifespan", 0));
    lifespanVariance_ = std::fabs(number(*values, "particleLifespanVariance", 0));
    float max = number(*values, "maxParticles", 0);
    // Tested before the cast, since converting a negative float to unsigned is undefined.
    maxParticles_ = max > 0 ? static_cast<unsigned>(max) : 0;
    gravity_ = Point(number(*values, "gravityx", 0), number(*values, "gravityy", 0));
    emitterType_ = static_cast<int>(number(*values, "emitterType", 0));
    textureFile_ = values->text("textureFileName");
    return true;
}

void Particles::stop()
{
    // A second stop() must not move the recorded end, or the removal would be put off.
    if (!active_) return;
    active_ = false;
    stoppedAt_ = elapsed_;
}

void Particles::restart()
{
    active_ = true;
    elapsed_ = 0;
    stoppedAt_ = -1;
}

void Particles::onEnter()
{
    Node::onEnter();
    // Removal with cleanup drops the update; a system added again resumes.
    if (!hasUpdate()) addUpdate();
}

void Particles::update(float dt)
{
    elapsed_ += toMicros(dt);
    if (active_ && duration_ >= 0 && elapsed_ >= toMicros(duration_)) {
        active_ = false;
        // The end is set to the duration itself, not to the frame that passed it, so a long frame
        // does not delay the removal.
        stoppedAt_ = toMicros(duration_);
    }
    // With duration 1 s, lifespan 0.5 and variance 0.25, this happens at the first update with
    // 1,750,000 µs or more elapsed. It comes last because detaching may release this object.
    if (!active_ && autoRemove_ && elapsed_ >= stoppedAt_ + toMicros(maxLifespan())) detach(true);
}

void Particles::paint()
{
    RenderTarget::notePaint(*this, file_);
}

std::string Particles::describe() const
{
    return Node::describe() + formatString(" particles=%s%s", file_.c_str(), active_ ? "" : " stopped");
}

}  // namespace eng
