// The campaign commands of the game service: chapters and levels, star
// rewards, level fights and explores with their action points, helpers.
#include "ActionPoints.h"
#include "CampaignRecords.h"
#include "CampaignRules.h"
#include "DungeonRules.h"
#include "GameService.h"
#include "Strangers.h"
#include "TrophyService.h"
#include "engine/core/Log.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {

namespace {

// The reward list's target: not the dungeon's reward page.
constexpr int kRewardTargetCampaign = 0;
// Answer 233: accepted.
constexpr int kAccepted = 1;

std::string rewardList(const std::vector<RewardItem>& items)
{
    return Records::rewardList(items, kRewardTargetCampaign);
}

}  // namespace

// Keep this list in step with the switch in campaignCommand, which answers a command it has no
// case for as unreadable. The start of a level fight is in neither; startLevelBattle handles it.
bool GameService::isCampaignCommand(short command)
{
    switch (command) {
        case kCmdStageList:
        case kCmdLevelList:
        case kCmdStageStarReward:
        case kCmdExploreLevel:
        case kCmdHelperList:
            return true;
        default:
            return false;
    }
}

GameService::Frames GameService::campaignCommand(const Session& session, short command, Role& role, eng::Text& body)
{
    switch (command) {
        case kCmdStageList:
            return {frame(kCmdStageList, CampaignRecords::chapters(campaignOf(role)))};
        case kCmdLevelList:
            return chapterLevels(session, role, body);
        case kCmdStageStarReward:
            return claimStarReward(session, role, body);
        case kCmdExploreLevel:
            return exploreLevel(session, role, body);
        case kCmdHelperList:
            return {frame(kCmdHelperList, Strangers::helperList(data_, clock_()))};
        default:
            return unreadable(session, command);
    }
}

// Level 0 clears the stored progress and counts as success. A level the tables do not lead to
// returns false and leaves the earlier progress_ as it was.
bool GameService::setProgress(int levelId)
{
    if (levelId == 0) {
        progress_.reset();
        return true;
    }
    std::optional<Campaign> campaign = CampaignRules::progressTo(data_, levelId);
    if (!campaign) {
        eng::log("devserver: no progress: the campaign tables lead to no level %d", levelId);
        return false;
    }
    progress_ = std::move(campaign);
    return true;
}

// Handlers reach a role's campaign through here rather than by role.campaign, because the first
// access may still have to build it. An empty chapter list means not yet set up. Even a command
// that only reads can therefore save.
Campaign& GameService::campaignOf(Role& role)
{
    if (role.campaign.chapters.empty()) {
        role.campaign = CampaignRules::fresh(data_);
        persist();
    }
    // A role can have cleared levels while its dungeons are not yet marked as kept; the dungeons
    // those levels open are added here, before a caller looks one up.
    if (!role.campaign.dungeons.kept) {
        DungeonRules::openForClearedLevels(role.campaign, data_.dungeonTables());
        persist();
    }
    return role.campaign;
}

GameService::Frames GameService::chapterLevels(const Session& session, Role& role, eng::Text& body)
{
    int stageId = 0;
    if (!ParseUtil::readInt(body, stageId)) return unreadable(session, kCmdLevelList);
    const ChapterProgress* chapter = campaignOf(role).findChapter(stageId);
    if (chapter == nullptr) return refuse(session, kCmdLevelList, kChapterNotOpen);
    return {frame(kCmdLevelList, CampaignRecords::levels(*chapter))};
}

GameService::Frames GameService::claimStarReward(const Session& session, Role& role, eng::Text& body)
{
    // The reward id and stars the client may add are not needed: the
    // server knows which tier is claimable.
    int stageId = 0;
    if (!ParseUtil::readInt(body, stageId)) return unreadable(session, kCmdStageStarReward);
    // A tier of 0 means there is nothing to claim. That is answered with a 0 byte instead of a
    // refusal, and nothing is paid or saved.
    const int tier = CampaignRules::claim(campaignOf(role), stageId);
    if (tier == 0) return {byteAnswer(kCmdStageStarReward, 0)};
    // The amount is the same for every tier. It is added before the asset push is built below, so
    // that the push shows the new silver.
    role.assets.silver += kStarRewardSilver;
    persist();
    eng::log("devserver: role %s claims star tier %d of chapter %d", role.playerId.c_str(), tier, stageId);
    return {frame(kCmdStageStarReward, BodyWriter().u8(1).i32(stageId).u8(tier)),
            frame(kCmdRewardList, rewardList({RewardItem{RewardItem::kSilver, 0, kStarRewardSilver}})),
            assetPush(role)};
}

// The checks run from the body to the level's opponent, then to the role's progress, and last to
// the action points. Each refusal thus leaves the points untouched, and a level without an
// opponent is reported as unknown rather than as not open.
GameService::Frames GameService::startLevelBattle(const Session& session, Role& role, eng::Text& body)
{
    int levelId = 0;
    std::string helper;
    if (!ParseUtil::readInt(body, levelId) || !ParseUtil::readString(body, helper)) {
        return unreadable(session, kCmdStartLevelBattle);
    }
    std::optional<BattleSide> opponent = levelOpponent(levelId);
    if (!opponent) return refuse(session, kCmdStartLevelBattle, kUnknownLevel);
    if (CampaignRules::findLevel(campaignOf(role), levelId) == nullptr) {
        return refuse(session, kCmdStartLevelBattle, kLevelNotOpen);
    }
    // This both tests and takes the points, so it must stay behind the other checks.
    if (!ActionPoints::spend(role, data_, clock_())) return refuse(session, kCmdStartLevelBattle, kTooFewActionPoints);
    persist();
    return startBattle(kCmdStartLevelBattle, role, std::move(*opponent), *data_.campaignLevel(levelId), 0, helper);
}

// An explore pays a level's rewards at once, without a battle. The level must be open and hold at
// least one star, and the cost is taken by the same ActionPoints::spend as for a fight.
GameService::Frames GameService::exploreLevel(const Session& session, Role& role, eng::Text& body)
{
    int levelId = 0;
    std::string helper;
    if (!ParseUtil::readInt(body, levelId) || !ParseUtil::readString(body, helper)) {
        return unreadable(session, kCmdExploreLevel);
    }
    // Filled in by findLevel with the level's chapter, which sets the silver in grantLevelRewards.
    int stageId = 0;
    const LevelProgress* level = CampaignRules::findLevel(campaignOf(role), levelId, &stageId);
    if (level == nullptr) return refuse(session, kCmdExploreLevel, kLevelNotOpen);
    if (level->stars() == 0) return refuse(session, kCmdExploreLevel, kLevelNotCleared);
    if (!ActionPoints::spend(role, data_, clock_())) return refuse(session, kCmdExploreLevel, kTooFewActionPoints);
    const std::vector<RewardItem> items = grantLevelRewards(role, levelId, stageId);
    persist();
    return {byteAnswer(kCmdExploreLevel, kAccepted), frame(kCmdRewardList, rewardList(items)), assetPush(role)};
}

// Changes the role's assets in memory only; the caller has to persist. The returned items carry
// the same amounts as were added, so the reward list agrees with the assets.
std::vector<RewardItem> GameService::grantLevelRewards(Role& role, int levelId, int stageId)
{
    const LevelProgress* level = CampaignRules::findLevel(campaignOf(role), levelId);
    // A level that is not in the role's campaign is paid as tier 1. The tier comes from the
    // progress at the time of the call, so granting before or after a change to the level's stars
    // can give different experience.
    const int tier = level != nullptr ? CampaignRules::nextTier(*level) : 1;
    // Silver grows with the chapter and experience with the tier: chapter 3 at tier 2 gives
    // kLevelSilverBase + 3 * kLevelSilverPerChapter silver and 2 * kLevelExpPerTier experience.
    const int silver = kLevelSilverBase + kLevelSilverPerChapter * stageId;
    const int exp = kLevelExpPerTier * tier;
    role.assets.silver += silver;
    role.assets.exp += exp;
    return {RewardItem{RewardItem::kSilver, 0, silver}, RewardItem{RewardItem::kExp, 0, exp}};
}

GameService::Frames GameService::afterWin(Role& role, const RoleBattle& battle)
{
    // A dungeon's clear reward goes into the same asset push.
    TrophyService::countWin(role);
    // Gives no frames when the battle was not a dungeon fight. It must come before assetPush,
    // since it may add the clear reward to the assets.
    Frames frames = winDungeonFight(role, battle.dungeon);
    frames.push_back(assetPush(role));
    for (WireFrame& push : towerWinPushes(role, battle)) frames.push_back(std::move(push));
    // A levelId of 0 marks a battle outside the campaign, and the test keeps it away from pass.
    // The level push goes out only if pass reports true.
    if (battle.levelId != 0 && CampaignRules::pass(campaignOf(role), battle.levelId, data_)) {
        persist();
        eng::log("devserver: role %s passed level %d", role.playerId.c_str(), battle.levelId);
        frames.push_back(frame(kCmdLevelPass, CampaignRecords::levelPass(battle.levelId)));
    }
    return frames;
}

}  // namespace devserver
