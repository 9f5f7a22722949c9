/*
 * Uses the label itself as a brush, stamping it in the outline colour around a small circle into
 * an off-screen picture. The label's position, colour, blend and arrival order are saved before
 * the drawing and put back after it. If the picture can't be created, the label keeps its look but
 * has already lost its old outline.
 */
#include "util/StrokeUtil.h"

#include <cmath>

#include "engine/draw/RenderTarget.h"
#include "engine/draw/TextLabel.h"
#include "models/DeviceModel.h"

namespace {
constexpr float kScaledArtFactor = 1.1f;
constexpr int kStepDegrees = 15;
constexpr int kFullTurn = 360;
constexpr double kRadiansPerDegree = 0.0174533;
}  // namespace

eng::RenderTarget* StrokeUtil::createStroke(eng::TextLabel* label, float width, eng::Rgb color)
{
    if (label == nullptr) return nullptr;
    if (DeviceModel::sharedDeviceModel()->getIsScale()) width *= kScaledArtFactor;
    // Removed before the drawing, since visiting the label would also draw an old outline child
    // into the new picture.
    label->removeByTag(kStrokeTag);

    const eng::Size text = label->textureSize();
    const int pixelsWide = static_cast<int>(static_cast<float>(static_cast<int>(text.width)) + 2 * width);
    const int pixelsHigh = static_cast<int>(static_cast<float>(static_cast<int>(text.height)) + 2 * width);
    eng::RenderTarget* outline = eng::RenderTarget::create(pixelsWide, pixelsHigh);
    if (outline == nullptr) return nullptr;

    const eng::Point position = label->position();
    const eng::Rgb ownColor = label->color();
    const unsigned long long arrival = label->orderOfArrival();
    const eng::Point anchor = label->anchorPoint();
    const eng::BlendFunc blend = label->blend();

    label->setColor(color);
    label->setBlend(eng::BlendFunc::alphaAdditive());
    // Leaves a margin of `width` around the text: a 100 by 20 label anchored at its middle with
    // width 2 gets base (52, 12) in a 104 by 24 picture.
    const eng::Point base(text.width * anchor.x + width, text.height * anchor.y + width);
    outline->begin();
    for (int degrees = 0; degrees < kFullTurn; degrees += kStepDegrees) {
        const double radians = degrees * kRadiansPerDegree;
        label->setPosition(base.x + static_cast<float>(std::sin(radians) * width),
                           base.y + static_cast<float>(std::cos(radians) * width));
        label->visit();
    }
    outline->end();
    label->setPosition(position);
    label->setColor(ownColor);
    label->setBlend(blend);
    label->setOrderOfArrival(arrival);

    outline->setPosition(text.width * 0.5f, text.height * 0.5f);
    label->add(outline, -1, kStrokeTag);
    return outline;
}
