/*
 * Answers the event list, the reward list and the reward claim from two constant tables, while the
 * role stores only the ids it has claimed. The reward list and the claim both consult that set, so
 * a granted reward leaves the next list and a second claim is refused. A claim whose id cannot be
 * read changes nothing and adds no frame.
 */
#include "EventService.h"

#include <iterator>

#include "Records.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {
namespace {

constexpr int kGranted = 1;
constexpr int kRefused = 0;
// The reward push for no reward page.
constexpr int kNoRewardPage = 0;

struct EventRow {
    int id;
    int pic;
    const char* name;
    const char* desc;
};

constexpr EventRow kEvents[] = {
    {EventService::kFeastEvent, 2, "Spring Feast", "Log in every day of the feast for gifts."},
    {EventService::kTournamentEvent, 5, "Arena Week", "Win arena fights for a share of the prize."},
};

struct RewardRow {
    int id;
    int progress;
    const char* name;
    const char* desc;
    int pic;
    int goal;
    const char* progressName;
};

constexpr RewardRow kRewards[] = {
    {EventService::kClaimableReward, 1, "First Login", "500 silver", 1, 1, "Logins"},
    {EventService::kOpenReward, 3, "Ten Victories", "A rare card", 2, 10, "Victories"},
};
// The task type the client keeps and does not read here.
constexpr int kEventTask = 1;

WireFrame frame(short command, const std::string& body)
{
    return WireFrame{command, body};
}

BodyWriter events()
{
    BodyWriter body;
    body.i16(static_cast<short>(std::size(kEvents)));
    for (const EventRow& event : kEvents) body.i32(event.id).i32(event.pic).str(event.name).str(event.desc);
    return body;
}

// The count goes on the wire before the rows but is known only after claimed ones are skipped, so
// the rows are gathered in a buffer of their own and appended behind it. With reward 101 claimed,
// the body is a count of 1 and the row of 102.
BodyWriter rewards(const Role& role)
{
    BodyWriter list;
    short count = 0;
    for (const RewardRow& reward : kRewards) {
        if (role.claimedEventRewards.count(reward.id) != 0) continue;
        ++count;
        list.i32(reward.id)
            .i32(reward.progress)
            .u8(0)  // not claimed
            .str(reward.name)
            .str(reward.desc)
            .i32(reward.pic)
            .i32(reward.goal)
            .i32(kEventTask)
            .str(reward.progressName);
    }
    BodyWriter body;
    body.i16(count).raw(list.bytes());
    return body;
}

// Null covers an unknown id, unfinished progress and a reward already claimed, so the three get
// the same refusal. Reward 101 stands at 1 of 1 and passes; 102 at 3 of 10 does not.
const RewardRow* claimable(const Role& role, int rewardId)
{
    for (const RewardRow& reward : kRewards) {
        if (reward.id != rewardId) continue;
        if (reward.progress < reward.goal || role.claimedEventRewards.count(rewardId) != 0) return nullptr;
        return &reward;
    }
    return nullptr;
}

}  // namespace

bool EventService::handles(short command)
{
    return command == kCmdEventList || command == kCmdEventRewardList || command == kCmdClaimEventReward;
}

SideOutcome EventService::answer(short command, Role& role, eng::Text& body)
{
    SideOutcome outcome;
    switch (command) {
        case kCmdEventList:
            outcome.frames.push_back(frame(command, events()));
            break;
        case kCmdEventRewardList:
            outcome.frames.push_back(frame(command, rewards(role)));
            break;
        case kCmdClaimEventReward: {
            int rewardId = 0;
            if (!ParseUtil::readInt(body, rewardId)) {
                outcome.unreadable = true;
                break;
            }
            if (claimable(role, rewardId) == nullptr) {
                outcome.frames.push_back(frame(command, BodyWriter().u8(kRefused)));
                break;
            }
            // The claim mark and the silver change together, with no exit between them; the mark
            // is what stops the same reward from paying twice.
            role.claimedEventRewards.insert(rewardId);
            role.assets.silver += kRewardSilver;
            outcome.changed = true;
            outcome.assetsChanged = true;
            // The answer to the claim comes ahead of the reward push in the frame list.
            outcome.frames.push_back(frame(command, BodyWriter().u8(kGranted)));
            outcome.frames.push_back(
                frame(kCmdRewardList,
                      Records::rewardList({RewardItem{RewardItem::kSilver, 0, kRewardSilver}}, kNoRewardPage)));
            break;
        }
        default:
            break;
    }
    return outcome;
}

}  // namespace devserver
