#pragma once
#include <string>
#include <vector>

#include "ArenaSchedule.h"
#include "GameData.h"
#include "Role.h"
#include "engine/core/Text.h"
#include "net/WireFrame.h"

namespace devserver {

/// What one arena command comes to; GameService sends the frames and saves
/// the world when the role changed. Plain value.
struct ArenaOutcome {
    std::vector<WireFrame> frames;
    /// The body after the player id cannot be read.
    bool unreadable = false;
    /// The alert text of a refusal, or null.
    const char* refusal = nullptr;
    bool changed = false;
};

/// The server's one arena, at the stage of its schedule, for a role: its
/// state (990), points and charm (940, the conversion 930), the sign-up
/// view (906), sign-up (901, stage 1) and team change (915, stage 3), the
/// charts (910, 909: ArenaPlayers), an opponent's detail (920), the reward
/// texts (941) and the knockout (970, asked without a player id). Plain
/// value made for one request; the server's network thread.
class ArenaService {
public:
    /// The role's points before any conversion.
    static constexpr int kCurrentPoints = 120;
    static constexpr int kTotalPoints = 480;
    static constexpr int kConvertiblePoints = 60;
    /// A team holds this many cards at most.
    static constexpr int kTeamCards = 10;
    /// Famous arena cards have at most this star; gold arena cards more.
    static constexpr int kFamousTopStar = 3;

    static constexpr const char* kUnknownPlayer = "There is no such arena player.";

    /// Whether `command` is one of the arena commands above other than 970.
    static bool handles(short command);

    ArenaService(const GameData& data, const ArenaSchedule& schedule);

    /// The outcome of `command` whose body after the player id is `body`.
    ArenaOutcome answer(short command, Role& role, eng::Text& body) const;
    /// The body of 990 for `role`.
    std::string view(const Role& role) const;
    /// The body of 970 for `kind`: fifteen matches of the first kBracket
    /// players, the first-listed one winning each 3:1; no matches for a
    /// kind other than 1 and 2.
    static std::string rounds(int kind);

private:
    ArenaOutcome signUp(Role& role, eng::Text& body) const;
    ArenaOutcome changeTeam(Role& role, eng::Text& body) const;
    ArenaOutcome charts(short command, eng::Text& body) const;
    ArenaOutcome detail(eng::Text& body) const;
    /// Reads `i16 n | n × str playerCardId`; false when the body is short.
    [[nodiscard]] static bool readTeam(eng::Text& body, std::vector<std::string>& team);
    /// One to kTeamCards distinct cards of the role, each of the kind's star class.
    bool fitsKind(const Role& role, const std::vector<std::string>& team, int kind) const;

    const GameData& data_;
    ArenaSchedule schedule_;
};

}  // namespace devserver
