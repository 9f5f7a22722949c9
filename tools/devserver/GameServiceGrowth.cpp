// The guild growth commands of the game service (GuildGrowth answers them).
#include "GameService.h"
#include "GuildGrowth.h"

namespace devserver {

GameService::Frames GameService::growthCommand(const Session& session, short command, Role& role, eng::Text& body)
{
    // The GuildGrowth is a temporary that lives for this one statement, so growth it started for a
    // never-grown guild but did not keep is gone before the refusal checks below send anything
    // back.
    GrowthOutcome outcome = GuildGrowth(world_, data_).answer(command, role, body);
    if (outcome.unreadable) return unreadable(session, command);
    if (outcome.refusal != nullptr) return refuse(session, command, outcome.refusal);
    if (outcome.changed) persist();
    Frames frames;
    if (outcome.answer) frames.push_back(std::move(*outcome.answer));
    // The push reads the role after the command has changed it, and follows the answer.
    if (outcome.assetsChanged) frames.push_back(assetPush(role));
    return frames;
}

}  // namespace devserver
