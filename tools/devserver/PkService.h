#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "BattleSide.h"
#include "GameData.h"
#include "PkFight.h"
#include "PkLadder.h"
#include "PkRecords.h"
#include "RoleBattle.h"
#include "World.h"
#include "engine/core/Text.h"
#include "net/WireFrame.h"

namespace devserver {

/// A PK battle to start: both sides and what it is in PK play. Plain value.
struct PkBattle {
    BattleSide own;
    BattleSide opponent;
    PkFight fight;
};

/// What one PK command comes to; GameService sends the frames (or starts
/// the battle), then push 9003 when the assets changed, and saves the world
/// when it changed. Plain value.
struct PkOutcome {
    /// The answer, when the command has one of its own.
    std::vector<WireFrame> frames;
    /// The body after the player id cannot be read.
    bool unreadable = false;
    /// The alert text of a refusal, or null.
    const char* refusal = nullptr;
    /// The world changed and must be saved (also with a refusal: the role
    /// may have entered the ladder first).
    bool changed = false;
    bool assetsChanged = false;
    /// A fight (402, 418) or a replay (406) to start.
    std::optional<PkBattle> battle;
};

/// The PK commands of a role: its information (408, 420), the solo list
/// (400), the ranking (414), the rob list (416), the fights (402, 418),
/// the reports (404) and replays (406), a bought challenge (410), a cleared
/// cool-down (412) and the lucky ranks (430, 432). A role's first PK
/// request puts it on the ladder (PkLadder); its challenges are counted
/// anew each server day. A fight is settled when its battle ends (settle).
/// Plain value made for one request; the server's network thread.
class PkService {
public:
    /// Whether `command` is one of the PK commands above.
    static bool handles(short command);
    /// Whether the game tables hold what PK play needs: the two price
    /// constants and the rivals' cards (one log line otherwise).
    [[nodiscard]] static bool checkData(const GameData& data);

    /// `now` is the server time of the request.
    PkService(World& world, const GameData& data, std::int64_t now);

    /// The outcome of `command` whose body after the player id is `body`.
    PkOutcome answer(short command, Role& role, eng::Text& body);
    /// Settles `battle` of `role` once it has ended: a won solo fight swaps
    /// the ranks, a won rob takes what the target held; either is kept as
    /// a report. False when nothing changed (not a PK fight, not ended, a
    /// replay).
    bool settle(Role& role, const RoleBattle& battle);
    /// The body of 408: rank, wins, losses, challenges, cool-down end.
    static std::string soloStanding(const PkStanding& pk);
    /// The body of 420: coin, chips, challenges, rob cool-down end.
    static std::string robStanding(const PkStanding& pk);

    static constexpr int kDailyChallenges = 10;
    static constexpr int kCoolDownSeconds = 300;
    /// Players a solo list (above the role) and a rob list (below) holds.
    static constexpr int kSoloChoices = 10;
    static constexpr int kRobChoices = 5;
    /// The k-th rival of a rob list holds kRobCoinStep × (k − 1) coin and
    /// (k − 1) mod 2 chips.
    static constexpr int kRobCoinStep = 100;
    /// Constants of the game tables: the gold price of a challenge, and of
    /// each started minute of a cool-down.
    static constexpr int kChallengePriceConstant = 31;
    static constexpr int kCoolDownPriceConstant = 32;
    /// Cool-down kinds of 412.
    static constexpr int kSoloCoolDown = 1;
    static constexpr int kRobCoolDown = 2;

    static constexpr const char* kNoChallenges = "You have no challenges left today.";
    static constexpr const char* kSoloCooling = "Your PK cool-down is still running.";
    static constexpr const char* kRobCooling = "Your rob cool-down is still running.";
    static constexpr const char* kNotAboveYou = "Challenge one of the ten players ranked above you.";
    static constexpr const char* kNotBelowYou = "Rob one of the five players ranked below you.";
    static constexpr const char* kUnknownReport = "There is no such report.";
    static constexpr const char* kTooLittleGold = "You need more gold for that.";
    static constexpr const char* kUnknownCoolDown = "There is no such cool-down.";
    static constexpr const char* kLadderFull = "There is no free rank on the ladder.";

    /// The lucky ranks with their prizes (430 names who holds them now).
    static const std::vector<PkLuckyRank>& luckyRanks();
    /// The fixed winners of 432.
    static const std::vector<PkLuckyRank>& luckyWinners();

private:
    /// Puts the role on the ladder and counts its challenges of today;
    /// false when the ladder has no room for it.
    [[nodiscard]] bool ready(Role& role, PkOutcome& outcome);
    PkOutcome soloList(const Role& role) const;
    PkOutcome rankPage(eng::Text& body) const;
    PkOutcome robList(const Role& role) const;
    PkOutcome fight(short command, Role& role, eng::Text& body);
    PkOutcome reports(const Role& role, eng::Text& body) const;
    PkOutcome replay(const Role& role, eng::Text& body) const;
    PkOutcome buyChallenge(Role& role);
    PkOutcome clearCoolDown(Role& role, eng::Text& body);
    PkOutcome luckyList(short command) const;
    /// The rob list of the role: the players below it, each with what it
    /// holds for the role.
    struct RobTarget {
        PkPlayer player;
        int coin = 0;
        int chip = 0;
    };
    std::vector<RobTarget> robTargets(const Role& role) const;
    /// Spends `price` gold; false when the role has less.
    [[nodiscard]] static bool pay(Role& role, int price);

    World& world_;
    const GameData& data_;
    std::int64_t now_;
    PkLadder ladder_;
};

}  // namespace devserver
