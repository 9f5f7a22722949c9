#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "BattleSide.h"
#include "BossWindow.h"
#include "GameData.h"
#include "RoleBattle.h"
#include "World.h"
#include "engine/core/Text.h"
#include "net/WireFrame.h"

namespace devserver {

/// What one world boss command comes to; GameService sends the frames (or
/// starts the battle), then push 9003 when the assets changed, and saves
/// the world when it changed. Plain value.
struct BossOutcome {
    /// The answer, when the command has one of its own.
    std::vector<WireFrame> frames;
    /// The body after the player id cannot be read.
    bool unreadable = false;
    /// The alert text of a refusal, or null.
    const char* refusal = nullptr;
    bool changed = false;
    bool assetsChanged = false;
    /// The boss as the opponent of an accepted attack (530).
    std::optional<BattleSide> opponent;
};

/// The world boss commands of a role: the window (531), the boss and the
/// role's standing (532), an attack (530), the ranking (534), a bought-back
/// cool-down (536) and an enhance attempt (538). The boss is monster
/// kBossMonster with BossState::kFullHp shared by every role; an attack's
/// battle is settled when it ends (settle). Plain value made for one
/// request; the server's network thread.
class BossService {
public:
    static constexpr int kBossMonster = 6;
    static constexpr int kCoolDownSeconds = 60;
    /// The game constant holding the gold price of a started minute of cool-down.
    static constexpr int kMinutePriceConstant = 59;
    /// Enhance options of 538.
    static constexpr int kSilver = 1;
    static constexpr int kGold = 2;
    static constexpr const char* kDescription = "The warlord holds the pass. Every strike counts.";

    static constexpr const char* kNotOpen = "The world boss is not out now.";
    static constexpr const char* kFallen = "The world boss has already fallen.";
    static constexpr const char* kCooling = "Your attack on the boss is still cooling down.";
    static constexpr const char* kTooLittleGold = "You need more gold for that.";
    static constexpr const char* kTooLittleSilver = "You need more silver for that.";
    static constexpr const char* kAtTop = "Your boss bonus is at its highest level.";
    static constexpr const char* kUnknownOption = "Enhance with silver or with gold.";

    /// Whether `command` is one of the world boss commands above.
    static bool handles(short command);
    /// Whether the game tables hold the boss monster, the price constant
    /// and a first enhance row (one log line otherwise).
    [[nodiscard]] static bool checkData(const GameData& data);
    /// The gold price of buying back `remaining` seconds of cool-down:
    /// every started minute at `minutePrice`.
    static int resetPrice(std::int64_t remaining, int minutePrice);

    /// `now` is the server time of the request.
    BossService(World& world, const GameData& data, const BossWindow& window, std::int64_t now);

    /// The outcome of `command` whose body after the player id is `body`.
    BossOutcome answer(short command, Role& role, eng::Text& body);
    /// Settles a boss battle of `role` once it has ended: the HP the boss
    /// lost is the role's damage, and its cool-down starts. False when
    /// nothing changed (another battle, or not ended).
    bool settle(Role& role, const RoleBattle& battle);

private:
    BossOutcome info(const Role& role) const;
    BossOutcome attack(const Role& role, eng::Text& body) const;
    BossOutcome rankList() const;
    BossOutcome resetCoolDown(Role& role);
    BossOutcome enhance(Role& role, eng::Text& body);
    /// The role's standing, or a fresh one when it never took part.
    BossStanding standingOf(const Role& role) const;

    World& world_;
    const GameData& data_;
    BossWindow window_;
    std::int64_t now_;
};

}  // namespace devserver
