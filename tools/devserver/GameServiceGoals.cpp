// The goal commands and the friendly PK of the game service (TrophyService
// and SocialService answer for them).
#include "GameService.h"
#include "SocialService.h"
#include "TrophyService.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {

GameService::Frames GameService::trophyCommand(const Session& session, short command, Role& role, eng::Text& body)
{
    TrophyOutcome outcome = TrophyService::answer(command, role, data_, clock_(), body);
    if (!outcome.answer) return unreadable(session, command);
    if (outcome.changed) persist();
    Frames frames;
    if (!outcome.rewards.empty()) {
        BodyWriter rewards;
        rewards.i16(static_cast<short>(outcome.rewards.size()));
        for (const RewardItem& item : outcome.rewards) rewards.raw(Records::reward(item));
        rewards.i16(0);  // target: not the campaign's reward page
        frames.push_back(frame(kCmdRewardList, rewards));
        frames.push_back(assetPush(role));
    }
    frames.push_back(std::move(*outcome.answer));
    return frames;
}

GameService::Frames GameService::friendlyPk(const Session& session, Role& role, eng::Text& body)
{
    std::string opponentId;
    if (!ParseUtil::readString(body, opponentId)) return unreadable(session, kCmdFriendPk);
    const SocialService social(world_, data_, clock_(), outbox_);
    std::optional<BattleSide> opponent = social.friendlyOpponent(role, opponentId);
    if (!opponent) return refuse(session, kCmdFriendPk, SocialService::kNotAFriend);
    Frames frames = startBattle(kCmdFriendPk, role, std::move(*opponent), CampaignLevelRow{}, 0);
    // The command has no answer of its own: the opponent's technology, then
    // the battle's push.
    if (!frames.empty() && frames.front().command == kCmdFriendPk) {
        frames.front() = frame(kCmdFriendPkTech, social.friendlyTechnology(opponentId));
    }
    return frames;
}

}  // namespace devserver
