#pragma once
#include <cstddef>

#include "engine/scene/Node.h"

namespace eng {
class List;
}

/// One row of the saved-role table: up to two PlayerNodes side by side.
/// Reference-counted; owned by its table cell.
class PlayerNodeRow : public eng::Node {
public:
    /// Gap between the two roles of a row.
    static constexpr float kGap = 6;

    static PlayerNodeRow* create() { return eng::make<PlayerNodeRow>(); }
    bool init() { return eng::Node::init(); }

    /// Shows the roles 2·row and 2·row + 1 of `players` (LocalPlayers),
    /// replacing what the row showed.
    void initWithPlayerArr(eng::List* players, int row);
};
