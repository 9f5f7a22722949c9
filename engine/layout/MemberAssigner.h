#pragma once
#include <string>

#include "engine/layout/CustomValue.h"

namespace eng {

class Node;
class Object;

/// Implemented by a layout's root class and by owners passed to the reader:
/// receives the nodes the layout binds to it by member name. Interface;
/// nothing is retained (members are plain pointers into the tree).
class MemberAssigner {
public:
    virtual ~MemberAssigner() = default;
    /// Called once per bound node after its subtree is built, with `target`
    /// the object the layout names (document root or owner). Returns true
    /// when `name` is a member of `target` and `node` has the kind it
    /// needs; false leaves the member null (the reader logs it and goes on).
    /// A read that fails calls it again with a null `node` for each member
    /// it bound to an owner: the member must then be cleared.
    virtual bool onAssignCCBMemberVariable(Object* target, const std::string& name, Node* node) = 0;
    /// A node's own "custom" entries, delivered to the node itself when it
    /// implements this interface. Returns true when taken.
    virtual bool onAssignCCBCustomProperty(Object* target, const std::string& name, const CustomValue& value);
};

}  // namespace eng
