/*
 * Answers the goal commands: three list pages and three kinds of claim, worked out from the role's
 * own counters and the tables in GameData. A request enters at answer, which first turns the daily
 * tasks to the current server day, then either writes a list or reads an id and tries the claim. A
 * claim needs a known id that is not yet in its claimed set and progress that reaches the goal; it
 * then marks the id and adds the reward to the role's assets at once. The outcome tells the caller
 * what to send and whether to save, while countWin feeds the win total that trophies and daily
 * tasks share.
 */
#include "TrophyService.h"

#include <algorithm>
#include <string>

#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {

namespace {

/// One daily task: what it counts are the wins of the day, but for the
/// greeting, which is done by coming in.
struct DailyTask {
    int id;
    const char* name;
    const char* desc;
    int pic;
    int goal;
    bool countsWins;
};

constexpr DailyTask kDailyTasks[] = {
    {1, "Daily greeting", "Enter the game today", 1, 1, false},
    {2, "First victory", "Win a battle today", 2, 1, true},
    {3, "Five victories", "Win five battles today", 3, 5, true},
};

const DailyTask* dailyTask(int id)
{
    for (const DailyTask& task : kDailyTasks) {
        if (task.id == id) return &task;
    }
    return nullptr;
}

/// Starts a new day's daily tasks when the server day has moved on.
bool turnDay(RoleGoals& goals, std::int64_t now)
{
    // Integer division numbers the days: 172799 falls in day 1 and 172800 in day 2, so the turn
    // comes at multiples of 86400 whatever the local time zone.
    const std::int64_t day = now / TrophyService::kDaySeconds;
    if (goals.day == day) return false;
    goals.day = day;
    // The running total stays as it is because kWinKind trophies read it too. With 12 wins at the
    // turn and 15 later, the day's count is 3.
    goals.winsBeforeDay = goals.wins;
    goals.claimedDailyTasks.clear();
    return true;
}

int dailyProgress(const RoleGoals& goals, const DailyTask& task)
{
    // The greeting's fixed 1 equals its goal, so it can be claimed as soon as a day starts.
    return task.countsWins ? goals.wins - goals.winsBeforeDay : 1;
}

int invited(const Role& role)
{
    return static_cast<int>(role.friendIds.size());
}

WireFrame result(short command, bool granted)
{
    return WireFrame{command, BodyWriter().u8(granted ? 1 : 0)};
}

std::string trophyList(const Role& role, const GameData& data)
{
    BodyWriter body;
    body.i16(static_cast<short>(role.goals.claimedTrophies.size()));
    for (int id : role.goals.claimedTrophies) body.i32(id).u8(1);
    std::vector<int> kinds;
    for (const TrophyRow& row : data.trophies()) {
        // Several trophies may share a progress kind; each kind is sent once, in the order the
        // table first names it.
        if (std::find(kinds.begin(), kinds.end(), row.progressKind) == kinds.end()) kinds.push_back(row.progressKind);
    }
    body.i16(static_cast<short>(kinds.size()));
    for (int kind : kinds) body.i32(kind).i32(TrophyService::progress(role, kind));
    return body;
}

std::string dailyList(const RoleGoals& goals)
{
    BodyWriter body;
    // The size of the claimed set serves as the day's activity points, so no separate counter has
    // to be kept or reset.
    body.str(TrophyService::kDailyDesc).i32(static_cast<int>(goals.claimedDailyTasks.size()));
    body.i16(static_cast<short>(std::size(kDailyTasks)));
    for (const DailyTask& task : kDailyTasks) {
        body.i32(task.id)
            .i32(dailyProgress(goals, task))
            .u8(goals.claimedDailyTasks.count(task.id) != 0 ? 1 : 0)
            .str(task.name)
            .str(task.desc)
            .i32(task.pic)
            .i32(task.goal)
            .i32(task.id)
            .str("");
    }
    return body;
}

std::string invitationList(const Role& role, const GameData& data)
{
    BodyWriter body;
    body.i32(invited(role)).i16(static_cast<short>(data.invitations().size()));
    for (const InvitationRow& row : data.invitations()) {
        body.i32(row.id).i32(invited(role)).u8(role.goals.claimedInvitations.count(row.id) != 0 ? 1 : 0);
    }
    return body;
}

}  // namespace

bool TrophyService::handles(short command)
{
    switch (command) {
        case kCmdTrophyList:
        case kCmdClaimTrophy:
        case kCmdDailyTrophyList:
        case kCmdClaimDailyTrophy:
        case kCmdApplyTrophyList:
        case kCmdClaimApplyTrophy:
            return true;
        default:
            return false;
    }
}

int TrophyService::progress(const Role& role, int kind)
{
    switch (kind) {
        case kLevelKind:
            return role.level;
        case kWinKind:
            return role.goals.wins;
        case kCardKind:
            return static_cast<int>(role.cards.size());
        case kSilverKind:
            return role.assets.silver;
        default:
            return 0;
    }
}

void TrophyService::countWin(Role& role)
{
    ++role.goals.wins;
}

TrophyOutcome TrophyService::answer(short command, Role& role, const GameData& data, std::int64_t now, eng::Text& body)
{
    TrophyOutcome outcome;
    RoleGoals& goals = role.goals;
    // This has to come before the lists and claims: otherwise they would still see the claims and
    // win baseline of an earlier day.
    outcome.changed = turnDay(goals, now);
    switch (command) {
        case kCmdTrophyList:
            outcome.answer = WireFrame{command, trophyList(role, data)};
            return outcome;
        case kCmdDailyTrophyList:
            outcome.answer = WireFrame{command, dailyList(goals)};
            return outcome;
        case kCmdApplyTrophyList:
            outcome.answer = WireFrame{command, invitationList(role, data)};
            return outcome;
        default:
            break;
    }
    int id = 0;
    // An id that cannot be read leaves the answer empty, yet changed may already be true from the
    // day turn and still calls for a save.
    if (!ParseUtil::readInt(body, id)) return outcome;
    bool granted = false;
    if (command == kCmdClaimTrophy) {
        const TrophyRow* row = data.trophy(id);
        // The null test stands first because the progress test reads the row.
        granted =
            row != nullptr && goals.claimedTrophies.count(id) == 0 && progress(role, row->progressKind) >= row->goal;
        if (granted) {
            goals.claimedTrophies.insert(id);
            role.assets.gold += kTrophyGold;
            outcome.rewards.push_back(RewardItem{RewardItem::kGold, 0, kTrophyGold});
        }
    } else if (command == kCmdClaimDailyTrophy) {
        const DailyTask* task = dailyTask(id);
        granted =
            task != nullptr && goals.claimedDailyTasks.count(id) == 0 && dailyProgress(goals, *task) >= task->goal;
        if (granted) {
            goals.claimedDailyTasks.insert(id);
            role.assets.silver += kDailySilver;
            outcome.rewards.push_back(RewardItem{RewardItem::kSilver, 0, kDailySilver});
        }
    } else {
        // Whatever command was not matched above lands here, so callers have to filter with
        // handles first.
        const InvitationRow* row = data.invitation(id);
        granted = row != nullptr && goals.claimedInvitations.count(id) == 0 && invited(role) >= row->goal;
        if (granted) {
            goals.claimedInvitations.insert(id);
            role.assets.gold += kInvitationGold;
            outcome.rewards.push_back(RewardItem{RewardItem::kGold, 0, kInvitationGold});
        }
    }
    // A refused claim must not hide a day turn that also needs saving.
    outcome.changed = outcome.changed || granted;
    outcome.answer = result(command, granted);
    return outcome;
}

}  // namespace devserver
