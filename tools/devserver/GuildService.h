#pragma once
#include <cstdint>
#include <vector>

#include "GameData.h"
#include "GuildRules.h"
#include "Role.h"
#include "World.h"
#include "engine/core/Text.h"
#include "net/WireFrame.h"

namespace devserver {

/// What one guild command comes to; GameService sends the frames and saves
/// the world when it changed. Plain value.
struct GuildOutcome {
    /// The answer, then any pushes.
    std::vector<WireFrame> frames;
    /// The body after the player id cannot be read.
    bool unreadable = false;
    /// The world changed and must be saved.
    bool changed = false;
};

/// The guild commands of a role: the list by rank (320), the own guild
/// (321), founding (322), the search (324), the applications (325, 326, 329),
/// the applicants (327), the members (330), leaving and dissolving (331,
/// 342), the technologies (348), and what the leader and the second rank
/// do: deciding applicants (328, 333), the notice (334), removing members
/// (332), the posts (338) and the leadership (340). GuildRules keeps the
/// guilds. Plain value
/// made for one request; the server's network thread.
class GuildService {
public:
    /// Whether `command` is one of the guild commands above.
    static bool handles(short command);

    /// `now` is the founding time of a new guild and the last-online time of
    /// the people listed.
    GuildService(World& world, const GameData& data, std::int64_t now);

    /// The outcome of `command` whose body after the player id is `body`.
    GuildOutcome answer(short command, Role& role, eng::Text& body);

    /// The guild record: str id | str name | i32 level | i32 pic | i32 member
    /// | i32 totalMember | i32 rank | str desc | str leader | i32 mode | i32
    /// money | i32 exp.
    static std::string guildRecord(const GuildView& guild);
    /// i16 n | n × guild record.
    static std::string guildList(const std::vector<GuildView>& guilds);

    /// A fixed technology level of every guild, and a role's own level of it.
    static constexpr int kGuildTechLevel = 1;
    static constexpr int kOwnTechLevel = 0;

private:
    /// The friend form of a guild's member or applicant.
    std::string personRecord(const GuildExtra& person) const;
    GuildOutcome myGuild(const Role& role) const;
    GuildOutcome create(Role& role, eng::Text& body);
    GuildOutcome apply(Role& role, eng::Text& body);
    GuildOutcome people(short command, const Role& role, eng::Text& body) const;
    GuildOutcome technologies(const Role& role, eng::Text& body) const;
    /// 328, 332, 333, 334, 338, 340.
    GuildOutcome ownGuild(short command, Role& role, eng::Text& body);

    World& world_;
    const GameData& data_;
    std::int64_t now_;
};

}  // namespace devserver
