#include "engine/core/AutoreleasePool.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace eng {

AutoreleasePool& AutoreleasePool::shared()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static AutoreleasePool* const pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Object* object)
{
    objects_.push_back(object);
}

void AutoreleasePool::drain()
{
    // Destructors may autorelease more objects; keep going until empty.
    while (!objects_.empty()) {
        std::vector<Object*> batch;
        batch.swap(objects_);
        for (Object* object : batch) {
            object->release();
        }
    }
}

bool AutoreleasePool::contains(const Object* object) const
{
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
