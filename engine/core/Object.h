#pragma once
#include <cstddef>
#include <new>
#include <utility>

namespace eng {

struct WeakAnchor;

/// Reference-counted base of every engine and game object. A new object has
/// one reference; release() deletes it at zero; autorelease() hands that
/// reference to the frame's pool, which drops it at the end of the frame.
/// Main thread only: counts are not atomic.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain();
    void release();
    /// Puts one reference into the autorelease pool; returns this.
    Object* autorelease();
    unsigned useCount() const { return refs_; }

    /// Value equality used by List::removeEqual; identity unless overridden.
    virtual bool isEqual(const Object* other) const { return this == other; }

private:
    friend struct WeakAnchor;
    friend WeakAnchor* anchorOf(Object*);
    unsigned refs_ = 1;
    WeakAnchor* anchor_ = nullptr;
};

/// The static create() convention: value-initialise T, call init(args...),
/// destroy and return null when init fails, else hand it over autoreleased.
template <class T, class... Args>
T* make(Args&&... args)
{
    T* object = new (std::nothrow) T();
    if (object == nullptr) {
        return nullptr;
    }
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

/// Owning handle: retains what it holds, releases on reset or destruction.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : p_(p)
    {
        if (p_) p_->retain();
    }  // NOLINT: implicit on purpose
    Ref(const Ref& o) : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~Ref()
    {
        if (p_) p_->release();
    }
    Ref& operator=(const Ref& o)
    {
        reset(o.p_);
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept
    {
        if (this != &o) {
            T* old = p_;
            p_ = o.p_;
            o.p_ = nullptr;
            if (old) old->release();
        }
        return *this;
    }
    Ref& operator=(T* p)
    {
        reset(p);
        return *this;
    }
    void reset(T* p = nullptr)
    {
        if (p) p->retain();
        T* old = p_;
        p_ = p;
        if (old) old->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }  // NOLINT: implicit on purpose

private:
    T* p_ = nullptr;
};

/// Shared liveness record behind weak references. Internal.
struct WeakAnchor {
    Object* object = nullptr;
    unsigned refs = 0;
    static void drop(WeakAnchor* a)
    {
        if (a && --a->refs == 0) delete a;
    }
};
WeakAnchor* anchorOf(Object* object);

/// Non-owning reference that reads null once the object is destroyed; for
/// delegates and callback targets that may die first.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* p) { assign(p); }  // NOLINT: implicit on purpose
    WeakRef(const WeakRef& o) : anchor_(o.anchor_), typed_(o.typed_)
    {
        if (anchor_) ++anchor_->refs;
    }
    WeakRef& operator=(const WeakRef& o)
    {
        if (this != &o) {
            if (o.anchor_) ++o.anchor_->refs;
            WeakAnchor::drop(anchor_);
            anchor_ = o.anchor_;
            typed_ = o.typed_;
        }
        return *this;
    }
    WeakRef& operator=(T* p)
    {
        WeakAnchor::drop(anchor_);
        anchor_ = nullptr;
        typed_ = nullptr;
        assign(p);
        return *this;
    }
    ~WeakRef() { WeakAnchor::drop(anchor_); }
    /// The object, or null when it is gone (or was never set).
    T* get() const { return (anchor_ && anchor_->object) ? typed_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    void assign(T* p)
    {
        if (!p) return;
        Object* o = p;  // T must derive from Object
        anchor_ = anchorOf(o);
        ++anchor_->refs;
        typed_ = p;
    }
    WeakAnchor* anchor_ = nullptr;
    T* typed_ = nullptr;
};

}  // namespace eng
