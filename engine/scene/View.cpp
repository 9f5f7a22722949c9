/*
 * Converts between design points and frame pixels with one uniform scale and a centred viewport.
 */
#include "engine/scene/View.h"

#include <algorithm>

namespace eng {

float View::scale() const
{
    if (design_.width <= 0 || design_.height <= 0) return 1;
    // The smaller ratio makes both sides fit: a 640 by 1136 frame over 320 by 480 gives 2, with
    // bars of 88 pixels above and below.
    return std::min(frame_.width / design_.width, frame_.height / design_.height);
}

Rect View::viewport() const
{
    float s = scale();
    Size shown(design_.width * s, design_.height * s);
    return Rect(Point((frame_.width - shown.width) / 2, (frame_.height - shown.height) / 2), shown);
}

Point View::viewToDesign(Point viewPoint) const
{
    Rect vp = viewport();
    float s = scale();
    return Point((viewPoint.x - vp.minX()) / s, design_.height - (viewPoint.y - vp.minY()) / s);
}

}  // namespace eng
