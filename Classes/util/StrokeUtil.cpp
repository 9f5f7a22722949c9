#include "util/StrokeUtil.h"

#include <cmath>

#include "engine/draw/RenderTarget.h"
#include "engine/draw/TextLabel.h"
#include "models/DeviceModel.h"

namespace {
constexpr double kRadiansPerDegree = 0.0174533;
constexpr int kStepDegrees = 15;
}  // namespace

eng::RenderTarget* StrokeUtil::createStroke(eng::TextLabel* label, float width, eng::Rgb color)
{
    if (label == nullptr) return nullptr;
    if (DeviceModel::sharedDeviceModel()->getIsScale()) width *= 1.1f;
    label->removeByTag(kStrokeTag);

    const eng::Size text = label->textureSize();
    eng::RenderTarget* outline = eng::RenderTarget::create(static_cast<int>(text.width + 2 * width),
                                                           static_cast<int>(text.height + 2 * width));
    if (outline == nullptr) return nullptr;

    const eng::Point position = label->position();
    const eng::Rgb ownColor = label->color();
    const unsigned long long arrival = label->orderOfArrival();
    const eng::Point anchor = label->anchorPoint();
    const eng::BlendFunc blend = label->blend();

    label->setColor(color);
    label->setBlend(eng::BlendFunc::alphaAdditive());
    const eng::Point base(text.width * anchor.x + width, text.height * anchor.y + width);
    outline->begin();
    for (int degrees = 0; degrees < 360; degrees += kStepDegrees) {
        const double angle = degrees * kRadiansPerDegree;
        label->setPosition(base.x + static_cast<float>(std::sin(angle) * width),
                           base.y + static_cast<float>(std::cos(angle) * width));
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
