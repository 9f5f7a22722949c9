#include "TutorialBot.h"

#include "BotText.h"
#include "MainScreen.h"
#include "RewardPage.h"
#include "SceneWatcher.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/AlertBoxLayer.h"
#include "View/BaseLayer.h"
#include "View/FriendBoxLayer.h"
#include "View/GuideLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "engine/core/Clock.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/GuideModel.h"
#include "scenes/BaseController.h"
#include "scenes/BattleController.h"
#include "scenes/MainGameController.h"

namespace tkclient {

namespace {

constexpr int kLastStep = 97;
constexpr unsigned long long kFramesBetweenTaps = 30;
constexpr unsigned long long kStallFrames = 90 * 60;
constexpr unsigned long long kStaleHighlightFrames = 3 * 60;
constexpr unsigned long long kHubWaitFrames = 3 * 60;
constexpr float kTalkX = 160, kTalkY = 240;

bool shown(eng::Node* node)
{
    for (eng::Node* at = node; at != nullptr; at = at->parent()) {
        if (!at->isVisible()) return false;
    }
    return node != nullptr;
}

std::string sceneName()
{
    eng::Scene* scene = eng::SceneRunner::shared().runningScene();
    if (scene == nullptr) return "no scene";
    std::string name = SceneWatcher::nameOf(scene);
    if (auto* main = dynamic_cast<MainGameController*>(scene); main != nullptr && main->getCurLayer() != nullptr) {
        name += " / " + SceneWatcher::nameOf(main->getCurLayer());
    }
    return name;
}

}  // namespace

TutorialBot::TutorialBot(Trace& trace, Fingers fingers) : HubRoad(std::move(fingers)), trace_(trace) {}

std::string TutorialBot::waitingFor() const
{
    return "tutorial step " + std::to_string(step_) + " on " + sceneName();
}

std::string TutorialBot::doneText() const
{
    return playedAStep_ ? "the bot played the tutorial to its end" : "the role had played the tutorial already";
}

void TutorialBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    const int step = GuideModel::sharedGuideModel()->getGuideTag();
    if (step != step_) {
        step_ = step;
        tapsInStep_ = 0;
        markStep();
        trace_.line("bot", "tutorial step " + std::to_string(step) + " on " + sceneName());
    }
    if (step <= kLastStep) playedAStep_ = true;
    if (step > kLastStep) {
        // The last step's save is still owed its answer while the wait is up.
        eng::Scene* running = eng::SceneRunner::shared().runningScene();
        if (running == nullptr || running->childByTag(BaseController::kLoadingTag) == nullptr) finish(doneText());
        return;
    }
    if (framesInStep() > kStallFrames) {
        fail("tutorial step " + std::to_string(step) + " went nowhere for 90 s on " + sceneName());
        return;
    }
    eng::SceneRunner& runner = eng::SceneRunner::shared();
    eng::Scene* scene = runner.runningScene();
    // Each fight gets its own player: a later battle scene may take the
    // address the last one had, so only leaving the battle ends its player.
    if (dynamic_cast<BattleController*>(scene) == nullptr) battle_.reset();
    if (scene == nullptr || runner.transition() != nullptr) return;
    auto* overlay = dynamic_cast<GuideLayer*>(scene->childByTag(BaseController::kGuideTag));
    if (overlay == nullptr) {
        if (dynamic_cast<BattleController*>(scene) != nullptr) fightOn();
        if (dynamic_cast<MainGameController*>(scene) != nullptr) passPage();
        return;
    }
    if (overlay->isShowingNothing()) return;
    const unsigned long long now = eng::Clock::shared().frameIndex();
    if (now - lastTapFrame_ < kFramesBetweenTaps) return;
    if (auto* main = dynamic_cast<MainGameController*>(scene)) {
        auto* screen = dynamic_cast<BaseLayer*>(main->getCurLayer());
        if (screen != nullptr && screen->getIsMoving()) return;
    }
    eng::Node* highlight = nullptr;
    if (eng::Node* circle = overlay->getCircle(); shown(circle)) {
        highlight = circle;
    } else if (eng::Node* hole = overlay->getRectangle(); shown(hole)) {
        highlight = hole;
    }
    // A press that hands the step to a screen leaves its highlight drawn
    // until that screen restarts the overlay: a player waits for the new
    // one, and only when none comes presses the old highlight again, which
    // then acts as the new step's (after the sale).
    const bool stale = highlight != nullptr && highlight == tapped_.get() && step != tappedStep_;
    if (stale && mainAlert() == nullptr && framesInStep() < kStaleHighlightFrames) return;
    lastTapFrame_ = now;
    ++tapsInStep_;
    if (AlertBoxLayer* alert = openedAlert(); alert != nullptr && !alert->isAnswered()) {
        // A screen's own confirmation (the sale's) comes up over the
        // overlay, which waits under it for what the answer sets going.
        trace_.line("bot", "the alert over the tutorial: \"" + alert->infoText() + "\"");
        tapNode(alertConfirmButton(alert), "the alert's OK (step " + std::to_string(step) + ")");
        return;
    }
    if (highlight != nullptr) {
        tapped_ = highlight;
        tappedStep_ = step;
        const eng::Point at = TapTargets::centreOf(highlight);
        const bool circled = highlight == overlay->getCircle();
        tap(at.x, at.y,
            std::string(circled ? "the circled button" : "the highlight") + " (step " + std::to_string(step) + ")");
    } else {
        tap(kTalkX, kTalkY, "the talk (step " + std::to_string(step) + ")");
    }
}

void TutorialBot::passPage()
{
    const unsigned long long now = eng::Clock::shared().frameIndex();
    if (now - lastTapFrame_ < RewardPage::kReadFrames) return;
    if (AlertBoxLayer* alert = openedAlert(); alert != nullptr && !alert->isAnswered()) {
        // A result the last press brought (the technology's new level)
        // outlasts the overlay that closed with the press.
        lastTapFrame_ = now;
        trace_.line("bot", "the alert after the tutorial's press: \"" + alert->infoText() + "\"");
        tapNode(alertConfirmButton(alert), "the alert's OK");
        return;
    }
    if (BattleRewardLayer* page = settledMainScreen<BattleRewardLayer>()) {
        lastTapFrame_ = now;
        const eng::Point goOn = RewardPage::goOn(page);
        tap(goOn.x, goOn.y, "the reward page");
    } else if (FriendBoxLayer* box = settledMainScreen<FriendBoxLayer>()) {
        lastTapFrame_ = now;
        tapNode(TapTargets::bySelector(box, "onClickCancel"), "the friend box's cancel");
    } else if (framesInStep() > kHubWaitFrames) {
        // A step that closed its overlay leaves the next one to the hub,
        // which opens it as it comes up: on the hub already, the player goes
        // to the campaign and back.
        if (settledMainScreen<HomeLayer>() == nullptr) {
            (void)towardHub();
        } else {
            lastTapFrame_ = now;
            BottomBarLayer* bar = MainGameController::sharedMainGameController()->getBottomBarLayer();
            tapNode(TapTargets::bySelector(bar, "onClickBattle"), "the bar's battle button");
        }
    }
}

void TutorialBot::fightOn()
{
    BattleController* scene = BattleController::sharedBattleController();
    if (scene == nullptr || scene->getBattleLayer() == nullptr) return;
    if (battle_ == nullptr) battle_ = std::make_unique<BattleBot>(trace_, fingers().tap, false);
    if (battle_->status() != BattleBot::Status::Fighting) return;
    battle_->afterFrame();
    if (battle_->status() == BattleBot::Status::Failed) fail(battle_->message());
    if (battle_->status() == BattleBot::Status::Done) trace_.line("bot", battle_->message());
}

}  // namespace tkclient
