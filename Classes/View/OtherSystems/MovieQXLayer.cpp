/*
 * Plays a timed prologue and then hands over to the create-player screen. Once the layout is
 * bound, onNodeLoaded starts the looping background animations, creates the story lines together
 * with staggered delays and arms a one-shot timer. From there the engine's actions and timers
 * drive the show, and a touch only brings up the skip node for a while. The skip button and the
 * timer both end in onClickSkip, where skipped_ lets just the first of them through.
 */
#include "View/OtherSystems/MovieQXLayer.h"

#include "View/Login/CreatePlayerLayer.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Forever.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/draw/Animations.h"
#include "engine/draw/PlayFrames.h"
#include "engine/draw/RenderTarget.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/SceneRunner.h"
#include "scenes/ClearController.h"
#include "util/AnimationUtils.h"
#include "util/GameConstants.h"
#include "util/StrokeUtil.h"

// The order here is the order on screen, because addStoryLine turns the index into the delay.
// kLineCount has to match the entries: a larger count would leave null pointers at the end.
const char* const MovieQXLayer::kStoryLines[kLineCount] = {
    "At the end of the Han the realm fell apart:",
    "warlords fought over the ruins of the court",
    "and the people starved between their armies.",
    "Five sages watched the land burn",
    "and saw that no hero of this age",
    "could bring the fighting to an end.",
    "So they reached across the centuries",
    "and called one who was destined",
    "to walk in from another time.",
    "That one is you. Gather the heroes,",
    "win the trust of the three kingdoms",
    "and end the chaos under heaven.",
};

namespace {
// The last line (index 11) starts at 22 s and has faded out at 38 s, just before the automatic
// skip at 40 s. Longer timings or more lines need kAutoSkipSeconds to grow with them.
constexpr float kLineGapSeconds = 2;
constexpr float kLineFadeSeconds = 1.5f;
constexpr float kLineHoldSeconds = 13;
// Equals fade-in, hold and fade-out together (1.5 + 13 + 1.5), so a line keeps moving for as long
// as it can be seen.
constexpr float kLineRiseSeconds = 16;
// 200 units in 16 s is 12.5 units a second, so lines started 2 s apart stay 25 units apart.
constexpr float kLineRise = 200;
constexpr float kLineStartY = -100;
constexpr float kFireSeconds = 3;
constexpr std::uint8_t kFireDim = 160;
constexpr float kDzPause = 0.8f;
}  // namespace

bool MovieQXLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_dz", _dz) || bind("_fire", _fire) || bind("_f1", _f1) || bind("_f2", _f2) || bind("_f3", _f3) ||
           bind("_skipNode", _skipNode) || bind("_textNode", _textNode);
}

eng::MenuSelector MovieQXLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickSkip", &MovieQXLayer::onClickSkip}});
}

void MovieQXLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    eng::SpriteFrames::shared().addSheet("movie.plist");
    AnimationUtils::loadMovieQXFlagAnimation();
    if (eng::FrameAnimation* flag = eng::Animations::shared().find(kAnimateQxFlag)) {
        for (eng::Sprite* sprite : {_f1, _f2, _f3}) {
            eng::PlayFrames* wave = eng::PlayFrames::create(flag);
            // Each flag's speed is drawn for the next one made: the animate
            // above took the delay the cache had when it was made.
            const long k = 2 + eng::random::lrand48() % 3;
            // k is 2, 3 or 4, which gives each frame 2/30 to 4/30 of a second.
            flag->setDelay(static_cast<float>(k) / 30.0f);
            if (sprite != nullptr && wave != nullptr && flag->frameCount() > 0) sprite->run(eng::Forever::create(wave));
        }
    }
    AnimationUtils::loadMovieQXDzAnimation();
    eng::FrameAnimation* dz = eng::Animations::shared().find(kAnimateQxDz);
    if (_dz != nullptr && dz != nullptr && dz->frameCount() > 0) {
        // Three plays in a row, then a rest of 0.8 s, and over again.
        _dz->run(eng::Forever::create(
            eng::Sequence::create({eng::Repeat::create(eng::PlayFrames::create(dz), 3), eng::Wait::create(kDzPause)})));
    }
    if (_fire != nullptr) {
        // One cycle takes 6 s and moves the opacity between 160 and 255, so the sprite dims but
        // stays visible.
        _fire->run(eng::Forever::create(eng::Sequence::create(
            {eng::FadeTo::create(kFireSeconds, kFireDim), eng::FadeTo::create(kFireSeconds, 255)})));
    }
    for (int i = 0; i < kLineCount; ++i) addStoryLine(i);

    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // The timer has a key so that onClickSkip can cancel it when the button comes first.
    addOnce(
        kAutoSkipKey, [this](float) { onClickSkip(nullptr); }, kAutoSkipSeconds);
}

// Draws the label and its outline into one texture, so that a single sprite can fade both
// together. The sprite does the fading while its parent node does the rising, and both wait for
// the same delay.
void MovieQXLayer::addStoryLine(int index)
{
    if (_textNode == nullptr) return;
    eng::Node* line = eng::Node::create();
    line->setPosition(0, kLineStartY);
    _textNode->add(line);

    eng::TextLabel* label = eng::TextLabel::create(kStoryLines[index], kFontName, 16);
    label->setColor(eng::Rgb{255, 255, 255});
    StrokeUtil::createStroke(label, 1.0f, eng::Rgb{0, 0, 0});
    const eng::Size size = label->contentSize();
    eng::RenderTarget* picture = eng::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height));
    // Giving up here leaves an empty node under _textNode; the other lines are not affected.
    if (picture == nullptr) return;
    label->setPosition(size.width / 2, size.height / 2);
    picture->begin();
    // The outline is drawn first so that the letters end up on top of it.
    if (eng::Node* outline = label->childByTag(StrokeUtil::kStrokeTag)) outline->visit();
    label->visit();
    picture->end();

    eng::Sprite* text = eng::Sprite::fromTexture(picture->texture());
    if (text == nullptr) return;
    // The texture of a render target is upside down, so the sprite has to flip it back.
    text->setFlippedY(true);
    // Without this the line would stand fully visible at its start position until its delay is
    // over.
    text->setOpacity(0);
    line->add(text);
    const float delay = kLineGapSeconds * static_cast<float>(index);
    text->run(eng::Sequence::create({eng::Wait::create(delay), eng::FadeTo::create(kLineFadeSeconds, 255),
                                     eng::Wait::create(kLineHoldSeconds), eng::FadeTo::create(kLineFadeSeconds, 0)}));
    line->run(eng::Sequence::create(
        {eng::Wait::create(delay), eng::MoveBy::create(kLineRiseSeconds, eng::Point(0, kLineRise))}));
}

void MovieQXLayer::registerWithTouchDispatcher()
{
    eng::Layer::registerWithTouchDispatcher();
}

bool MovieQXLayer::ccTouchBegan(eng::Touch*)
{
    // Claiming the touch is what makes ccTouchEnded arrive later.
    return true;
}

void MovieQXLayer::ccTouchMoved(eng::Touch*) {}

void MovieQXLayer::ccTouchEnded(eng::Touch*)
{
    if (_skipNode != nullptr) _skipNode->setVisible(true);
    // Drops the hide left from an earlier tap. With taps at 0 s and 2 s the button goes at 5 s,
    // not at 3 s.
    removeTimer(&MovieQXLayer::autoHide);
    addOnce(&MovieQXLayer::autoHide, kSkipShownSeconds);
}

void MovieQXLayer::autoHide(float)
{
    if (_skipNode != nullptr) _skipNode->setVisible(false);
}

void MovieQXLayer::onClickSkip(eng::Object*)
{
    // The 40 s skip would otherwise add a second create-player screen.
    if (skipped_) return;
    // Set before the screen is read, so a failed read counts too and the fade to the title scene
    // starts only once.
    skipped_ = true;
    removeTimer(kAutoSkipKey);
    auto* create = eng::LayoutReader().readAs<CreatePlayerLayer>("createPlayerLayer.ccbi");
    if (create == nullptr) {
        eng::log("MovieQXLayer: the create-player screen could not be read; back to the title scene");
        eng::SceneRunner::shared().replaceWithFade(ClearController::kFadeSeconds,
                                                   ClearController::createWithTargetController(SceneTarget::kTitle));
        return;
    }
    // The new screen is a child of this layer, so removing the layer would take the screen with
    // it.
    add(create);
}
