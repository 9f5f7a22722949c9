#pragma once
#include <map>
#include <utility>

namespace devserver {

/// The guild tables the growth commands follow (guildLevData,
/// guildScaleData, guildTechLevData), read by GameData. A later row with
/// the same key replaces an earlier one. Plain value, only read once loaded.
class GuildTables {
public:
    /// One guild level: the total experience it begins at and its member limit.
    struct Level {
        int allExp = 0;
        int memberCnt = 0;
    };
    /// One scale level: its gold price and member limit.
    struct Scale {
        int costGold = 0;
        int memberCnt = 0;
    };
    /// One technology level: what reaching it costs the guild (experience
    /// column, paid from the funds) and a member (guild points, paid from
    /// the contribution).
    struct TechLevel {
        int needExp = 0;
        int guildPoint = 0;
    };

    void addLevel(int lev, const Level& row) { levels_[lev] = row; }
    void addScale(int scaleLev, const Scale& row) { scales_[scaleLev] = row; }
    void addTechLevel(int techId, int lev, const TechLevel& row) { techLevels_[{techId, lev}] = row; }

    /// The row of guild level `lev`, or null.
    const Level* level(int lev) const { return find(levels_, lev); }
    /// The row of scale level `scaleLev`, or null.
    const Scale* scale(int scaleLev) const { return find(scales_, scaleLev); }
    /// The row of level `lev` of technology `techId`, or null.
    const TechLevel* techLevel(int techId, int lev) const { return find(techLevels_, std::make_pair(techId, lev)); }

private:
    template <typename Key, typename Row>
    static const Row* find(const std::map<Key, Row>& rows, const Key& key)
    {
        auto it = rows.find(key);
        return it != rows.end() ? &it->second : nullptr;
    }

    std::map<int, Level> levels_;
    std::map<int, Scale> scales_;
    std::map<std::pair<int, int>, TechLevel> techLevels_;
};

}  // namespace devserver
