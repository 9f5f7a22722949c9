/*
 * Computes the boss ranking from the world's current state on each call, storing nothing.
 * Generated raiders are listed first, then roles with damage, and a stable sort by score keeps
 * that order among equal scores. Ranks are numbered only after the sort, and rankOf searches the
 * same finished list, so the two agree.
 */
#include "BossRanking.h"

#include <algorithm>

#include "PkLadder.h"

namespace devserver {

namespace {

constexpr int kFirstPicture = 1001;
constexpr int kPictureSpread = 20;
constexpr int kEvolveSpread = 3;
constexpr int kBaseLevel = 20;

}  // namespace

BossRankRow BossRanking::raider(int number)
{
    BossRankRow row;
    row.id = "b" + std::to_string(number);
    row.name = "Raider " + std::to_string(number);
    // The remainder keeps pictures within 1001 to 1020: raider 1 shows 1002 and raider 20 wraps to
    // 1001.
    row.pic = kFirstPicture + number % kPictureSpread;
    row.evolveStatus = number % kEvolveSpread;
    row.level = kBaseLevel + number;
    // Raider 1 scores 10000 and raider 20 scores 500, so a role needs more than 500 damage to pass
    // the last one.
    row.score = kTopRaiderScore - kRaiderScoreStep * (number - 1);
    return row;
}

std::vector<BossRankRow> BossRanking::rows(const World& world)
{
    std::vector<BossRankRow> rows;
    for (int n = 1; n <= kRaiders; ++n) rows.push_back(raider(n));
    for (const Account& account : world.accounts()) {
        if (!account.role) continue;
        auto standing = world.boss().roles.find(account.role->playerId);
        // A standing can exist without damage, for example after an enhance attempt, and such a
        // role stays unranked.
        if (standing == world.boss().roles.end() || standing->second.damage <= 0) continue;
        const PkPlayer shown = PkLadder::shown(*account.role);
        rows.push_back(
            BossRankRow{shown.id, shown.name, shown.pic, shown.evolveStatus, shown.level, standing->second.damage, 0});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const BossRankRow& a, const BossRankRow& b) { return a.score > b.score; });
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].rank = static_cast<int>(i) + 1;
    return rows;
}

int BossRanking::rankOf(const World& world, const std::string& playerId)
{
    for (const BossRankRow& row : rows(world)) {
        if (row.id == playerId) return row.rank;
    }
    return 0;
}

}  // namespace devserver
