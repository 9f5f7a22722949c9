#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BattleSide.h"
#include "GameData.h"
#include "NanbanState.h"
#include "Role.h"
#include "engine/core/Text.h"
#include "net/WireFrame.h"

namespace devserver {

/// What one Nanban command comes to; GameService sends the frames (or
/// starts the defence battle), then push 9003 when the gold changed, and
/// saves the world when it changed. Plain value.
struct NanbanOutcome {
    std::vector<WireFrame> frames;
    /// The body after the player id cannot be read.
    bool unreadable = false;
    /// The alert text of a refusal, or null.
    const char* refusal = nullptr;
    bool changed = false;
    bool assetsChanged = false;
    /// The round's monster when the command begins a defence, and the round.
    std::optional<BattleSide> opponent;
    NanbanFight fight;
};

/// The Nanban defence mode of a role: the view (2005), the group (2040,
/// saved by 2001; until saved, the role's current card group), the defence
/// view (2025), the enemy of the round (2030),
/// the reset (2035, the first one free, later ones for gold within the VIP
/// reset rules of 2098), the props shop of three offers (2015, bought by
/// 2050 with Nanban coins), the owned props (2020) and their use (2045,
/// which makes the prop a buff of the coming defence), and the defence
/// itself (2099): a battle of type 15 against the round's monster. A won
/// defence raises the round and the record; a lost one costs the role
/// kLossHp HP and the first living battle card, and at 0 HP the run is over
/// (last result 2) until a reset. Plain value made for one request; the
/// server's network thread.
class NanbanService {
public:
    /// The battle type of a defence in the client's battle model.
    static constexpr int kDefenceBattle = BattleSide::kNanbanBattle;
    /// A group holds at most this many cards, of which this many fight.
    static constexpr int kGroupSize = 15;
    static constexpr int kBattleCards = 10;
    /// HP a lost defence costs the role.
    static constexpr int kLossHp = 400;
    /// Gold of one paid reset, at every VIP tier.
    static constexpr int kResetPrice = 50;
    /// The VIP tiers of the reset rules; tier t allows t paid resets.
    static constexpr int kVipTiers = 6;
    /// The defence view shows at most this many buffs.
    static constexpr int kMaxBuffs = 4;
    /// The monsters of the rounds, in turn (round 1 fights the first).
    static constexpr int kRoundMonsters[] = {1, 2, 3, 4, 5};

    static constexpr const char* kNotYourCard = "Only your own cards can join the defence group.";
    static constexpr const char* kGroupTooBig = "A defence group holds at most 15 cards, 10 of them fighting.";
    static constexpr const char* kCardTwice = "A card can be in the defence group only once.";
    static constexpr const char* kDeadFighter = "A fallen card cannot fight until the run is reset.";
    static constexpr const char* kRunOver = "This run is over: reset it first.";
    static constexpr const char* kNoFighter = "Choose living battle cards for the defence first.";
    static constexpr const char* kUnknownProp = "There is no such prop.";
    static constexpr const char* kSoldOut = "You have bought all of that prop you may.";
    static constexpr const char* kTooFewCoins = "You need more Nanban coins for that.";
    static constexpr const char* kPropNotOwned = "You have none of that prop.";
    static constexpr const char* kTooManyBuffs = "The defence holds no more props.";
    static constexpr const char* kNotInGroup = "Props work only on cards of the defence group.";

    /// Whether `command` is one of the Nanban commands above.
    static bool handles(short command);
    /// Whether the monster table holds the monsters of the rounds (one log line otherwise).
    [[nodiscard]] static bool checkData(const GameData& data);
    /// The monster that round `round` fights.
    static int monsterOf(int round);
    /// The paid resets VIP level `vipLevel` allows in all.
    static int paidResetsAllowed(int vipLevel);

    /// `vipLevel` is the role's VIP level.
    NanbanService(const GameData& data, int vipLevel) : data_(data), vipLevel_(vipLevel) {}

    /// The outcome of `command` whose body after the player id is `body`.
    NanbanOutcome answer(short command, Role& role, eng::Text& body) const;
    /// The mode view 2005 of `role`.
    WireFrame view(const Role& role) const;
    /// The own side of a defence: the role with the group's living battle
    /// cards (groupOf), no reinforcement; `base` is the role as every battle sets it up.
    BattleSide defenders(const Role& role, BattleSide base) const;
    /// Settles a defence of round `fight.round` that ended with `result`
    /// (BattleRules' win or loss); false when there is nothing to settle.
    bool settle(Role& role, const NanbanFight& fight, int result) const;

private:
    NanbanOutcome group(const Role& role) const;
    NanbanOutcome saveGroup(Role& role, eng::Text& body) const;
    NanbanOutcome defenceView(const Role& role) const;
    NanbanOutcome enemyDetail(eng::Text& body) const;
    NanbanOutcome reset(Role& role, eng::Text& body) const;
    NanbanOutcome vipRules() const;
    NanbanOutcome propsShop(const Role& role) const;
    NanbanOutcome buyProp(Role& role, eng::Text& body) const;
    NanbanOutcome ownedProps(const Role& role) const;
    NanbanOutcome useProp(Role& role, eng::Text& body) const;
    NanbanOutcome beginDefence(const Role& role) const;
    /// The defence group: the saved one; none before any save and after a
    /// reset.
    std::pair<std::vector<std::string>, int> groupOf(const Role& role) const;
    /// The group record (2040, and the tail of 2025).
    std::string groupRecord(const Role& role) const;
    /// The living battle cards of the group, in order.
    std::vector<std::string> fighters(const Role& role) const;
    /// Paid resets still open to the role.
    int remainingResets(const Role& role) const;

    const GameData& data_;
    int vipLevel_;
};

}  // namespace devserver
