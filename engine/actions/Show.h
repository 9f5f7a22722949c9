#pragma once
#include "engine/actions/InstantAction.h"

namespace eng {

/// Makes the target visible. Reference-counted.
class Show : public InstantAction {
public:
    static Show* create() { return make<Show>(); }
    bool init() { return true; }
    Action* clone() const override { return create(); }
    /// A Hide.
    Action* reversed() const override;

protected:
    void fire() override;
};

}  // namespace eng
