#include "engine/layout/LayoutMark.h"

#include "engine/layout/NodeSideTable.h"

namespace eng {

namespace {
NodeSideTable<LayoutMark>& marks()
{
    static NodeSideTable<LayoutMark> table;
    return table;
}
}  // namespace

const LayoutMark* LayoutMark::of(const Node* node) { return node ? marks().find(node) : nullptr; }

LayoutMark& LayoutMark::ensure(Node* node) { return marks().at(node); }

}  // namespace eng
