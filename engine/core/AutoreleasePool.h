#pragma once
#include <vector>

namespace eng {

class Object;

/// The one autorelease pool, drained at the very end of every frame (and by
/// test harnesses). Main thread only; worker threads must never autorelease.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();
    void add(Object* object);
    /// Releases every pooled reference, including ones added while draining.
    void drain();
    std::size_t size() const { return objects_.size(); }
    /// True while `object` holds a pending pooled reference.
    bool contains(const Object* object) const;

private:
    std::vector<Object*> objects_;
};

}  // namespace eng
