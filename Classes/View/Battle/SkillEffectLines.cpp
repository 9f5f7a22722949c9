/*
 * Makes six additive line sprites and the actions that send them up twice. build has to run first,
 * since setVisible and pushActions walk the sprites it stored in lines_; a second build would
 * append six more. Visibility and opacity are separate: setVisible switches the sprites, while
 * pushActions works through fades.
 */
#include "View/Battle/SkillEffectLines.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/OnTarget.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/List.h"
#include "engine/core/Random.h"
#include "engine/draw/BlendFunc.h"
#include "engine/draw/Sprite.h"
#include "util/PictureUtil.h"

namespace {
constexpr float kLineXs[] = {-25, -15, -5, 5, 15, 25};
constexpr float kLowest = 15;
constexpr int kHeightSpread = 31;
constexpr float kRise = 50;
constexpr float kFadeSeconds = 1.0f / 15;
constexpr float kWaitFrames = 10;
constexpr float kFrameSeconds = 1.0f / 30;

/// The line goes back down to where its rise started, unseen.
void resetLinePos(eng::Node* line)
{
    line->setPosition(eng::Point{line->positionX(), line->positionY() - kRise});
    line->setOpacity(0);
}

// Lasts 1/15 + riseSeconds + 1/15 s, so a rise of 0.2 s takes a third of a second in all.
eng::Action* riseOnce(float riseSeconds)
{
    return eng::Sequence::create({eng::FadeIn::create(kFadeSeconds), eng::MoveBy::create(riseSeconds, {0, kRise}),
                                  eng::FadeOut::create(kFadeSeconds)});
}
}  // namespace

float SkillEffectLines::chance()
{
    return static_cast<float>(eng::random::drand48());
}

// A chance of 0.5 gives 5 frames of 1/30 s, about 0.17 s.
float SkillEffectLines::randomWait()
{
    return chance() * kWaitFrames * kFrameSeconds;
}

void SkillEffectLines::build(eng::Node* parent, const std::string& picture)
{
    for (float x : kLineXs) {
        eng::Sprite* line = eng::Sprite::create();
        PictureUtil::showImage(line, picture);
        // The cast drops the fraction, giving whole points: a chance of 0.5 yields 15.5, so a lift
        // of 15 and y = -30.
        const int lift = static_cast<int>(chance() * kHeightSpread);
        line->setPosition(eng::Point{x, -(kLowest + static_cast<float>(lift))});
        line->setBlend(eng::BlendFunc::additive());
        parent->add(line);
        lines_.emplace_back(line);
    }
}

void SkillEffectLines::setVisible(bool visible)
{
    for (const eng::Ref<eng::Sprite>& line : lines_) line->setVisible(visible);
}

void SkillEffectLines::pushActions(eng::List* steps, float riseSeconds)
{
    for (const eng::Ref<eng::Sprite>& line : lines_) {
        // Set while the list is built, so the line is already unseen during its random wait.
        line->setOpacity(0);
        steps->push(eng::OnTarget::create(
            line.get(), eng::Sequence::create({eng::Wait::create(randomWait()), riseOnce(riseSeconds),
                                               eng::CallFunc::withNode(&resetLinePos), riseOnce(riseSeconds)})));
    }
}
