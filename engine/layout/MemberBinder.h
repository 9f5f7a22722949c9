#pragma once
#include <string>

#include "engine/core/Object.h"

namespace eng {

class Node;

/// The usual member-assigner body, with the kind check the layouts need:
///
///   eng::MemberBinder bind(this, target, name, node);
///   return bind("_infoLabel", _infoLabel) || bind("_mask", _mask);
///
/// A call whose name matches casts the node to the member's type; when the
/// node has another kind the member is set to null, the failed-binding line
/// "%s function:%s line:%d" is logged with the caller's file, function and
/// line, and the call returns false. A null node clears the member. Nothing is retained. Plain value, used
/// within one onAssignCCBMemberVariable call.
class MemberBinder {
public:
    MemberBinder(Object* self, Object* target, const std::string& name, Node* node)
        : self_(self), target_(target), name_(name), node_(node)
    {
    }

    template <class T>
    bool operator()(const char* member, T*& slot, const char* file = __builtin_FILE(),
                    const char* function = __builtin_FUNCTION(), int line = __builtin_LINE()) const
    {
        if (target_ != self_ || name_ != member) return false;
        if (node_ == nullptr) {
            slot = nullptr;  // a failed read taking the binding back
            return true;
        }
        slot = dynamic_cast<T*>(node_);
        if (slot == nullptr) {
            logFailure(file, function, line);
            return false;
        }
        return true;
    }

private:
    static void logFailure(const char* file, const char* function, int line);

    Object* self_;
    Object* target_;
    const std::string& name_;
    Node* node_;
};

}  // namespace eng
