/*
 * Works out which part of a sprite a percentage uncovers. The setters clamp what they store, so
 * shownFraction() starts from values in range, and shownRect() scales its result by the content
 * size that setSprite() takes from the sprite. Painting only notes the sprite's frame name with
 * the recording render target.
 */
#include "engine/draw/ProgressBar.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/draw/RenderTarget.h"

namespace eng {

namespace {

float unit(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// The span of `length` (0-1) centred on `mid`, moved to lie within 0-1.
void span(float mid, float length, float& lo, float& hi)
{
    lo = mid - length / 2;
    hi = mid + length / 2;
    // Moving both ends keeps the length: mid 0 and length 0.4 give -0.2 to 0.2, then 0 to 0.4.
    if (lo < 0) {
        hi -= lo;
        lo = 0;
    }
    if (hi > 1) {
        lo -= hi - 1;
        hi = 1;
    }
    lo = unit(lo);
}

}  // namespace

bool ProgressBar::init(Sprite* sprite)
{
    if (sprite == nullptr || !Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressBar::setSprite(Sprite* sprite)
{
    // Ignoring null keeps sprite_ set once init() has succeeded; paint() dereferences it
    // unchecked.
    if (sprite == nullptr) return;
    sprite_ = sprite;
    setContentSize(sprite->contentSize());
}

void ProgressBar::setMidpoint(Point midpoint)
{
    midpoint_ = Point(unit(midpoint.x), unit(midpoint.y));
}

void ProgressBar::setBarChangeRate(Point rate)
{
    rate_ = Point(unit(rate.x), unit(rate.y));
}

void ProgressBar::setPercent(float percent)
{
    percent_ = std::clamp(percent, 0.0f, 100.0f);
}

Rect ProgressBar::shownFraction() const
{
    if (kind_ == ProgressKind::Radial) return Rect(0, 0, 1, 1);
    float alpha = percent_ / 100;
    float x0 = 0;
    float x1 = 0;
    float y0 = 0;
    float y1 = 0;
    // At 25 %, rate 1 gives length 0.25, rate 0 gives 1 and rate 0.5 gives 0.625.
    span(midpoint_.x, (1 - rate_.x) + alpha * rate_.x, x0, x1);
    span(midpoint_.y, (1 - rate_.y) + alpha * rate_.y, y0, y1);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect ProgressBar::shownRect() const
{
    Rect f = shownFraction();
    Size s = contentSize();
    return Rect(f.minX() * s.width, f.minY() * s.height, f.size.width * s.width, f.size.height * s.height);
}

void ProgressBar::paint()
{
    RenderTarget::notePaint(*this, sprite_->frameName());
}

std::string ProgressBar::describe() const
{
    return Node::describe() +
           formatString(" %s percent=%g", kind_ == ProgressKind::Bar ? "bar" : "radial", static_cast<double>(percent_));
}

}  // namespace eng
