/*
 * Turns the plist tables under confData into maps, lists and table objects that are looked up by
 * id. load reads the basic tables first, then runs one loader per subject, then stores the basic
 * rows; a table that cannot be read makes the whole load fail, so a caller never gets half-filled
 * data. The loaders are meant to run once on a fresh object, because several append rows instead
 * of replacing them. The lookups change nothing and report a missing key as null, nullopt, 0 or an
 * empty value, depending on the method. Pointers they return lead into the object's own containers
 * and must not outlive it.
 */
#include "GameData.h"

#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/files/FileSystem.h"
#include "engine/files/PlistValue.h"

namespace devserver {

namespace {

// The rows of a table whose root is an array of dictionaries.
std::optional<std::vector<eng::PlistValue>> readRows(const std::string& resourcesDir, const char* table)
{
    const std::string path = eng::fs::join(eng::fs::join(resourcesDir, "confData"), table);
    std::optional<std::string> bytes = eng::fs::readFile(path);
    if (!bytes) {
        eng::log("devserver: cannot read the table %s", path.c_str());
        return std::nullopt;
    }
    std::string error;
    std::optional<eng::PlistValue> root = eng::PlistValue::parse(*bytes, &error);
    // A file that parses but whose root is not an array fails too. The error text can then be
    // empty, which is why the message adds its colon only when there is a reason to show.
    if (!root || !root->isArray()) {
        eng::log("devserver: the table %s is not a list of rows%s%s", path.c_str(), error.empty() ? "" : ": ",
                 error.c_str());
        return std::nullopt;
    }
    return root->items();
}

// A missing column reads as 0, just like a stored 0, so a misspelt column name fills a field with
// zeros and the load still succeeds. For pre_level_id and pre_stage_id the code below takes 0 to
// mean that there is no predecessor.
int number(const eng::PlistValue& row, const char* column)
{
    const eng::PlistValue* value = row.find(column);
    return value ? eng::text::toInt(value->text()) : 0;
}

std::string text(const eng::PlistValue& row, const char* column)
{
    const eng::PlistValue* value = row.find(column);
    return value ? value->text() : std::string();
}

}  // namespace

std::optional<GameData> GameData::load(const std::string& resourcesDir)
{
    GameData data;
    auto cards = readRows(resourcesDir, "cardData.plist");
    auto skills = readRows(resourcesDir, "cardSkillData.plist");
    auto levelups = readRows(resourcesDir, "cardLevelupData.plist");
    auto levels = readRows(resourcesDir, "levelExpData.plist");
    auto monsters = readRows(resourcesDir, "monsterData.plist");
    auto campaign = readRows(resourcesDir, "levelData.plist");
    auto chapters = readRows(resourcesDir, "stageData.plist");
    auto vips = readRows(resourcesDir, "vipData.plist");
    // All eight tables are read before this test, so one start logs every unreadable table of the
    // group, not just the first. The loaders that follow stop at the first one that fails.
    if (!cards || !skills || !levelups || !levels || !monsters || !campaign || !chapters || !vips) return std::nullopt;
    if (!data.loadTechs(resourcesDir)) return std::nullopt;
    if (!data.loadDungeonTables(resourcesDir)) return std::nullopt;
    if (!data.loadGuildTechs(resourcesDir)) return std::nullopt;
    if (!data.loadGoals(resourcesDir)) return std::nullopt;
    if (!data.loadGuildTables(resourcesDir)) return std::nullopt;
    if (!data.loadTradeTables(resourcesDir)) return std::nullopt;
    if (!data.loadBossTables(resourcesDir)) return std::nullopt;
    if (!data.loadSkillTables(resourcesDir)) return std::nullopt;
    if (!data.loadEquipTables(resourcesDir)) return std::nullopt;
    if (!data.loadTowerTables(resourcesDir)) return std::nullopt;
    if (!data.loadShopTables(resourcesDir)) return std::nullopt;
    for (const eng::PlistValue& row : *cards) {
        // The braces fill the row by position and nearly all columns are int, so two swapped
        // columns would still compile. Keep them in the order of the struct's fields, here and in
        // the other rows. A repeated card_id replaces the earlier row.
        CardRow card{number(row, "card_id"), text(row, "name"),   number(row, "attack"),
                     number(row, "hp"),      number(row, "face"), number(row, "cd_turn")};
        data.cards_[card.cardId] = card;
    }
    for (const eng::PlistValue& row : *skills) {
        // A card can have several skill rows, so they are collected under its id in table order;
        // nothing sorts them by open_lev.
        data.skills_[number(row, "card_id")].push_back(CardSkillRow{number(row, "open_lev"), number(row, "skill_id")});
    }
    for (const eng::PlistValue& row : *levelups) {
        data.levelStats_[{number(row, "card_id"), number(row, "level")}] = {number(row, "attack"), number(row, "hp")};
    }
    for (const eng::PlistValue& row : *levels) {
        LevelRow level{number(row, "level"),         number(row, "hp"),         number(row, "card_group_cnt"),
                       number(row, "card_in_group"), number(row, "friend_cnt"), number(row, "action_cnt")};
        data.levels_[level.level] = level;
    }
    for (const eng::PlistValue& row : *monsters) {
        MonsterRow monster{number(row, "monster_id"), text(row, "monster_name"), number(row, "monster_res"),
                           number(row, "monster_lev")};
        data.monsters_[monster.monsterId] = monster;
    }
    for (const eng::PlistValue& row : *campaign) {
        const CampaignLevelRow level{number(row, "level_id"), number(row, "monster"), number(row, "stage_id")};
        // emplace keeps the first row of a repeated level_id, unlike the assignments used for the
        // other maps here. The links below are still updated by the later row.
        data.campaignLevels_.emplace(level.levelId, level);
        // The client links the rows the same way, a later row winning: a
        // row naming a previous level follows it, a first-tier row without
        // one opens its chapter.
        const int previous = number(row, "pre_level_id");
        // For example, a row with level_id 11, stage_id 2, star 1 and no previous level sets
        // firstLevels_[2] = 11, and a row with level_id 12 and pre_level_id 11 sets
        // nextLevels_[11] = 12. A row with no previous level and another star is stored but gets
        // no link.
        if (previous != 0) {
            data.nextLevels_[previous] = level.levelId;
        } else if (number(row, "star") == 1) {
            data.firstLevels_[level.stageId] = level.levelId;
        }
    }
    for (const eng::PlistValue& row : *chapters) {
        const ChapterRow chapter{number(row, "stage_id"),
                                 number(row, "pre_stage_id"),
                                 {number(row, "reward_id_a"), number(row, "reward_id_b"), number(row, "reward_id_c")}};
        data.chapters_[chapter.stageId] = chapter;
        // The table names each chapter's predecessor, while callers ask for the successor, so the
        // link is turned round: stage 3 with pre_stage_id 2 becomes nextChapters_[2] = 3. If two
        // chapters name the same predecessor, the later row wins.
        if (chapter.preStageId != 0) data.nextChapters_[chapter.preStageId] = chapter.stageId;
    }
    for (const eng::PlistValue& row : *vips) {
        data.vipActionBonus_[number(row, "vip_level")] = number(row, "active_point");
    }
    // The card growth figures: what level-up, selling and merging reckon with.
    for (const eng::PlistValue& row : *cards) {
        // Filled from the same rows as cards_, so a card that card() finds has growth figures as
        // well.
        data.cardGrowth_[number(row, "card_id")] =
            CardGrowthRow{number(row, "star"), number(row, "exp"), number(row, "price")};
    }
    for (const eng::PlistValue& row : *levelups) {
        data.allExp_[{number(row, "card_id"), number(row, "level")}] = number(row, "all_exp");
    }
    // Failing here lets the holder of a loaded GameData count on level(1) not being null.
    if (data.level(1) == nullptr) {
        eng::log("devserver: the role level table has no level 1");
        return std::nullopt;
    }
    return data;
}

bool GameData::loadTechs(const std::string& resourcesDir)
{
    auto techs = readRows(resourcesDir, "techData.plist");
    auto techLevels = readRows(resourcesDir, "techLevelupData.plist");
    auto constants = readRows(resourcesDir, "constantData.plist");
    if (!techs || !techLevels || !constants) return false;
    for (const eng::PlistValue& row : *techs) {
        const int techId = number(row, "tech_id");
        // Technologies must go in before their levels, because the next loop attaches a level only
        // to an entry it finds. needExp starts empty and is filled there.
        techs_[techId] = TechRow{techId, number(row, "open_lev"), {}};
    }
    // A level row of a technology the table lacks belongs to nothing: dropped.
    for (const eng::PlistValue& row : *techLevels) {
        auto tech = techs_.find(number(row, "tech_id"));
        // The row's level is not read: its place in needExp comes from the order of the table.
        // Rows with need_exp 100 and then 250 for one technology give needExp[0] = 100 and
        // needExp[1] = 250, so reordering the table changes the costs.
        if (tech != techs_.end()) tech->second.needExp.push_back(number(row, "need_exp"));
    }
    for (const eng::PlistValue& row : *constants) {
        constants_[number(row, "constant_id")] = number(row, "constant_num");
    }
    return true;
}

// Reads vipData.plist again instead of taking the rows load already holds, so the loader depends
// on nothing but the directory. The trade and shop loaders do the same, each picking its own
// columns.
bool GameData::loadDungeonTables(const std::string& resourcesDir)
{
    auto dungeons = readRows(resourcesDir, "stageFbData.plist");
    auto monsters = readRows(resourcesDir, "stageFbMonsterData.plist");
    auto vips = readRows(resourcesDir, "vipData.plist");
    auto prices = readRows(resourcesDir, "vipPriceData.plist");
    if (!dungeons || !monsters || !vips || !prices) return false;
    for (const eng::PlistValue& row : *dungeons) {
        dungeonTables_.addDungeon(DungeonRow{number(row, "fb_id"), text(row, "fb_name"), number(row, "fb_floors"),
                                             number(row, "pre_level_id"), number(row, "reward_id"),
                                             number(row, "stage_fb_group"), number(row, "stage_fb_type")});
    }
    for (const eng::PlistValue& row : *monsters) {
        dungeonTables_.addMonster(DungeonMonsterRow{number(row, "fb_id"), number(row, "floor"), number(row, "pos"),
                                                    number(row, "monster"), number(row, "face")});
    }
    for (const eng::PlistValue& row : *vips) {
        dungeonTables_.setResetRow(number(row, "vip_level"),
                                   DungeonResetRow{number(row, "fb_reset_cnt"), number(row, "fb_reset_price_id")});
    }
    for (const eng::PlistValue& row : *prices) {
        dungeonTables_.addPriceStep(number(row, "price_group_id"),
                                    VipPriceStep{number(row, "cnt_min"), number(row, "cnt_max"), number(row, "price")});
    }
    return true;
}

// The two tables have different keys: the gain goes by role level, the levy row by VIP level.
bool GameData::loadTradeTables(const std::string& resourcesDir)
{
    auto levies = readRows(resourcesDir, "levyData.plist");
    auto vips = readRows(resourcesDir, "vipData.plist");
    if (!levies || !vips) return false;
    for (const eng::PlistValue& row : *levies) tradeTables_.setGain(number(row, "role_level"), number(row, "gain"));
    for (const eng::PlistValue& row : *vips) {
        tradeTables_.setLevy(number(row, "vip_level"),
                             LevyRow{number(row, "levy_cnt"), number(row, "levy_price_id"), number(row, "levy_plus")});
    }
    return true;
}

bool GameData::loadBossTables(const std::string& resourcesDir)
{
    auto rows = readRows(resourcesDir, "bossEnhanceData.plist");
    if (!rows) return false;
    for (const eng::PlistValue& row : *rows) {
        const BossEnhanceRow enhance{number(row, "mp"), number(row, "gold_cost"), number(row, "silver_cost"),
                                     number(row, "enhance")};
        bossEnhance_[enhance.mp] = enhance;
    }
    return true;
}

// The level is matched against the mp column, which is the map's key: bossEnhance(3) gives the row
// whose mp is 3, or null when there is none.
const BossEnhanceRow* GameData::bossEnhance(int level) const
{
    auto it = bossEnhance_.find(level);
    return it == bossEnhance_.end() ? nullptr : &it->second;
}

bool GameData::loadGuildTechs(const std::string& resourcesDir)
{
    auto techs = readRows(resourcesDir, "guildTechData.plist");
    if (!techs) return false;
    // Appended as they come, so the ids keep the table's order and a repeated id would be listed
    // twice.
    for (const eng::PlistValue& row : *techs) guildTechIds_.push_back(number(row, "tech_id"));
    return true;
}

bool GameData::loadGoals(const std::string& resourcesDir)
{
    auto trophies = readRows(resourcesDir, "trophyData.plist");
    auto invitations = readRows(resourcesDir, "applyTrophyData.plist");
    if (!trophies || !invitations) return false;
    for (const eng::PlistValue& row : *trophies) {
        // Trophies and invitations are kept as lists in table order, not as maps, so looking one
        // up by id means walking the list.
        trophies_.push_back(TrophyRow{number(row, "trophy_id"), number(row, "small_type"), number(row, "value_y")});
    }
    for (const eng::PlistValue& row : *invitations) {
        invitations_.push_back(InvitationRow{number(row, "apply_trophy_id"), number(row, "value_x")});
    }
    return true;
}

bool GameData::loadGuildTables(const std::string& resourcesDir)
{
    auto levels = readRows(resourcesDir, "guildLevData.plist");
    auto scales = readRows(resourcesDir, "guildScaleData.plist");
    auto techLevels = readRows(resourcesDir, "guildTechLevData.plist");
    if (!levels || !scales || !techLevels) return false;
    for (const eng::PlistValue& row : *levels)
        guildTables_.addLevel(number(row, "lev"), {number(row, "all_exp"), number(row, "member_cnt")});
    for (const eng::PlistValue& row : *scales)
        guildTables_.addScale(number(row, "scale_lev"), {number(row, "cost_gold"), number(row, "member_cnt")});
    for (const eng::PlistValue& row : *techLevels) {
        guildTables_.addTechLevel(number(row, "tech_id"), number(row, "lev"),
                                  {number(row, "need_exp"), number(row, "guild_point")});
    }
    return true;
}

// Walks the list and returns the first match, so of two rows with the same id the earlier one
// counts. The pointer leads into the vector and would dangle if rows were added after loading.
const TrophyRow* GameData::trophy(int trophyId) const
{
    for (const TrophyRow& row : trophies_) {
        if (row.trophyId == trophyId) return &row;
    }
    return nullptr;
}

const InvitationRow* GameData::invitation(int id) const
{
    for (const InvitationRow& row : invitations_) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

// Returns nullopt for an unknown id so that a caller can tell it from a constant whose value is 0.
std::optional<int> GameData::constant(int constantId) const
{
    auto it = constants_.find(constantId);
    if (it == constants_.end()) return std::nullopt;
    return it->second;
}

const CardRow* GameData::card(int cardId) const
{
    auto it = cards_.find(cardId);
    return it == cards_.end() ? nullptr : &it->second;
}

// Returns a copy, empty for a card without skill rows. It holds the skills of every open level, so
// a caller has to compare the card's level with each row itself.
std::vector<CardSkillRow> GameData::skills(int cardId) const
{
    auto it = skills_.find(cardId);
    return it == skills_.end() ? std::vector<CardSkillRow>() : it->second;
}

// Attack first, then hp. Without a row for exactly this level it falls back to the card's own
// figures, with no interpolation: a card with attack 100 and hp 500 whose rows end at level 10
// gives (100, 500) at level 11. An unknown card gives (0, 0).
std::pair<int, int> GameData::stats(int cardId, int level) const
{
    auto it = levelStats_.find({cardId, level});
    if (it != levelStats_.end()) return it->second;
    const CardRow* row = card(cardId);
    return row ? std::make_pair(row->attack, row->hp) : std::make_pair(0, 0);
}

// Null for any level the table lacks, including those past its end, so code that raises a level
// has to test the result before using it.
const LevelRow* GameData::level(int level) const
{
    auto it = levels_.find(level);
    return it == levels_.end() ? nullptr : &it->second;
}

const MonsterRow* GameData::monster(int monsterId) const
{
    auto it = monsters_.find(monsterId);
    return it == monsters_.end() ? nullptr : &it->second;
}

const CampaignLevelRow* GameData::campaignLevel(int levelId) const
{
    auto it = campaignLevels_.find(levelId);
    return it == campaignLevels_.end() ? nullptr : &it->second;
}

const ChapterRow* GameData::chapter(int stageId) const
{
    auto it = chapters_.find(stageId);
    return it == chapters_.end() ? nullptr : &it->second;
}

// The first chapter met in the map's order that names no predecessor; 0 when there is none.
int GameData::firstChapter() const
{
    for (const auto& [id, row] : chapters_) {
        if (row.preStageId == 0) return id;
    }
    return 0;
}

namespace {

// Uses find because operator[] would insert the missing key and cannot be called on a const map.
// The 0 it returns means "none" for the link tables, so an id of 0 could not be told from a
// missing link.
int lookUp(const std::map<int, int>& table, int key)
{
    auto it = table.find(key);
    return it == table.end() ? 0 : it->second;
}

}  // namespace

// Gives 0 after the last chapter, and also for an id that no chapter names as its predecessor.
int GameData::nextChapter(int stageId) const
{
    return lookUp(nextChapters_, stageId);
}

int GameData::firstLevel(int stageId) const
{
    return lookUp(firstLevels_, stageId);
}

// Following this from firstLevel until it returns 0 walks a chapter's chain of levels. The links
// come from pre_level_id alone, without a look at the stage, so a chain runs on into another
// chapter if a row there names this level.
int GameData::nextLevel(int levelId) const
{
    return lookUp(nextLevels_, levelId);
}

int GameData::vipActionBonus(int vipLevel) const
{
    return lookUp(vipActionBonus_, vipLevel);
}

const CardGrowthRow* GameData::cardGrowth(int cardId) const
{
    auto it = cardGrowth_.find(cardId);
    return it == cardGrowth_.end() ? nullptr : &it->second;
}

// Unlike stats, which reads rows of the same table, this has no fallback: a missing card and level
// pair gives nullopt, which keeps it apart from a total of 0.
std::optional<int> GameData::allExp(int cardId, int level) const
{
    auto it = allExp_.find({cardId, level});
    if (it == allExp_.end()) return std::nullopt;
    return it->second;
}

bool GameData::loadSkillTables(const std::string& resourcesDir)
{
    auto skills = readRows(resourcesDir, "skillData.plist");
    auto books = readRows(resourcesDir, "skillBookData.plist");
    if (!skills || !books) return false;
    // Books and skills are separate rows that share book_id; it is passed on unchecked, so a skill
    // naming an unknown book does not fail the load.
    for (const eng::PlistValue& row : *books) {
        skillTables_.addBook(SkillBookRow{number(row, "book_id"), text(row, "book_name"), text(row, "book_desc")});
    }
    for (const eng::PlistValue& row : *skills) {
        skillTables_.add(SkillRow{number(row, "skill_id"), number(row, "book_id"), number(row, "skill_level"),
                                  number(row, "need_cnt"), number(row, "learn_percent"), number(row, "skill_phase"),
                                  number(row, "split_percent"), number(row, "split_gain_cnt")});
    }
    return true;
}

bool GameData::loadEquipTables(const std::string& resourcesDir)
{
    auto equips = readRows(resourcesDir, "equipData.plist");
    auto stars = readRows(resourcesDir, "equipStarData.plist");
    if (!equips || !stars) return false;
    for (const eng::PlistValue& row : *equips) {
        equipTables_.add(EquipRow{number(row, "equip_id"), text(row, "equip_name"), number(row, "equip_type"),
                                  number(row, "price")});
    }
    // The star costs are keyed by star alone, so one need_cnt serves every equipment of that star.
    for (const eng::PlistValue& row : *stars) equipTables_.addStar(number(row, "equip_star"), number(row, "need_cnt"));
    return true;
}

bool GameData::loadTowerTables(const std::string& resourcesDir)
{
    auto towers = readRows(resourcesDir, "towerData.plist");
    auto passes = readRows(resourcesDir, "towerPassData.plist");
    if (!towers || !passes) return false;
    for (const eng::PlistValue& row : *towers)
        towerTables_.addTower(TowerRow{number(row, "tower_id"), text(row, "tower_name")});
    for (const eng::PlistValue& row : *passes) {
        // The pass carries its tower's id, and no test here makes sure that a tower with that id
        // was added.
        towerTables_.addPass(TowerPassRow{number(row, "pass_id"), number(row, "pass_type"), number(row, "tower_id"),
                                          number(row, "monster")});
    }
    return true;
}

bool GameData::loadShopTables(const std::string& resourcesDir)
{
    auto items = readRows(resourcesDir, "shopData.plist");
    auto vips = readRows(resourcesDir, "vipData.plist");
    auto boxes = readRows(resourcesDir, "rewardBoxData.plist");
    auto splits = readRows(resourcesDir, "cardSplitData.plist");
    auto cards = readRows(resourcesDir, "cardData.plist");
    if (!items || !vips || !boxes || !splits || !cards) return false;
    // Every row of the card table goes in, with no filter on star or price, so a card added to
    // cardData.plist is handed to the shop tables as a draw card too.
    for (const eng::PlistValue& row : *cards) shopTables_.addDrawCard(number(row, "card_id"));
    for (const eng::PlistValue& row : *items) {
        shopTables_.addItem(ShopItemRow{number(row, "shop_item_seq_id"), number(row, "shop_id"),
                                        text(row, "shop_item_name"), number(row, "count"), number(row, "price"),
                                        number(row, "sale_coin_flag"), number(row, "buy_reward_cnt")});
    }
    for (const eng::PlistValue& row : *vips) {
        // One VIP row holds three pairs of count and price id, for action points, bag and friends
        // in that order. All six are int, so a pair out of place would go unnoticed by the
        // compiler.
        shopTables_.setVipBuys(number(row, "vip_level"),
                               VipBuyRow{number(row, "buy_action_cnt"), number(row, "buy_action_price_id"),
                                         number(row, "buy_bag_cnt"), number(row, "buy_bag_price_id"),
                                         number(row, "buy_friend_cnt"), number(row, "buy_friend_price_id")});
    }
    for (const eng::PlistValue& row : *boxes) {
        shopTables_.addRewardBox(
            RewardBoxRow{number(row, "reward_box_id"), text(row, "name"), text(row, "desc"), number(row, "show_type")});
    }
    for (const eng::PlistValue& row : *splits) {
        shopTables_.addCardSplit(CardSplitRow{number(row, "card_split_id"), text(row, "name"), text(row, "desc"),
                                              number(row, "card_id"), number(row, "need_count"),
                                              number(row, "need_normal_count")});
    }
    return true;
}

}  // namespace devserver
