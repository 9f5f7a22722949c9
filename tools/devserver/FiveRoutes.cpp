// The tournament commands of the game service (FiveService answers them)
// and its view pushed over HTTP.
#include "FiveService.h"
#include "GameService.h"

namespace devserver {

GameService::Frames GameService::fiveCommand(const Session& session, short command, Role& role, eng::Text& body)
{
    FiveOutcome outcome = FiveService(world_, data_, clock_()).answer(command, role, body);
    if (outcome.unreadable) return unreadable(session, command);
    if (outcome.changed) persist();
    Frames frames = std::move(outcome.frames);
    if (outcome.assetsChanged) frames.push_back(assetPush(role));
    return frames;
}

std::optional<WireFrame> GameService::fiveViewPush(const Session& session) const
{
    if (session.userId.empty()) return std::nullopt;
    const Account* account = world_.findByUserId(session.userId);
    if (account == nullptr || !account->role) return std::nullopt;
    return FiveService(world_, data_, clock_()).view(*account->role);
}

}  // namespace devserver
