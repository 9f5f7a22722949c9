/*
 * Plays campaign levels by tapping through the game's own screens, one step per afterFrame() call:
 * from the hub over the chapter, level and helper lists into a battle, then over the reward page
 * and the friend request back to the level list. Most steps wait until their screen has settled,
 * read it, tap and call enter() for the next one. What a tap selected is read back from the shared
 * StageModel, which this code never sets. When a whole chapter is wanted, stepAnswer() loops back
 * to the helper list until no further level offers a fight; otherwise the road ends after one
 * level.
 */
#include "CampaignBot.h"

#include <optional>
#include <utility>

#include "BotText.h"
#include "MainScreen.h"
#include "RewardPage.h"
#include "RoadFight.h"
#include "SceneWatcher.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/BaseLayer.h"
#include "View/FriendBoxLayer.h"
#include "View/Stage/BattleReadyLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/Stage/ChooseFriendLayer.h"
#include "View/Stage/ChooseLevelLayer.h"
#include "View/Stage/StageLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/Clock.h"
#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteItem.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/Social/Friend.h"
#include "models/Stage/Level.h"
#include "models/Stage/Stage.h"
#include "models/StageModel.h"
#include "scenes/BaseController.h"
#include "scenes/BattleController.h"
#include "scenes/MainGameController.h"

namespace tkclient {

namespace {

// The bottom bar's Battle button, in design points.
constexpr float kBattleButtonX = 160, kBattleButtonY = 30;
// The chapter list's first row is the fast start; the chapters follow.
constexpr int kFirstChapterRow = 1;
// A level won with this many stars can no longer be fought.
constexpr int kMostStars = 3;
// A screen that shows nothing new for this long (frames of the client's own
// time) has stalled.
constexpr unsigned long long kStallFrames = 60 * 60;

// The row of the campaign's first chapter. The server lists the newest
// chapter first, so once a later chapter is open the first one moves down.
int firstChapterRow()
{
    eng::List* chapters = StageModel::sharedStageModel()->getStageList();
    int row = kFirstChapterRow;
    int firstId = 0;
    for (std::size_t k = 0; chapters != nullptr && k < chapters->size(); ++k) {
        auto* chapter = chapters->at<Stage>(k);
        // Keeps the lowest chapter id seen, where 0 means none yet. With ids 3, 2, 1 the last
        // entry wins at k = 2, which gives row 3. A missing or empty list leaves the default row
        // 1.
        if (chapter == nullptr || (firstId != 0 && chapter->getStageId() >= firstId)) continue;
        firstId = chapter->getStageId();
        row = kFirstChapterRow + static_cast<int>(k);
    }
    return row;
}

// The level list's row of the newest level that can still be fought (a
// three-star level offers only the sweep), if any.
std::optional<int> fightableLevelRow(ChooseLevelLayer* levels)
{
    Stage* chapter = StageModel::sharedStageModel()->getCurStage();
    eng::List* open = chapter != nullptr ? chapter->getLevelList() : nullptr;
    for (std::size_t k = 0; open != nullptr && k < open->size(); ++k) {
        auto* level = open->at<Level>(k);
        // The first match in list order wins. The optional reward row sits above the levels and
        // shifts them by one: if entry 0 has three stars and entry 1 has two, the result is row 2
        // with a reward row and row 1 without.
        if (level != nullptr && Level::starOfStatus(level->getLevelStatus()) < kMostStars)
            return static_cast<int>(k) + (levels->hasRewardRow() ? 1 : 0);
    }
    return std::nullopt;
}

// Looks the level up afresh by its id, so that stepAnswer() needs to keep only the number across
// the battle. Null when no chapter is current or the id isn't in its list.
Level* levelById(int levelId)
{
    Stage* chapter = StageModel::sharedStageModel()->getCurStage();
    eng::List* levels = chapter != nullptr ? chapter->getLevelList() : nullptr;
    for (std::size_t k = 0; levels != nullptr && k < levels->size(); ++k) {
        auto* level = levels->at<Level>(k);
        if (level != nullptr && level->getLevelId() == levelId) return level;
    }
    return nullptr;
}

std::string stars(int count)
{
    return std::to_string(count) + (count == 1 ? " star" : " stars");
}

}  // namespace

// The base class is built first and takes the fingers by move, so fight_ must get its tap from
// this->fingers(); the parameter of the same name has been emptied by then.
CampaignBot::CampaignBot(Trace& trace, Fingers fingers, bool automaticBattle, bool wholeChapter)
    : HubRoad(std::move(fingers)),
      trace_(trace),
      wholeChapter_(wholeChapter),
      fight_(trace, this->fingers().tap, automaticBattle)
{
}

CampaignBot::~CampaignBot() = default;

std::string CampaignBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub's Battle button";
        case Step::Chapters:
            return "the chapter list";
        case Step::Levels:
            return "the level list";
        case Step::Helpers:
            return "the helper list";
        case Step::Ready:
            return "the battle-ready screen";
        case Step::Fighting:
            return fight_.waitingFor("the battle scene after the fight button");
        case Step::Rewards:
            return "the battle reward page";
        case Step::FriendBox:
            return "the friend box after the reward page";
        case Step::Answer:
            return "the level list after the friend request";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

// levelsWon_ counts wins of this run only, so a chapter that already held every star reports 0
// levels.
std::string CampaignBot::doneText() const
{
    return wholeChapter_ ? "the bot played the chapter's " + std::to_string(levelsWon_) + " levels"
                         : "the bot played a campaign level";
}

// Step changes go through here so that step_ never moves on without markStep(); the stall limit
// and the reward page's waiting time are both counted per step.
void CampaignBot::enter(Step step)
{
    step_ = step;
    markStep();
}

void CampaignBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    // A battle may rightly outlast the limit, so the fighting step is left out and stepFighting()
    // hands fightOn() a failure text of its own. The other steps fail after 3600 frames, which is
    // 60 s at 60 frames a second.
    if (step_ != Step::Fighting && framesInStep() > kStallFrames) {
        fail("the campaign showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            stepHub();
            break;
        case Step::Chapters:
            stepChapters();
            break;
        case Step::Levels:
            stepLevels();
            break;
        case Step::Helpers:
            stepHelpers();
            break;
        case Step::Ready:
            stepReady();
            break;
        case Step::Fighting:
            stepFighting();
            break;
        case Step::Rewards:
            stepRewards();
            break;
        case Step::FriendBox:
            stepFriendBox();
            break;
        case Step::Answer:
            stepAnswer();
            break;
        case Step::Done:
            break;
    }
}

// Taps on its first frame without checking the screen, so the road must be started with the hub
// already showing.
void CampaignBot::stepHub()
{
    tap(kBattleButtonX, kBattleButtonY, "Battle");
    enter(Step::Chapters);
}

void CampaignBot::stepChapters()
{
    StageLayer* chapters = settledMainScreen<StageLayer>();
    // No settled chapter list yet: the step stays as it is and looks again next frame, until the
    // stall limit in afterFrame() ends the wait.
    if (chapters == nullptr) return;
    const std::optional<eng::Point> row = TapTargets::rowCentre(chapters->getTableView(), firstChapterRow());
    if (!row) {
        fail("the chapter list shows no first chapter");
        return;
    }
    trace_.line("bot", "the chapter list: " + stars(chapters->getStarTotal()) + " won in all");
    tap(row->x, row->y, "chapter 1");
    enter(Step::Levels);
}

void CampaignBot::stepLevels()
{
    ChooseLevelLayer* levels = settledMainScreen<ChooseLevelLayer>();
    if (levels == nullptr) return;
    Stage* chapter = StageModel::sharedStageModel()->getCurStage();
    const std::optional<int> fightable = fightableLevelRow(levels);
    if (wholeChapter_ && chapter != nullptr && !fightable) {
        // A role that played the chapter before holds every star of it, and
        // a three-star level offers no fight: nothing is left to play.
        trace_.line("bot", "chapter " + std::to_string(chapter->getStageId()) + " holds every star: no level to fight");
        status_ = Status::Done;
        enter(Step::Done);
        return;
    }
    // Playing a single level takes the top level whatever its stars; only the reward row, if there
    // is one, has to be skipped.
    const int firstLevelRow = levels->hasRewardRow() ? 1 : 0;
    const std::optional<eng::Point> row =
        TapTargets::rowCentre(levels->getTableView(), wholeChapter_ ? *fightable : firstLevelRow);
    if (chapter == nullptr || !row) {
        fail("the level list shows no level row");
        return;
    }
    trace_.line("bot", "chapter " + std::to_string(chapter->getStageId()) + " \"" + textOf(chapter->getStageName()) +
                           "\": " + std::to_string(chapter->getCurStageStars()) + " of " +
                           std::to_string(chapter->getCurStageAllStars()) + " stars");
    tap(row->x, row->y, "the first level");
    enter(Step::Helpers);
}

void CampaignBot::stepHelpers()
{
    ChooseFriendLayer* helpers = settledMainScreen<ChooseFriendLayer>();
    if (helpers == nullptr) return;
    Level* level = StageModel::sharedStageModel()->getCurLevel();
    const std::optional<eng::Point> row = TapTargets::rowCentre(helpers->getTableView(), 0);
    if (level == nullptr || !row) {
        fail(level == nullptr ? "no level became current" : "the helper list shows no helper");
        return;
    }
    // Noted before the fight because stepAnswer() needs the old star count to judge the result.
    // The loop over a chapter comes back through this step, so both values are renewed for each
    // level.
    levelId_ = level->getLevelId();
    starsBefore_ = Level::starOfStatus(level->getLevelStatus());
    trace_.line("bot", "level " + std::to_string(levelId_) + " \"" + textOf(level->getLevelName()) +
                           "\": " + stars(starsBefore_));
    tap(row->x, row->y, "the first helper");
    enter(Step::Ready);
}

void CampaignBot::stepReady()
{
    if (settledMainScreen<BattleReadyLayer>() == nullptr) return;
    MainGameController* main = MainGameController::sharedMainGameController();
    TitleLayer* title = main != nullptr ? main->getTitleLayer() : nullptr;
    // The fight button belongs to the title bar of the main screen, not to the battle-ready layer,
    // so it is fetched from there. A settled screen with the button absent or hidden ends the run
    // instead of waiting.
    eng::Node* fight = title != nullptr ? title->_rightMenuItem : nullptr;
    if (fight == nullptr || !fight->isVisible()) {
        fail("the battle-ready screen shows no fight button");
        return;
    }
    Friend* helper = StageModel::sharedStageModel()->getCurFriend();
    Card* card = helper != nullptr ? helper->getFriendCard() : nullptr;
    const std::string lends = card != nullptr ? cardNameOf(card) : "no card";
    trace_.line("bot", "the helper: " + (helper != nullptr ? "\"" + textOf(helper->getFriendName()) + "\"" : "none") +
                           ", lending " + lends);
    const eng::Point centre = TapTargets::centreOf(fight);
    tap(centre.x, centre.y, "fight");
    // The same fight_ object serves each level of a chapter, so it is reset before the fighting
    // step first asks it about the new battle.
    fight_.restart();
    enter(Step::Fighting);
}

void CampaignBot::stepFighting()
{
    if (fightOn(fight_, "the fight button started no battle within 60 s")) enter(Step::Rewards);
}

void CampaignBot::stepRewards()
{
    BattleRewardLayer* page = settledMainScreen<BattleRewardLayer>();
    // The page must have been awaited for at least kReadFrames frames before it is read. The
    // summary is logged before the tap, since the tap leaves the page.
    if (page == nullptr || framesInStep() < RewardPage::kReadFrames) return;
    trace_.line("bot", "the rewards: " + RewardPage::summary(page));
    const eng::Point goOn = RewardPage::goOn(page);
    tap(goOn.x, goOn.y, "the reward page");
    enter(Step::FriendBox);
}

void CampaignBot::stepFriendBox()
{
    MainGameController* main = MainGameController::sharedMainGameController();
    FriendBoxLayer* box = settledMainScreen<FriendBoxLayer>();
    // A missing friend box is no failure while the reward page is still up or screens are
    // changing. The run fails only when some other screen has settled and more than kReadFrames
    // frames have passed in this step.
    if (box == nullptr) {
        // Without a helper's card the page leads elsewhere.
        if (main != nullptr && settledMainScreen<BaseLayer>() != nullptr &&
            settledMainScreen<BattleRewardLayer>() == nullptr && framesInStep() > RewardPage::kReadFrames) {
            fail("the reward page led to " + SceneWatcher::nameOf(main->getCurLayer()) + ", not the friend box");
        }
        return;
    }
    eng::Node* send = TapTargets::byTag(box, FriendBoxLayer::kSendTag);
    if (send == nullptr) {
        fail("the friend box shows no send button");
        return;
    }
    const eng::Point centre = TapTargets::centreOf(send);
    tap(centre.x, centre.y, "send the friend request");
    enter(Step::Answer);
}

void CampaignBot::stepAnswer()
{
    ChooseLevelLayer* levels = settledMainScreen<ChooseLevelLayer>();
    if (levels == nullptr) return;
    Level* level = levelById(levelId_);
    // A level that can't be found counts as 0 stars, which never exceeds starsBefore_ and so can't
    // pass for a win below.
    const int after = level != nullptr ? Level::starOfStatus(level->getLevelStatus()) : 0;
    message_ = "back on the level list: level " + std::to_string(levelId_) + " has " + stars(after) + " (" +
               stars(starsBefore_) + " before)";
    trace_.line("bot", message_);
    if (wholeChapter_) {
        // For a whole chapter the star count must rise: 0 to 2 goes on, 2 to 2 ends the run as
        // failed. A single level is reported as done with either outcome.
        if (after <= starsBefore_) {
            fail("level " + std::to_string(levelId_) + " was not won");
            return;
        }
        ++levelsWon_;
        // When another level was tapped, the status stays Playing and the step is already Helpers,
        // so the lines that end the road must be passed over.
        if (playNextLevel(levels)) return;
    }
    status_ = Status::Done;
    enter(Step::Done);
}

// Returns true after tapping the next level. False means that nothing is left to play, which
// stepAnswer() treats as the successful end of the road, not as a failure.
bool CampaignBot::playNextLevel(ChooseLevelLayer* levels)
{
    Stage* chapter = StageModel::sharedStageModel()->getCurStage();
    eng::List* open = chapter != nullptr ? chapter->getLevelList() : nullptr;
    auto* newest = open != nullptr && !open->empty() ? dynamic_cast<Level*>(open->at(0)) : nullptr;
    // Entry 0 is the newest level. If it is still the one just fought, the win opened nothing new
    // and the chapter is at its end: after level 4 a list headed by level 5 goes on, one headed by
    // level 4 stops.
    if (newest == nullptr || newest->getLevelId() == levelId_) return false;
    const std::optional<int> fightable = fightableLevelRow(levels);
    const std::optional<eng::Point> row =
        fightable ? TapTargets::rowCentre(levels->getTableView(), *fightable) : std::nullopt;
    if (!row) return false;
    tap(row->x, row->y, "the level the win opened");
    // The level list is already on screen with its chapter current, so the loop skips the hub,
    // chapter and level steps.
    enter(Step::Helpers);
    return true;
}

}  // namespace tkclient
