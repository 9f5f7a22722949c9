#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Map.h"
#include "engine/draw/Drawable.h"
#include "engine/scene/Node.h"

namespace eng {

/// Where emitted particles live: in the world, relative to the emitter's
/// parent, or moving with the emitter.
enum class ParticlePositionType { Free, Relative, Grouped };

/// A particle system loaded from a particle property list. Nothing is
/// emitted headless: it keeps the file's parameters and the timing that
/// matters to the screens. It emits for `duration` seconds after it starts
/// running (−1: for ever), then its last particles live out their longest
/// life (lifespan + variance); with auto-remove on, it then removes itself
/// from its parent (with cleanup). stop() ends the emission early; a
/// system that never stops never removes itself. Its time counts from the
/// frame after it enters, like any update, and with the time scale.
/// Reference-counted; owned by its parent.
class Particles : public Node, public Drawable {
public:
    static constexpr float kInfinite = -1;

    /// Null (logged) when the file is missing or no property list.
    static Particles* create(const std::string& plist) { return make<Particles>(plist); }
    bool init(const std::string& plist);

    const std::string& file() const { return file_; }
    /// Every value of the file as read (scalars as text).
    Map* parameters() const { return parameters_.get(); }
    /// Seconds of emission; kInfinite for ever.
    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float lifespan() const { return lifespan_; }
    float lifespanVariance() const { return lifespanVariance_; }
    /// The longest a particle lives: lifespan + variance.
    float maxLifespan() const { return lifespan_ + lifespanVariance_; }
    unsigned maxParticles() const { return maxParticles_; }
    Point gravity() const { return gravity_; }
    void setGravity(Point gravity) { gravity_ = gravity; }
    int emitterType() const { return emitterType_; }
    const std::string& textureFile() const { return textureFile_; }

    ParticlePositionType positionType() const { return positionType_; }
    void setPositionType(ParticlePositionType type) { positionType_ = type; }
    bool autoRemovesOnFinish() const { return autoRemove_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

    /// Still emitting.
    bool isActive() const { return active_; }
    /// Ends the emission now; the last particles live out their life.
    void stop();
    /// Emits again from the start.
    void restart();
    /// Seconds counted since it started (or restarted).
    float elapsed() const { return static_cast<float>(static_cast<double>(elapsed_) / 1e6); }

    void onEnter() override;
    void update(float dt) override;
    void paint() override;
    std::string describe() const override;

private:
    std::string file_;
    Ref<Map> parameters_;
    float duration_ = kInfinite;
    float lifespan_ = 0;
    float lifespanVariance_ = 0;
    unsigned maxParticles_ = 0;
    Point gravity_;
    int emitterType_ = 0;
    std::string textureFile_;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    bool autoRemove_ = false;
    bool active_ = true;
    std::int64_t elapsed_ = 0;
    // When the emission ended (µs since the start); −1 while emitting.
    std::int64_t stoppedAt_ = -1;
};

}  // namespace eng
