#pragma once
#include <map>
#include <optional>
#include <string>

namespace devserver {

/// What the equipment commands reckon with of one piece (equipData). Plain value.
struct EquipRow {
    int equipId = 0;
    std::string name;
    /// 1 weapon, 2 armour, 3 treasure, 4 mount: a card wears one of each.
    int type = 0;
    /// Silver paid for a sold piece.
    int price = 0;
};

/// The equipment and star tables (equipData, equipStarData): pieces by
/// equipment id and the fragments each star costs. Plain value, only read
/// once loaded by GameData.
class EquipTables {
public:
    void add(const EquipRow& row) { equips_[row.equipId] = row; }
    void addStar(int star, int needCnt) { needCnt_[star] = needCnt; }
    /// The row of `equipId`, or null.
    const EquipRow* equip(int equipId) const;
    /// Fragments reaching `star` consumes; nothing without its row (no such star).
    std::optional<int> needCnt(int star) const;

private:
    std::map<int, EquipRow> equips_;
    std::map<int, int> needCnt_;
};

}  // namespace devserver
