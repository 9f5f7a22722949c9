/*
 * Changes a role's dungeon state in place, following the dungeon tables. Opening copies a row's
 * floors, group and type and fills in the enemies; defeats take them away until the last one marks
 * the dungeon cleared; a reset fills it again. Nothing here takes gold or counts down sweeps: the
 * price and the permission are only reported, and the caller settles them.
 */
#include "DungeonRules.h"

#include <algorithm>

namespace devserver {

namespace {

constexpr std::int64_t kHour = 3600;

}  // namespace

std::optional<DungeonProgress> DungeonRules::open(int fbId, const DungeonTables& tables)
{
    const DungeonRow* row = tables.dungeon(fbId);
    if (row == nullptr) return std::nullopt;
    DungeonProgress dungeon;
    dungeon.fbId = fbId;
    dungeon.floors = row->floors;
    dungeon.group = row->group;
    dungeon.type = row->type;
    // Must come after the id and the floor count are set, because the refill selects its rows by
    // both.
    refill(dungeon, tables);
    return dungeon;
}

void DungeonRules::refill(DungeonProgress& dungeon, const DungeonTables& tables)
{
    dungeon.enemies.clear();
    // Going floor by floor groups the enemies by floor, whatever the table's order. Rows of a
    // floor outside 1 to `floors` are left out.
    for (int floor = 1; floor <= dungeon.floors; ++floor) {
        for (const DungeonMonsterRow& row : tables.monsters()) {
            if (row.fbId != dungeon.fbId || row.floor != floor) continue;
            dungeon.enemies.push_back(DungeonEnemy{row.monster, row.pos, row.floor, row.face});
        }
    }
}

std::vector<int> DungeonRules::openAfterPass(RoleDungeons& dungeons, int levelId, const DungeonTables& tables)
{
    const std::vector<DungeonRow>& rows = tables.dungeons();
    const auto opener =
        std::find_if(rows.begin(), rows.end(), [levelId](const DungeonRow& row) { return row.preLevelId == levelId; });
    std::vector<int> openedIds;
    if (opener == rows.end() || opener->group == 0) return openedIds;
    for (const DungeonRow& row : rows) {
        // A group that opens again (a later level names it too) leaves the
        // dungeons already held as they are.
        if (row.group != opener->group || dungeons.find(row.fbId) != nullptr) continue;
        std::optional<DungeonProgress> dungeon = open(row.fbId, tables);
        if (!dungeon) continue;
        // Inserting in front turns rows 4, 5, 6 into 6, 5, 4, while the returned ids stay 4, 5, 6.
        dungeons.opened.insert(dungeons.opened.begin(), std::move(*dungeon));
        openedIds.push_back(row.fbId);
    }
    return openedIds;
}

void DungeonRules::openForClearedLevels(Campaign& campaign, const DungeonTables& tables)
{
    if (campaign.dungeons.kept) return;
    // Chapters and levels are listed newest first.
    for (auto chapter = campaign.chapters.rbegin(); chapter != campaign.chapters.rend(); ++chapter) {
        for (auto level = chapter->levels.rbegin(); level != chapter->levels.rend(); ++level) {
            if (level->stars() > 0) (void)openAfterPass(campaign.dungeons, level->levelId, tables);
        }
    }
    campaign.dungeons.kept = true;
}

// The result points into the dungeon's enemy list, so it must not be used after a defeat or
// refill.
const DungeonEnemy* DungeonRules::enemyAt(const DungeonProgress& dungeon, int floor, int place, int enemyId)
{
    for (const DungeonEnemy& enemy : dungeon.enemies) {
        if (enemy.floor == floor && enemy.place == place && enemy.enemyId == enemyId) return &enemy;
    }
    return nullptr;
}

void DungeonRules::enter(DungeonProgress& dungeon)
{
    if (dungeon.status == DungeonProgress::kNew) dungeon.status = DungeonProgress::kEntered;
}

bool DungeonRules::defeat(DungeonProgress& dungeon, int floor, int place)
{
    auto& enemies = dungeon.enemies;
    const auto at = std::find_if(enemies.begin(), enemies.end(), [floor, place](const DungeonEnemy& enemy) {
        return enemy.floor == floor && enemy.place == place;
    });
    if (at == enemies.end()) return false;
    enemies.erase(at);
    // False also when nothing stood there, so a clear is reported once per filling.
    if (!enemies.empty()) return false;
    dungeon.status = DungeonProgress::kCleared;
    dungeon.sweepable = true;
    return true;
}

std::optional<int> DungeonRules::resetPrice(const DungeonProgress& dungeon, int vipLevel, const DungeonTables& tables)
{
    if (dungeon.resettable) return 0;
    const std::optional<DungeonResetRow> limit = tables.resetRow(vipLevel);
    if (!limit || dungeon.resets >= limit->resetCount) return std::nullopt;
    // With 2 paid resets made and 3 allowed, this prices the third; with 3 made, the check above
    // has already returned nothing.
    const int price = tables.vipPrice(limit->priceGroup, dungeon.resets + 1);
    if (price < 0) return std::nullopt;
    return price;
}

// Ask for the price first, since this uses up the free reset. `sweepable` stays set, but the
// status leaves cleared, so a sweep needs another clear.
void DungeonRules::reset(DungeonProgress& dungeon, const DungeonTables& tables)
{
    if (dungeon.resettable) {
        dungeon.resettable = false;
    } else {
        ++dungeon.resets;
    }
    refill(dungeon, tables);
    dungeon.status = DungeonProgress::kEntered;
}

bool DungeonRules::canSweep(const DungeonProgress& dungeon, const RoleDungeons& dungeons)
{
    return dungeon.status == DungeonProgress::kCleared && dungeon.sweepable && dungeons.sweepsLeft > 0;
}

std::vector<RewardItem> DungeonRules::reward(const DungeonProgress& dungeon)
{
    // Three floors bring 1500 silver; a dungeon without floors still brings 500.
    return {RewardItem{RewardItem::kSilver, 0, kRewardSilverPerFloor * std::max(dungeon.floors, 1)}};
}

std::int64_t DungeonRules::activityStart(std::int64_t now)
{
    // The remainder takes the sign of `now`. 7300 leaves 100 and starts at 7200; -100 leaves -100,
    // corrected to 3500, and starts at -3600.
    const std::int64_t into = now % kHour;
    return now - (into < 0 ? into + kHour : into);
}

}  // namespace devserver
