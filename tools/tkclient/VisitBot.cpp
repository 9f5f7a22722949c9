#include "VisitBot.h"

#include <utility>

#include "MainScreen.h"
#include "SceneWatcher.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/BaseLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Home/HomeLocks.h"
#include "engine/core/Clock.h"
#include "models/Player.h"
#include "scenes/MainGameController.h"

namespace tkclient {

namespace {

constexpr unsigned long long kOpenFrames = 10 * 60;
constexpr unsigned long long kBackFrames = 30 * 60;
// Frames between two Return taps while the screens slide.
constexpr unsigned long long kFramesBetweenBacks = 30;
// The bottom bar's shop stays locked up to this campaign level.
constexpr int kShopLockedTo = 103;

int maxLevelId()
{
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

const std::vector<VisitBot::Stop>& VisitBot::stops()
{
    static const std::vector<Stop> kStops = {
        {"the dungeons", "onClickFb", false, HomeLocks::kFb},
        {"the trade", "onClickTrade", false, HomeLocks::kTrade},
        {"the technologies", "onClickTech", false, HomeLocks::kTech},
        {"the daily events", "onClickDaily", false, HomeLocks::kDaily},
        {"the guild", "onClickGuild", false, HomeLocks::kGuild},
        {"PK", "onClickPk", false, HomeLocks::kPk},
        {"the reports", "onClickReport", false, HomeLocks::kReport},
        {"the tower", "onClickMusou", false, HomeLocks::kMusou},
        {"card growth", "onClickEvolve", false, HomeLocks::kEvolve},
        {"the team", "onClickTeam", true, -1},
        {"the campaign", "onClickBattle", true, -1},
        {"the shop", "onClickShop", true, kShopLockedTo},
        {"the social page", "onClickSocial", true, -1},
    };
    return kStops;
}

std::string VisitBot::waitingFor() const
{
    if (stop_ >= stops().size()) return "nothing";
    const std::string what = stops()[stop_].what;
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
    while (stop_ < stops().size() && stops()[stop_].lastLocked >= maxLevelId()) {
        trace_.line("bot", std::string(stops()[stop_].what) + ": locked up to level " +
                               std::to_string(stops()[stop_].lastLocked));
        ++stop_;
    }
    if (stop_ >= stops().size()) {
        finish(doneText());
        return;
    }
    const Stop& stop = stops()[stop_];
    eng::Node* root = hub;
    if (stop.onBottomBar) root = MainGameController::sharedMainGameController()->getBottomBarLayer();
    if (tapNode(TapTargets::bySelector(root, stop.selector), stop.what)) enter(Step::Opening);
}

void VisitBot::stepOpening()
{
    const Stop& stop = stops()[stop_];
    if (BaseLayer* screen = openedScreen()) {
        trace_.line("bot", std::string(stop.what) + " opened " + SceneWatcher::nameOf(screen));
        ++visited_;
        enter(Step::Back);
        return;
    }
    if (framesInStep() > kOpenFrames) fail(std::string(stop.what) + " opened no screen within 10 s");
}

void VisitBot::stepBack()
{
    if (settledMainScreen<HomeLayer>() != nullptr) {
        ++stop_;
        enter(Step::Next);
        return;
    }
    if (framesInStep() > kBackFrames) {
        fail("no way back to the hub from " + std::string(stops()[stop_].what) + " within 30 s");
        return;
    }
    const unsigned long long now = eng::Clock::shared().frameIndex();
    if (openedScreen() == nullptr || now - lastBackFrame_ < kFramesBetweenBacks) return;
    lastBackFrame_ = now;
    if (eng::Node* back = mainReturnButton()) {
        const eng::Point at = TapTargets::centreOf(back);
        tap(at.x, at.y, "Return");
        return;
    }
    BottomBarLayer* bar = MainGameController::sharedMainGameController()->getBottomBarLayer();
    tapNode(TapTargets::bySelector(bar, "onClickHome"), "the bar's home button");
}

}  // namespace tkclient
