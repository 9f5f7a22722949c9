#pragma once
#include <functional>

#include "engine/actions/InstantAction.h"

namespace eng {

/// Calls a function once when reached: with nothing, with the node it runs
/// on, or with an object that it retains until the action is destroyed.
/// The target of a member-function call is retained the same way.
/// Reference-counted.
class CallFunc : public InstantAction {
public:
    using Fn = std::function<void(Node* node, Object* object)>;

    static CallFunc* create(std::function<void()> fn)
    {
        return make<CallFunc>([fn = std::move(fn)](Node*, Object*) { fn(); }, nullptr, nullptr);
    }
    /// `fn` gets the node the action runs on.
    static CallFunc* withNode(std::function<void(Node*)> fn)
    {
        return make<CallFunc>([fn = std::move(fn)](Node* n, Object*) { fn(n); }, nullptr, nullptr);
    }
    /// `fn` gets `object`, retained until the action is destroyed.
    static CallFunc* withObject(std::function<void(Object*)> fn, Object* object)
    {
        return make<CallFunc>([fn = std::move(fn)](Node*, Object* o) { fn(o); }, object, nullptr);
    }
    template <class T>
    static CallFunc* create(T* target, void (T::*fn)())
    {
        return make<CallFunc>([target, fn](Node*, Object*) { (target->*fn)(); }, nullptr, target);
    }
    template <class T>
    static CallFunc* create(T* target, void (T::*fn)(Node*))
    {
        return make<CallFunc>([target, fn](Node* n, Object*) { (target->*fn)(n); }, nullptr, target);
    }
    template <class T>
    static CallFunc* create(T* target, void (T::*fn)(Object*), Object* object)
    {
        return make<CallFunc>([target, fn](Node*, Object* o) { (target->*fn)(o); }, object, target);
    }

    bool init(Fn fn, Object* object, Object* owner);
    Object* object() const { return object_.get(); }

    Action* clone() const override;
    Action* reversed() const override { return clone(); }

protected:
    void fire() override;

private:
    Fn fn_;
    Ref<Object> object_;
    Ref<Object> owner_;
};

}  // namespace eng
