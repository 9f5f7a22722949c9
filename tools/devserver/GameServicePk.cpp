// The PK commands of the game service (PkService answers them; the
// battles of fights and replays are filed and played here).
#include "GameService.h"
#include "PkService.h"
#include "PkStanding.h"
#include "net/Command.h"
#include "util/BodyWriter.h"

namespace devserver {

GameService::Frames GameService::pkCommand(const Session& session, short command, Role& role, eng::Text& body)
{
    PkOutcome outcome = PkService(world_, data_, clock_()).answer(command, role, body);
    // Entering the ladder counts even when the request itself fails.
    if (outcome.changed) persist();
    if (outcome.unreadable) return unreadable(session, command);
    if (outcome.refusal != nullptr) return refuse(session, command, outcome.refusal);
    if (outcome.battle) {
        RoleBattle& battle =
            battles_.open(std::move(outcome.battle->own), std::move(outcome.battle->opponent), CampaignLevelRow{}, 0);
        battle.pk = std::move(outcome.battle->fight);
        return sendBattle(command, role, battle);
    }
    Frames frames = std::move(outcome.frames);
    if (outcome.assetsChanged) frames.push_back(assetPush(role));
    return frames;
}

GameService::Frames GameService::pkStandingPush(const Role& role, const RoleBattle& battle) const
{
    // The screen the fight came from opens again on the player's new
    // standing: its rank and challenges (solo) or its takings (rob).
    if (battle.result == 0) return {};
    if (battle.pk.kind == PkReport::kSolo) return {frame(kCmdPkMyInfo, PkService::soloStanding(role.pk))};
    if (battle.pk.kind == PkReport::kRob) return {frame(kCmdMyRobInfo, PkService::robStanding(role.pk))};
    return {};
}

std::string GameService::pkFightEnded(Role& role, const RoleBattle& battle)
{
    if (PkService(world_, data_, clock_()).settle(role, battle)) persist();
    return BodyWriter().i16(0);
}

}  // namespace devserver
