#pragma once
#include <string>
#include <vector>

namespace devserver {

/// One tower of the tower table, as far as the server needs it. Plain value.
struct TowerRow {
    int towerId = 0;
    std::string name;
};

/// One pass of the pass table. Plain value.
struct TowerPassRow {
    int passId = 0;
    /// 2 marks the last pass of its tower.
    int passType = 0;
    int towerId = 0;
    int monsterId = 0;
};

/// The tower and pass tables: towers in table order, passes by id. Plain
/// value, only read once loaded by GameData.
class TowerTables {
public:
    static constexpr int kLastPassType = 2;

    void addTower(const TowerRow& row) { towers_.push_back(row); }
    void addPass(const TowerPassRow& row);
    /// Every tower in table order.
    const std::vector<TowerRow>& towers() const { return towers_; }
    /// The pass `passId`, or null.
    const TowerPassRow* pass(int passId) const;
    /// The highest pass id of tower `towerId`, 0 when it has none.
    int lastPassOf(int towerId) const;

private:
    std::vector<TowerRow> towers_;
    std::vector<TowerPassRow> passes_;
};

}  // namespace devserver
