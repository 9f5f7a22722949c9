#pragma once
#include <new>
#include <utility>

#include "engine/core/Object.h"

namespace eng {

/// Takes over the first reference of an object just made with new (not
/// through create()), so that it never passes through the autorelease pool.
template <class T>
Ref<T> adopt(T* fresh)
{
    Ref<T> owned(fresh);
    if (fresh != nullptr) fresh->release();
    return owned;
}

/// make() without the autorelease pool: a new T with init(args...) called,
/// held by the returned Ref; null when init fails. For objects made by the
/// thousand in one frame, which the pool would visit once more at its drain.
template <class T, class... Args>
Ref<T> makeOwned(Args&&... args)
{
    T* object = new (std::nothrow) T();
    if (object == nullptr) return {};
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return {};
    }
    return adopt(object);
}

}  // namespace eng
