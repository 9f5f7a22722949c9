/*
 * Keeps the campaign's progress up to date from server answers and moves the screens along. The
 * handlers registered in init fill the chapter, level, reward and helper lists, and a level win
 * updates the same lists locally. On the first load the chapter list asks for the newest chapter's
 * levels, and the level answer asks for the helpers; isFirstInfo_ marks that chain and the helper
 * answer ends it. Later answers open their own screens instead. Lists of chapters and levels run
 * newest first, and rewards run in tier order, which several methods rely on.
 */
#include "models/StageModel.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Int.h"
#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TextUtil.h"
#include "engine/storage/Settings.h"
#include "models/ConfigDataModel.h"
#include "models/Dungeon/FbData.h"
#include "models/FriendModel.h"
#include "models/GuideModel.h"
#include "models/InformModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/Player.h"
#include "models/SceneHooks.h"
#include "models/Stage/LevelData.h"
#include "models/Stage/StageData.h"
#include "models/Stage/StageReward.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/AudioConstants.h"
#include "util/AudioUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RequestBody.h"
#include "util/TextValue.h"

namespace {
/// The helper list offers at most this many friends.
constexpr std::size_t kHelperFriends = 12;
/// The help periods begin at these local hours (and at midnight).
constexpr int kNoon = 12;
constexpr int kEvening = 18;

StageModel* instance = nullptr;

// The result byte that means the level was passed; doLevelPass treats any other value as no win.
constexpr int kPassed = 1;
constexpr int kChapterNotice = 1;
constexpr int kStarTierNotice = 2;
constexpr int kDungeonNotice = 3;
/// Only dungeons of this type are announced when they open.
constexpr int kAnnouncedDungeonType = 2;
// Matches the three reward ids of a chapter row and the three star statuses 3 to 5.
constexpr int kRewardTiers = 3;

// One trigger number and the button ids it unlocks. Triggers are compared for equality, so a
// higher level does not catch up on a row it skipped.
struct HomeButtonUnlock {
    int trigger;
    std::vector<int> ids;
};
// Hub-feature preview ids, in table order: first the level ids that unlock
// them, then the role levels.
const HomeButtonUnlock kLevelUnlocks[] = {
    {106, {0}}, {203, {1}}, {101, {2}}, {308, {3, 5, 16}}, {601, {4}}, {201, {6}},
};
// Compared with the role level: reaching 20 queues ids 7 and 8.
const HomeButtonUnlock kRoleLevelUnlocks[] = {
    {20, {7, 8}}, {15, {9, 13}}, {13, {10, 12, 15}}, {14, {11}}, {30, {14}}, {25, {17}},
};

using FlagSetter = void (GuideModel::*)(bool);
// Member pointers let one level switch on several guide flags; doLevelPass calls them on the first
// clear.
struct HomeIconFlags {
    int levelId;
    std::vector<FlagSetter> setters;
};
const HomeIconFlags kHomeIconFlags[] = {
    {103, {&GuideModel::setHomeIconAction103}},
    {105, {&GuideModel::setHomeIconAction105}},
    {106, {&GuideModel::setHomeIconAction106_1, &GuideModel::setHomeIconAction106_2}},
    {201, {&GuideModel::setHomeIconAction201_1, &GuideModel::setHomeIconAction201_2}},
    {203, {&GuideModel::setHomeIconAction203}},
    {205, {&GuideModel::setHomeIconAction205_1, &GuideModel::setHomeIconAction205_2}},
    {206, {&GuideModel::setHomeIconAction206}},
    {207, {&GuideModel::setHomeIconAction207}},
};

/// A notice with the title and text of its keys; `fills` replaces the first
/// occurrence of each marker in the text.
void queueNotice(const char* titleKey, const char* descKey,
                 std::initializer_list<std::pair<const char*, std::string>> fills, int type)
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    std::string desc = config->getText(descKey);
    // Each fill works on the result of the one before, so their order matters if a value contains
    // a later marker.
    for (const auto& [from, to] : fills) desc = eng::text::replaceFirst(desc, from, to);
    InformModel::sharedInformModel()->showInformLayer(eng::Text::create(config->getText(titleKey)),
                                                      eng::Text::create(desc), type);
}

std::string tierOneKey(int levelId)
{
    // Level 203 gives "2031", the table key of its first tier.
    return std::to_string(levelId) + "1";
}

/// A level just opened: status 1, no star, name and text of its first tier.
Level* openedLevel(int levelId)
{
    Level* level = Level::create();
    level->setLevelId(levelId);
    // Without a row the level is still opened, with the empty texts that Level::init gave it.
    if (LevelData* row = ConfigDataModel::shareConfigDataModel()->getLevelData(tierOneKey(levelId))) {
        level->setLevelName(eng::Text::create(TextValue::of(row->getLevelName())));
        level->setLevelDesc(eng::Text::create(TextValue::of(row->getLevelDesc())));
    }
    level->setLevelStatus(Level::kStatusNew);
    level->setLevelStar(0);
    return level;
}

}  // namespace

StageModel* StageModel::sharedStageModel()
{
    if (instance == nullptr) {
        instance = new StageModel();
        // The instance pointer is already set when init runs, so code that init calls can reach
        // the model through the accessor.
        instance->init();
        ModelRegistry::shared().enlist("StageModel", ModelRegistry::Lifetime::Session, &StageModel::purgeStageModel);
    }
    return instance;
}

void StageModel::purgeStageModel()
{
    ModelRegistry::retire(instance);
}

bool StageModel::init()
{
    curStage_ = Stage::create();
    curLevel_ = Level::create();
    playStarLevel_ = Level::create();
    stageList_ = eng::List::create();
    stageActiveList_ = eng::List::create();
    nightmareStageList_ = eng::List::create();
    curNightmareStage_ = NightmareStage::create();
    homeNewBtnList_ = eng::List::create();
    strangerList_ = eng::List::create();
    allBlocks_ = eng::List::create();
    friendList_ = eng::List::create();
    // The lists above must exist first, because the handlers use them without a null check.
    observeCommand(this, kCmdLevelPass, &StageModel::doLevelPass);
    observeCommand(this, kCmdHomeNewBtn, &StageModel::doHomeNewBtn);
    observeCommand(this, kCmdStageList, &StageModel::doStageList);
    observeCommand(this, kCmdLevelList, &StageModel::doLevelList);
    observeCommand(this, kCmdStageStarReward, &StageModel::doStageReward);
    observeCommand(this, kCmdStartLevelBattle, &StageModel::doLevelAttack);
    observeCommand(this, kCmdExploreLevel, &StageModel::doLevelAttack);
    observeCommand(this, kCmdHelperList, &StageModel::doFriendList);
    observeCommand(this, kCmdNightmareStageList, &StageModel::doNightmareStageList);
    observeCommand(this, kCmdSyncDungeon, &StageModel::syncFb);
    observeCommand(this, kCmdActivityDungeons, &StageModel::doStageActiveList);
    observeCommand(this, kCmdSweepCount, &StageModel::doStageWipeCnt);
    // This one is a notification posted inside the program, not a server command, so it is
    // observed directly.
    eng::Notifications::shared().observe(this, &StageModel::doGotFbClearReward, kPostDungeonRewardList);
    return true;
}

StageModel::~StageModel()
{
    // Removes the registrations made in init, so that no later post reaches a destroyed model.
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}

// Applies a won level to the local lists: finds the level, opens what it unlocks, adds a star,
// then updates the chapter's tier and totals. Later steps read what earlier ones wrote, so the
// order matters.
void StageModel::doLevelPass(eng::Object* object)
{
    // Cleared before the first return, so a lost or unknown level does not keep the flag of an
    // earlier win.
    isHaveNewStar_ = false;
    auto* body = dynamic_cast<eng::Text*>(object);
    unsigned char result = 0;
    // A failed or unreadable result changes no progress but still posts, so listeners hear that
    // the answer came.
    if (body == nullptr || !ParseUtil::readByte(*body, result) || result != kPassed) {
        eng::Notifications::shared().post(kPostStageList);
        return;
    }
    int levelId = 0;
    ParseUtil::readInt(*body, levelId);
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    // Raised only: winning an older level again leaves the maximum as it is. This happens even
    // when no chapters are loaded.
    if (role != nullptr && levelId > role->getMaxLevelId()) role->setMaxLevelId(levelId);
    if (stageList_->empty()) return;

    Stage* chapter = nullptr;
    Level* level = nullptr;
    for (eng::Object* s : *stageList_) {
        auto* stage = static_cast<Stage*>(s);
        for (eng::Object* l : *stage->getLevelList()) {
            auto* candidate = static_cast<Level*>(l);
            if (candidate->getLevelId() != levelId) continue;
            // Chapter and level are set together, so a found level has its chapter too. The search
            // does not stop early; if an id occurred twice, the last one would count.
            chapter = stage;
            level = candidate;
        }
    }
    if (level == nullptr) return;
    playStarLevel_ = level;

    // Taken before the status is raised below, because the unlocks and the star count both depend
    // on the old value. Status 1 or 2 is a first clear, 3 or more a repeat.
    const int before = level->getLevelStatus();
    const bool firstClear = before <= Level::kStatusOpen;
    if (firstClear) {
        GuideModel* guide = GuideModel::sharedGuideModel();
        for (const HomeIconFlags& row : kHomeIconFlags) {
            if (row.levelId != levelId) continue;
            for (FlagSetter set : row.setters) (guide->*set)(true);
        }
        openDungeonsOf(levelId);
    }

    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // The next level is read from the first-tier row, whatever the player's current stars.
    LevelData* tierOne = config->getLevelData(tierOneKey(levelId));
    const int nextLevelId =
        tierOne != nullptr && tierOne->getNextLevel() != nullptr ? tierOne->getNextLevel()->getLevelId() : 0;
    StageData* chapterRow = config->getStageData(chapter->getStageId());
    const int nextStageId =
        chapterRow != nullptr && chapterRow->getNextStage() != nullptr ? chapterRow->getNextStage()->getStageId() : 0;
    if (nextLevelId != 0) {
        // Inserted at the front to keep the newest level first, and only on a first clear, so a
        // repeat win does not add it twice.
        if (firstClear) chapter->getLevelList()->insert(0, openedLevel(nextLevelId));
    } else if (nextStageId != 0 && chapter->getStageStatus() <= Stage::kStatusOpen) {
        // Reached when the row names no next level. The chapter status is still the old one, since
        // completeStarTier runs later; once that has raised it to 3, another win here no longer
        // opens the next chapter.
        openNextChapter(nextStageId);
    }

    if (before < Level::kStatusThreeStars) {
        // A win adds one star at most: status 2 becomes 1 star and status 3, then status 3 becomes
        // 2 stars and status 4. A level at status 5 skips this block.
        const int star = firstClear ? 1 : before - Level::kStatusOpen + 1;
        level->setLevelStar(star);
        level->setLevelStatus(star + Level::kStatusOpen);
        isHaveNewStar_ = true;
    }
    // Runs after the stars are set because they choose the row: level 106 with its first star now
    // shows row "1062".
    level->updateLevel();

    // Needs the level's new status and the level inserted above: a next level at status 1 keeps
    // the chapter from completing a tier.
    completeStarTier(chapter);

    // Counted afresh from the list instead of adding one, so the total agrees with the levels.
    int stars = 0;
    for (eng::Object* l : *chapter->getLevelList()) stars += static_cast<Level*>(l)->getLevelStar();
    chapter->setCurStageStars(stars);
    // With 7 stars and a base gain of 50 this stores 350; without a chapter row it stores 0.
    chapter->setCurStageEarning(stars * (chapterRow != nullptr ? chapterRow->getBaseGain() : 0));
    eng::Notifications::shared().post(kPostStageList);
}

// Works in two passes: the first finds the dungeon group that this level unlocks, the second adds
// the dungeons of that group, including those whose own row names a different required level.
void StageModel::openDungeonsOf(int levelId)
{
    eng::Map* rows = ConfigDataModel::shareConfigDataModel()->getFbDict();
    if (rows == nullptr) return;
    int group = 0;
    for (const eng::Map::Entry& entry : *rows) {
        auto* row = dynamic_cast<FbData*>(entry.value);
        if (row == nullptr || row->getPreLevelId() != levelId) continue;
        group = row->getStageFbGroup();
        // The first matching row decides the group; further matches are not looked at.
        break;
    }
    // Zero means that no row waits for this level, or that its group is 0; neither opens anything.
    if (group == 0) return;
    for (const eng::Map::Entry& entry : *rows) {
        auto* row = dynamic_cast<FbData*>(entry.value);
        if (row == nullptr || row->getStageFbGroup() != group) continue;
        NightmareStage* dungeon = NightmareStage::create();
        dungeon->setStageId(row->getFbId());
        dungeon->setIsResetAble(true);
        dungeon->setStageStatus(NightmareStage::kStatusNew);
        dungeon->setResetCount(0);
        dungeon->setStageFbGroup(row->getStageFbGroup());
        dungeon->setStageFbType(row->getStageFbType());
        dungeon->setIsStageIsWipeAble(false);
        dungeon->resetInfo();
        dungeon->updateDesc();
        // Inserting at the front reverses the order of the pass, so the dungeon met last stands
        // first.
        nightmareStageList_->insert(0, dungeon);
        if (dungeon->getStageFbType() == kAnnouncedDungeonType) {
            queueNotice(kInform3, kInformDesc3, {{"<stage>", TextValue::of(dungeon->getStageName())}}, kDungeonNotice);
        }
    }
}

// Builds the new chapter locally, without asking the server: its record, three unearned rewards
// and its first level. A missing row still gives a chapter, with an empty name and zero ids.
void StageModel::openNextChapter(int stageId)
{
    StageData* row = ConfigDataModel::shareConfigDataModel()->getStageData(stageId);
    Stage* stage = Stage::create();
    stage->setStageId(stageId);
    if (row != nullptr) {
        stage->setStageName(eng::Text::create(TextValue::of(row->getStageName())));
        stage->setCurStageAllStars(row->getAllLevelStar());
    }
    stage->setStageStatus(Stage::kStatusNew);
    stage->setStageStar(0);
    stage->setHasNewReward(false);
    // The front of the list is the newest chapter, which doStageList takes as the current one.
    stageList_->insert(0, stage);
    queueNotice(kInform1, kInformDesc1, {{"<stage>", TextValue::of(stage->getStageName())}}, kChapterNotice);
    // Kept in tier order, because completeStarTier and doStageReward find a reward at index tier
    // minus 1.
    const int rewardIds[kRewardTiers] = {row != nullptr ? row->getRewardIdA() : 0,
                                         row != nullptr ? row->getRewardIdB() : 0,
                                         row != nullptr ? row->getRewardIdC() : 0};
    for (int rewardId : rewardIds) {
        StageReward* reward = StageReward::create();
        reward->setRewardId(rewardId);
        reward->setRewardStars(1);
        reward->setRewardStatus(StageReward::kStatusNotEarned);
        stage->getRewardList()->push(reward);
    }
    stage->getLevelList()->insert(0, openedLevel(row != nullptr ? row->getFirstLevelId() : 0));
}

void StageModel::completeStarTier(Stage* chapter)
{
    // One tier per pass: the status before this step says which tier is next.
    const int status = chapter->getStageStatus();
    // Status 1 or 2 gives tier 1, 3 gives tier 2 and 4 gives tier 3. Status 5 gives 4, and the
    // next line returns because there is no such reward.
    const int tier = status <= Stage::kStatusOpen ? 1 : status - Stage::kStatusOpen + 1;
    if (tier > kRewardTiers) return;
    // The level status the tier demands: tier 2 needs 4, which means two stars on each level.
    const int needed = tier + Stage::kStatusOpen;
    for (eng::Object* l : *chapter->getLevelList()) {
        // One level below the mark is enough to leave the chapter unchanged.
        if (static_cast<Level*>(l)->getLevelStatus() < needed) return;
    }
    chapter->setStageStatus(needed);
    chapter->setStageStar(tier);
    chapter->setHasNewReward(true);
    // Tier 1 is at index 0. The null test covers a reward list that was not loaded or is too
    // short.
    if (auto* reward = chapter->getRewardList()->at<StageReward>(static_cast<std::size_t>(tier - 1))) {
        reward->setRewardStatus(StageReward::kStatusClaimable);
    }
    queueNotice(kInform2, kInformDesc2,
                {{"<stageCnt>", TextValue::of(chapter->getStageName())}, {"<star>", std::to_string(tier)}},
                kStarTierNotice);
}

void StageModel::doHomeNewBtn(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    int levelId = 0;
    int playerLevel = 0;
    // The message carries the level id first and the role level second, so the reads must keep
    // this order.
    ParseUtil::readInt(*body, levelId);
    ParseUtil::readInt(*body, playerLevel);
    showHomeNewBtn(levelId, playerLevel);
}

void StageModel::showHomeNewBtn(int levelId, int playerLevel)
{
    // Both tables are checked, and one call can add from each: level 308 with role level 15 queues
    // 3, 5, 16, 9 and 13.
    for (const HomeButtonUnlock& row : kLevelUnlocks) {
        if (row.trigger != levelId) continue;
        for (int id : row.ids) homeNewBtnList_->push(eng::Int::create(id));
    }
    for (const HomeButtonUnlock& row : kRoleLevelUnlocks) {
        if (row.trigger != playerLevel) continue;
        for (int id : row.ids) homeNewBtnList_->push(eng::Int::create(id));
    }
    SceneHooks& hooks = SceneHooks::shared();
    // The ids are queued before this test, so those gained during a battle stay in the list. A
    // later call outside a battle shows them even if it adds none itself.
    if (hooks.runningScene() == SceneHooks::Running::kBattle || homeNewBtnList_->empty()) return;
    if (hooks.showNewHomeBtn) hooks.showNewHomeBtn();
}

// Uses up the helper of the finished battle. A stranger is removed from the list; a friend leads
// to a new selection of the friend list.
void StageModel::battleWin()
{
    if (curFriend_ == nullptr) return;
    // The second test runs only when no stranger was removed, so a stranger's removal does not
    // reshuffle the friends.
    if (!strangerList_->removeFirst(curFriend_.get()) && friendList_->contains(curFriend_.get())) updateFriendList();
}

// Chooses the friends offered as helpers: up to 12 usable ones, drawn at random when there are
// more.
void StageModel::updateFriendList()
{
    friendList_->clear();
    eng::List* friends = FriendModel::sharedFriendModel()->getFriendList();
    // A separate vector, so that filtering and drawing do not change the friend model's own list.
    std::vector<Friend*> working;
    for (eng::Object* object : *friends)
        if (auto* row = dynamic_cast<Friend*>(object)) working.push_back(row);
    // A result of -1 means a new help period: every friend becomes usable again and the period
    // start is saved. Otherwise used friends are left out.
    if (getFriendStatusRestTime() == -1) {
        for (Friend* row : working) row->setIsUseAble(true);
        storeFriendPeriodStart();
    } else {
        working.erase(std::remove_if(working.begin(), working.end(), [](Friend* row) { return !row->getIsUseAble(); }),
                      working.end());
    }
    if (working.size() <= kHelperFriends) {
        for (Friend* row : working) friendList_->push(row);
        return;
    }
    for (std::size_t k = 0; k < kHelperFriends; ++k) {
        // Draws without repeats, since a picked friend is erased before the next draw. From 20
        // friends the pool shrinks to 9 by the last draw, so the modulo has no zero divisor.
        const std::size_t pick = static_cast<std::size_t>(eng::random::rand()) % working.size();
        friendList_->push(working[pick]);
        working.erase(working.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

// Tells whether a new help period has begun since the saved time. It returns -1 for a new period,
// 0 when nothing was saved yet, and otherwise the current server time.
long StageModel::getFriendStatusRestTime()
{
    const long now = MainGameModel::sharedMainGameModel()->getServerTime();
    const std::string stored = eng::Settings::shared().getString(friendPeriodKey());
    if (stored.empty()) {
        // The first use starts the period now. The 0 differs from -1, so the caller keeps the
        // friends' usable flags instead of resetting them.
        storeFriendPeriodStart();
        return 0;
    }
    // An unreadable start counts as long ago: a new period.
    const long then = std::strtol(stored.c_str(), nullptr, 10);
    const std::tm before = eng::Clock::shared().localTime(static_cast<std::time_t>(then));
    const std::tm current = eng::Clock::shared().localTime(static_cast<std::time_t>(now));
    // The whole local date: the same day of another year is another period.
    if (before.tm_year != current.tm_year || before.tm_mon != current.tm_mon || before.tm_mday != current.tm_mday)
        return -1;
    // From 11:50 to 12:05 on one day is a new period. This also catches a jump from the morning
    // straight to the evening.
    if (before.tm_hour < kNoon && current.tm_hour >= kNoon) return -1;
    // From 13:00 to 18:00 is a new period, from 13:00 to 17:59 is not.
    if (before.tm_hour >= kNoon && before.tm_hour < kEvening && current.tm_hour >= kEvening) return -1;
    return now;
}

std::string StageModel::playerId()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    // Gives an empty id while there is no role or it has no id, so callers need no null check.
    return role != nullptr && role->getPlayerId() != nullptr ? role->getPlayerId()->str() : "";
}

std::string StageModel::friendPeriodKey() const
{
    // The player id is part of the key, so accounts on one device keep separate periods.
    return eng::formatString("%s-%s", kFriendStatusResetTime, playerId().c_str());
}

void StageModel::storeFriendPeriodStart()
{
    eng::Settings& settings = eng::Settings::shared();
    // Saves the server time, not the device clock, because getFriendStatusRestTime compares it
    // with server time.
    settings.setString(friendPeriodKey(), std::to_string(MainGameModel::sharedMainGameModel()->getServerTime()));
    (void)settings.flush();
}

void StageModel::battleLose()
{
    // The helper is used up after a defeat just as after a win, so the same step runs.
    battleWin();
    // A lost battle has no level to show a new star for.
    playStarLevel_ = nullptr;
}

bool StageModel::lazyStageList()
{
    // False means the chapters are already here and nothing was sent; true means the caller has to
    // wait for the answer.
    if (!stageList_->empty()) return false;
    SocketClient::shareSocketClient()->sendData(kCmdStageList, RequestBody::withPlayerId());
    return true;
}

bool StageModel::lazyFbList()
{
    // Same contract as lazyStageList; doStageList uses the result to decide whether it can switch
    // screens now.
    if (!nightmareStageList_->empty()) return false;
    SocketClient::shareSocketClient()->sendData(kCmdNightmareStageList, RequestBody::withPlayerId());
    return true;
}

void StageModel::changeToStage()
{
    // Waits until both flags are set. doLevelList sets its own flag just before it calls this.
    if (!fbListReady_ || !levelListReady_) return;
    SceneHooks& hooks = SceneHooks::shared();
    if (hooks.changeLayerToStage) hooks.changeLayerToStage();
}

void StageModel::switchCurLayer(const char* name, const char* ccbi, bool stopMoving)
{
    SceneHooks& hooks = SceneHooks::shared();
    // With no hook installed the switch is skipped.
    if (hooks.changeCurLayer) hooks.changeCurLayer(name, ccbi, stopMoving);
}

void StageModel::doStageList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    // Without even its count the answer switches to no screen.
    if (body == nullptr || body->size() < 2) return;
    // The chapters read whole before a cut are shown.
    (void)readRecordList<Stage>(*body, "StageModel chapters", *stageList_);
    // With the dungeon list present the screen changes at once; otherwise the call has just
    // requested it and the change has to wait.
    if (!lazyFbList()) {
        SceneHooks& hooks = SceneHooks::shared();
        if (hooks.changeLayerToStage) hooks.changeLayerToStage();
    }
    // The list runs newest first, so index 0 makes the newest chapter the current one.
    if (!stageList_->empty()) curStage_ = stageList_->at<Stage>(0);
    // No chapter, no levels to ask for: the load waits for a list with one.
    if (!isFirstInfo_ || stageList_->empty()) return;
    // The chapter id follows the player id in the request. doLevelList handles the answer and
    // writes into curStage_, so that must be set before this is sent.
    std::string request = RequestBody::withPlayerId();
    ParseUtil::writeInt(request, curStage_->getStageId());
    SocketClient::shareSocketClient()->sendData(kCmdLevelList, request);
}

void StageModel::doLevelList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr || curStage_ == nullptr) return;
    // A cut inside a list keeps the records before it and leads on; a cut
    // in the trailing star count leads nowhere.
    const bool listsWhole =
        readRecordList<StageReward>(*body, "StageModel chapter rewards", *curStage_->getRewardList()) &&
        readRecordList<Level>(*body, "StageModel levels", *curStage_->getLevelList());
    // The rewards come before the levels in the message, and a cut in the rewards skips reading
    // the levels. The star count follows both lists, so it can be read only when both were whole.
    if (listsWhole) {
        int stars = 0;
        if (!ParseUtil::readInt(*body, stars)) {
            eng::log("StageModel: answer 211 ends before the chapter's stars");
            return;
        }
        StageData* row = ConfigDataModel::shareConfigDataModel()->getStageData(curStage_->getStageId());
        curStage_->setCurStageStars(stars);
        curStage_->setCurStageEarning(stars * (row != nullptr ? row->getBaseGain() : 0));
    }
    // On the first load the next step is the helper list, and no level screen is opened.
    if (isFirstInfo_) {
        SocketClient::shareSocketClient()->sendData(kCmdHelperList, RequestBody::withPlayerId());
        // Set before the call below, which tests it.
        levelListReady_ = true;
        changeToStage();
        return;
    }
    switchCurLayer("ChooseLevelLayer", "chooseLevelLayer.ccbi", true);
}

void StageModel::doStageReward(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    unsigned char result = 0;
    // A result of 0 means the claim was refused, and the reward keeps its status.
    if (body == nullptr || !ParseUtil::readByte(*body, result) || result == 0) return;
    int stageId = 0;
    unsigned char tier = 0;
    if (!ParseUtil::readInt(*body, stageId) || !ParseUtil::readByte(*body, tier)) {
        eng::log("StageModel: answer 212 ends before its chapter and tier");
        return;
    }
    // Played once the answer has been read, whether or not the chapter is in the list.
    AudioUtil::sharedAudioUtil()->playEffect(eng::Text::create(kSe07));
    for (eng::Object* s : *stageList_) {
        auto* chapter = static_cast<Stage*>(s);
        if (chapter->getStageId() != stageId) continue;
        // Tiers count from 1 on the wire, so tier 3 is index 2. Tier 0 is caught first, because
        // the unsigned subtraction would wrap to a huge index.
        if (auto* reward = tier >= 1 ? chapter->getRewardList()->at<StageReward>(tier - 1u) : nullptr) {
            reward->setRewardStatus(StageReward::kStatusClaimed);
        }
        break;
    }
    SceneHooks& hooks = SceneHooks::shared();
    if (hooks.reloadCurLayerList) hooks.reloadCurLayerList();
}

void StageModel::doLevelAttack(eng::Object*)
{
    // Only acknowledges the request: the battle itself arrives as answer 500.
}

void StageModel::doFriendList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    // Emptied first, so that helpers from the previous answer are not offered again.
    strangerList_->clear();
    // The strangers read whole before a cut are offered.
    (void)readRecordList<Friend>(*body, "StageModel helpers", *strangerList_);
    updateFriendList();
    // Ends the first load: the lists are only stored and no screen opens. Without chapters the
    // flag stays set and the method goes on to the screens below.
    if (isFirstInfo_ && !stageList_->empty()) {
        isFirstInfo_ = false;
        return;
    }
    if (isFastBattleNeedFriend_) {
        // Reset at once, so the shortcut applies to this answer and the next one offers the normal
        // choice.
        isFastBattleNeedFriend_ = false;
        // Takes the first stranger as helper; with no strangers this is null, and the battle
        // screen opens without one.
        curFriend_ = strangerList_->at<Friend>(0);
        if (curFriend_ != nullptr) curFriend_->setFriendType(Friend::kTypeReinforce);
        switchCurLayer("BattleReadyLayer", "battleReadyLayer.ccbi", false);
        return;
    }
    // With nobody to choose from, the choice screen is skipped and the player goes straight to the
    // battle preparation.
    if (strangerList_->empty() && friendList_->empty()) {
        switchCurLayer("BattleReadyLayer", "battleReadyLayer.ccbi", false);
    } else {
        switchCurLayer("ChooseFriendLayer", "chooseFriendLayer.ccbi", false);
    }
}
