/*
 * Hides the target node when the action fires, and reverses into a Show.
 */
#include "engine/actions/Hide.h"

#include "engine/actions/Show.h"
#include "engine/scene/Node.h"

namespace eng {

Action* Hide::reversed() const
{
    return Show::create();
}

void Hide::fire()
{
    if (Node* node = target()) node->setVisible(false);
}

}  // namespace eng
