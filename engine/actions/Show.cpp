/*
 * Makes the target visible when fired; the reverse hides it, whatever its visibility was before.
 */
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/scene/Node.h"

namespace eng {

Action* Show::reversed() const
{
    return Hide::create();
}

void Show::fire()
{
    if (Node* node = target()) node->setVisible(true);
}

}  // namespace eng
