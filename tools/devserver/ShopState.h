#pragma once
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

/// Boxes of one reward box kind a role holds.
struct OwnedTreasure {
    /// The client names it "t" + the box id.
    int boxId = 0;
    int cnt = 0;
};

/// A role's shop: treasures, fragments, the goods shops, its draws and the
/// single items it bought (ShopService keeps it; ShopSaves saves it). Plain
/// value.
struct RoleShop {
    /// The starting treasures, fragments and goods were handed out.
    bool stocked = false;
    std::vector<OwnedTreasure> treasures;
    /// Fragments held, by the hero's card id, in the order handed out.
    std::vector<std::pair<int, int>> fragments;
    /// The two generic fragments (10001 and 10002).
    int generic4 = 0;
    int generic5 = 0;
    /// Purchases left of the goods that have a limit, by goods id.
    std::map<int, int> goodsLeft;
    /// Mystery points to spend, and all those ever earned (the ranking's).
    int mysteryScore = 0;
    int rankScore = 0;
    /// Cards drawn so far: where the role stands in the draw rota.
    int drawn = 0;
    /// Draws made so far: the draw word turns with them.
    int draws = 0;
    /// Progress of the four draw boxes (items 100 to 103).
    std::array<int, 4> progress{};
    /// The local day (year × 400 + day of the year) of the last free draw; 0: none yet.
    int freeDrawDay = 0;
    /// Single items bought on the local day `buyDay`.
    int buyDay = 0;
    int actionBuys = 0;
    int bagBuys = 0;
    int friendBuys = 0;
};

}  // namespace devserver
