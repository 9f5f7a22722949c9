#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

/// One dungeon of the dungeon table (stageFbData), as the server needs it.
struct DungeonRow {
    int fbId = 0;
    std::string name;
    int floors = 0;
    /// The campaign level whose first clear opens its group (0: none).
    int preLevelId = 0;
    int rewardId = 0;
    int group = 0;
    int type = 0;
};

/// One enemy or chest of the dungeon monster table (stageFbMonsterData).
struct DungeonMonsterRow {
    int fbId = 0;
    int floor = 0;
    int pos = 0;
    int monster = 0;
    int face = 0;
};

/// What a VIP level allows of dungeon resets (vipData).
struct DungeonResetRow {
    /// Paid resets allowed per dungeon.
    int resetCount = 0;
    /// The VIP price group they are priced in.
    int priceGroup = 0;
};

/// One step of a VIP price group (vipPriceData): the price of the
/// purchases counted `countMin` to `countMax`.
struct VipPriceStep {
    int countMin = 0;
    int countMax = 0;
    int price = 0;
};

/// The dungeon tables and the VIP rows that price dungeon resets, read by
/// GameData. Both dungeon tables keep the order of their file and, as the
/// client keys them (the dungeons by id, the monster rows by monster), a
/// later row replaces an earlier one with the same key and counts as the
/// later one in that order. Plain value, only read once loaded.
class DungeonTables {
public:
    /// Appends a row of the dungeon table (replacing one with its id).
    void addDungeon(const DungeonRow& row);
    /// Appends a row of the dungeon monster table (replacing one with its monster).
    void addMonster(const DungeonMonsterRow& row);
    void setResetRow(int vipLevel, const DungeonResetRow& row) { resets_[vipLevel] = row; }
    /// Adds a price step to its group; the steps stay ordered by price,
    /// steps of one price in the order they came, as the client keeps them.
    void addPriceStep(int priceGroup, const VipPriceStep& step);

    /// Every dungeon row, in table order.
    const std::vector<DungeonRow>& dungeons() const { return dungeons_; }
    /// The row of dungeon `fbId`, or null.
    const DungeonRow* dungeon(int fbId) const;
    /// Every monster row, in table order.
    const std::vector<DungeonMonsterRow>& monsters() const { return monsters_; }
    /// The reset row of a VIP level, or nothing without one.
    std::optional<DungeonResetRow> resetRow(int vipLevel) const;
    /// The price of the `count`-th purchase of a price group, as the client
    /// reckons it: the first step (by price) whose range holds `count`, the
    /// cheapest for count 0; -1 when none does or the group has no steps.
    int vipPrice(int priceGroup, int count) const;

private:
    std::vector<DungeonRow> dungeons_;
    std::vector<DungeonMonsterRow> monsters_;
    std::map<int, DungeonResetRow> resets_;
    std::map<int, std::vector<VipPriceStep>> prices_;
};

}  // namespace devserver
