/*
 * Detaches the target from its parent when the action fires.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace eng {

void RemoveSelf::fire()
{
    if (Node* node = target()) node->detach(true);
}

}  // namespace eng
