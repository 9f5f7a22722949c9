// The shop commands of the game service (ShopService answers them).
#include "GameService.h"
#include "ShopService.h"
#include "engine/core/Log.h"

namespace devserver {

GameService::Frames GameService::shopCommand(const Session& session, short command, Role& role, eng::Text& body)
{
    ShopOutcome outcome = ShopService(world_, data_, clock_()).answer(command, role, body);
    // What a role was stocked with stays, even when the command is refused.
    if (outcome.changed) persist();
    if (outcome.unreadable) return unreadable(session, command);
    if (outcome.refusal != nullptr) return refuse(session, command, outcome.refusal);
    Frames frames;
    if (outcome.rewards) frames.push_back(std::move(*outcome.rewards));
    if (outcome.assetsChanged) frames.push_back(assetPush(role));
    for (WireFrame& f : outcome.frames) frames.push_back(std::move(f));
    eng::log("devserver: role %s: shop command %d served", role.playerId.c_str(), command);
    return frames;
}

}  // namespace devserver
