#include "engine/core/Object.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/MainThread.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"

namespace eng {

namespace {

#ifndef NDEBUG
// A registration that outlives its target calls into freed memory later, far
// from the cause; stopping here names the cause. Worker threads may not look
// at the main thread's tables, so they are not checked.
void abortIfStillNamed(const Object* object)
{
    if (!MainThread::isCurrent()) return;
    const char* holder = nullptr;
    if (Notifications::shared().observesAnything(object)) {
        holder = "the notification centre still has an observer";
    } else if (Scheduler::shared().hasEntries(object)) {
        holder = "the scheduler still has an entry";
    }
    if (holder == nullptr) return;
    std::fprintf(stderr, "object %p destroyed while %s for it\n", static_cast<const void*>(object), holder);
    std::abort();
}
#endif

}  // namespace

Object::~Object()
{
#ifndef NDEBUG
    abortIfStillNamed(this);
#endif
    if (anchor_) {
        anchor_->object = nullptr;
        WeakAnchor::drop(anchor_);
    }
}

void Object::retain()
{
    assert(refs_ > 0 && "retain of a destroyed object");
    ++refs_;
}

void Object::release()
{
    assert(refs_ > 0 && "over-release");
    if (--refs_ == 0) {
        delete this;
    }
}

Object* Object::autorelease()
{
    AutoreleasePool::shared().add(this);
    return this;
}

WeakAnchor* anchorOf(Object* object)
{
    if (!object->anchor_) {
        object->anchor_ = new WeakAnchor{object, 1};  // the object's own share
    }
    return object->anchor_;
}

}  // namespace eng
