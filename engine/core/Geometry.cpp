/*
 * Gives the axis-aligned box that encloses a rectangle after an affine transform.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace eng {

Rect Affine::apply(const Rect& r) const
{
    // All four corners are needed: under rotation or a flip, any of them can become an extreme.
    Point p[4] = {apply(Point(r.minX(), r.minY())), apply(Point(r.maxX(), r.minY())), apply(Point(r.minX(), r.maxY())),
                  apply(Point(r.maxX(), r.maxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Point& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace eng
