// The guild commands of the game service (GuildService answers them).
#include "GameService.h"
#include "GuildService.h"

namespace devserver {

GameService::Frames GameService::guildCommand(const Session& session, short command, Role& role, eng::Text& body)
{
    GuildOutcome outcome = GuildService(world_, data_, clock_()).answer(command, role, body);
    if (outcome.unreadable) return unreadable(session, command);
    if (outcome.changed) persist();
    return std::move(outcome.frames);
}

}  // namespace devserver
