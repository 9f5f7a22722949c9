/*
 * Answers the daily sign-in commands from the role's day count and last signed day. A state query
 * only reads them; a sign-in advances both, then credits the reward row of the new count. Sending
 * and saving are left to the caller, through the outcome's frames and flags.
 */
#include "SignService.h"

#include "Records.h"
#include "net/Command.h"
#include "util/BodyWriter.h"

namespace devserver {
namespace {

constexpr int kGranted = 1;
constexpr int kRefused = 0;
constexpr int kNoRewardPage = 0;
constexpr std::int64_t kDaySeconds = 86400;
constexpr int kFirstCycleRows = 1000;

WireFrame frame(short command, const BodyWriter& body)
{
    return WireFrame{command, body.bytes()};
}

}  // namespace

bool SignService::handles(short command)
{
    return command == kCmdSignIn || command == kCmdSignState;
}

int SignService::rewardRowOf(int days)
{
    int day = days % kCycleDays;
    // Day kCycleDays leaves remainder 0, lifted to kCycleDays for row 1000 + kCycleDays; the next
    // day gives row 1.
    if (day == 0) day = kCycleDays;
    return days <= kCycleDays ? kFirstCycleRows + day : day;
}

bool SignService::signedToday(const Role& role) const
{
    // The day turns when now_ reaches a multiple of 86400.
    return role.sign.lastDay == now_ / kDaySeconds;
}

SideOutcome SignService::answer(short command, Role& role) const
{
    return command == kCmdSignState ? state(role) : signIn(role);
}

SideOutcome SignService::state(const Role& role) const
{
    const bool today = signedToday(role);
    SideOutcome outcome;
    // Shows the day a sign-in would reach: with 4 days stored, 5 before signing; once 5 is stored,
    // still 5.
    outcome.frames.push_back(frame(
        kCmdSignState,
        BodyWriter().i32(today ? role.sign.days : role.sign.days + 1).u8(today ? 1 : 0).u8(0)));  // no second take
    return outcome;
}

SideOutcome SignService::signIn(Role& role) const
{
    SideOutcome outcome;
    // A repeat leaves the role untouched, so changed stays false.
    if (signedToday(role)) {
        outcome.frames.push_back(frame(kCmdGameAlert, BodyWriter().str("You signed in today already")));
        outcome.frames.push_back(frame(kCmdSignIn, BodyWriter().u8(kRefused)));
        return outcome;
    }
    RoleSign& sign = role.sign;
    ++sign.days;
    sign.lastDay = now_ / kDaySeconds;
    outcome.changed = true;
    outcome.frames.push_back(frame(kCmdSignIn, BodyWriter().u8(kGranted).i32(sign.days)));
    const std::optional<SignRewardRow> row = data_.vipTables().signReward(rewardRowOf(sign.days));
    // Without a reward row the day still counts and is saved.
    if (!row) return outcome;
    const RewardItem reward{row->rewardType, row->itemId, row->count};
    if (reward.rewardType == RewardItem::kGold) role.assets.gold += reward.count;
    if (reward.rewardType == RewardItem::kSilver) role.assets.silver += reward.count;
    outcome.assetsChanged = true;
    outcome.frames.push_back(frame(kCmdRewardList, BodyWriter().raw(Records::rewardList({reward}, kNoRewardPage))));
    return outcome;
}

}  // namespace devserver
