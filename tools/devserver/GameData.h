#pragma once
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BossEnhanceRow.h"
#include "DungeonTables.h"
#include "EquipTables.h"
#include "GuildTables.h"
#include "ShopTables.h"
#include "SkillTables.h"
#include "TowerTables.h"
#include "TradeTables.h"

namespace devserver {

/// One row of the card table, as far as the server needs it.
struct CardRow {
    int cardId = 0;
    std::string name;
    int attack = 0;
    int hp = 0;
    /// The face two cards of a technology share.
    int face = 0;
    /// Turns a card waits in the hand before it may be played.
    int cdTurn = 0;
};

/// What the card table says of a card's growth: its star, the experience it
/// gives as food and the silver it sells for.
struct CardGrowthRow {
    int star = 0;
    int exp = 0;
    int price = 0;
};

/// One skill a card opens at a level (card skill table).
struct CardSkillRow {
    int openLev = 0;
    int skillId = 0;
};

/// One row of the role level table.
struct LevelRow {
    int level = 0;
    int hp = 0;
    int cardGroupCnt = 0;
    int cardInGroup = 0;
    int friendCnt = 0;
    int actionCnt = 0;
};

/// One row of the monster table.
struct MonsterRow {
    int monsterId = 0;
    std::string name;
    /// The card table row its cards show (monster_res).
    int cardId = 0;
    int level = 1;
};

/// One campaign level as the server needs it (its first row in the table).
struct CampaignLevelRow {
    int levelId = 0;
    int monsterId = 0;
    /// The chapter the level belongs to.
    int stageId = 0;
};

/// One campaign chapter as the server needs it.
struct ChapterRow {
    int stageId = 0;
    int preStageId = 0;
    /// The star rewards of tiers 1 to 3.
    std::array<int, 3> rewardIds{};
};

/// One technology of the technology table with its level rows.
struct TechRow {
    int techId = 0;
    /// The role level from which a role holds it.
    int openLev = 0;
    /// The points each next level costs: entry L for a technology at
    /// level L (the level rows in table order, as the client indexes them).
    std::vector<int> needExp;
};

/// One row of the trophy table as the server needs it.
struct TrophyRow {
    int trophyId = 0;
    /// What its progress counts (small_type): 1 the role's level, 2 wins,
    /// 3 cards owned, 4 silver (TrophyService).
    int progressKind = 0;
    /// The progress that reaches it (value_y).
    int goal = 0;
};

/// One row of the invitation achievement table as the server needs it.
struct InvitationRow {
    int id = 0;
    /// The invited players that reach it (value_x).
    int goal = 0;
};

/// The sample game tables the server answers from (Resources/confData:
/// cards, card skills, card level-up stats, role levels, monsters, campaign
/// chapters and levels, VIP levels, technologies with their level rows,
/// constants). Read once at start
/// and then only read, so any thread may use it. Plain value.
class GameData {
public:
    /// Reads the tables from `resourcesDir` + "/confData/". Nothing (and one
    /// log line naming the table) when a table is missing or unreadable, or
    /// the level table has no level 1.
    [[nodiscard]] static std::optional<GameData> load(const std::string& resourcesDir);

    /// The card row of `cardId`, or null.
    const CardRow* card(int cardId) const;
    /// The card's skills in table order (empty for an unknown card).
    std::vector<CardSkillRow> skills(int cardId) const;
    /// Attack and hp of a card at a level: the level-up row when there is
    /// one, else the card row's base values; (0, 0) for an unknown card.
    std::pair<int, int> stats(int cardId, int level) const;
    /// The row of a role level, or null.
    const LevelRow* level(int level) const;
    /// The monster row of `monsterId`, or null.
    const MonsterRow* monster(int monsterId) const;
    /// A campaign level (its first row in the table), or null.
    const CampaignLevelRow* campaignLevel(int levelId) const;
    /// A campaign chapter, or null.
    const ChapterRow* chapter(int stageId) const;
    /// The chapter a role starts the campaign in (the first without a
    /// previous one); 0 when there is none.
    int firstChapter() const;
    /// The chapter that follows `stageId`, 0 for none.
    int nextChapter(int stageId) const;
    /// The first level of a chapter, 0 for none.
    int firstLevel(int stageId) const;
    /// The level that follows `levelId` in its chapter, 0 for none (the
    /// chapter's last level).
    int nextLevel(int levelId) const;
    /// Extra action points of a VIP level (0 without its row).
    int vipActionBonus(int vipLevel) const;
    /// The number of campaign levels and chapters together.
    std::size_t campaignSize() const { return campaignLevels_.size() + chapters_.size(); }
    /// Every technology, by technology id.
    const std::map<int, TechRow>& techs() const { return techs_; }
    /// The value of a game constant, or nothing without its row.
    std::optional<int> constant(int constantId) const;
    /// Star, food experience and price of a card, or null for an unknown card.
    const CardGrowthRow* cardGrowth(int cardId) const;
    /// The experience a card has gathered at `level` (the level-up row's
    /// all_exp), nothing without that row.
    std::optional<int> allExp(int cardId, int level) const;
    /// The guild technologies' ids in table order ("guildTechData.plist").
    const std::vector<int>& guildTechIds() const { return guildTechIds_; }

    /// The trophy table's rows in table order ("trophyData.plist").
    const std::vector<TrophyRow>& trophies() const { return trophies_; }
    /// The trophy row of `trophyId`, or null.
    const TrophyRow* trophy(int trophyId) const;
    /// The invitation table's rows in table order ("applyTrophyData.plist").
    const std::vector<InvitationRow>& invitations() const { return invitations_; }
    /// The invitation row of `id`, or null.
    const InvitationRow* invitation(int id) const;

    /// The dungeon tables and the VIP rows that price dungeon resets.
    const DungeonTables& dungeonTables() const { return dungeonTables_; }
    /// The guild level, scale and technology level rows.
    const GuildTables& guildTables() const { return guildTables_; }
    /// The silver trade tables (levyData and the VIP rows' gold trades).
    const TradeTables& tradeTables() const { return tradeTables_; }
    /// The boss enhance row of `level`, or null (no row: above the highest level).
    const BossEnhanceRow* bossEnhance(int level) const;
    /// The skill levels (skillData).
    const SkillTables& skillTables() const { return skillTables_; }
    /// The equipment and equipment star rows.
    const EquipTables& equipTables() const { return equipTables_; }
    /// The towers and their passes (towerData, towerPassData).
    const TowerTables& towerTables() const { return towerTables_; }
    /// The shop's catalogue, VIP single-item rows, reward boxes and hero fragments.
    const ShopTables& shopTables() const { return shopTables_; }

private:
    /// Reads the technology, technology level and constant tables.
    [[nodiscard]] bool loadTechs(const std::string& resourcesDir);
    /// Reads the dungeon, dungeon monster and VIP price tables and the VIP
    /// reset columns.
    [[nodiscard]] bool loadDungeonTables(const std::string& resourcesDir);
    /// Reads the guild technology table.
    [[nodiscard]] bool loadGuildTechs(const std::string& resourcesDir);
    /// Reads the guild level, scale and technology level tables.
    [[nodiscard]] bool loadGuildTables(const std::string& resourcesDir);

    /// Reads the trophy and invitation achievement tables.
    [[nodiscard]] bool loadGoals(const std::string& resourcesDir);
    /// Reads the silver trade table and the VIP gold-trade columns.
    [[nodiscard]] bool loadTradeTables(const std::string& resourcesDir);
    /// Reads the boss enhance table.
    [[nodiscard]] bool loadBossTables(const std::string& resourcesDir);
    /// Reads the skill table.
    [[nodiscard]] bool loadSkillTables(const std::string& resourcesDir);
    /// Reads the equipment and equipment star tables.
    [[nodiscard]] bool loadEquipTables(const std::string& resourcesDir);
    /// Reads the tower and pass tables.
    [[nodiscard]] bool loadTowerTables(const std::string& resourcesDir);
    /// Reads the shop, reward box, card fragment and card tables and the
    /// VIP single-item columns.
    [[nodiscard]] bool loadShopTables(const std::string& resourcesDir);

    std::map<int, CardRow> cards_;
    std::map<int, std::vector<CardSkillRow>> skills_;
    std::map<std::pair<int, int>, std::pair<int, int>> levelStats_;  // (card, level) -> (attack, hp)
    std::map<int, LevelRow> levels_;
    std::map<int, MonsterRow> monsters_;
    std::map<int, CampaignLevelRow> campaignLevels_;
    std::map<int, ChapterRow> chapters_;
    std::map<int, int> nextChapters_;  // chapter -> the one after it
    std::map<int, int> firstLevels_;   // chapter -> its first level
    std::map<int, int> nextLevels_;    // level -> the one after it
    std::map<int, int> vipActionBonus_;
    std::map<int, TechRow> techs_;
    std::map<int, CardGrowthRow> cardGrowth_;
    std::map<std::pair<int, int>, int> allExp_;  // (card, level) -> all_exp
    std::map<int, int> constants_;
    DungeonTables dungeonTables_;
    std::vector<int> guildTechIds_;
    std::vector<TrophyRow> trophies_;
    std::vector<InvitationRow> invitations_;
    GuildTables guildTables_;
    TradeTables tradeTables_;
    std::map<int, BossEnhanceRow> bossEnhance_;
    SkillTables skillTables_;
    EquipTables equipTables_;
    TowerTables towerTables_;
    ShopTables shopTables_;
};

}  // namespace devserver
