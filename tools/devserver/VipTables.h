#pragma once
#include <map>
#include <optional>

namespace devserver {

/// One sign-in day's reward from "loginRewardData.plist" (the server-side
/// columns "reward_type", "reward_id" and "reward_cnt"). Plain value.
struct SignRewardRow {
    int rewardType = 0;
    int itemId = 0;
    int count = 0;
};

/// The VIP levels' charges ("vipData.plist") and the sign-in rewards by day
/// row id. Filled once when the tables load, then read only.
class VipTables {
public:
    void setCharge(int vipLevel, int charge) { charges_[vipLevel] = charge; }
    void setSignReward(int rowId, const SignRewardRow& row) { signRewards_[rowId] = row; }

    /// The highest level whose charge `totalBought` reaches; 0 below every one.
    int levelFor(int totalBought) const;
    /// The gold bought that `vipLevel` needs; none for a level not in the table.
    std::optional<int> charge(int vipLevel) const;
    /// The reward of sign-in row `rowId`; none when the table has no such row.
    std::optional<SignRewardRow> signReward(int rowId) const;

private:
    std::map<int, int> charges_;
    std::map<int, SignRewardRow> signRewards_;
};

}  // namespace devserver
