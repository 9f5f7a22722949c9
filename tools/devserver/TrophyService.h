#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "GameData.h"
#include "Records.h"
#include "Role.h"
#include "engine/core/Text.h"
#include "net/WireFrame.h"

namespace devserver {

/// What one goal command comes to; GameService frames it. Plain value.
struct TrophyOutcome {
    /// The answer; none when the body after the player id cannot be read.
    std::optional<WireFrame> answer;
    /// What a granted claim gives (the reward push and the assets go first).
    std::vector<RewardItem> rewards;
    /// The role changed and must be saved.
    bool changed = false;
};

/// The role's goals: the trophy list from the trophy table with the
/// progress of each kind (300: the role's level, its wins, the cards it
/// owns, its silver) and its claims (301), three daily tasks counted on the
/// wins of the server day (306, claims 308, each claim an activity point),
/// and the invitation achievements, whose progress is the role's friend
/// count (310, claims 312). A claim is granted (u8 1) once, when the goal
/// is reached; else it answers u8 0 and changes nothing. Static operations
/// only; the server's network thread.
class TrophyService {
public:
    /// Progress kinds of the trophy table (small_type).
    static constexpr int kLevelKind = 1;
    static constexpr int kWinKind = 2;
    static constexpr int kCardKind = 3;
    static constexpr int kSilverKind = 4;
    /// What each kind of claim grants.
    static constexpr int kTrophyGold = 10;
    static constexpr int kDailySilver = 100;
    static constexpr int kInvitationGold = 50;
    static constexpr std::int64_t kDaySeconds = 24 * 60 * 60;
    /// The daily page's description; the client breaks its lines at each
    /// backslash-n.
    static constexpr const char* kDailyDesc =
        "Finish the daily tasks for activity points.\\nEach task claimed gives one point.";

    /// Whether `command` is one of the goal commands above.
    static bool handles(short command);
    /// The outcome of `command` of `role` at server time `now`, whose body
    /// after the player id is `body`.
    static TrophyOutcome answer(short command, Role& role, const GameData& data, std::int64_t now, eng::Text& body);
    /// Counts a battle the role won.
    static void countWin(Role& role);
    /// The role's progress of a trophy kind (0 for a kind it does not count).
    static int progress(const Role& role, int kind);
};

}  // namespace devserver
