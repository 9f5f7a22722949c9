#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BattleSide.h"
#include "GameData.h"
#include "Role.h"
#include "TowerState.h"
#include "engine/core/Text.h"
#include "net/WireFrame.h"

namespace devserver {

/// One holder of a tower position as the positions answer (474) shows it. Plain value.
struct TowerHolder {
    std::string playerId;
    std::string name;
    int headId = 0;
    int level = 1;
    int position = 0;
    /// (card id, level) of the defence cards, first card first.
    std::vector<std::pair<int, int>> cards;
};

/// What one tower or DLD command comes to; GameService sends the frames
/// (or starts the battle), then push 9003 when the assets changed, and
/// saves the world when it changed. Plain value.
struct TowerOutcome {
    std::vector<WireFrame> frames;
    /// The body after the player id cannot be read.
    bool unreadable = false;
    /// The alert text of a refusal, or null.
    const char* refusal = nullptr;
    bool changed = false;
    bool assetsChanged = false;
    /// The opponent of a fight the command starts, and what it is fought for.
    std::optional<BattleSide> opponent;
    TowerFight fight;
};

/// The tower commands of a role: the tower list (450), a pass fight (452),
/// buying musou points (462), the positions of a tower (474), taking or
/// attacking a position (470), and the DLD list (464, 466) with its fights
/// (468). A pass's monster fights at the level of its tower's id, a holder
/// as monster kHolderMonster at the level of the tower's id, a DLD entry's
/// monster at its own. On every tower the role has cleared two fixed NPC holders sit on
/// positions 2 and 3 and position 1 is free. Plain value made for one
/// request; the server's network thread.
class TowerService {
public:
    /// Battle types of the client's battle model.
    static constexpr int kPassBattle = 7;
    static constexpr int kOccupyBattle = 8;
    static constexpr int kDldBattle = 12;
    /// Musou points a new role starts with.
    static constexpr int kStartPoints = 5;
    /// Musou points a pass fight or an attack on a held position costs.
    static constexpr int kFightCost = 1;
    /// The game constants holding the gold price of a musou point and of a
    /// started minute before the free DLD refresh.
    static constexpr int kPointPriceConstant = 47;
    static constexpr int kRefreshPriceConstant = 57;
    /// Seconds from a new DLD list to its free refresh, and its size.
    static constexpr int kDldRefreshSeconds = 600;
    static constexpr int kDldSize = 5;
    /// The monster an attack on an NPC holder fights.
    static constexpr int kHolderMonster = 12;
    /// What the positions answer says of every holding.
    static constexpr int kHoldMillis = 3600000;
    static constexpr int kRewardType = 1;
    static constexpr int kRewardValue = 10;
    static constexpr int kSpeed = 1;
    static constexpr int kSpeedTime = 60;

    static constexpr const char* kUnknownPass = "There is no such pass.";
    static constexpr const char* kPassNotOpen = "Clear the passes before that one first.";
    static constexpr const char* kNoPoints = "You need more musou points for that.";
    static constexpr const char* kBadCount = "Buy at least one musou point.";
    static constexpr const char* kTooLittleGold = "You need more gold for that.";
    static constexpr const char* kUnknownPosition = "There is no such position.";
    static constexpr const char* kTowerNotCleared = "Clear every pass of that tower first.";
    static constexpr const char* kAlreadyHeld = "You hold that position already.";
    static constexpr const char* kUnknownDld = "That fight is no longer on the list.";

    /// Whether `command` is one of the tower commands above.
    static bool handles(short command);
    /// Whether the game tables hold the towers, their monsters, the holders'
    /// cards and monster, the DLD monsters and both price constants (one log
    /// line otherwise).
    [[nodiscard]] static bool checkData(const GameData& data);
    /// The gold price of a DLD refresh `remaining` seconds before the free
    /// one: every started minute at `minutePrice`.
    static std::int64_t refreshPrice(std::int64_t remaining, int minutePrice);

    /// `now` is the server time of the request.
    TowerService(const GameData& data, std::int64_t now);

    /// The outcome of `command` whose body after the player id is `body`.
    TowerOutcome answer(short command, Role& role, eng::Text& body) const;
    /// Settles a won tower battle: a cleared pass (push 454), a taken
    /// position (push 458) or a DLD entry off the list (no push). Nothing
    /// for another battle.
    std::vector<WireFrame> settleWin(Role& role, const TowerFight& fight) const;
    /// The holders of tower `towerId` as `role` sees them, by position.
    std::vector<TowerHolder> holders(const Role& role, int towerId) const;

private:
    TowerOutcome towerList(const Role& role) const;
    TowerOutcome passFight(Role& role, eng::Text& body) const;
    TowerOutcome buyPoints(Role& role, eng::Text& body) const;
    TowerOutcome positions(const Role& role, eng::Text& body) const;
    TowerOutcome occupy(Role& role, eng::Text& body) const;
    TowerOutcome dldList(Role& role, bool refresh) const;
    TowerOutcome dldFight(Role& role, eng::Text& body) const;
    /// Whether every pass of `towerId` is cleared by `role`.
    bool cleared(const Role& role, int towerId) const;
    /// A new DLD list for `role`, free from now + kDldRefreshSeconds.
    void freshDldList(Role& role) const;

    const GameData& data_;
    std::int64_t now_;
};

}  // namespace devserver
