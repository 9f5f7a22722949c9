#include "engine/actions/CallFunc.h"

namespace eng {

bool CallFunc::init(Fn fn, Object* object, Object* owner)
{
    if (!fn) return false;
    fn_ = std::move(fn);
    object_ = object;
    owner_ = owner;
    return true;
}

void CallFunc::fire()
{
    // A copy: the call may stop and release this very action.
    Fn fn = fn_;
    fn(target(), object_.get());
}

Action* CallFunc::clone() const
{
    return make<CallFunc>(fn_, object_.get(), owner_.get());
}

}  // namespace eng
