#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Role.h"
#include "World.h"

namespace devserver {

/// One guild as the guild answers show it (the guild record). Plain value.
struct GuildView {
    std::string id;
    std::string name;
    int level = 1;
    int pic = 1;
    int member = 0;
    int totalMember = 0;
    int rank = 0;
    std::string desc;
    std::string leader;
    int mode = 1;
    int money = 0;
    int exp = 0;
};

/// A member or applicant who is nobody's role: a fixed guild's people and
/// the applicants of role guilds. Plain value.
struct GuildExtra {
    std::string playerId;
    std::string name;
    int level = 1;
    /// The card table id of the card shown with the player.
    int cardId = 0;
    int prestige = 0;
    int post = 2;
    /// The contribution of a role; nobody's role has none.
    int donate = 0;
};

/// One of the five fixed guilds, ranked 1 to 5 ahead of every role's guild.
/// Plain value.
struct FixedGuild {
    GuildView view;
    /// Its leader (post 0) first, then its members.
    std::vector<GuildExtra> people;
    /// Whether an application is accepted at once.
    bool acceptsAtOnce = false;
};

/// The guilds of the world: five fixed guilds and the guilds roles found,
/// ranked after them by founding time; who is in which, who applied where.
/// Roles keep their own standing (Role::guild), so the state file keeps the
/// guilds. Static operations only; the server's network thread.
class GuildRules {
public:
    /// A role guild's member limit, and a fixed guild's.
    static constexpr int kRoleGuildLimit = 20;
    static constexpr int kFixedGuildLimit = 30;
    /// The post a role gets when a guild takes it in.
    static constexpr int kJoinPost = 2;

    enum class Apply {
        Joined,   ///< the guild took the role in at once
        Waiting,  ///< the application is kept
        Refused,  ///< in a guild already, or no such guild
    };

    /// The five fixed guilds, by rank.
    static const std::vector<FixedGuild>& fixedGuilds();
    /// The fixed guild with this id, or null.
    static const FixedGuild* fixedGuild(const std::string& guildId);
    /// The id of the guild `playerId` founds.
    static std::string roleGuildId(const std::string& playerId);

    /// Every guild by rank (rank = index + 1), member counts of now.
    static std::vector<GuildView> ranked(const World& world);
    /// The guild with this id, or nothing.
    static const GuildView* find(const std::vector<GuildView>& ranked, const std::string& guildId);
    /// The guilds ranked start + 1 to start + count (start zero-based).
    static std::vector<GuildView> page(const World& world, int start, int count);
    /// The guilds whose names contain `text` (byte for byte), by rank; none for an empty text.
    static std::vector<GuildView> search(const World& world, const std::string& text);
    /// The role's guild, or nothing when it is in none (a dissolved guild counts as none).
    static std::vector<GuildView> ownGuild(const World& world, const Role& role);
    /// The guilds the role applied to, in the order it applied.
    static std::vector<GuildView> applications(const World& world, const Role& role);

    /// Whether `name` is not empty and no guild has it.
    static bool nameFree(const World& world, const std::string& name);
    /// Founds a guild led by the role; false (nothing changes) when the role
    /// is in a guild or the name is not free. Its applications end.
    [[nodiscard]] static bool create(World& world, Role& role, const std::string& name, int pic, std::int64_t now);
    /// Applies to `guildId`.
    [[nodiscard]] static Apply apply(const World& world, Role& role, const std::string& guildId);
    /// Withdraws the application to `guildId`; false when there was none.
    [[nodiscard]] static bool withdraw(Role& role, const std::string& guildId);
    /// Leaves the role's guild; false when it is in none or leads the guild it founded.
    [[nodiscard]] static bool leave(Role& role);
    /// Dissolves the guild the role founded and leads: every member leaves it
    /// and the applications to it end; false when the role leads none.
    [[nodiscard]] static bool dissolve(World& world, Role& role);

    /// The roles in `guildId` and then its other people, as member rows.
    static std::vector<GuildExtra> members(const World& world, const std::string& guildId);
    /// The applicants to `guildId`: for a role guild the two fixed applicants
    /// not yet decided and the roles that applied; none for a fixed guild.
    static std::vector<GuildExtra> applicants(const World& world, const std::string& guildId);

    // What the leader and the second rank of a role's guild may do; each
    // is refused (false, nothing changes) for anyone else, and in a fixed
    // guild, whose people are nobody's roles.
    /// One member's post change: (player id, post).
    using PostPair = std::pair<std::string, int>;
    /// Takes in (or refuses) the applicant `playerId` of the role's guild;
    /// a role taken in joins with post 2 and its other applications end.
    /// Refused for no such applicant, a role in a guild, or a full guild.
    [[nodiscard]] static bool decide(World& world, const Role& officer, const std::string& playerId, bool accept);
    /// Refuses every applicant of the role's guild.
    [[nodiscard]] static bool refuseAll(World& world, const Role& officer);
    /// Makes `notice` the notice of `guildId`, the role's guild.
    [[nodiscard]] static bool setNotice(World& world, const Role& officer, const std::string& guildId,
                                        const std::string& notice);
    /// Puts the member `playerId`, of a lower rank than the role, out of the guild.
    [[nodiscard]] static bool kick(World& world, const Role& officer, const std::string& playerId);
    /// Every member's post, as the member list shows them; false for a role in no guild.
    [[nodiscard]] static bool posts(const World& world, const Role& role, std::vector<PostPair>& into);
    /// The leader hands the leadership to the member `playerId`, another role
    /// of the guild, and takes the second rank; the two changes into `into`.
    [[nodiscard]] static bool transfer(World& world, Role& leader, const std::string& playerId,
                                       std::vector<PostPair>& into);
};

}  // namespace devserver
