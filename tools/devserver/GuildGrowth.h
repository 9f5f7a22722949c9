#pragma once
#include <optional>
#include <string>

#include "GameData.h"
#include "GuildGrowthState.h"
#include "GuildRules.h"
#include "Role.h"
#include "World.h"
#include "engine/core/Text.h"
#include "net/WireFrame.h"

namespace devserver {

/// What one growth command comes to; GameService sends it, with the asset
/// push when the role paid, and saves the world when it changed. Plain value.
struct GrowthOutcome {
    std::optional<WireFrame> answer;
    /// A readable refusal (the alert push 9000); null when not refused.
    const char* refusal = nullptr;
    /// The body after the player id cannot be read.
    bool unreadable = false;
    bool changed = false;
    /// The role's gold or silver changed.
    bool assetsChanged = false;
};

/// The guild's growth: donations (336), the scale-up (344), raising a
/// technology's guild level (346, the leader) and buying the role's own
/// level of it (352). A guild first grown starts from its record
/// (GuildRules); what it grows to is kept in the World. Plain value made for
/// one request; the server's network thread.
class GuildGrowth {
public:
    /// Donation kinds: kind 1 is paid in gold, kind 2 in silver.
    static constexpr int kGoldKind = 1;
    static constexpr int kSilverKind = 2;
    /// A gold donation takes at least this much.
    static constexpr int kGoldLeast = 10000;
    /// The highest guild level and scale level.
    static constexpr int kTopLevel = 10;
    static constexpr int kTopScale = 10;
    static constexpr const char* kNoGuild = "You are in no guild.";
    static constexpr const char* kNoDonation = "That is no donation.";
    static constexpr const char* kTooLittleGold = "Not enough gold.";
    static constexpr const char* kTooLittleSilver = "Not enough silver.";
    static constexpr const char* kNoScale = "The guild cannot grow to that scale.";
    static constexpr const char* kOfficersOnly = "Only the guild's leader and second rank enlarge it.";
    static constexpr const char* kLeaderOnly = "Only the guild's leader raises its technologies.";
    static constexpr const char* kNoTechLevel = "The technology has no further level.";
    static constexpr const char* kTooLittleFunds = "The guild's funds do not cover it.";
    static constexpr const char* kNotBelowGuild = "Your level may not pass the guild's.";
    static constexpr const char* kTooLittleContribution = "Your contribution does not cover it.";

    /// Whether `command` is one of the growth commands above.
    static bool handles(short command);

    GuildGrowth(World& world, const GameData& data);

    /// The outcome of `command` whose body after the player id is `body`.
    GrowthOutcome answer(short command, Role& role, eng::Text& body);

    /// `view` with what its guild grew to (level, experience, funds, scale,
    /// member limit); unchanged for a guild never grown.
    static void overlay(const World& world, GuildView& view);
    /// The guild's level of technology `techId`.
    static int guildTechLevel(const World& world, const std::string& guildId, int techId);
    /// The role's own level of technology `techId`.
    static int ownTechLevel(const Role& role, int techId);

private:
    /// The role's guild's growth, started from its record when it never
    /// grew (kept in the World only by keep()); null when the role is in no guild.
    GuildGrowthState* grownGuild(const Role& role);
    /// Keeps the growth grownGuild started: a refused command leaves none behind.
    void keep();
    /// The member limit the guild's level and scale allow (never lowered).
    int memberLimit(const GuildGrowthState& guild) const;
    GrowthOutcome donate(Role& role, eng::Text& body);
    GrowthOutcome scaleUp(Role& role, eng::Text& body);
    GrowthOutcome raiseTech(Role& role, eng::Text& body);
    GrowthOutcome buyTech(Role& role, eng::Text& body);

    World& world_;
    const GameData& data_;
    /// A guild's growth started by grownGuild and not yet kept, and its id.
    GuildGrowthState fresh_;
    std::string freshId_;
};

}  // namespace devserver
