#include "engine/layout/LayoutMark.h"

#include "engine/layout/NodeSideTable.h"

namespace eng {

namespace {
NodeSideTable<LayoutMark>& marks()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static NodeSideTable<LayoutMark>* const table = new NodeSideTable<LayoutMark>();
    return *table;
}
}  // namespace

const LayoutMark* LayoutMark::of(const Node* node)
{
    return node ? marks().find(node) : nullptr;
}

LayoutMark& LayoutMark::ensure(Node* node)
{
    return marks().at(node);
}

}  // namespace eng
