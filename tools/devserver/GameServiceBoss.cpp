// The world boss commands of the game service (BossService answers them;
// an attack's battle is filed and played here and settled at its end).
#include "BossService.h"
#include "GameService.h"
#include "util/BodyWriter.h"

namespace devserver {

GameService::Frames GameService::bossCommand(const Session& session, short command, Role& role, eng::Text& body)
{
    BossOutcome outcome = BossService(world_, data_, bossWindow_, clock_()).answer(command, role, body);
    if (outcome.unreadable) return unreadable(session, command);
    if (outcome.refusal != nullptr) return refuse(session, command, outcome.refusal);
    if (outcome.changed) persist();
    if (outcome.opponent) return startBattle(command, role, std::move(*outcome.opponent), CampaignLevelRow{}, 0);
    Frames frames = std::move(outcome.frames);
    if (outcome.assetsChanged) frames.push_back(assetPush(role));
    return frames;
}

std::string GameService::bossFightEnded(Role& role, const RoleBattle& battle)
{
    if (BossService(world_, data_, bossWindow_, clock_()).settle(role, battle)) persist();
    return BodyWriter().i16(0);
}

}  // namespace devserver
