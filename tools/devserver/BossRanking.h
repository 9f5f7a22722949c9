#pragma once
#include <string>
#include <vector>

#include "World.h"

namespace devserver {

/// One row of the world boss ranking (answer 534). Plain value.
struct BossRankRow {
    std::string id;
    std::string name;
    /// Head picture number: a card table id.
    int pic = 0;
    int evolveStatus = 0;
    int level = 1;
    /// The HP taken off the boss.
    int score = 0;
    int rank = 0;
};

/// The world boss ranking: kRaiders generated players ("Raider n", id "b" +
/// n, score kTopRaiderScore − kRaiderScoreStep × (n − 1)) and every role
/// that has hurt the boss, by score; a role ties below a raider, roles tie
/// in the order their accounts were made. Static operations only.
class BossRanking {
public:
    static constexpr int kRaiders = 20;
    static constexpr int kTopRaiderScore = 10000;
    static constexpr int kRaiderScoreStep = 500;

    /// The whole ranking, first rank first.
    static std::vector<BossRankRow> rows(const World& world);
    /// The rank of `playerId`; 0 for a role that has not hurt the boss.
    static int rankOf(const World& world, const std::string& playerId);
    /// Raider `number` (1 to kRaiders), its rank not set.
    static BossRankRow raider(int number);
};

}  // namespace devserver
