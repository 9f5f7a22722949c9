#include "engine/core/Object.h"

#include <cassert>

#include "engine/core/AutoreleasePool.h"

namespace eng {

Object::~Object()
{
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
