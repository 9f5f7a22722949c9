/*
 * Adds the cell's index to the node's description, −1 meaning none.
 */
#include "engine/ui/TableCell.h"

namespace eng {

std::string TableCell::describe() const
{
    return Node::describe() + " index=" + std::to_string(index_);
}

}  // namespace eng
