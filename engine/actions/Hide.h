#pragma once
#include "engine/actions/InstantAction.h"

namespace eng {

/// Makes the target invisible. Reference-counted.
class Hide : public InstantAction {
public:
    static Hide* create() { return make<Hide>(); }
    bool init() { return true; }
    Action* clone() const override { return create(); }
    /// A Show.
    Action* reversed() const override;

protected:
    void fire() override;
};

}  // namespace eng
