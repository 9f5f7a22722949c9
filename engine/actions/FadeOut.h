#pragma once
#include "engine/actions/FadeTo.h"

namespace eng {

/// Fades the target to full transparency from its value at start.
/// Reference-counted.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds) { return make<FadeOut>(seconds); }
    bool init(float seconds) { return FadeTo::init(seconds, 0); }
    Action* clone() const override;
    /// A fade-in of the same duration.
    Action* reversed() const override;
    std::string params() const override { return {}; }
};

}  // namespace eng
