#pragma once
#include "engine/actions/PercentFromTo.h"

namespace eng {

/// Takes a progress bar's percentage from its value at start to a value.
/// Reference-counted.
class PercentTo : public PercentFromTo {
public:
    static PercentTo* create(float seconds, float to) { return make<PercentTo>(seconds, to); }
    bool init(float seconds, float to) { return PercentFromTo::init(seconds, 0, to); }

    void startWithTarget(Node* target) override;
    Action* clone() const override;
    Action* reversed() const override { return nullptr; }
    std::string params() const override;
};

}  // namespace eng
