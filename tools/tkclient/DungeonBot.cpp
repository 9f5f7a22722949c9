/*
 * Drives a state machine one frame at a time: afterFrame checks the status and the current step's
 * frame limit, then hands over to the handler for step_. Apart from the first, which taps at once,
 * a handler returns without acting until the screen it needs is ready, so the same step is tried
 * again on the next frame. Moving on goes through enter, which sets the step and restarts its
 * frame count together. On the map, tapCell and followHero share the hero's last seen cell and a
 * step counter to measure each walk, and chestsBefore_ carries the chest count from the tap to the
 * check that a chest was opened.
 */
#include "DungeonBot.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "BotText.h"
#include "MainScreen.h"
#include "RewardPage.h"
#include "RoadFight.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/Dungeon/DungeonLayer.h"
#include "View/Dungeon/NightmareStageLayer.h"
#include "View/Dungeon/StageInfoLayer.h"
#include "View/Dungeon/TMXLayer.h"
#include "View/FriendBoxLayer.h"
#include "View/Stage/BattleReadyLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/Stage/ChooseFriendLayer.h"
#include "View/Stage/StageLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/draw/TextLabel.h"
#include "engine/draw/TileLayer.h"
#include "engine/draw/TileMap.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableView.h"
#include "models/Dungeon/Block.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/StageModel.h"
#include "scenes/BattleController.h"
#include "scenes/DungeonController.h"

namespace tkclient {

namespace {

// The bottom bar's Battle button, in design points.
constexpr float kBattleButtonX = 160, kBattleButtonY = 30;
// The enemy face value that marks a cell as a chest; nearest treats a cell with a different face
// as an enemy.
constexpr int kChest = 2;
// The map's enemies and chests pop in one after the other.
constexpr unsigned long long kPopInFrames = 90;
// The longest a step may last off the map, 3600 frames; the map limit below is twice that, 7200.
constexpr unsigned long long kStallFrames = 60 * 60;
// Fights and walks on the map take longer than a screen's answer.
constexpr unsigned long long kMapStallFrames = 120 * 60;

// Null during a scene transition, so that no handler reads or taps a scene that is still sliding
// in or out, and null too when another kind of scene is running.
DungeonController* dungeonScene()
{
    eng::SceneRunner& runner = eng::SceneRunner::shared();
    if (runner.transition() != nullptr) return nullptr;
    return dynamic_cast<DungeonController*>(runner.runningScene());
}

// The predicate accepts a node by dynamic_cast, which is why the static_cast of the result is
// sound; it stays null when nothing matches.
DungeonLayer* headUp(DungeonController* scene)
{
    return static_cast<DungeonLayer*>(
        TapTargets::find(scene, [](eng::Node* node) { return dynamic_cast<DungeonLayer*>(node) != nullptr; }));
}

/// The first child of the dungeon scene that is a T (the reward page and
/// the friend box show over the map), or null.
template <class T>
T* overTheMap(DungeonController* scene)
{
    // Callers pass dungeonScene() straight in, which may be null. Just the direct children are
    // looked at, not the whole tree below them.
    if (scene == nullptr) return nullptr;
    for (eng::Node* child : scene->children()) {
        if (auto* shown = dynamic_cast<T*>(child)) return shown;
    }
    return nullptr;
}

std::string labelOf(eng::TextLabel* label)
{
    return label != nullptr ? label->text() : std::string("?");
}

std::string cellName(int column, int row)
{
    return "(" + std::to_string(column) + "," + std::to_string(row) + ")";
}

}  // namespace

// The parameter has already been moved into HubRoad when fight_ is built, so the tap function must
// come from this->fingers(), the base's copy, and not from the emptied parameter.
DungeonBot::DungeonBot(Trace& trace, Fingers fingers, bool automaticBattle)
    : HubRoad(std::move(fingers)), trace_(trace), fight_(trace, this->fingers().tap, automaticBattle)
{
}

DungeonBot::~DungeonBot() = default;

// The text completes the stall message in afterFrame. During a fight the answer comes from fight_,
// so the message can tell which part of the fight hung.
std::string DungeonBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub's Battle button";
        case Step::Chapters:
            return "the chapter list";
        case Step::Dungeons:
            return "the nightmare dungeon list";
        case Step::Detail:
            return "the dungeon's detail";
        case Step::Helpers:
            return "the helper list";
        case Step::Ready:
            return "the battle-ready screen";
        case Step::Map:
            return "the dungeon map";
        case Step::Fighting:
            return fight_.waitingFor("the fight on the map");
        case Step::Rewards:
            return "the reward page over the map";
        case Step::FriendBox:
            return "the friend box over the map";
        case Step::Chest:
            return "the dungeon map after the fight";
        case Step::Opened:
            return "the chest's answer";
        case Step::Leaving:
            return "the dungeon list after the back button";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

std::string DungeonBot::doneText() const
{
    return "the bot explored a dungeon";
}

// Change step_ through here: without markStep the new step would inherit the old step's frame
// count, which would cut its waits short and bring its stall limit closer.
void DungeonBot::enter(Step step)
{
    step_ = step;
    markStep();
}

TMXLayer* DungeonBot::settledMap() const
{
    DungeonController* scene = dungeonScene();
    TMXLayer* map = scene != nullptr ? scene->getMapLayer() : nullptr;
    if (map == nullptr || map->getMapNode() == nullptr || map->getIsWalking() || !map->isTouchEnabled()) return nullptr;
    // The reward page and the friend box lie over a map that may otherwise look ready, and a tap
    // meant for a cell would land on them. This check also makes the chest step wait until the
    // friend box has closed.
    if (overTheMap<BattleRewardLayer>(scene) != nullptr || overTheMap<FriendBoxLayer>(scene) != nullptr) return nullptr;
    return map;
}

// Looks at the cells of the shown page that hold an enemy id above zero. With face equal to kChest
// it takes chests; with another value it takes whatever is not a chest, so the exact value passed
// does not matter then. When two cells are equally near, the one earlier in the list wins.
Block* DungeonBot::nearest(TMXLayer* map, int face) const
{
    Block* best = nullptr;
    int bestDistance = 0;
    // Cell numbers start at 1 and run across pages, hence the test with > on the left and <= on
    // the right: page 0 covers columns 1 to kPageColumns, and page 1 starts at kPageColumns + 1.
    // Rows work the same way.
    const int left = TMXLayer::kPageColumns * map->getPageX(), top = TMXLayer::kPageRows * map->getPageY();
    for (eng::Object* entry : *map->getCellBlocks()) {
        auto* cell = static_cast<Block*>(entry);
        const bool onPage = cell->getX() > left && cell->getX() <= left + TMXLayer::kPageColumns &&
                            cell->getY() > top && cell->getY() <= top + TMXLayer::kPageRows;
        const bool wanted = cell->getEnemyID() > 0 && (face == kChest) == (cell->getEnemyFace() == kChest);
        if (!onPage || !wanted) continue;
        // Distance is counted in steps along columns and rows, not as a straight line: from a hero
        // at (3,4) the cell (5,1) is 2 + 3 = 5 away. Walls or detours on the way are not
        // considered.
        const int distance = std::abs(cell->getX() - map->getHeroCol()) + std::abs(cell->getY() - map->getHeroRow());
        if (best == nullptr || distance < bestDistance) {
            best = cell;
            bestDistance = distance;
        }
    }
    return best;
}

// Needs a map that is not null. The counters are copied from the labels on the screen, so the
// trace shows what a player would read; a missing label gives "?" and a missing head-up layer
// gives a plain note.
void DungeonBot::traceMap(TMXLayer* map, const std::string& when)
{
    DungeonLayer* hud = headUp(dungeonScene());
    std::string counters = "no head-up screen";
    if (hud != nullptr) {
        counters = "floor " + labelOf(hud->_levelLabel) + ", enemies " + labelOf(hud->_monsterLabel) + ", chests " +
                   labelOf(hud->_treasureLabel) + ", action " + labelOf(hud->_actionPointLabel);
    }
    trace_.line("bot", when + ": page (" + std::to_string(map->getPageX()) + "," + std::to_string(map->getPageY()) +
                           "), hero at " + cellName(map->getHeroCol(), map->getHeroRow()) + "; " + counters);
}

void DungeonBot::tapCell(TMXLayer* map, Block* cell, const std::string& what)
{
    eng::TileLayer* back = map->getMapNode()->layer("back");
    const eng::Point corner = back->tilePosition(cell->getX(), cell->getY());
    // tilePosition gives a corner of the cell, so half a cell is added each way to reach its
    // middle before the point goes from layer to world coordinates, which tap expects. A tap on
    // the corner itself could count for a neighbouring cell.
    const eng::Point centre =
        back->localToWorld(eng::Point(corner.x + TMXLayer::kCellSize / 2.0f, corner.y + TMXLayer::kCellSize / 2.0f));
    tap(centre.x, centre.y, what + " at " + cellName(cell->getX(), cell->getY()));
    // The walk is measured from here: the hero's present cell becomes the reference for followHero
    // and the counter starts again, so the enemy walk does not add to the chest walk.
    heroCol_ = map->getHeroCol();
    heroRow_ = map->getHeroRow();
    cellsWalked_ = 0;
}

// Call it on each frame of a walk. It adds one whenever the hero's cell differs from the last one
// seen, however far apart the two are, so frames spent between cells add nothing and a skipped
// frame could hide a step.
void DungeonBot::followHero(TMXLayer* map)
{
    if (map->getHeroCol() == heroCol_ && map->getHeroRow() == heroRow_) return;
    heroCol_ = map->getHeroCol();
    heroRow_ = map->getHeroRow();
    ++cellsWalked_;
}

void DungeonBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    const bool onMap = step_ == Step::Map || step_ == Step::Fighting || step_ == Step::Chest || step_ == Step::Opened;
    // The limit depends on the step, and the test is strict: a hub step fails on frame 3601, a map
    // step on frame 7201. The reward page and the friend box count as ordinary screens although
    // the map lies under them.
    if (framesInStep() > (onMap ? kMapStallFrames : kStallFrames)) {
        fail("the dungeon road showed nothing new while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::Chapters:
            return stepChapters();
        case Step::Dungeons:
            return stepDungeons();
        case Step::Detail:
            return stepDetail();
        case Step::Helpers:
            return stepHelpers();
        case Step::Ready:
            return stepReady();
        case Step::Map:
            return stepMap();
        case Step::Fighting:
            return stepFighting();
        case Step::Rewards:
            return stepRewards();
        case Step::FriendBox:
            return stepFriendBox();
        case Step::Chest:
            return stepChest();
        case Step::Opened:
            return stepOpened();
        case Step::Leaving:
            return stepLeaving();
        case Step::Done:
            return;
    }
}

void DungeonBot::stepHub()
{
    // The button is tapped by its fixed position, with no node looked up; the next step then waits
    // for the chapter list to settle.
    tap(kBattleButtonX, kBattleButtonY, "Battle");
    enter(Step::Chapters);
}

void DungeonBot::stepChapters()
{
    if (settledMainScreen<StageLayer>() == nullptr) return;
    TitleLayer* title = mainTitleBar();
    // The step changes just when tapNode reports success; with no title bar or no button yet, the
    // bot stays here and tries again on the next frame.
    if (tapNode(title != nullptr ? title->_topButton : nullptr, "nightmare dungeons")) enter(Step::Dungeons);
}

void DungeonBot::stepDungeons()
{
    NightmareStageLayer* list = settledMainScreen<NightmareStageLayer>();
    if (list == nullptr) return;
    const std::optional<eng::Point> row = TapTargets::rowCentre(list->getTableView(), 0);
    // The list has settled at this point, so a missing first row means there is nothing to choose,
    // and the bot fails at once and does not wait for the stall limit.
    if (!row) {
        fail("the nightmare dungeon list shows no dungeon");
        return;
    }
    tap(row->x, row->y, "the first dungeon");
    enter(Step::Detail);
}

void DungeonBot::stepDetail()
{
    if (settledMainScreen<StageInfoLayer>() == nullptr) return;
    NightmareStage* dungeon = StageModel::sharedStageModel()->getCurNightmareStage();
    if (dungeon != nullptr) {
        trace_.line("bot", "dungeon " + std::to_string(dungeon->getStageId()) + " \"" +
                               textOf(dungeon->getStageName()) + "\", status " +
                               std::to_string(dungeon->getStageStatus()));
    }
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "enter")) enter(Step::Helpers);
}

void DungeonBot::stepHelpers()
{
    ChooseFriendLayer* helpers = settledMainScreen<ChooseFriendLayer>();
    if (helpers == nullptr) return;
    const std::optional<eng::Point> row = TapTargets::rowCentre(helpers->getTableView(), 0);
    if (!row) {
        fail("the helper list shows no helper");
        return;
    }
    tap(row->x, row->y, "the first helper");
    enter(Step::Ready);
}

void DungeonBot::stepReady()
{
    if (settledMainScreen<BattleReadyLayer>() == nullptr) return;
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "fight")) enter(Step::Map);
}

void DungeonBot::stepMap()
{
    TMXLayer* map = settledMap();
    // The 90 frames count from the fight button's tap, not from the map's appearance, so both
    // conditions are needed: the map must be settled and the step old enough.
    if (map == nullptr || framesInStep() < kPopInFrames) return;
    traceMap(map, "the dungeon map");
    Block* enemy = nearest(map, Block::kFaceEnemy);
    if (enemy == nullptr) {
        fail("the dungeon map's page shows no enemy");
        return;
    }
    tapCell(map, enemy, "the nearest enemy");
    enter(Step::Fighting);
}

void DungeonBot::stepFighting()
{
    // Remembered before fightOn runs, because fightOn may start the fight. Comparing it with
    // started() afterwards picks out the one frame where the walk ended, so the walk's length is
    // traced once.
    const bool waiting = !fight_.started();
    if (waiting) {
        // The map is taken from the scene directly and not through settledMap, which returns null
        // while the hero walks, exactly when the steps must be counted.
        DungeonController* scene = dungeonScene();
        if (scene != nullptr && scene->getMapLayer() != nullptr) followHero(scene->getMapLayer());
    }
    const bool done = fightOn(fight_, "");
    if (waiting && fight_.started())
        trace_.line("bot", "walked " + std::to_string(cellsWalked_) + " cells to the enemy");
    if (done) enter(Step::Rewards);
}

void DungeonBot::stepRewards()
{
    BattleRewardLayer* page = overTheMap<BattleRewardLayer>(dungeonScene());
    // The page stays up for kReadFrames before it is read and tapped away.
    if (page == nullptr || framesInStep() < RewardPage::kReadFrames) return;
    trace_.line("bot", "the rewards: " + RewardPage::summary(page));
    const eng::Point goOn = RewardPage::goOn(page);
    tap(goOn.x, goOn.y, "the reward page");
    enter(Step::FriendBox);
}

void DungeonBot::stepFriendBox()
{
    DungeonController* scene = dungeonScene();
    // The friend box is looked for after the reward page has gone. The frame count still runs from
    // the tap on that page, so a slow closing uses up part of the wait for the box.
    if (overTheMap<BattleRewardLayer>(scene) != nullptr) return;
    FriendBoxLayer* box = overTheMap<FriendBoxLayer>(scene);
    if (box == nullptr) {
        // A friend's help asks for no friend request.
        if (framesInStep() > RewardPage::kReadFrames) enter(Step::Chest);
        return;
    }
    // A box that is still sliding would have its button somewhere else by the time the tap lands,
    // so the bot waits for it to stop.
    if (box->getIsMoving() || framesInStep() < RewardPage::kReadFrames) return;
    if (tapNode(TapTargets::byTag(box, FriendBoxLayer::kSendTag), "send the friend request")) enter(Step::Chest);
}

void DungeonBot::stepChest()
{
    TMXLayer* map = settledMap();
    if (map == nullptr || framesInStep() < kPopInFrames) return;
    traceMap(map, "back on the map");
    Block* chest = nearest(map, kChest);
    if (chest == nullptr) {
        fail("the dungeon map's page shows no chest");
        return;
    }
    // Must be read before the tap, since the opened chest lowers this count and stepOpened
    // compares against it.
    chestsBefore_ = map->getPageChestCount();
    tapCell(map, chest, "the nearest chest");
    enter(Step::Opened);
}

void DungeonBot::stepOpened()
{
    if (DungeonController* scene = dungeonScene(); scene != nullptr && scene->getMapLayer() != nullptr) {
        followHero(scene->getMapLayer());
    }
    TMXLayer* map = settledMap();
    // A lower count is the proof that the chest was opened: with 3 before the tap, 3 keeps waiting
    // and 2 goes on. Reaching the chest's cell is not enough.
    if (map == nullptr || map->getPageChestCount() >= chestsBefore_) return;
    trace_.line("bot", "walked " + std::to_string(cellsWalked_) + " cells to the chest");
    traceMap(map, "the chest opened");
    DungeonLayer* hud = headUp(dungeonScene());
    // The back button belongs to the head-up layer, not the map, and is found by the name of its
    // click handler.
    eng::Node* back = hud != nullptr ? TapTargets::bySelector(hud, "onClickBack") : nullptr;
    if (tapNode(back, "back")) enter(Step::Leaving);
}

void DungeonBot::stepLeaving()
{
    if (settledMainScreen<NightmareStageLayer>() == nullptr) return;
    NightmareStage* dungeon = StageModel::sharedStageModel()->getCurNightmareStage();
    // Comes before the trace line, which prints the message_ that finish leaves. With a current
    // dungeon of id 12 and status 2 the text ends in ": dungeon 12 status 2"; without one, that
    // part is left out.
    finish("back on the dungeon list" + (dungeon != nullptr ? ": dungeon " + std::to_string(dungeon->getStageId()) +
                                                                  " status " + std::to_string(dungeon->getStageStatus())
                                                            : std::string()));
    trace_.line("bot", message_);
    enter(Step::Done);
}

}  // namespace tkclient
