// The dungeon commands of the game service: the dungeons a role's level
// passes opened and the activity dungeon, their fights, clears, resets,
// syncs and sweeps, and the action-point purchase their map offers.
#include "ActionPoints.h"
#include "BattleSides.h"
#include "DungeonRecords.h"
#include "DungeonRules.h"
#include "GameService.h"
#include "engine/core/Log.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {

namespace {

// Answers 222 and 227: done.
constexpr int kDone = 1;
// Answer 60: nothing bought (the client offers its shop).
constexpr int kPurchaseRefused = 0;
// Answer 221's text for a chest: not empty, so the client counts it opened.
constexpr const char* kChestOpened = "chest";

// Adds silver and gold only; an item of another type leaves the role unchanged. Saving is left to
// the caller.
void grant(Role& role, const std::vector<RewardItem>& items)
{
    for (const RewardItem& item : items) {
        if (item.rewardType == RewardItem::kSilver) role.assets.silver += item.count;
        if (item.rewardType == RewardItem::kGold) role.assets.gold += item.count;
    }
}

}  // namespace

// Keep this list in step with the switch in dungeonCommand: a command missing there is answered as
// unreadable.
bool GameService::isDungeonCommand(short command)
{
    switch (command) {
        case kCmdNightmareStageList:
        case kCmdDungeonBattle:
        case kCmdResetDungeon:
        case kCmdSyncDungeon:
        case kCmdActivityDungeons:
        case kCmdSweepDungeon:
        case kCmdBuyActionPoints:
            return true;
        default:
            return false;
    }
}

GameService::Frames GameService::dungeonCommand(const Session& session, short command, Role& role, eng::Text& body)
{
    switch (command) {
        case kCmdNightmareStageList:
            return {frame(kCmdNightmareStageList, DungeonRecords::list(campaignOf(role).dungeons.opened))};
        case kCmdDungeonBattle:
            return dungeonFight(session, role, body);
        case kCmdResetDungeon:
            return resetDungeon(session, role, body);
        case kCmdSyncDungeon:
            return syncDungeon(session, role, body);
        case kCmdActivityDungeons:
            return activityDungeons(role);
        case kCmdSweepDungeon:
            return sweepDungeon(session, role, body);
        case kCmdBuyActionPoints:
            return buyActionPoints(role);
        default:
            return unreadable(session, command);
    }
}

// A chest is won on the spot, while a monster starts a battle whose win reaches winDungeonFight
// later through afterWin. Both cost action points and both enter the dungeon.
GameService::Frames GameService::dungeonFight(const Session& session, Role& role, eng::Text& body)
{
    int fbId = 0;
    int floor = 0;
    int place = 0;
    int enemyId = 0;
    std::string helper;
    if (!ParseUtil::readInt(body, fbId) || !ParseUtil::readInt(body, floor) || !ParseUtil::readInt(body, place) ||
        !ParseUtil::readInt(body, enemyId) || !ParseUtil::readString(body, helper)) {
        return unreadable(session, kCmdDungeonBattle);
    }
    // Too few points refuse before anything else, as for a level fight.
    ActionPoints::recover(role, data_, clock_());
    // Compared after recover, so that regained points count. This is only a look; spend takes the
    // points once the target is known to exist.
    if (role.assets.actionPoint < ActionPoints::kCost) return refuse(session, kCmdDungeonBattle, kTooFewActionPoints);
    DungeonProgress* dungeon = campaignOf(role).dungeons.find(fbId);
    if (dungeon == nullptr) return refuse(session, kCmdDungeonBattle, kUnknownDungeon);
    // The client's enemy id is checked together with floor and place, so it cannot pick a monster
    // that enemyAt does not find there.
    const DungeonEnemy* enemy = DungeonRules::enemyAt(*dungeon, floor, place, enemyId);
    if (enemy == nullptr) return refuse(session, kCmdDungeonBattle, kNoDungeonEnemy);
    const bool chest = enemy->face == DungeonEnemy::kChest;
    std::optional<BattleSide> opponent;
    // A chest has no opponent, so the optional stays empty for it and is only dereferenced past
    // the chest branch, which returns.
    if (!chest) {
        opponent = BattleSides::monster(enemyId, data_, DungeonRules::kBattleType);
        if (!opponent) return refuse(session, kCmdDungeonBattle, kNoDungeonEnemy);
    }
    // Paid only now, when dungeon, enemy and opponent are all found, so none of the refusals above
    // costs points.
    if (!ActionPoints::spend(role, data_, clock_())) return refuse(session, kCmdDungeonBattle, kTooFewActionPoints);
    DungeonRules::enter(*dungeon);
    // Saved before the outcome is known: the spent points and the entry stand even if the battle
    // is lost or never finished.
    persist();
    // These three numbers travel with the battle and are how winDungeonFight finds the beaten
    // place again.
    const DungeonFight fight{fbId, floor, place};
    if (chest) {
        eng::log("devserver: role %s opens a chest on floor %d of dungeon %d", role.playerId.c_str(), floor, fbId);
        Frames frames = {frame(kCmdDungeonBattle, DungeonRecords::fightAnswer(kChestOpened))};
        // An opened chest counts as a beaten enemy and can clear the dungeon. The asset push
        // follows this loop so that it includes a clear reward.
        for (WireFrame& push : winDungeonFight(role, fight)) frames.push_back(std::move(push));
        frames.push_back(assetPush(role));
        return frames;
    }
    // The first frame is overwritten below, so startBattle has to return at least one; the frames
    // after it go out unchanged.
    Frames frames = startBattle(kCmdDungeonBattle, role, std::move(*opponent), CampaignLevelRow{}, 0, helper, fight);
    // The dungeon's own answer comes first: accepted, nothing beaten yet
    // (the battle decides).
    frames.front() = frame(kCmdDungeonBattle, DungeonRecords::fightAnswer(std::string()));
    return frames;
}

// Shared by opened chests and won battles. It returns at most the reward list; the callers add the
// asset push themselves, after this call.
GameService::Frames GameService::winDungeonFight(Role& role, const DungeonFight& fight)
{
    // An fbId of 0 means the battle had nothing to do with a dungeon, as with a level fight.
    if (fight.fbId == 0) return {};
    DungeonProgress* dungeon = campaignOf(role).dungeons.find(fight.fbId);
    if (dungeon == nullptr) return {};
    Frames frames;
    // The reward is granted only when defeat reports true, that is when this enemy's fall clears
    // the dungeon.
    if (DungeonRules::defeat(*dungeon, fight.floor, fight.place)) {
        const std::vector<RewardItem> items = DungeonRules::reward(*dungeon);
        grant(role, items);
        eng::log("devserver: role %s cleared dungeon %d", role.playerId.c_str(), fight.fbId);
        frames.push_back(frame(kCmdRewardList, Records::rewardList(items, DungeonRecords::kRewardTargetDungeon)));
    }
    // Runs without a clear as well, since the beaten enemy itself has to be kept.
    persist();
    return frames;
}

GameService::Frames GameService::resetDungeon(const Session& session, Role& role, eng::Text& body)
{
    int fbId = 0;
    if (!ParseUtil::readInt(body, fbId)) return unreadable(session, kCmdResetDungeon);
    DungeonProgress* dungeon = campaignOf(role).dungeons.find(fbId);
    if (dungeon == nullptr) return refuse(session, kCmdResetDungeon, kUnknownDungeon);
    // No price and a price of 0 are different: without a price the reset is refused, while 0
    // resets for free. With 50 gold, a price of 50 is accepted and leaves 0, and a price of 51 is
    // refused with the gold untouched.
    const std::optional<int> price = DungeonRules::resetPrice(*dungeon, ActionPoints::kVipLevel, data_.dungeonTables());
    if (!price) return refuse(session, kCmdResetDungeon, kNoDungeonReset);
    if (role.assets.gold < *price) return refuse(session, kCmdResetDungeon, kTooLittleGoldForReset);
    role.assets.gold -= *price;
    // Charge and reset happen before the one save, so they are stored together.
    DungeonRules::reset(*dungeon, data_.dungeonTables());
    persist();
    eng::log("devserver: role %s reset dungeon %d for %d gold", role.playerId.c_str(), fbId, *price);
    Frames frames = {byteAnswer(kCmdResetDungeon, kDone)};
    // A free reset changes no assets and needs no push.
    if (*price > 0) frames.push_back(assetPush(role));
    return frames;
}

GameService::Frames GameService::syncDungeon(const Session& session, Role& role, eng::Text& body)
{
    int fbId = 0;
    if (!ParseUtil::readInt(body, fbId)) return unreadable(session, kCmdSyncDungeon);
    const DungeonProgress* dungeon = campaignOf(role).dungeons.find(fbId);
    if (dungeon == nullptr) return refuse(session, kCmdSyncDungeon, kUnknownDungeon);
    return {frame(kCmdSyncDungeon, DungeonRecords::sync(*dungeon))};
}

// Pays the dungeon's clear reward without a fight or action points, at the cost of one sweep.
GameService::Frames GameService::sweepDungeon(const Session& session, Role& role, eng::Text& body)
{
    int fbId = 0;
    if (!ParseUtil::readInt(body, fbId)) return unreadable(session, kCmdSweepDungeon);
    // Has to be a reference: the count lowered below is the role's own and is what persist()
    // stores.
    RoleDungeons& dungeons = campaignOf(role).dungeons;
    const DungeonProgress* dungeon = dungeons.find(fbId);
    if (dungeon == nullptr) return refuse(session, kCmdSweepDungeon, kUnknownDungeon);
    // Tested before canSweep, so a role with no sweeps hears that first, whatever the dungeon's
    // state. With 1 left the sweep goes through and leaves 0, and the next one stops here.
    if (dungeons.sweepsLeft <= 0) return refuse(session, kCmdSweepDungeon, kNoSweepLeft);
    if (!DungeonRules::canSweep(*dungeon, dungeons)) return refuse(session, kCmdSweepDungeon, kDungeonNotSweepable);
    --dungeons.sweepsLeft;
    const std::vector<RewardItem> items = DungeonRules::reward(*dungeon);
    grant(role, items);
    persist();
    eng::log("devserver: role %s swept dungeon %d (%d sweeps left)", role.playerId.c_str(), fbId, dungeons.sweepsLeft);
    return {byteAnswer(kCmdSweepDungeon, kDone),
            frame(kCmdRewardList, Records::rewardList(items, DungeonRecords::kRewardTargetDungeon)), assetPush(role)};
}

// The activity dungeon is opened on the first request for the list, not by a level pass. If the
// tables offer none, nothing is stored and the next request tries again.
GameService::Frames GameService::activityDungeons(Role& role)
{
    RoleDungeons& dungeons = campaignOf(role).dungeons;
    // The new dungeon is stored in activity, so find has to search that list too; otherwise each
    // request would add another.
    if (dungeons.find(DungeonRules::kActivityDungeonId) == nullptr) {
        std::optional<DungeonProgress> offered =
            DungeonRules::open(DungeonRules::kActivityDungeonId, data_.dungeonTables());
        if (offered) {
            dungeons.activity.push_back(std::move(*offered));
            persist();
        }
    }
    // Read once so that start and end are worked out from the same moment.
    const std::int64_t now = clock_();
    return {frame(kCmdActivityDungeons,
                  DungeonRecords::activityList(dungeons.activity, DungeonRules::kActivityWireType,
                                               DungeonRules::activityStart(now), DungeonRules::activityEnd(now)))};
}

// The answer byte says that nothing was bought, yet the points are filled without charging gold
// here; the client learns the new count from the asset push.
GameService::Frames GameService::buyActionPoints(Role& role)
{
    const std::int64_t now = clock_();
    ActionPoints::recover(role, data_, now);
    // Taken after recover, so only points added by fill lead to the save below.
    const int before = role.assets.actionPoint;
    ActionPoints::fill(role, data_, now);
    if (role.assets.actionPoint != before) persist();
    return {byteAnswer(kCmdBuyActionPoints, kPurchaseRefused), assetPush(role)};
}

// Sets the sweeps back to the full count on every call, whatever was left. It saves only when the
// count differs, so an entry with no sweeps used writes nothing for it.
WireFrame GameService::sweepCountOnEntry(Role& role)
{
    RoleDungeons& dungeons = campaignOf(role).dungeons;
    if (dungeons.sweepsLeft != DungeonRules::kSweepsPerEntry) {
        dungeons.sweepsLeft = DungeonRules::kSweepsPerEntry;
        persist();
    }
    return frame(kCmdSweepCount, BodyWriter().i32(dungeons.sweepsLeft));
}

}  // namespace devserver
