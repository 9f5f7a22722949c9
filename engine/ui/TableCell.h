#pragma once
#include "engine/scene/Node.h"

namespace eng {

/// A row (or column) of a table view: a node that knows its index. The
/// table positions it; screens put their row widget in it (tag 123 by the
/// game's custom). Reference-counted; owned by the table's container while
/// shown, by the table's reuse queue while waiting.
class TableCell : public Node {
public:
    static constexpr int kNoIndex = -1;

    static TableCell* create() { return make<TableCell>(); }
    bool init() { return Node::init(); }

    int index() const { return index_; }
    void setIndex(int index) { index_ = index; }
    /// Forgets the index (the table does this when the cell leaves the view).
    void reset() { index_ = kNoIndex; }

    std::string describe() const override;

private:
    int index_ = kNoIndex;
};

}  // namespace eng
