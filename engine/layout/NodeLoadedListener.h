#pragma once

namespace eng {

class Node;
class NodeLoader;

/// Implemented by custom layout classes that finish their set-up once
/// their part of the layout is read. Interface.
class NodeLoadedListener {
public:
    virtual ~NodeLoadedListener() = default;
    /// Called after the node's subtree is complete and every member bound
    /// into it; children's calls come before their parent's, the root's
    /// last. `loader` is the loader that created `node`.
    virtual void onNodeLoaded(Node* node, NodeLoader* loader) = 0;
};

}  // namespace eng
