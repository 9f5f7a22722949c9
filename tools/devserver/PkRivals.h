#pragma once
#include <string>
#include <vector>

#include "BattleSide.h"
#include "GameData.h"
#include "PkStanding.h"

namespace devserver {

/// The generated players of the PK ladder: rival n ("Rival n", id "r" + n)
/// starts at rank n, is of level 10 + n mod 30, shows the picture of card
/// 1001 + n mod 20 at evolve status n mod 3, has a fixed record and fights
/// with three cards of level 1. Static operations only.
class PkRivals {
public:
    /// Ranks on the ladder, and so rivals.
    static constexpr int kLadderSize = 1000;

    /// Rival `number` (1 to kLadderSize) as a row shows it, at `rank`.
    static PkPlayer player(int number, int rank);
    /// The rival number of a rival id, 0 for any other id.
    static int numberOf(const std::string& id);
    /// Rival `number` as a side of a battle of kind `battleType`: hp of its
    /// level row (or the highest row below it), its three cards.
    static BattleSide side(int number, const GameData& data, int battleType);
    /// The card table ids of a rival's cards.
    static const std::vector<int>& teamCards();
    /// Whether the tables hold the rivals' cards and a level row for their
    /// hp (one log line otherwise).
    [[nodiscard]] static bool checkData(const GameData& data);
};

}  // namespace devserver
