#pragma once
#include <string>

namespace eng {

class Node;

/// Who a layout member or selector is bound to.
enum class BindTarget { Root, Owner };

/// What the reader remembers about a node it built: the layout file, the
/// member name and the selector name it was bound under. Kept beside the
/// node for as long as the node lives; tests find nodes by these. Plain
/// value.
struct LayoutMark {
    std::string file;
    std::string member;
    BindTarget memberTarget = BindTarget::Root;
    std::string selector;
    BindTarget selectorTarget = BindTarget::Root;

    /// The node's mark, or null when no layout built it.
    static const LayoutMark* of(const Node* node);
    /// The node's mark, made when missing (the reader's use).
    static LayoutMark& ensure(Node* node);
};

}  // namespace eng
