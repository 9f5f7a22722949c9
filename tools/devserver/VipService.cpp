/*
 * Serves the VIP rewards, the level fund and the gold big offer for one role and one moment of
 * server time. The answer method picks the handler and reads its arguments; a handler checks its
 * conditions, changes the role directly and returns the frames to send with flags for saving and
 * for pushing assets. The handlers share two patterns: refused sends a reason and changes nothing,
 * granted announces a reward the handler has already paid in. What was claimed or bought is kept
 * in role.vip, while the VIP level is worked out anew from the gold bought. Checks come before
 * changes, so a refusal leaves the role untouched.
 */
#include "VipService.h"

#include "Records.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {
namespace {

constexpr int kGranted = 1;
constexpr int kRefused = 0;
constexpr int kNoRewardPage = 0;
constexpr std::int64_t kDaySeconds = 86400;
// The detail's rewards as the level-reward set keeps them.
constexpr int kFirstReward = 2;
// Rewards are numbered 0 to 2, with the first one shown stored as number 2.
constexpr int kDetailRewards = 3;
// Push 70's states of a detail reward.
constexpr int kRewardOpen = 1;
constexpr int kRewardTaken = 2;

WireFrame frame(short command, const BodyWriter& body)
{
    return WireFrame{command, body.bytes()};
}

WireFrame alert(const char* why)
{
    return frame(kCmdGameAlert, BodyWriter().str(why));
}

// A refusal: the reason as the alert push, then the answer 0.
SideOutcome refused(short command, const char* why)
{
    SideOutcome outcome;
    outcome.frames.push_back(alert(why));
    outcome.frames.push_back(frame(command, BodyWriter().u8(kRefused)));
    return outcome;
}

// A grant: the answer `answer`, the reward push, then the role's assets.
SideOutcome granted(const WireFrame& answer, const RewardItem& reward)
{
    // Nothing is paid here: the caller must already have added the reward to the role's assets,
    // since this only reports it and sets the flags.
    SideOutcome outcome;
    outcome.frames.push_back(answer);
    outcome.frames.push_back(frame(kCmdRewardList, BodyWriter().raw(Records::rewardList({reward}, kNoRewardPage))));
    outcome.changed = true;
    outcome.assetsChanged = true;
    return outcome;
}

int levelRewardKey(int level, int reward)
{
    // Packs both numbers into one set entry: level 3 with reward 2 gives 32. Keys stay distinct
    // only while the reward is a single digit.
    return level * 10 + reward;
}

int stepPrice(int step)
{
    // Steps count from 0, so step 0 costs 100 and step 4 costs 500.
    return VipService::kGoldBigStepPrice * (step + 1);
}

}  // namespace

bool VipService::handles(short command)
{
    switch (command) {
        case kCmdVipInfo:
        case kCmdVipDailyReward:
        case kCmdVipReward1:
        case kCmdVipRewardBuy:
        case kCmdGoldPlans:
        case kCmdBuyGoldPlan:
        case kCmdClaimGoldPlan:
        case kCmdGoldBigOffer:
        case kCmdBuyGoldBig:
        case kCmdTakeGoldBig:
            return true;
        default:
            return false;
    }
}

SideOutcome VipService::answer(short command, Role& role, eng::Text& body) const
{
    switch (command) {
        case kCmdVipInfo:
            return vipInfo(role);
        case kCmdVipDailyReward:
            return dailyReward(role);
        case kCmdVipReward1:
            // This command carries no level, so the reward is that of the role's present VIP
            // level.
            return levelReward(role, vipLevel(role), kFirstReward);
        case kCmdVipRewardBuy: {
            int level = 0;
            int reward = 0;
            // The level is read before the reward; if either fails, the break leads to the
            // unreadable outcome at the end.
            if (!ParseUtil::readInt(body, level) || !ParseUtil::readInt(body, reward)) break;
            // Reward 2 has its own command, and larger numbers would collide in the key: level 1
            // with reward 10 gives 20, the key of level 2 with reward 0.
            if (reward != 0 && reward != 1) return refused(command, "There is no such VIP reward");
            return levelReward(role, level, reward);
        }
        case kCmdGoldPlans:
            return fund(role);
        case kCmdBuyGoldPlan:
            return buyFund(role);
        case kCmdClaimGoldPlan: {
            int level = 0;
            if (!ParseUtil::readInt(body, level)) break;
            return claimFund(role, level);
        }
        case kCmdGoldBigOffer:
            return goldBig(role);
        case kCmdBuyGoldBig:
            return buyGoldBig(role);
        case kCmdTakeGoldBig:
            return takeGoldBig(role);
        default:
            break;
    }
    SideOutcome unreadable;
    unreadable.unreadable = true;
    return unreadable;
}

int VipService::vipLevel(const Role& role) const
{
    // Derived from the total on each call rather than stored, so a new charge counts at the next
    // request.
    return data_.vipTables().levelFor(role.vip.totalBought);
}

std::int64_t VipService::today() const
{
    return now_ / kDaySeconds;
}

SideOutcome VipService::vipInfo(const Role& role) const
{
    const int level = vipLevel(role);
    const bool dailyTaken = role.vip.dailyRewardDay == today();
    int detailTaken = 0;
    for (int reward = 0; reward < kDetailRewards; ++reward) {
        // At VIP level 0 the keys are 0 to 2, which levelReward refuses to record, so the count
        // stays 0.
        if (role.vip.levelRewards.count(levelRewardKey(level, reward)) != 0) ++detailTaken;
    }
    SideOutcome outcome;
    outcome.frames.push_back(frame(kCmdVipInfo, BodyWriter()
                                                    .i32(dailyTaken ? 1 : 0)
                                                    .i32(1)
                                                    .i32(detailTaken)
                                                    .i32(kDetailRewards)
                                                    .u8(level > 0 && !dailyTaken ? 1 : 0)
                                                    .u8(0)));
    return outcome;
}

SideOutcome VipService::dailyReward(Role& role) const
{
    const int level = vipLevel(role);
    if (level < 1) return refused(kCmdVipDailyReward, "The daily reward needs VIP 1");
    if (role.vip.dailyRewardDay == today()) return refused(kCmdVipDailyReward, "Today's VIP reward was taken");
    // Storing the day number instead of a flag lets the reward open again by itself once today()
    // moves on. At VIP 3 it pays 30 gold.
    role.vip.dailyRewardDay = today();
    const int gold = kDailyGoldPerLevel * level;
    role.assets.gold += gold;
    return granted(frame(kCmdVipDailyReward, BodyWriter().u8(kGranted)), RewardItem{RewardItem::kGold, 0, gold});
}

SideOutcome VipService::levelReward(Role& role, int level, int reward) const
{
    // The answer must carry the command the client sent, and the reward number alone tells which
    // of the two that was.
    const short command = reward == kFirstReward ? kCmdVipReward1 : kCmdVipRewardBuy;
    if (level < 1 || level > vipLevel(role)) return refused(command, "That VIP level is not reached");
    // The insert both tests and records the claim. It follows the level check, so a level not yet
    // reached is never marked as taken.
    if (!role.vip.levelRewards.insert(levelRewardKey(level, reward)).second) {
        return refused(command, "That VIP reward was taken");
    }
    const WireFrame answer = frame(command, BodyWriter().u8(kGranted));
    if (reward == kFirstReward) {
        role.assets.gold += kLevelRewardGold;
        return granted(answer, RewardItem{RewardItem::kGold, 0, kLevelRewardGold});
    }
    role.assets.silver += kLevelRewardSilver;
    return granted(answer, RewardItem{RewardItem::kSilver, 0, kLevelRewardSilver});
}

WireFrame VipService::currentVipPush(const Role& role) const
{
    const int level = vipLevel(role);
    auto state = [&](int reward) {
        return role.vip.levelRewards.count(levelRewardKey(level, reward)) != 0 ? kRewardTaken : kRewardOpen;
    };
    // Reward 2 is written first because the page shows it first; the two texts belong to rewards 0
    // and 1.
    return frame(kCmdCurVipInfo, BodyWriter()
                                     .i32(state(kFirstReward))
                                     .i32(state(0))
                                     .i32(state(1))
                                     .str("Take 2000 silver for this VIP level?")
                                     .str("Take another 2000 silver for this VIP level?"));
}

SideOutcome VipService::fund(const Role& role) const
{
    BodyWriter body;
    body.u8(role.vip.fundBought ? 1 : 0).i32(kFundPrice);
    // The count goes on the wire before the rows, so the rows are gathered in a writer of their
    // own while they are counted. Claimed levels are left out: once level 10 is claimed, two rows
    // remain, paying 400 and 600 gold.
    short rows = 0;
    BodyWriter list;
    for (int level : kFundLevels) {
        if (role.vip.fundClaimed.count(level) != 0) continue;
        list.i32(level).str("Gold at level " + std::to_string(level)).i32(kFundPayPerLevel * level).u8(0);
        ++rows;
    }
    body.i16(rows).raw(list.bytes());
    SideOutcome outcome;
    outcome.frames.push_back(frame(kCmdGoldPlans, body));
    return outcome;
}

SideOutcome VipService::buyFund(Role& role) const
{
    // Testing for an earlier purchase first keeps a repeated request from charging twice, and the
    // gold test keeps the balance from falling below zero.
    if (role.vip.fundBought) return refused(kCmdBuyGoldPlan, "The level fund is bought already");
    if (role.assets.gold < kFundPrice) return refused(kCmdBuyGoldPlan, "Not enough gold");
    role.assets.gold -= kFundPrice;
    role.vip.fundBought = true;
    // Built by hand rather than through granted, because a purchase has no reward to announce.
    SideOutcome outcome;
    outcome.frames.push_back(frame(kCmdBuyGoldPlan, BodyWriter().u8(kGranted)));
    outcome.changed = true;
    outcome.assetsChanged = true;
    return outcome;
}

SideOutcome VipService::claimFund(Role& role, int level) const
{
    bool listed = false;
    // Only the listed levels pay; without this test a role could claim gold for any level up to
    // its own.
    for (int fundLevel : kFundLevels) listed = listed || fundLevel == level;
    if (!role.vip.fundBought) return refused(kCmdClaimGoldPlan, "The level fund is not bought");
    if (!listed || role.vip.fundClaimed.count(level) != 0) {
        return refused(kCmdClaimGoldPlan, "That fund row cannot be claimed");
    }
    // This compares the role's own level, not its VIP level.
    if (role.level < level) return refused(kCmdClaimGoldPlan, "That level is not reached");
    role.vip.fundClaimed.insert(level);
    const int gold = kFundPayPerLevel * level;
    role.assets.gold += gold;
    return granted(frame(kCmdClaimGoldPlan, BodyWriter().u8(kGranted).i32(level)),
                   RewardItem{RewardItem::kGold, 0, gold});
}

int VipService::goldBigEnd() const
{
    // The first second of the next day: on day 2 the offer ends at 259200, before conversion to
    // wire time.
    return Records::wireTime((today() + 1) * kDaySeconds);
}

SideOutcome VipService::goldBig(const Role& role) const
{
    BodyWriter body;
    body.i32(goldBigEnd()).i32(role.vip.goldBigPot).i32(role.vip.goldBigBought).i16(kGoldBigSteps);
    // Each step goes out as its price and what it adds to the pot, from 100 and 200 up to 500 and
    // 1000, whether bought or not.
    for (int step = 0; step < kGoldBigSteps; ++step) body.i32(stepPrice(step)).i32(2 * stepPrice(step));
    SideOutcome outcome;
    outcome.frames.push_back(frame(kCmdGoldBigOffer, body));
    return outcome;
}

SideOutcome VipService::buyGoldBig(Role& role) const
{
    RoleVip& vip = role.vip;
    if (vip.goldBigBought >= kGoldBigSteps) return refused(kCmdBuyGoldBig, "Every step is bought");
    // The number of steps bought is also the index of the next one, which keeps them in turn.
    // After two purchases the next costs 300 and adds 600 to the pot.
    const int price = stepPrice(vip.goldBigBought);
    if (role.assets.gold < price) return refused(kCmdBuyGoldBig, "Not enough gold");
    role.assets.gold -= price;
    const int gained = 2 * price;
    vip.goldBigPot += gained;
    ++vip.goldBigBought;
    SideOutcome outcome;
    // The pot and the count are raised before this frame is built, so the client receives the new
    // totals along with the gain.
    outcome.frames.push_back(
        frame(kCmdBuyGoldBig,
              BodyWriter().u8(kGranted).i32(goldBigEnd()).i32(vip.goldBigPot).i32(vip.goldBigBought).i32(gained)));
    outcome.changed = true;
    outcome.assetsChanged = true;
    return outcome;
}

SideOutcome VipService::takeGoldBig(Role& role) const
{
    RoleVip& vip = role.vip;
    if (vip.goldBigPot <= 0) return refused(kCmdTakeGoldBig, "The pot is empty");
    // The amount is copied because the pot is cleared before the reward push needs it.
    const int gold = vip.goldBigPot;
    role.assets.gold += gold;
    // Cleared before the answer is written, so the client sees a pot of 0. The count of bought
    // steps stays, so emptying the pot does not reopen them.
    vip.goldBigPot = 0;
    return granted(
        frame(kCmdTakeGoldBig, BodyWriter().u8(kGranted).i32(goldBigEnd()).i32(vip.goldBigPot).i32(vip.goldBigBought)),
        RewardItem{RewardItem::kGold, 0, gold});
}

}  // namespace devserver
