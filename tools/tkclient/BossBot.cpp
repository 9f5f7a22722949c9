/*
 * Runs the world boss raid as a chain of steps, one look per frame. Each step waits until the
 * screen it expects has settled, writes the model's numbers to the trace, taps one target and
 * enters the next step once the tap went out; until then the same step is tried again on the next
 * frame. Entering a step restarts the frame count that the settle waits and the stall limit read.
 * The fight itself is left to fight_, while hpBefore_ and enhanceBefore_ carry numbers from one
 * screen to a later one, where the change is traced.
 */
#include "BossBot.h"

#include <optional>
#include <utility>

#include "MainScreen.h"
#include "RoadFight.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/AlertBoxLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/TitleLayer.h"
#include "View/WorldBoss/EventListLayer.h"
#include "View/WorldBoss/WorldBossEnhanceLayer.h"
#include "View/WorldBoss/WorldBossMainLayer.h"
#include "View/WorldBoss/WorldBossRankLayer.h"
#include "engine/core/List.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableView.h"
#include "models/FriendModel.h"
#include "scenes/BattleController.h"

namespace tkclient {

namespace {

// 3600 frames, the 60 s of the failure message at 60 frames a second.
constexpr unsigned long long kStallFrames = 60 * 60;
// 0.2 s at 60 frames a second, counted from the start of the step or its last markStep, not from
// the moment the screen appeared.
constexpr unsigned long long kSettleFrames = 12;
// The bonus popup scales in over 0.1 s; its buttons answer once it stands.
constexpr unsigned long long kPopupOpenFrames = 12;
// Far from the popup's panel and buttons: a lifted finger there closes it.
constexpr float kOutsidePopupX = 160;
// In the 320 x 480 design points this is the middle of the width, 20 above the bottom edge.
constexpr float kOutsidePopupY = 20;

FriendModel* raid()
{
    return FriendModel::sharedFriendModel();
}

// Current over full HP: 750 left of 1000 reads "750/1000".
std::string hpText()
{
    return std::to_string(raid()->getBossCurHp()) + "/" + std::to_string(raid()->getBossHp());
}

/// The bonus popup over the boss screen, or null.
WorldBossEnhanceLayer* enhancePopup(WorldBossMainLayer* boss)
{
    // Lets callers pass the result of settledMainScreen straight in while the boss screen is not
    // up yet.
    if (boss == nullptr) return nullptr;
    return dynamic_cast<WorldBossEnhanceLayer*>(boss->childByTag(WorldBossMainLayer::kEnhancePopupTag));
}

}  // namespace

// The parameter is moved into the base first, so fight_ must take its tap from the stored fingers;
// the moved-from parameter may be empty by then. The base is built before the members, and this->
// is needed because the parameter hides the method.
BossBot::BossBot(Trace& trace, Fingers fingers, bool automaticBattle)
    : HubRoad(std::move(fingers)), trace_(trace), fight_(trace, this->fingers().tap, automaticBattle)
{
}

BossBot::~BossBot() = default;

std::string BossBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub";
        case Step::EventHub:
            return "the event hub";
        case Step::Boss:
            return "the world boss screen";
        case Step::Fighting:
            // The phrase handed over names the wait for the battle scene; fight_ decides on the
            // final wording.
            return fight_.waitingFor("the battle scene after the attack");
        case Step::BossAgain:
            return "the world boss screen after the fight";
        case Step::Enhance:
            return "the bonus popup";
        case Step::Enhanced:
            return "the outcome of the gold attempt";
        case Step::EnhanceClosing:
            return "the bonus popup to close";
        case Step::Ranking:
            return "the world boss ranking";
        case Step::BossFromRanking:
            return "the world boss screen after the ranking";
        case Step::BackToHub:
            return "the hub after the world boss";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

// The bot that owns this road fails the run on an open alert that is not expected. Enhanced is the
// one step that waits for an alert, so its OK must have been answered by the time EnhanceClosing
// is looked at.
bool BossBot::expectsAlert() const
{
    return step_ == Step::Enhanced;
}

std::string BossBot::doneText() const
{
    return "the bot raided the world boss";
}

void BossBot::enter(Step step)
{
    // Step and frame count change together. With step_ set alone, the old count would let the new
    // step skip its settle wait and run into the stall limit early.
    step_ = step;
    markStep();
}

void BossBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    // A fight may well last longer than a minute, so it is left out here and fightOn watches over
    // its start.
    if (step_ != Step::Fighting && framesInStep() > kStallFrames) {
        fail("the world boss showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::EventHub:
            return stepEventHub();
        case Step::Boss:
            return stepBoss();
        case Step::Fighting:
            return stepFighting();
        case Step::BossAgain:
            return stepBossAgain();
        case Step::Enhance:
            return stepEnhance();
        case Step::Enhanced:
            return stepEnhanced();
        case Step::EnhanceClosing:
            return stepEnhanceClosing();
        case Step::Ranking:
            return stepRanking();
        case Step::BossFromRanking:
            return stepBossFromRanking();
        case Step::BackToHub:
            return stepBackToHub();
        case Step::Done:
            return;
    }
}

void BossBot::stepHub()
{
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    if (hub == nullptr) return;
    // The step changes only if the tap went out; otherwise the hub is looked at again on the next
    // frame.
    if (tapNode(TapTargets::bySelector(hub, "onClickDaily"), "the daily events")) enter(Step::EventHub);
}

void BossBot::stepEventHub()
{
    EventListLayer* events = settledMainScreen<EventListLayer>();
    if (events == nullptr || events->getTableView() == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "the event hub: the boss window " + std::to_string(raid()->getBossStartTime()) + " to " +
                           std::to_string(raid()->getBossEndTime()));
    const std::optional<eng::Point> row = TapTargets::rowCentre(events->getTableView(), EventListLayer::kBossRow);
    // The table stands by now, so a missing row is a failure at once rather than a wait for the
    // stall limit.
    if (!row) {
        fail("the event hub shows no world boss row");
        return;
    }
    tap(row->x, row->y, "the world boss");
    enter(Step::Boss);
}

void BossBot::stepBoss()
{
    if (settledMainScreen<WorldBossMainLayer>() == nullptr || framesInStep() < kSettleFrames) return;
    // Noted before the attack, because afterwards the model holds the new HP and the damage could
    // not be worked out.
    hpBefore_ = raid()->getBossCurHp();
    trace_.line("bot", "the world boss screen: HP " + hpText() + ", rank " + std::to_string(raid()->getBossRank()) +
                           ", bonus level " + std::to_string(raid()->getBossMyEnhance()));
    // The attack button sits in the title bar, not on the boss layer.
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "attack")) enter(Step::Fighting);
}

void BossBot::stepFighting()
{
    // Who won is not looked at here; stepBossAgain judges the attack by the HP it took.
    if (fightOn(fight_, "the attack started no battle within 60 s")) enter(Step::BossAgain);
}

void BossBot::stepBossAgain()
{
    WorldBossMainLayer* boss = settledMainScreen<WorldBossMainLayer>();
    if (boss == nullptr || framesInStep() < kSettleFrames) return;
    const int hpAfter = raid()->getBossCurHp();
    trace_.line("bot", "after the attack: HP " + std::to_string(hpBefore_) + " to " + hpText() + ", damage " +
                           std::to_string(hpBefore_ - hpAfter) + ", rank " + std::to_string(raid()->getBossRank()));
    // From 1000 to 940 is a damage of 60 and passes; 1000 to 1000 fails, as does a higher value.
    if (hpAfter >= hpBefore_) {
        fail("the attack took no HP off the world boss");
        return;
    }
    // The level before the gold attempt, for the "from to" line that stepEnhanced writes.
    enhanceBefore_ = raid()->getBossMyEnhance();
    if (tapNode(TapTargets::bySelector(boss, "onClickEnhance"), "enhance")) enter(Step::Enhance);
}

void BossBot::stepEnhance()
{
    WorldBossEnhanceLayer* popup = enhancePopup(settledMainScreen<WorldBossMainLayer>());
    // The popup is a child of the boss screen, so that screen stays the main one. Twelve frames
    // are 0.2 s, twice the time the popup takes to open.
    if (popup == nullptr || framesInStep() < kPopupOpenFrames) return;
    trace_.line("bot", "the bonus popup: gold " + (popup->_cost2 != nullptr ? popup->_cost2->text() : "?") + " for " +
                           (popup->_gl2 != nullptr ? popup->_gl2->text() : "?"));
    if (tapNode(TapTargets::bySelector(popup, "onClick2"), "gold")) enter(Step::Enhanced);
}

void BossBot::stepEnhanced()
{
    AlertBoxLayer* alert = openedAlert();
    if (alert == nullptr || framesInStep() < kSettleFrames) return;
    // The outcome is traced, not checked: a level that stays at 3 goes on just like one that rises
    // to 4.
    trace_.line("bot", "\"" + alert->infoText() + "\": bonus level " + std::to_string(enhanceBefore_) + " to " +
                           std::to_string(raid()->getBossMyEnhance()));
    if (tapNode(alertConfirmButton(alert), "OK")) enter(Step::EnhanceClosing);
}

void BossBot::stepEnhanceClosing()
{
    WorldBossMainLayer* boss = settledMainScreen<WorldBossMainLayer>();
    // The alert has to be gone first, then the popup. With both away the ranking is tapped; a
    // popup already closing is waited for.
    if (boss == nullptr || mainAlert() != nullptr || framesInStep() < kSettleFrames) return;
    WorldBossEnhanceLayer* popup = enhancePopup(boss);
    if (popup == nullptr) {
        TitleLayer* title = mainTitleBar();
        if (tapNode(title != nullptr ? title->_leftMenuItem : nullptr, "the ranking")) enter(Step::Ranking);
        return;
    }
    // At the top level the popup closes itself; below it, a finger lifted
    // off the panel does.
    if (!popup->isClosing()) {
        tap(kOutsidePopupX, kOutsidePopupY, "close the bonus popup");
        // The step stays the same but its count restarts, so twelve frames pass before another
        // closing tap can follow.
        markStep();
    }
}

void BossBot::stepRanking()
{
    WorldBossRankLayer* ranking = settledMainScreen<WorldBossRankLayer>();
    if (ranking == nullptr || framesInStep() < kSettleFrames) return;
    // A missing list counts as 0 rows and does not fail the raid.
    eng::List* rows = raid()->getBossRankList();
    trace_.line("bot", "the world boss ranking: " + std::to_string(rows != nullptr ? rows->size() : 0) +
                           " rows, rank " + std::to_string(raid()->getBossRank()));
    if (tapNode(mainReturnButton(), "Return")) enter(Step::BossFromRanking);
}

void BossBot::stepBossFromRanking()
{
    WorldBossMainLayer* boss = settledMainScreen<WorldBossMainLayer>();
    if (boss == nullptr || framesInStep() < kSettleFrames) return;
    // The label's text stands beside the model's level, so the trace shows whether the screen
    // followed the model.
    trace_.line("bot", "back on the world boss screen: HP " + hpText() + ", bonus level " +
                           std::to_string(raid()->getBossMyEnhance()) + " (\"" +
                           (boss->_enhanceLabel != nullptr ? boss->_enhanceLabel->text() : "?") + "\")");
    if (tapNode(mainReturnButton(), "Return")) enter(Step::BackToHub);
}

void BossBot::stepBackToHub()
{
    // The hub is tested for first and ends the road, so Return is tapped only on the screens
    // before it.
    if (settledMainScreen<HomeLayer>() != nullptr) {
        // finish comes before the trace line, which writes out the message_ it leaves.
        finish("back on the hub at world boss rank " + std::to_string(raid()->getBossRank()));
        trace_.line("bot", message_);
        enter(Step::Done);
        return;
    }
    // Each Return goes one screen back: the event hub, then the hub.
    if (settledMainScreen<BaseLayer>() == nullptr || framesInStep() < kSettleFrames) return;
    // One step serves both Returns; markStep makes the next screen settle before it is tapped.
    if (tapNode(mainReturnButton(), "Return")) markStep();
}

}  // namespace tkclient
