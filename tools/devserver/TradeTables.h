#pragma once
#include <map>
#include <optional>

namespace devserver {

/// What a VIP level allows of gold trades (vipData): trades a day, their
/// price group and the silver bonus in 1/10000.
struct LevyRow {
    int levyCnt = 0;
    int levyPriceId = 0;
    int levyPlus = 0;
};

/// The silver trade tables: the silver of one trade by role level
/// (levyData) and the VIP rows of gold trades. Plain value, only read once
/// loaded by GameData.
class TradeTables {
public:
    void setGain(int roleLevel, int gain) { gains_[roleLevel] = gain; }
    void setLevy(int vipLevel, const LevyRow& row) { levies_[vipLevel] = row; }
    /// The silver of one trade at `roleLevel`; 0 without its row.
    int gain(int roleLevel) const;
    /// The gold-trade row of `vipLevel`, or nothing without one.
    std::optional<LevyRow> levy(int vipLevel) const;

private:
    std::map<int, int> gains_;
    std::map<int, LevyRow> levies_;
};

}  // namespace devserver
