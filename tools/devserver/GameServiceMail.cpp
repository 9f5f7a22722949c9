// The mailbox and code commands of the game service (MailService answers them).
#include "GameService.h"
#include "MailService.h"
#include "net/Command.h"

namespace devserver {

GameService::Frames GameService::mailCommand(const Session& session, short command, Role& role, eng::Text& body)
{
    MailOutcome outcome = MailService::answer(command, role, world_, body);
    if (outcome.unreadable) return unreadable(session, command);
    if (outcome.refusal != nullptr) return refuse(session, command, outcome.refusal);
    if (outcome.changed) persist();
    Frames frames;
    if (outcome.answer) frames.push_back(std::move(*outcome.answer));
    if (!outcome.granted.empty()) {
        // Not the campaign's reward page: the screen that asked shows the grant.
        frames.push_back(frame(kCmdRewardList, Records::rewardList(outcome.granted, 0)));
        frames.push_back(assetPush(role));
    }
    return frames;
}

}  // namespace devserver
