#pragma once
#include <cstddef>

namespace eng {
class Node;
class NodeLoader;
}  // namespace eng

/// Registers every custom class of the game with the layout reader's shared
/// loader library, and localises the texts of a loaded layout. Static
/// operations only; main thread only.
///
/// A screen class X joins by naming its loader in its header
/// (`using XLoader = eng::LayerLoaderFor<X>;` or `eng::NodeLoaderFor<X>`, as
/// the kind of its row says) and filling the factory of its row in the
/// table (CcbLoaderUtil.cpp).
class CcbLoaderUtil {
public:
    /// Which engine loader a class is registered with: the layer loader
    /// (layer properties too) or the plain node loader.
    enum class Kind { Layer, Node };
    /// One row of the registration table: the class name layouts use, the
    /// loader kind, and the factory of a fresh loader (null while the class
    /// is not built).
    struct Entry {
        const char* className;
        Kind kind;
        eng::NodeLoader* (*loader)();
    };

    /// Registers the rows that have a factory, in table order, each with a
    /// fresh loader, into the shared loader library. Run again, it
    /// registers the same names with loaders of the same kinds.
    static void loadCcbLoader();
    /// Localises the labels below `node` (not `node` itself), depth first in
    /// child order: a TrueType label whose text begins with "ccb_" takes the
    /// layout text of that key (empty when the table lacks it).
    static void parseText(eng::Node* node);

    /// The registration table, in order.
    static const Entry* entries();
    static std::size_t entryCount();
    /// True when the table gives `className` a factory: screens not built
    /// yet are not switched to.
    static bool isBuilt(const char* className);
};
