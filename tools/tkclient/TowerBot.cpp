/*
 * Climbs tower 1 pass by pass and then takes position 1 in it, one step per frame. In the tower
 * scene a won pass runs Scene, Fighting, Reward, Walking and back to Scene, while a lost one goes
 * from Reward straight to Scene. After the last pass the bot returns to the tower list, where the
 * tower's passed status now sends it to the positions instead of the ready screen. Steps on the
 * main screens use settledMainScreen(), those in the tower scene settledTowerScene().
 */
#include "TowerBot.h"

#include <utility>

#include "MainScreen.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/AlertBoxLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Musou/MusouCityNode.h"
#include "View/Musou/MusouIndexLayer.h"
#include "View/Musou/MusouLayer.h"
#include "View/Musou/MusouListLayer.h"
#include "View/Musou/MusouPlayerLayer.h"
#include "View/Musou/MusouReadyLayer.h"
#include "View/Musou/MusouTopLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/MenuItem.h"
#include "models/Musou/MusouPlayer.h"
#include "models/Musou/Tower.h"
#include "models/Musou/TowerData.h"
#include "models/Musou/TowerPassData.h"
#include "models/MusouModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "scenes/BaseController.h"
#include "scenes/MusouController.h"

namespace tkclient {

namespace {

constexpr unsigned long long kStallFrames = 60 * 60;
constexpr unsigned long long kSettleFrames = 12;
// A climb that wins no pass in this many fights has gone wrong.
constexpr int kMostFights = 12;
constexpr int kTower = 1;
// Positions count from 1: this is the key into the model's positions, and one more than the index
// of the row on the screen.
constexpr int kPosition = 1;
// Where a tap closes the reward popup: off its reward list, whose touch
// opens a reward's preview instead.
constexpr float kPopupX = 10;
constexpr float kPopupY = 10;

MusouModel* towers()
{
    return MusouModel::sharedMusouModel();
}

// A missing role or asset reads as 0 points, the same as having none left.
int points()
{
    Player* role = mainRole();
    return role != nullptr && role->getPlayerAsset() != nullptr ? role->getPlayerAsset()->getMusouPoint() : 0;
}

std::string pointsText()
{
    return std::to_string(points()) + " musou points";
}

/// The alert over the running scene, or null.
AlertBoxLayer* sceneAlert()
{
    // The tower is a scene of its own, so its alert is looked for on the running scene and not on
    // the main screen.
    BaseController* scene = BaseController::running();
    return scene != nullptr ? dynamic_cast<AlertBoxLayer*>(scene->childByTag(BaseController::kAlertTag)) : nullptr;
}

// Finds the popup by its type among the scene's direct children; the scene must not be null.
BattleRewardLayer* rewardPopup(MusouController* scene)
{
    for (eng::Node* child : scene->children()) {
        if (auto* popup = dynamic_cast<BattleRewardLayer*>(child)) return popup;
    }
    return nullptr;
}

std::string passName(const TowerPassData* pass)
{
    return pass != nullptr ? "pass " + std::to_string(pass->getPassId()) : std::string("no pass");
}

/// The list row of tower `towerId`, -1 when the list shows none.
int rowOfTower(const MusouListLayer* list, int towerId)
{
    eng::List* rows = list->getTowerList();
    // The null check sits in the loop's condition, so a missing list falls through to -1 like a
    // list without the tower.
    for (std::size_t i = 0; rows != nullptr && i < rows->size(); ++i) {
        if (rows->at<Tower>(i)->getTowerId() == towerId) return static_cast<int>(i);
    }
    return -1;
}

/// Whether the positions shown put the role on position 1.
bool holdsPosition()
{
    auto* holder = towers()->getMusouPlayerDict()->get<MusouPlayer>(kPosition);
    Player* role = mainRole();
    // The ids are compared as text, since the two models hold separate objects. If either id is
    // missing, the position counts as not held.
    return holder != nullptr && role != nullptr && holder->getPlayerId() != nullptr && role->getPlayerId() != nullptr &&
           holder->getPlayerId()->str() == role->getPlayerId()->str();
}

}  // namespace

// The parameter has already been moved into HubRoad when fight_ is built, so the tap has to come
// from the base's fingers().
TowerBot::TowerBot(Trace& trace, Fingers fingers, bool automaticBattle)
    : HubRoad(std::move(fingers)), trace_(trace), fight_(trace, this->fingers().tap, automaticBattle)
{
}

TowerBot::~TowerBot() = default;

std::string TowerBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub";
        case Step::Index:
            return "the tower index";
        case Step::List:
            return "the tower list";
        case Step::Ready:
            return "the tower's ready screen";
        case Step::Scene:
            return "the tower scene's OK";
        case Step::Buying:
            return "the bought musou point";
        case Step::Fighting:
            return fight_.waitingFor("the battle scene of the pass");
        case Step::Reward:
            return "the tower scene's reward popup";
        case Step::Walking:
            return "the walk to the next pass";
        case Step::Leaving:
            return "the tower list after the tower scene";
        case Step::Positions:
            return "the positions of tower 1";
        case Step::Taken:
            return "the taken position";
        case Step::BackToHub:
            return "the hub after the tower";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

// In the scene the question about buying a point may open, and it may still be closing while the
// bot waits for that point.
bool TowerBot::expectsAlert() const
{
    return step_ == Step::Scene || step_ == Step::Buying;
}

std::string TowerBot::doneText() const
{
    return "the bot climbed the first tower and took a position";
}

void TowerBot::enter(Step step)
{
    step_ = step;
    markStep();
}

// Returns the scene only with no transition running, no loading node over it and its layer in
// place, so callers may use getMusouLayer() without a check of their own.
MusouController* TowerBot::settledTowerScene()
{
    eng::SceneRunner& runner = eng::SceneRunner::shared();
    auto* scene = dynamic_cast<MusouController*>(runner.runningScene());
    if (runner.transition() != nullptr || scene == nullptr || scene->getMusouLayer() == nullptr ||
        scene->childByTag(BaseController::kLoadingTag) != nullptr) {
        return nullptr;
    }
    return scene;
}

void TowerBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    // A fight is left out because it may well run longer than 60 s; stepFighting() passes its own
    // failure for a battle that does not start.
    if (step_ != Step::Fighting && framesInStep() > kStallFrames) {
        fail("the tower showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::Index:
            return stepIndex();
        case Step::List:
            return stepList();
        case Step::Ready:
            return stepReady();
        case Step::Scene:
            return stepScene();
        case Step::Buying:
            return stepBuying();
        case Step::Fighting:
            return stepFighting();
        case Step::Reward:
            return stepReward();
        case Step::Walking:
            return stepWalking();
        case Step::Leaving:
            return stepLeaving();
        case Step::Positions:
            return stepPositions();
        case Step::Taken:
            return stepTaken();
        case Step::BackToHub:
            return stepBackToHub();
        case Step::Done:
            return;
    }
}

void TowerBot::stepHub()
{
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    if (hub == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "the hub: " + pointsText());
    if (tapNode(hub->_musouItem, "the tower")) enter(Step::Index);
}

void TowerBot::stepIndex()
{
    MusouIndexLayer* index = settledMainScreen<MusouIndexLayer>();
    if (index == nullptr || index->table() == nullptr || framesInStep() < kSettleFrames) return;
    const std::optional<eng::Point> row = TapTargets::rowCentre(index->table(), MusouIndexLayer::kTowerRow);
    if (!row) {
        fail("the tower index shows no tower row");
        return;
    }
    tap(row->x, row->y, "the tower row");
    enter(Step::List);
}

void TowerBot::stepList()
{
    MusouListLayer* list = settledMainScreen<MusouListLayer>();
    if (list == nullptr || list->table() == nullptr || framesInStep() < kSettleFrames) return;
    // The row is looked up by the tower's id, as its place in the list need not match that id.
    const int row = rowOfTower(list, kTower);
    const std::optional<eng::Point> at = row >= 0 ? TapTargets::rowCentre(list->table(), row) : std::nullopt;
    if (!at) {
        fail("the tower list shows no row of tower 1");
        return;
    }
    Tower* tower = list->getTowerList()->at<Tower>(static_cast<std::size_t>(row));
    const bool passed = tower->getTowerStatus() == Tower::kPassed;
    trace_.line("bot", "the tower list: " + std::to_string(list->getTowerList()->size()) + " towers, last pass " +
                           std::to_string(towers()->getCurTowerPassId()) + ", tower 1 " + (passed ? "passed" : "open"));
    tap(at->x, at->y, "tower 1");
    // This is where the climb and the position part ways: an open tower leads to the ready screen,
    // a passed one to its positions. The step runs again after the climb, and a role that had
    // passed the tower before skips the climb.
    enter(passed ? Step::Positions : Step::Ready);
}

void TowerBot::stepReady()
{
    if (settledMainScreen<MusouReadyLayer>() == nullptr || framesInStep() < kSettleFrames) return;
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "enter the tower")) enter(Step::Scene);
}

void TowerBot::stepScene()
{
    MusouController* scene = settledTowerScene();
    if (scene == nullptr) return;
    MusouLayer* layer = scene->getMusouLayer();
    // Looked at before the menu, so OK is not tapped under an open alert.
    if (AlertBoxLayer* alert = sceneAlert()) {
        if (framesInStep() < kSettleFrames) return;
        trace_.line("bot", "out of musou points: \"" + alert->infoText() + "\"");
        if (tapNode(alertConfirmButton(alert), "buy a point")) enter(Step::Buying);
        return;
    }
    // While the menu is hidden the scene is not ready for the next fight, so the step just waits.
    if (!layer->_musouMenuNode->isVisible()) return;
    // Won and lost fights both count. After 12 the next OK would start a 13th, and the run ends
    // here instead.
    if (fights_ >= kMostFights) {
        fail("the tower took " + std::to_string(fights_) + " fights without reaching the last pass of tower 1");
        return;
    }
    trace_.line("bot", "the tower scene: " + passName(layer->getCurPass()) + " of tower " +
                           std::to_string(layer->getCurPass() != nullptr ? layer->getCurPass()->getTowerId() : 0) +
                           ", " + pointsText());
    if (!tapNode(layer->_musouMenuItem, "OK")) return;
    // The points decide what OK leads to. With 1 or more a fight begins; with 0 the step stays and
    // the next frames find the question, so the path is alert, Buying, then Scene again with a
    // point to spend.
    if (points() > 0) {
        ++fights_;
        // One fight object serves all passes, so it is reset before each fight.
        fight_.restart();
        enter(Step::Fighting);
    } else {
        markStep();
    }
}

void TowerBot::stepBuying()
{
    // Both must hold: the alert has closed and the model shows the point. Going on earlier would
    // find the old alert or still 0 points in stepScene().
    if (settledTowerScene() == nullptr || sceneAlert() != nullptr || points() <= 0) return;
    trace_.line("bot", "bought a point: " + pointsText());
    enter(Step::Scene);
}

void TowerBot::stepFighting()
{
    if (fightOn(fight_, "the pass fight started no battle within 60 s")) enter(Step::Reward);
}

void TowerBot::stepReward()
{
    MusouController* scene = settledTowerScene();
    if (scene == nullptr || framesInStep() < kSettleFrames) return;
    if (rewardPopup(scene) != nullptr) {
        tap(kPopupX, kPopupY, "close the reward");
        // Marking the step keeps it here, so the scene is checked again after another settle wait
        // and tapped again if a popup still shows.
        markStep();
        return;
    }
    MusouLayer* layer = scene->getMusouLayer();
    // No popup and no win means the pass was lost; the bot goes back to the scene to fight the
    // same pass again.
    if (!layer->getJustWon()) {
        trace_.line("bot", "the pass held: " + passName(layer->getCurPass()) + ", " + pointsText());
        enter(Step::Scene);
        return;
    }
    TowerPassData* won = layer->getCurPass();
    trace_.line("bot", "won " + passName(won) + ", " + pointsText());
    // The next pass may belong to another tower: winning in tower 1 with the next pass in tower 2
    // means tower 1 is done. No next pass at all counts as the end too.
    const bool lastOfTower =
        won != nullptr && layer->getNextPass() != nullptr && layer->getNextPass()->getTowerId() != won->getTowerId();
    if (lastOfTower || layer->getNextPass() == nullptr) {
        trace_.line("bot", "tower 1 climbed: last pass " + std::to_string(towers()->getCurTowerPassId()));
        if (tapNode(TapTargets::bySelector(scene->getMusouTopLayer(), "onClickBack"), "back")) enter(Step::Leaving);
        return;
    }
    if (tapNode(layer->_musouForwardMenuItem, "forward")) enter(Step::Walking);
}

void TowerBot::stepWalking()
{
    MusouController* scene = settledTowerScene();
    // The win flag still stands while the role walks on. Waiting for it to clear keeps stepScene()
    // from acting before the next pass is reached.
    if (scene == nullptr || scene->getMusouLayer()->getJustWon()) return;
    enter(Step::Scene);
}

void TowerBot::stepLeaving()
{
    if (settledMainScreen<MusouListLayer>() == nullptr) return;
    // The list shows the model as it is; the index's row asks again.
    enter(Step::List);
}

void TowerBot::stepPositions()
{
    MusouPlayerLayer* positions = settledMainScreen<MusouPlayerLayer>();
    if (positions == nullptr || positions->_playerNode == nullptr || framesInStep() < kSettleFrames) return;
    if (positions->_playerNode->children().empty()) {
        fail("the positions screen shows no row");
        return;
    }
    trace_.line("bot", "the positions of tower 1: " + std::to_string(towers()->getMusouPlayerDict()->size()) + " held");
    if (holdsPosition()) {
        // A role that climbed before holds it already; touching it would be refused.
        trace_.line("bot", "position 1 of tower 1 is the role's already");
        // Goes through the same check as a position just taken, so the holder is traced in both
        // cases.
        enter(Step::Taken);
        return;
    }
    // Position 1 is the child at index 0, which the check for an empty list above makes sure is
    // there.
    if (tapNode(positions->_playerNode->children()[kPosition - 1], "position 1")) enter(Step::Taken);
}

void TowerBot::stepTaken()
{
    // holdsPosition() is true only with a holder in the model, so the lines below can use it
    // without a null check.
    if (settledMainScreen<MusouPlayerLayer>() == nullptr || !holdsPosition()) return;
    auto* holder = towers()->getMusouPlayerDict()->get<MusouPlayer>(kPosition);
    trace_.line("bot", "position 1 of tower 1 held by " +
                           (holder->getPlayerName() != nullptr ? holder->getPlayerName()->str() : std::string("?")));
    enter(Step::BackToHub);
}

void TowerBot::stepBackToHub()
{
    if (!towardHub()) return;
    finish("back on the hub holding position 1 of tower 1 with " + pointsText());
    trace_.line("bot", message_);
    enter(Step::Done);
}

}  // namespace tkclient
