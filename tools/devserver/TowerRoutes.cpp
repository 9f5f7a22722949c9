// The tower commands of the game service (TowerService answers them; a
// fight's battle is filed and played here and settled after a win).
#include "BattleSides.h"
#include "GameService.h"
#include "TowerService.h"
#include "engine/core/Log.h"
#include "net/Command.h"
#include "util/BodyWriter.h"

namespace devserver {

GameService::Frames GameService::towerCommand(const Session& session, short command, Role& role, eng::Text& body)
{
    TowerOutcome outcome = TowerService(data_, clock_()).answer(command, role, body);
    if (outcome.unreadable) return unreadable(session, command);
    if (outcome.refusal != nullptr) return refuse(session, command, outcome.refusal);
    if (outcome.changed) persist();
    Frames frames;
    if (outcome.opponent) {
        const int battleType = outcome.opponent->battleType;
        RoleBattle& battle =
            battles_.open(BattleSides::role(role, data_, battleType), std::move(*outcome.opponent), {}, 0);
        battle.tower = outcome.fight;
        frames = sendBattle(command, role, battle);
        // The attack's answer says the position is not taken yet: the
        // battle decides, and its win pushes 458.
        if (command == kCmdTowerOccupy && !frames.empty() && frames.front().command == kCmdTowerOccupy) {
            frames.front().body = BodyWriter().u8(1).u8(0).bytes();
        }
    } else {
        frames = std::move(outcome.frames);
    }
    if (outcome.assetsChanged) frames.push_back(assetPush(role));
    return frames;
}

GameService::Frames GameService::towerWinPushes(Role& role, const RoleBattle& battle)
{
    if (battle.tower.kind == TowerFight::kNone) return {};
    Frames frames = TowerService(data_, clock_()).settleWin(role, battle.tower);
    persist();
    eng::log("devserver: role %s won a tower fight (kind %d)", role.playerId.c_str(), battle.tower.kind);
    return frames;
}

}  // namespace devserver
