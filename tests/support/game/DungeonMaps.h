#pragma once
// Dungeon map files for the dungeon scene, drawn in text and written as
// real map files into a private folder that stands first on the search
// paths while the object lives.
#include <string>
#include <vector>

#include "engine/core/Text.h"
#include "engine/files/Files.h"
#include "engine/storage/Settings.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Social/Friend.h"
#include "models/StageModel.h"
#include "support/TempDir.h"

namespace eng::test {

/// The map layer a drawing may leave out (a broken map).
enum class DungeonLayerOut { None, Back, Monster, Stair, Floor };

/// A map in the dungeon's own tile map format from rows drawn top first,
/// one character per cell:
///   '#' a wall, '=' a wall whose tile has properties, '.' open floor,
///   '1'-'5' the start marker of that floor,
///   'f' / 'r' a fixed / random enemy slot of floor 1, 'g' / 's' of floor 2,
///   '<' '>' '^' 'v' a stair leading left, right, up, down.
inline std::string dungeonMapXml(const std::vector<std::string>& rows, int tileSize = 50,
                                 DungeonLayerOut leftOut = DungeonLayerOut::None)
{
    const int height = static_cast<int>(rows.size());
    const int width = height > 0 ? static_cast<int>(rows.front().size()) : 0;
    struct Tile {
        int id;
        std::vector<std::pair<const char*, int>> properties;
    };
    const std::vector<Tile> tiles = {
        {1, {{"wall", 1}}},
        {2, {{"floor", 1}}},
        {3, {{"floor", 2}}},
        {4, {{"floor", 3}}},
        {5, {{"floor", 4}}},
        {6, {{"floor", 5}}},
        {7, {{"monster", 1}, {"floor", 1}}},
        {8, {{"monster", 2}, {"floor", 1}}},
        {9, {{"monster", 1}, {"floor", 2}}},
        {10, {{"monster", 2}, {"floor", 2}}},
        {11, {{"stair", 1}}},
        {12, {{"stair", 2}}},
        {13, {{"stair", 3}}},
        {14, {{"stair", 4}}},
    };
    // The gid (tile id + 1) each layer takes from a drawn cell; 0 none.
    const auto backGid = [](char c) { return c == '#' ? 1 : c == '=' ? 2 : 0; };
    const auto floorGid = [](char c) { return c >= '1' && c <= '5' ? 3 + (c - '1') : 0; };
    const auto monsterGid = [](char c) { return c == 'f' ? 8 : c == 'r' ? 9 : c == 'g' ? 10 : c == 's' ? 11 : 0; };
    const auto stairGid = [](char c) { return c == '<' ? 12 : c == '>' ? 13 : c == '^' ? 14 : c == 'v' ? 15 : 0; };

    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += formatString(
        "<map version=\"1.2\" orientation=\"orthogonal\" width=\"%d\" height=\"%d\" tilewidth=\"%d\" "
        "tileheight=\"%d\">\n",
        width, height, tileSize, tileSize);
    xml += formatString(" <tileset firstgid=\"1\" name=\"fbTiles\" tilewidth=\"%d\" tileheight=\"%d\">\n", tileSize,
                        tileSize);
    for (const Tile& tile : tiles) {
        xml += formatString("  <tile id=\"%d\"><properties>", tile.id);
        for (const auto& property : tile.properties)
            xml += formatString("<property name=\"%s\" value=\"%d\"/>", property.first, property.second);
        xml += "</properties></tile>\n";
    }
    xml += " </tileset>\n";
    const auto layer = [&](const char* name, DungeonLayerOut which, auto gidOf) {
        if (leftOut == which) return;
        xml +=
            formatString(" <layer name=\"%s\" width=\"%d\" height=\"%d\"><data encoding=\"csv\">", name, width, height);
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                if (r + c > 0) xml += ",";
                xml += std::to_string(gidOf(rows[r][c]));
            }
        }
        xml += "</data></layer>\n";
    };
    layer("back", DungeonLayerOut::Back, backGid);
    layer("monster", DungeonLayerOut::Monster, monsterGid);
    layer("stair", DungeonLayerOut::Stair, stairGid);
    layer("floor", DungeonLayerOut::Floor, floorGid);
    xml += "</map>\n";
    return xml;
}

/// One page in its border walls with floor 1's start at column 1, row 1.
inline std::vector<std::string> onePageDungeon()
{
    return {"########", "#1.....#", "#......#", "#......#", "#......#",
            "#......#", "#......#", "#......#", "#......#", "########"};
}

/// A private folder of map files, first on the search paths while it lives.
class DungeonMapFolder {
public:
    DungeonMapFolder() { eng::Files::shared().addPath(dir_.path(), true); }
    ~DungeonMapFolder()
    {
        std::vector<std::string> paths = eng::Files::shared().paths();
        for (auto it = paths.begin(); it != paths.end(); ++it) {
            if (*it == dir_.path()) {
                paths.erase(it);
                break;
            }
        }
        eng::Files::shared().setPaths(paths);
    }
    DungeonMapFolder(const DungeonMapFolder&) = delete;
    DungeonMapFolder& operator=(const DungeonMapFolder&) = delete;

    /// Writes "fb<id>.tmx".
    void write(int id, const std::string& xml) const { dir_.write(formatString("fb%d.tmx", id), xml); }
    /// The current dungeon becomes `id` with a one-page map and a helper, so
    /// the dungeon scene opens without an alert. `cleared`: its save says no
    /// enemy is left (the hero at column 1, row 1), so the map resumes it.
    void readyDungeon(int id = 1, bool cleared = false) const
    {
        if (cleared) storeSave(id, "1 0 0 1 1 0 ");
        write(id, dungeonMapXml(onePageDungeon()));
        enterable(id);
    }
    /// The current dungeon becomes `id` (over the map files written) and a
    /// helper is chosen when none is.
    static void enterable(int id)
    {
        StageModel* stages = StageModel::sharedStageModel();
        stages->getCurNightmareStage()->setStageId(id);
        if (stages->getCurFriend() == nullptr) {
            Friend* helper = Friend::create();
            helper->setFriendId(Text::create("helper"));
            stages->setCurFriend(helper);
        }
    }
    /// Stores `line` as the saved state of dungeon `id` for the session's role.
    static void storeSave(int id, const std::string& line)
    {
        Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
        const std::string player = role != nullptr && role->getPlayerId() != nullptr ? role->getPlayerId()->str() : "";
        Settings::shared().setString(formatString("Fb_%d_%s", id, player.c_str()), line);
    }

private:
    TempDir dir_;
};

}  // namespace eng::test
