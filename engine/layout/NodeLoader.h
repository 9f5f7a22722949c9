#pragma once
#include "engine/core/Object.h"

namespace eng {

class LayoutReader;
class Node;
struct NodeKind;

/// Makes the node of one class named in layout documents and says which
/// property family the reader applies to it. Reference-counted; the loader
/// library retains its loaders for the life of the process.
class NodeLoader : public Object {
public:
    /// A new node (autoreleased), or null when it could not be made (the
    /// read then fails, logged). `parent` is the node it will join (null
    /// for a root).
    virtual Node* createCCNode(Node* parent, LayoutReader* reader) = 0;
    /// The properties the reader applies to nodes of this loader; a
    /// document property outside this family is logged and skipped.
    virtual const NodeKind& kind() const = 0;
    /// Where the document node's children go (a scroll view's container).
    virtual Node* childHolder(Node* created) const { return created; }
};

}  // namespace eng
