// The Nanban commands of the game service (NanbanService answers them; a
// defence's battle is filed and played here and settled at its end).
#include "BattleSides.h"
#include "GameService.h"
#include "NanbanService.h"
#include "VipService.h"
#include "engine/core/Log.h"
#include "util/BodyWriter.h"

namespace devserver {

// Turns a NanbanOutcome into frames. Unreadable and refused commands return before persist(), so
// the state file is written just for commands that changed the role.
GameService::Frames GameService::nanbanCommand(const Session& session, short command, Role& role, eng::Text& body)
{
    const NanbanService nanban(data_, VipService(data_, clock_()).vipLevel(role));
    NanbanOutcome outcome = nanban.answer(command, role, body);
    if (outcome.unreadable) return unreadable(session, command);
    if (outcome.refusal != nullptr) return refuse(session, command, outcome.refusal);
    if (outcome.changed) persist();
    // An opponent means a defence begins: the role's usual side is cut down to the run's fighters
    // and HP, and the battle frames replace the outcome's own.
    if (outcome.opponent) {
        BattleSide own = nanban.defenders(role, BattleSides::role(role, data_, NanbanService::kDefenceBattle));
        RoleBattle& battle = battles_.open(std::move(own), std::move(*outcome.opponent), {}, 0);
        // Ties the battle to its round; nanbanFightEnded() hands this back to settle().
        battle.nanban = outcome.fight;
        return sendBattle(command, role, battle);
    }
    Frames frames = std::move(outcome.frames);
    if (outcome.assetsChanged) frames.push_back(assetPush(role));
    return frames;
}

// Saves and logs only when settle() accepted the result; the body returned is the same either way.
std::string GameService::nanbanFightEnded(Role& role, const RoleBattle& battle)
{
    const NanbanService nanban(data_, VipService(data_, clock_()).vipLevel(role));
    if (nanban.settle(role, battle.nanban, battle.result)) {
        persist();
        eng::log("devserver: role %s ended the Nanban defence of round %d with result %d", role.playerId.c_str(),
                 battle.nanban.round, battle.result);
    }
    return BodyWriter().i16(0);
}

// None for a session that is not logged in or whose account has no role yet.
std::optional<WireFrame> GameService::nanbanViewPush(const Session& session) const
{
    if (session.userId.empty()) return std::nullopt;
    const Account* account = world_.findByUserId(session.userId);
    if (account == nullptr || !account->role) return std::nullopt;
    return NanbanService(data_, VipService(data_, clock_()).vipLevel(*account->role)).view(*account->role);
}

}  // namespace devserver
