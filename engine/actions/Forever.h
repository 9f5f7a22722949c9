#pragma once
#include "engine/actions/Repeat.h"

namespace eng {

/// Repeats an action until it is stopped (by stop() or the node's
/// cleanup); never done. Reference-counted; retains the action.
class Forever : public Repeat {
public:
    static Forever* create(Action* action) { return make<Forever>(action); }
    bool init(Action* action) { return Repeat::init(action, kForever); }
    Action* clone() const override { return create(inner()->clone()); }
    Action* reversed() const override
    {
        Action* r = inner()->reversed();
        return r == nullptr ? nullptr : create(r);
    }
    std::string params() const override { return {}; }
};

}  // namespace eng
