#pragma once
#include <vector>

namespace eng {

class Touch;
/// The touches of one phase given to an all-at-once handler.
using TouchSet = std::vector<Touch*>;

/// A handler given every touch no targeted handler swallowed, as sets per
/// phase. An interface, kept alive by whoever registers it.
class AllAtOnceTouchHandler {
public:
    virtual ~AllAtOnceTouchHandler() = default;
    virtual void ccTouchesBegan(const TouchSet& /*touches*/) {}
    virtual void ccTouchesMoved(const TouchSet& /*touches*/) {}
    virtual void ccTouchesEnded(const TouchSet& /*touches*/) {}
    virtual void ccTouchesCancelled(const TouchSet& /*touches*/) {}
};

}  // namespace eng
