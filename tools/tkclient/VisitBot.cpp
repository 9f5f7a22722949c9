/*
 * Visits the modes in hubButtons() order, with stop_ as the index shared by all steps. Each frame
 * runs one step: Next taps the button of the current stop, Opening waits for a screen other than
 * the hub, and Back walks home and moves stop_ on. Locked modes are passed over in Next without a
 * tap. The road ends when stop_ reaches the end of the list, or fails when a screen or the way
 * back takes too long.
 */
#include "VisitBot.h"

#include <utility>

#include "HubButtons.h"
#include "MainScreen.h"
#include "SceneWatcher.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/BaseLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/HomeLayer.h"
#include "models/Player.h"
#include "scenes/MainGameController.h"

namespace tkclient {

namespace {

// Limits are in frames, at 60 to the second: 600 frames are the 10 s named in the failure text.
constexpr unsigned long long kOpenFrames = 10 * 60;
constexpr unsigned long long kBackFrames = 30 * 60;

int maxLevelId()
{
    // With no role the level is 0, so a button whose lastLocked is 0 or more counts as locked.
    Player* role = mainRole();
    return role != nullptr ? role->getMaxLevelId() : 0;
}

// The screen a press led to: the current screen once it is not the hub.
BaseLayer* openedScreen()
{
    BaseLayer* screen = settledMainScreen<BaseLayer>();
    return screen != nullptr && dynamic_cast<HomeLayer*>(screen) == nullptr ? screen : nullptr;
}

}  // namespace

VisitBot::VisitBot(Trace& trace, Fingers fingers) : HubRoad(std::move(fingers)), trace_(trace) {}

std::string VisitBot::waitingFor() const
{
    // stop_ equals the list's size once the last mode is done, so it must be checked before it is
    // used as an index.
    if (stop_ >= hubButtons().size()) return "nothing";
    const std::string what = hubButtons()[stop_].opens;
    switch (step_) {
        case Step::Next:
            return "the hub before " + what;
        case Step::Opening:
            return "the screen of " + what;
        case Step::Back:
            return "the hub after " + what;
    }
    return "?";
}

std::string VisitBot::doneText() const
{
    return "the bot visited " + std::to_string(visited_) + " modes from the hub";
}

void VisitBot::enter(Step step)
{
    step_ = step;
    markStep();
}

void VisitBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    switch (step_) {
        case Step::Next:
            return stepNext();
        case Step::Opening:
            return stepOpening();
        case Step::Back:
            return stepBack();
    }
}

void VisitBot::stepNext()
{
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    if (hub == nullptr) return;
    // lastLocked is the highest level still shut out: with 10, a role at level 10 is skipped and
    // one at 11 goes in. Several locked modes in a row are passed in one frame.
    while (stop_ < hubButtons().size() && hubButtons()[stop_].lastLocked >= maxLevelId()) {
        trace_.line("bot", std::string(hubButtons()[stop_].opens) + ": locked up to level " +
                               std::to_string(hubButtons()[stop_].lastLocked));
        ++stop_;
    }
    if (stop_ >= hubButtons().size()) {
        finish(doneText());
        return;
    }
    const HubButton& stop = hubButtons()[stop_];
    eng::Node* root = hub;
    if (stop.onBottomBar) root = MainGameController::sharedMainGameController()->getBottomBarLayer();
    // The step changes only when the tap is reported as made; otherwise the same stop is tried
    // again next frame.
    if (tapNode(TapTargets::bySelector(root, stop.selector), stop.opens)) enter(Step::Opening);
}

void VisitBot::stepOpening()
{
    const HubButton& stop = hubButtons()[stop_];
    if (BaseLayer* screen = openedScreen()) {
        trace_.line("bot", std::string(stop.opens) + " opened " + SceneWatcher::nameOf(screen));
        ++visited_;
        enter(Step::Back);
        return;
    }
    if (framesInStep() > kOpenFrames) fail(std::string(stop.opens) + " opened no screen within 10 s");
}

void VisitBot::stepBack()
{
    if (towardHub()) {
        // stop_ moves on only once the hub is reached, so until then waitingFor() and the failure
        // text still name the mode being left.
        ++stop_;
        enter(Step::Next);
        return;
    }
    if (framesInStep() > kBackFrames) {
        fail("no way back to the hub from " + std::string(hubButtons()[stop_].opens) + " within 30 s");
    }
}

}  // namespace tkclient
