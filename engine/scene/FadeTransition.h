#pragma once
#include <cstdint>

#include "engine/scene/Scene.h"

namespace eng {

/// The cross-fade between two scenes: the running scene while the fade
/// lasts. Both scenes exist meanwhile and are painted (the outgoing one
/// first). Made and advanced by the scene runner. Reference-counted; the
/// runner holds it, and it holds both scenes.
class FadeTransition : public Scene {
public:
    static FadeTransition* create(float seconds, Scene* incoming, Scene* outgoing)
    {
        return make<FadeTransition>(seconds, incoming, outgoing);
    }
    bool init(float seconds, Scene* incoming, Scene* outgoing);

    Scene* incoming() const { return incoming_.get(); }
    /// Null when there was no scene before.
    Scene* outgoing() const { return outgoing_.get(); }
    std::int64_t durationMicros() const { return duration_; }
    std::int64_t elapsedMicros() const { return elapsed_; }
    /// 0 at the start, 1 at the end (how far the incoming scene shows).
    float progress() const;
    /// Counts `dtMicros`; true once the duration has elapsed.
    bool advance(std::int64_t dtMicros);

    void visit() override;
    std::string describe() const override;

private:
    Ref<Scene> incoming_;
    Ref<Scene> outgoing_;
    std::int64_t duration_ = 0;
    std::int64_t elapsed_ = 0;
};

}  // namespace eng
