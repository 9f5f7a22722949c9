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
    if (!root || !root->isArray()) {
        eng::log("devserver: the table %s is not a list of rows%s%s", path.c_str(), error.empty() ? "" : ": ",
                 error.c_str());
        return std::nullopt;
    }
    return root->items();
}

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
    if (!cards || !skills || !levelups || !levels || !monsters || !campaign) return std::nullopt;
    for (const eng::PlistValue& row : *cards) {
        CardRow card{number(row, "card_id"), text(row, "name"),   number(row, "attack"),
                     number(row, "hp"),      number(row, "face"), number(row, "cd_turn")};
        data.cards_[card.cardId] = card;
    }
    for (const eng::PlistValue& row : *skills) {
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
        data.campaignLevels_.emplace(level.levelId, level);
    }
    if (data.level(1) == nullptr) {
        eng::log("devserver: the role level table has no level 1");
        return std::nullopt;
    }
    return data;
}

const CardRow* GameData::card(int cardId) const
{
    auto it = cards_.find(cardId);
    return it == cards_.end() ? nullptr : &it->second;
}

std::vector<CardSkillRow> GameData::skills(int cardId) const
{
    auto it = skills_.find(cardId);
    return it == skills_.end() ? std::vector<CardSkillRow>() : it->second;
}

std::pair<int, int> GameData::stats(int cardId, int level) const
{
    auto it = levelStats_.find({cardId, level});
    if (it != levelStats_.end()) return it->second;
    const CardRow* row = card(cardId);
    return row ? std::make_pair(row->attack, row->hp) : std::make_pair(0, 0);
}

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

}  // namespace devserver
