#pragma once
// Wire bodies of the guild records for scripted answers in tests. Header-only.
#include <string>
#include <vector>

#include "support/game/Body.h"
#include "support/game/Records.h"

namespace eng::test {

/// One guild as the guild list, the own guild, the search and the
/// applications carry it (the fields tests vary; the rest are fixed).
struct GuildRow {
    std::string id = "g-1";
    std::string name = "Shu";
    int rank = 1;
    int level = 4;
    int pic = 3;
    int member = 18;
    int totalMember = 30;
    std::string desc = "Train at dawn";
    std::string leader = "Zhao Yun";
};

/// A guild row named "Guild <rank>" with the id "g-<rank>".
inline GuildRow guildRow(int rank)
{
    GuildRow row;
    row.id = "g-" + std::to_string(rank);
    row.name = "Guild " + std::to_string(rank);
    row.rank = rank;
    return row;
}

/// The guild record: `str id | str name | i32 level | i32 pic | i32 member |
/// i32 totalMember | i32 rank | str desc | str leader | i32 mode | i32 money |
/// i32 exp`.
inline std::string guildRecord(const GuildRow& g)
{
    return Body()
        .str(g.id)
        .str(g.name)
        .i32(g.level)
        .i32(g.pic)
        .i32(g.member)
        .i32(g.totalMember)
        .i32(g.rank)
        .str(g.desc)
        .str(g.leader)
        .i32(2)      // scale level
        .i32(900)    // funds
        .i32(4500);  // experience
}

/// `i16 n | n × guild record` of guilds ranked `first` to `last`.
inline std::string guildListBody(int first, int last)
{
    Body b;
    b.i16(static_cast<short>(last < first ? 0 : last - first + 1));
    for (int rank = first; rank <= last; ++rank) b.raw(guildRecord(guildRow(rank)));
    return b;
}

/// `i16 n | n × guild record`.
inline std::string guildListBody(const std::vector<GuildRow>& rows)
{
    Body b;
    b.i16(static_cast<short>(rows.size()));
    for (const GuildRow& row : rows) b.raw(guildRecord(row));
    return b;
}

/// The friend form of a player `id` named `name` (level 12, no card).
inline std::string friendForm(const std::string& id, const std::string& name)
{
    CardRow card;
    return Body().str(id).str(name).i32(12).i32(0).i32(0).i32(0).str("s-" + id).u8(1).raw(cardRecord(card));
}

/// The member form: the friend form, `i32 donate | i32 prestige | i32 post`.
inline std::string memberForm(const std::string& id, const std::string& name, int prestige, int post)
{
    return Body().raw(friendForm(id, name)).i32(10).i32(prestige).i32(post);
}

}  // namespace eng::test
