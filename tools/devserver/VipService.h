#pragma once
#include <cstdint>

#include "GameData.h"
#include "Role.h"
#include "SideOutcome.h"
#include "engine/core/Text.h"
#include "net/WireFrame.h"

namespace devserver {

/// VIP and the gold offers as a development role meets them. The VIP level
/// follows the gold bought by the charges of "vipData.plist".
/// - 317: the counters `daily rewards taken today of 1 | detail rewards
///   taken at the role's level of 3 | u8 daily reward waits | u8 0`.
/// - 319: the VIP daily reward, once a server day for a level of 1 or more:
///   kDailyGoldPerLevel gold per level as push 9002; answer 1.
/// - 68: the detail's first reward, once per VIP level reached:
///   kLevelRewardGold gold; 66 (level, reward 0 or 1): once each for a
///   level reached, kLevelRewardSilver silver. Answer 1.
/// - 73/74/75: the level fund, bought once for kFundPrice gold, pays
///   kFundPayPerLevel × level gold at levels 10, 20 and 30 once each.
/// - 71/72/76: the gold big offer until the end of the server day: five
///   steps of 100 to 500 gold bought in turn, each putting twice its price
///   into the pot, which 76 empties into the role's gold.
/// Refusals answer 0 after the alert push 9000 naming why. A plain value
/// over the tables and the time of one request; the server's network thread.
class VipService {
public:
    static constexpr int kDailyGoldPerLevel = 10;
    static constexpr int kLevelRewardGold = 50;
    static constexpr int kLevelRewardSilver = 2000;
    static constexpr int kFundPrice = 1000;
    static constexpr int kFundPayPerLevel = 20;
    static constexpr int kFundLevels[] = {10, 20, 30};
    static constexpr int kGoldBigSteps = 5;
    static constexpr int kGoldBigStepPrice = 100;

    VipService(const GameData& data, std::int64_t now) : data_(data), now_(now) {}

    /// Whether `command` is one of the commands above.
    static bool handles(short command);
    /// The outcome of `command` whose body after the player id is `body`.
    SideOutcome answer(short command, Role& role, eng::Text& body) const;
    /// The role's VIP level by the gold it bought.
    int vipLevel(const Role& role) const;
    /// Push 70 for the role's VIP detail: the three rewards (1 open, 2 taken)
    /// and the confirmation texts of rewards 2 and 3.
    WireFrame currentVipPush(const Role& role) const;

private:
    std::int64_t today() const;
    SideOutcome vipInfo(const Role& role) const;
    SideOutcome dailyReward(Role& role) const;
    SideOutcome levelReward(Role& role, int level, int reward) const;
    SideOutcome fund(const Role& role) const;
    SideOutcome buyFund(Role& role) const;
    SideOutcome claimFund(Role& role, int level) const;
    SideOutcome goldBig(const Role& role) const;
    SideOutcome buyGoldBig(Role& role) const;
    SideOutcome takeGoldBig(Role& role) const;
    /// The end of the gold big offer: the end of the server day.
    int goldBigEnd() const;

    const GameData& data_;
    std::int64_t now_;
};

}  // namespace devserver
