#pragma once
#include "engine/actions/InstantAction.h"

namespace eng {

/// Removes the target from its parent, with cleanup (its actions stop,
/// this one included). Reference-counted.
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create() { return make<RemoveSelf>(); }
    bool init() { return true; }
    Action* clone() const override { return create(); }

protected:
    void fire() override;
};

}  // namespace eng
