/*
 * Keeps a finger's current, previous and starting points and converts the current one to window
 * pixels or to a node's space.
 */
#include "engine/input/Touch.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneRunner.h"

namespace eng {

bool Touch::init(int id, Point location)
{
    id_ = id;
    location_ = previous_ = start_ = location;
    return true;
}

Point Touch::viewLocation() const
{
    const View& view = SceneRunner::shared().view();
    Rect viewport = view.viewport();
    float scale = view.scale();
    // The y axis flips: with viewport minY 100, scale 2 and design height 480, a y of 400 gives
    // 100 + 80 * 2 = 260.
    return Point(viewport.minX() + location_.x * scale,
                 viewport.minY() + (view.designSize().height - location_.y) * scale);
}

Point Touch::locationIn(const Node& node) const
{
    return node.worldToLocal(location_);
}

void Touch::moveTo(Point location)
{
    previous_ = location_;
    location_ = location;
}

}  // namespace eng
