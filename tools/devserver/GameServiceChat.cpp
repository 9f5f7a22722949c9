// The chat commands of GameService: ChatService's frames for the sender,
// and an accepted line's push for the other connections that hear it.
#include "GameService.h"

namespace devserver {

GameService::Frames GameService::chatCommand(const Session& session, short command, Role& role, eng::Text& body)
{
    ChatOutcome outcome = chat_.answer(command, role, body, clock_());
    if (outcome.unreadable) return unreadable(session, command);
    if (outcome.refusal != nullptr) return refuse(session, command, outcome.refusal);
    if (!outcome.broadcast.empty() && broadcast_) {
        const std::string guildId = outcome.audience.guildId;
        World& world = world_;
        broadcast_(session.connection, outcome.broadcast, [&world, guildId](const Session& other) {
            Account* account = other.userId.empty() ? nullptr : world.findByUserId(other.userId);
            if (account == nullptr || !account->role) return false;
            return guildId.empty() || account->role->guild.guildId == guildId;
        });
    }
    return std::move(outcome.frames);
}

}  // namespace devserver
