#pragma once
#include "engine/actions/FadeTo.h"

namespace eng {

/// Fades the target to full opacity from its value at start.
/// Reference-counted.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds) { return make<FadeIn>(seconds); }
    bool init(float seconds) { return FadeTo::init(seconds, 255); }
    Action* clone() const override;
    /// A fade-out of the same duration.
    Action* reversed() const override;
    std::string params() const override { return {}; }
};

}  // namespace eng
