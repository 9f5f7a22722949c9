#pragma once
#include <string_view>
#include <vector>

#include "engine/layout/NodeKind.h"

namespace eng {

/// The node classes a layout document may name, with their properties:
/// what the validator checks and the loaders apply. Static tables that live
/// for the process.
class NodeKinds {
public:
    /// The kind named in a document's "class", else null.
    static const NodeKind* find(std::string_view className);
    /// Every kind, in the order LAYOUT_FORMAT.md lists them.
    static std::vector<const NodeKind*> all();

    static const NodeKind& node();
    static const NodeKind& layer();
    static const NodeKind& colorLayer();
    static const NodeKind& sprite();
    static const NodeKind& nineSlice();
    static const NodeKind& textLabel();
    static const NodeKind& glyphLabel();
    static const NodeKind& particles();
    static const NodeKind& menu();
    static const NodeKind& spriteItem();
    static const NodeKind& pictureItem();
    static const NodeKind& button();
    static const NodeKind& scrollView();
    /// A node whose content is another layout document ("file").
    static const NodeKind& subFile();
};

}  // namespace eng
