/*
 * Leaves the start colour to the base colour layer and keeps only the end colour and direction
 * here, so describe() adds the end to the base's text.
 */
#include "engine/draw/GradientLayer.h"

#include "engine/core/Text.h"

namespace eng {

bool GradientLayer::init(Rgba start, Rgba end, Point direction)
{
    if (!ColorLayer::init(start)) return false;
    end_ = end;
    direction_ = direction;
    return true;
}

std::string GradientLayer::describe() const
{
    return ColorLayer::describe() +
           formatString(" to=(%u,%u,%u,%u)", unsigned{end_.r}, unsigned{end_.g}, unsigned{end_.b}, unsigned{end_.a});
}

}  // namespace eng
