#pragma once

namespace eng {

class Touch;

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

}  // namespace eng
