/*
 * Plays a picture story as numbered steps on a one-second clock, then hands over to the
 * create-player screen. timeLine counts ticks and, where kMovieStepTicks holds a 1, picShow raises
 * step_ and runStep plays that step's movements, sounds and timers. specialAction2 and
 * specialAction3 raise step_ as well, so the count also advances between flagged ticks. A tap puts
 * unfinished pictures in place where needed and sets step_ and tick_ together through tapTo, or
 * leaves in the late steps. Both ways out end in changeLayerToCreate, which acts once.
 */
#include "View/OtherSystems/MovieLayer.h"

#include <initializer_list>
#include <utility>

#include "View/Login/CreatePlayerLayer.h"
#include "engine/actions/Ease.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Forever.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/draw/Particles.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/DeviceModel.h"
#include "scenes/ClearController.h"
#include "util/AudioUtil.h"
#include "util/ShatteredSprite.h"

// The seconds 0, 22, 26, 28, 29, 33, 37, 38, 39, 43, 44, 49, 50, 51, 57, 58,
// 62, 63, 64, 68, 69, 76, 80, 85, 86, 87, 89 and 90.
const unsigned char MovieLayer::kMovieStepTicks[kLastTick + 1] = {
    1, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0-9
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 10-19
    0, 0, 1, 0, 0, 0, 1, 0, 1, 1,  // 20-29
    0, 0, 0, 1, 0, 0, 0, 1, 1, 1,  // 30-39
    0, 0, 0, 1, 1, 0, 0, 0, 0, 1,  // 40-49
    1, 1, 0, 0, 0, 0, 0, 1, 1, 0,  // 50-59
    0, 0, 1, 1, 1, 0, 0, 0, 1, 1,  // 60-69
    0, 0, 0, 0, 0, 0, 1, 0, 0, 0,  // 70-79
    1, 0, 0, 0, 0, 1, 1, 1, 0, 1,  // 80-89
    1,                             // 90
};

namespace {

constexpr float kTick = 1.0f;
// Shorter than one tick, so a slide started on one tick has ended by the next.
constexpr float kSlideSeconds = 0.5f;
constexpr float kPopSeconds = 0.5f;
constexpr float kSlamSeconds = 0.1f;
constexpr float kSlamScale = 3.0f;
constexpr float kBlinkInterval = 0.15f;
// Five marks take 5 x 0.19 = 0.95 seconds. That has to fit into the four seconds between ticks 39
// and 43, or step 15 would be miscounted.
constexpr float kMarksInterval = 0.19f;
// Three groups take 0.45 seconds, well inside the five seconds between ticks 80 and 85.
constexpr float kGroupsInterval = 0.15f;
// Must stay below one tick: the last fade starts at tick 89 and the clock reaches its final step
// at tick 90.
constexpr float kFadeSeconds = 0.8f;
constexpr int kWideDeviceId = 2;

const char* const kEffect = "movieSound.mp3";
const char* const kEffectRise = "movieSound2.mp3";
const char* const kEffectCards = "movieSound3.mp3";
const char* const kParticleFile = "movieParticle1.plist";
const char* const kTimeline = "movieTimeline1";
const char* const kFinalMusic = "bgm1.m4a";

// Spoken lines go through playBGM, the same call as the final music, while short sounds go through
// playEffect.
void voice(const char* file)
{
    AudioUtil::sharedAudioUtil()->playBGM(file, false);
}
void effect(const char* file)
{
    AudioUtil::sharedAudioUtil()->playEffect(eng::Text::create(file));
}

void show(std::initializer_list<eng::Node*> nodes)
{
    for (eng::Node* node : nodes) {
        if (node != nullptr) node->setVisible(true);
    }
}

void hide(std::initializer_list<eng::Node*> nodes)
{
    for (eng::Node* node : nodes) {
        if (node != nullptr) node->setVisible(false);
    }
}

void stopAll(std::initializer_list<eng::Node*> nodes)
{
    for (eng::Node* node : nodes) {
        if (node != nullptr) node->stopActions();
    }
}

void pop(eng::Node* node)
{
    if (node == nullptr) return;
    node->setVisible(true);
    node->setScale(0);
    node->run(eng::Ease::create(eng::EaseKind::ElasticInOut, eng::ScaleTo::create(kPopSeconds, 1.0f)));
}

void slam(eng::Node* node)
{
    if (node == nullptr) return;
    node->setVisible(true);
    node->setScale(kSlamScale);
    node->run(eng::ScaleTo::create(kSlamSeconds, 1.0f));
}

// Waits 0.1 seconds, then makes two rounds of four moves, 0.5 seconds in all. The moves of a round
// cancel out (+3, -3 in y, then -3, +3 in x), so the node ends where it began.
void shake(eng::Node* node)
{
    if (node == nullptr) return;
    const float d = 3;
    std::vector<eng::Action*> steps{eng::Wait::create(0.1f)};
    for (int round = 0; round < 2; ++round) {
        for (eng::Point move : {eng::Point(0, d), eng::Point(0, -d), eng::Point(-d, 0), eng::Point(d, 0)}) {
            steps.push_back(eng::MoveBy::create(0.05f, move));
        }
    }
    node->run(eng::make<eng::Sequence>(steps));
}

// Repeats a 0.1-second round without end, so something has to stop it. A stop in mid-round can
// leave the node up to 4 units off, which is why placeStopped also sets the position.
void pictureShake(eng::Node* node)
{
    if (node == nullptr) return;
    const float d = 4;
    node->run(eng::Forever::create(eng::Sequence::create(
        {eng::MoveBy::create(0.025f, eng::Point(0, d)), eng::MoveBy::create(0.025f, eng::Point(0, -d)),
         eng::MoveBy::create(0.025f, eng::Point(-d, 0)), eng::MoveBy::create(0.025f, eng::Point(d, 0))})));
}

// Moves both pages left by one window width. The new page first goes one width to the right of the
// old one: with a width of 320 and the old page at x 160, it starts at 480 and ends at 160.
void pageTurn(eng::Node* from, eng::Node* to)
{
    const float w = eng::SceneRunner::shared().windowSize().width;
    if (from != nullptr) {
        from->run(eng::Ease::create(eng::EaseKind::BackOut, eng::MoveBy::create(kSlideSeconds, eng::Point(-w, 0))));
    }
    if (to != nullptr) {
        if (from != nullptr) to->setPosition(from->position() + eng::Point(w, 0));
        to->run(eng::Ease::create(eng::EaseKind::BackOut, eng::MoveBy::create(kSlideSeconds, eng::Point(-w, 0))));
    }
}

// Moves relative to the present position; a negative amount lowers the nodes instead.
void rise(std::initializer_list<eng::Node*> nodes, float by)
{
    for (eng::Node* node : nodes) {
        if (node != nullptr) {
            node->run(eng::Ease::create(eng::EaseKind::BackOut, eng::MoveBy::create(kSlideSeconds, eng::Point(0, by))));
        }
    }
}

void fadeIn(eng::Node* node)
{
    if (node == nullptr) return;
    node->setVisible(true);
    node->setOpacity(0);
    node->run(eng::FadeTo::create(kFadeSeconds, 255));
}

// Stops before placing, since a move still running would carry the node away from the given point
// again.
void placeStopped(eng::Node* node, eng::Point at)
{
    if (node == nullptr) return;
    node->stopActions();
    node->setPosition(at);
}

// Finishes a pop or slam at once. Stopping alone would freeze the node at whatever scale it had
// reached, for instance near 0 early in a pop.
void shownAtFullSize(std::initializer_list<eng::Node*> nodes)
{
    for (eng::Node* node : nodes) {
        if (node == nullptr) continue;
        node->setVisible(true);
        node->setScale(1.0f);
        node->stopActions();
    }
}

}  // namespace

bool MovieLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_node0", _node0) || bind("_node1", _node1) || bind("_node2", _node2) || bind("_node3", _node3) ||
           bind("_nodeU1", _nodeU1) || bind("_nodeU2", _nodeU2) || bind("_nodeU3", _nodeU3) ||
           bind("_nodeU4", _nodeU4) || bind("_nodeU5", _nodeU5) || bind("_nodeU6", _nodeU6) ||
           bind("_nodeU7", _nodeU7) || bind("_nodeU8", _nodeU8) || bind("_nodeU9", _nodeU9) ||
           bind("_nodeU10", _nodeU10) || bind("_nodeU11", _nodeU11) || bind("_story1", _story1) ||
           bind("_story2", _story2) || bind("_story3", _story3) || bind("_story4", _story4) ||
           bind("_story5", _story5) || bind("_talk1", _talk1) || bind("_talk2", _talk2) || bind("_talk3", _talk3) ||
           bind("_talk4", _talk4) || bind("_talk5", _talk5) || bind("_talk6", _talk6) || bind("_talk7", _talk7) ||
           bind("_talk8", _talk8) || bind("_o1", _o1) || bind("_o2", _o2) || bind("_o3", _o3) || bind("_o4", _o4) ||
           bind("_o5", _o5) || bind("_line1", _line1) || bind("_line2", _line2) || bind("_line3", _line3) ||
           bind("_line4", _line4) || bind("_cards1", _cards1) || bind("_battle1", _battle1) ||
           bind("_start1", _start1) || bind("_m1", _m1) || bind("_m2", _m2) || bind("_m3", _m3);
}

void MovieLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    for (eng::Node* node :
         {_nodeU1, _nodeU2, _nodeU3, _nodeU4, _nodeU5, _nodeU6, _nodeU7, _nodeU8, _nodeU9, _nodeU10, _nodeU11}) {
        // Recorded before any step moves these nodes, because slideIn later needs the layout's own
        // positions as its targets.
        if (node != nullptr) homes_[node] = node->position();
    }
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(0);
    // Keeps taps on the story from reaching whatever lies beneath it.
    setSwallowsTouches(true);
    setTouchEnabled(true);
    step_ = 0;
    tick_ = 0;
    blink_ = 0;
    hide({_node0});
    AudioUtil::sharedAudioUtil()->stopBGM();
    addTimer(&MovieLayer::timeLine, kTick);
}

void MovieLayer::registerWithTouchDispatcher()
{
    eng::Layer::registerWithTouchDispatcher();
}

// A node that was not recorded falls back to its present position, and null to the origin.
eng::Point MovieLayer::home(eng::Node* node) const
{
    auto found = homes_.find(node);
    return found != homes_.end() ? found->second : (node != nullptr ? node->position() : eng::Point());
}

// The offset is relative to the node's home: with (h, 0) it starts h to the right and slides back.
// The absolute MoveTo makes it end at home wherever it stood before.
void MovieLayer::slideIn(eng::Node* node, eng::Point from)
{
    if (node == nullptr) return;
    const eng::Point at = home(node);
    node->setVisible(true);
    node->setPosition(at + from);
    node->run(eng::Ease::create(eng::EaseKind::SineOut, eng::MoveTo::create(kSlideSeconds, at)));
}

void MovieLayer::timeLine(float)
{
    // The range check guards the table index; ticks beyond kLastTick play nothing.
    if (tick_ <= kLastTick && tick_ >= 0 && kMovieStepTicks[tick_] != 0) picShow();
    ++tick_;
}

void MovieLayer::picShow()
{
    // Raised before the step runs, so step_ names the step last begun. Code that wants step 7 next
    // has to leave it at 6.
    ++step_;
    runStep(step_);
}

void MovieLayer::runStep(int step)
{
    const eng::Size window = eng::SceneRunner::shared().windowSize();
    const float h = window.height;
    switch (step) {
        case 1:
            show({_node1});
            hide({_nodeU1, _nodeU2, _nodeU3});
            if (_story1 != nullptr) _story1->setOpacity(0);
            // Seconds counted from step 1. The shaking passes from _m1 at 9 to _m3 at 13 and _m2
            // at 17, each change settling the picture before it; step 2 at tick 22 settles _m2.
            addOnce(&MovieLayer::timeLineAction, 9);
            addOnce(&MovieLayer::shakeAction1, 9);
            addOnce(&MovieLayer::shakeAction2, 13);
            addOnce(&MovieLayer::shakeAction3, 17);
            voice("movieS0T1.m4a");
            break;
        case 2:
            placeStopped(_m2, eng::Point(5, 3));
            if (eng::Particles* burst = eng::Particles::create(kParticleFile)) {
                burst->setAutoRemoveOnFinish(true);
                add(burst, 0, kParticleTag);
            }
            break;
        case 3:
            // Cuts short the burst step 2 added, found again by its tag; it then removes itself,
            // as setAutoRemoveOnFinish was set.
            if (auto* burst = dynamic_cast<eng::Particles*>(childByTag(kParticleTag))) burst->setDuration(0.5f);
            // The pieces take the position and parent of _node0, which is then hidden so that it
            // does not show behind them. If no pieces could be made it is hidden all the same.
            if (_node0 != nullptr && _node0->parent() != nullptr) {
                if (ShatteredSprite* pieces =
                        ShatteredSprite::shatterWithMovieNode(_node0, 5, 7, 1.0f, 0.02f, false, 10, true)) {
                    pieces->setGravity(eng::Point());
                    pieces->setPosition(_node0->position());
                    _node0->parent()->add(pieces);
                }
                hide({_node0});
            }
            break;
        case 4:
            hide({_talk1, _talk2});
            // h is the window's height, used for sideways slides too.
            slideIn(_nodeU1, eng::Point(h, 0));
            slideIn(_nodeU2, eng::Point(-h, 0));
            effect(kEffect);
            break;
        case 5:
            pop(_talk1);
            voice("movieS1T1.m4a");
            break;
        case 6:
            pop(_talk2);
            voice("movieS1T2.m4a");
            break;
        case 7:
            hide({_o1, _o2, _o3, _o4, _o5, _battle1, _line1, _line2});
            slideIn(_nodeU3, eng::Point(0, -h));
            effect(kEffect);
            break;
        case 8:
            slam(_battle1);
            // This timer is not stopped by a later step; it blinks on until changeLayerToCreate
            // removes all timers.
            addTimer(&MovieLayer::specialAction1, kBlinkInterval);
            shake(_nodeU3);
            voice("movieS1T3.m4a");
            break;
        case 9:
            // Steps 10 to 14 have no case here: specialAction2 counts them itself, so that tick 43
            // finds step_ at 14 and plays 15.
            addTimer(&MovieLayer::specialAction2, kMarksInterval);
            break;
        case 15:
            show({_node2, _nodeU4});
            hide({_story2, _nodeU5, _nodeU6, _talk3, _talk4, _cards1});
            pageTurn(_node1, _node2);
            effect(kEffect);
            break;
        case 16:
            // The page turn began one tick earlier and lasts half a second, so the old page is
            // already out of view.
            hide({_node1});
            pop(_talk3);
            // Step 17 has nothing of its own.
            ++step_;
            voice("movieS2T2.m4a");
            break;
        case 18:
            slam(_cards1);
            shake(_nodeU4);
            effect(kEffectCards);
            break;
        case 19:
            hide({_talk5, _talk6});
            slideIn(_nodeU6, eng::Point(h, 0));
            effect(kEffect);
            break;
        case 20:
            pop(_talk5);
            voice("movieS2T3.m4a");
            break;
        case 21:
            slideIn(_nodeU5, eng::Point(-h, 0));
            effect(kEffect);
            break;
        case 22:
            pop(_talk6);
            voice("movieS2T4.m4a");
            break;
        case 24:
            show({_node3, _nodeU8});
            hide({_story3, _nodeU7, _nodeU9, _nodeU10, _nodeU11, _talk7, _talk8, _cards1});
            pageTurn(_node2, _node3);
            effect(kEffect);
            break;
        case 25:
            pop(_talk7);
            voice("movieS3T1.m4a");
            break;
        case 26:
            slideIn(_nodeU7, eng::Point(-h, 0));
            effect(kEffect);
            break;
        case 27:
            pop(_talk8);
            voice("movieS3T2.m4a");
            break;
        case 28:
            slam(_story3);
            voice("movieS4T1.m4a");
            break;
        case 29:
            // As with the marks, specialAction3 counts steps 30 to 32 itself, and tick 85 then
            // plays 33.
            addTimer(&MovieLayer::specialAction3, kGroupsInterval);
            break;
        case 33: {
            const bool wide = DeviceModel::sharedDeviceModel()->getDeviceId() == kWideDeviceId;
            // The wide device needs 44 more, 324 against 280, and lowers the other two groups by
            // the same 44.
            rise({_nodeU7, _nodeU8, _nodeU9, _story3}, wide ? 324.0f : 280.0f);
            if (wide) rise({_nodeU10, _nodeU11}, -44.0f);
            effect(kEffectRise);
            AudioUtil::sharedAudioUtil()->playBGM(kFinalMusic, true);
            break;
        }
        case 34:
            hide({_nodeU7, _nodeU8, _story3});
            fadeIn(_story4);
            break;
        case 35:
            fadeIn(_story5);
            break;
        case 36:
            for (eng::Node* group : {_nodeU9, _nodeU10, _nodeU11}) {
                if (group == nullptr) continue;
                // Fades just the sprites directly under each group; children of other types keep
                // their opacity.
                for (eng::Node* child : group->children()) {
                    if (dynamic_cast<eng::Sprite*>(child) != nullptr) child->run(eng::FadeTo::create(kFadeSeconds, 0));
                }
            }
            break;
        default:
            // Steps without a case of their own, such as 23, also arrive here, so the comparison
            // is what keeps them from ending the story.
            if (step >= kLeaveStep) changeLayerToCreate();
            break;
    }
}

void MovieLayer::timeLineAction(float)
{
    hide({_start1});
    if (eng::Timelines* timelines = eng::Timelines::of(this)) timelines->run(kTimeline);
}

void MovieLayer::shakeAction1(float)
{
    pictureShake(_m1);
}

void MovieLayer::shakeAction2(float)
{
    placeStopped(_m1, eng::Point(5, 145));
    pictureShake(_m3);
}

void MovieLayer::shakeAction3(float)
{
    placeStopped(_m3, eng::Point(5, -145));
    pictureShake(_m2);
}

void MovieLayer::specialAction1(float)
{
    ++blink_;
    // The first call makes blink_ 1, which shows _line1 and _line3 and hides _line2 and _line4;
    // the second call swaps them.
    const bool odd = blink_ % 2 != 0;
    for (eng::Node* line : {_line1, _line3}) {
        if (line != nullptr) line->setVisible(odd);
    }
    for (eng::Node* line : {_line2, _line4}) {
        if (line != nullptr) line->setVisible(!odd);
    }
}

void MovieLayer::specialAction2(float)
{
    ++step_;
    eng::Sprite* marks[] = {_o1, _o2, _o3, _o4, _o5};
    // The first call raises step_ from 9 to 10 and gets index 0, _o1; the fifth reaches 14 and
    // index 4, _o5.
    const int index = step_ - 10;
    if (index >= 0 && index < 5 && marks[index] != nullptr) {
        eng::Sprite* mark = marks[index];
        mark->setVisible(true);
        mark->setScale(kSlamScale);
        mark->run(eng::ScaleTo::create(0.2f, 1.0f));
        // Runs alongside the scaling. The turns 5, -5, -5 and 5 add up to zero, so the mark rocks
        // about its angle without drifting.
        mark->run(eng::Forever::create(
            eng::Sequence::create({eng::RotateBy::create(0.1f, 5), eng::RotateBy::create(0.1f, -5),
                                   eng::RotateBy::create(0.1f, -5), eng::RotateBy::create(0.1f, 5)})));
    }
    // Has to stop at exactly 14, because the clock adds one more for step 15.
    if (step_ >= 14) removeTimer(&MovieLayer::specialAction2);
}

void MovieLayer::specialAction3(float)
{
    ++step_;
    const float h = eng::SceneRunner::shared().windowSize().height;
    eng::Node* groups[] = {_nodeU9, _nodeU10, _nodeU11};
    // Steps 30, 31 and 32 give the indexes 0, 1 and 2, after which the timer ends.
    const int index = step_ - 30;
    if (index >= 0 && index < 3) slideIn(groups[index], eng::Point(0, -h));
    if (step_ >= 32) removeTimer(&MovieLayer::specialAction3);
}

bool MovieLayer::ccTouchBegan(eng::Touch*)
{
    // Claims the touch, so that its end arrives in ccTouchEnded, where the tap is handled.
    return true;
}

void MovieLayer::ccTouchMoved(eng::Touch*) {}

void MovieLayer::restartClock()
{
    // Restarting gives the new step a full second before the next tick, whatever was left of the
    // old one. The direct call plays the step now instead of a second later.
    removeTimer(&MovieLayer::timeLine);
    addTimer(&MovieLayer::timeLine, kTick);
    timeLine(0);
}

// Takes the step before the one wanted and a tick flagged in the table. tapTo(6, 37) finds tick 37
// flagged, plays step 7 at once and leaves tick_ at 38, which plays step 8 a second later.
void MovieLayer::tapTo(int step, int tick)
{
    step_ = step;
    tick_ = tick;
    restartClock();
}

void MovieLayer::ccTouchEnded(eng::Touch*)
{
    if (leaving_) return;
    AudioUtil* audio = AudioUtil::sharedAudioUtil();
    audio->stopAllEffect();
    if (step_ < kTapLeavesFrom) audio->resumeBGM();
    const eng::Size window = eng::SceneRunner::shared().windowSize();
    const eng::Point centre(window.width / 2, window.height / 2);

    if (step_ < 4) {
        hide({_start1});
        if (_node0 != nullptr && _node0->parent() != nullptr) _node0->detach();
        _node0 = nullptr;  // gone with its parent's reference
        // These one-off timers from step 1 may still be waiting; left in place, they would start
        // the timeline or a shake over later pictures.
        removeTimer(&MovieLayer::timeLineAction);
        removeTimer(&MovieLayer::shakeAction1);
        removeTimer(&MovieLayer::shakeAction2);
        removeTimer(&MovieLayer::shakeAction3);
        tapTo(3, 28);
    } else if (step_ <= 6) {
        show({_nodeU1, _nodeU2});
        placeStopped(_nodeU1, eng::Point());
        placeStopped(_nodeU2, eng::Point());
        shownAtFullSize({_talk1, _talk2});
        tapTo(6, 37);
    } else if (step_ <= 14) {
        // Otherwise a pending call would raise step_ from 15 to 16 after the jump, and tick 44
        // would play step 17 instead of 16, leaving _node1 visible and _talk3 hidden.
        removeTimer(&MovieLayer::specialAction2);
        tapTo(14, 43);
    } else if (step_ <= 18) {
        show({_node2, _nodeU4, _cards1});
        hide({_nodeU5, _nodeU6, _talk4});
        stopAll({_node1});
        hide({_node1});
        // A tap may interrupt the page turn halfway, so the page is put at the window's centre,
        // where it belongs at rest.
        placeStopped(_node2, centre);
        shownAtFullSize({_talk3, _cards1});
        stopAll({_nodeU4});
        tapTo(18, 50);
    } else if (step_ <= 20) {
        show({_nodeU6});
        placeStopped(_nodeU6, eng::Point());
        hide({_talk6});
        shownAtFullSize({_talk5});
        tapTo(20, 57);
    } else if (step_ <= 23) {
        // Step 24 turns the whole of _node2 away, so its pictures need no settling first.
        tapTo(23, 63);
    } else if (step_ <= 25) {
        show({_node3, _nodeU8});
        hide({_story3, _nodeU7, _nodeU9, _nodeU10, _nodeU11, _talk8, _cards1});
        stopAll({_node2});
        placeStopped(_node3, centre);
        shownAtFullSize({_talk7});
        tapTo(25, 63);
    } else if (step_ <= 27) {
        show({_nodeU7});
        placeStopped(_nodeU7, eng::Point());
        shownAtFullSize({_talk8});
        tapTo(27, 68);
    } else {
        leaveWithMusic();
    }
}

void MovieLayer::leaveWithMusic()
{
    // A tap can leave before step 33, which otherwise starts this music.
    AudioUtil::sharedAudioUtil()->playBGM(kFinalMusic, true);
    changeLayerToCreate();
}

void MovieLayer::changeLayerToCreate()
{
    // Once: the clock and a tap may both ask to leave.
    if (leaving_) return;
    // Set before anything else, so that ccTouchEnded ignores further taps as well.
    leaving_ = true;
    removeAllTimers();
    // detach may drop the last outside reference; this one keeps the layer alive until the method
    // returns.
    eng::Ref<MovieLayer> keep(this);
    eng::Scene* scene = eng::SceneRunner::shared().runningScene();
    auto* create = eng::LayoutReader().readAs<CreatePlayerLayer>("createPlayerLayer.ccbi");
    if (create != nullptr && scene != nullptr) {
        scene->add(create);
    } else {
        // Reached when either the layout or the running scene is missing, so that the player is
        // not left on a stopped story.
        eng::log("MovieLayer: the create-player screen could not be read; back to the title scene");
        eng::SceneRunner::shared().replaceWithFade(ClearController::kFadeSeconds,
                                                   ClearController::createWithTargetController(SceneTarget::kTitle));
    }
    detach();
}
