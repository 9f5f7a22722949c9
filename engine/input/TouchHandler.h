#pragma once
#include <vector>

namespace eng {

class Touch;
/// The touches of one phase given to an all-at-once handler.
using TouchSet = std::vector<Touch*>;

/// A handler asked about single touches (one by one). It claims a touch by
/// returning true from ccTouchBegan and then gets that touch's other
/// phases. An interface; whoever registers it keeps it alive while it is
/// registered.
class TargetedTouchHandler {
public:
    virtual ~TargetedTouchHandler() = default;
    virtual bool ccTouchBegan(Touch* touch) = 0;
    virtual void ccTouchMoved(Touch* /*touch*/) {}
    virtual void ccTouchEnded(Touch* /*touch*/) {}
    virtual void ccTouchCancelled(Touch* /*touch*/) {}
};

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
