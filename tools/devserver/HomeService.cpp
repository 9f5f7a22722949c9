#include "HomeService.h"

#include "Records.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {
namespace {

constexpr int kGranted = 1;
constexpr int kRefused = 0;
// The hub offers of push 1015, in its order of flags.
constexpr int kOfferFlags = 7;
constexpr int kSignRewardFlag = 0;
constexpr int kFirstPayFlag = 2;

WireFrame frame(short command, const BodyWriter& body)
{
    return WireFrame{command, body.bytes()};
}

BodyWriter homeInfo(const Role& role, bool evilOpen)
{
    BodyWriter body;
    body.u8(0)                              // world boss open
        .u8(evilOpen ? 1 : 0)               // evil evolve open
        .u8(0)                              // evolve can reset four skills
        .u8(role.pay.firstPayDone ? 0 : 1)  // first payment on offer
        .i32(role.pay.monthCardDays)        // month-card days
        .u8(0)                              // double gold on
        .i16(0)                             // double-gold values
        .i32(0)                             // double-gold time
        .i32(0);                            // tournament start
    return body;
}

}  // namespace

bool HomeService::handles(short command)
{
    return command == kCmdHomeInfo || command == kCmdSysReward;
}

HomeOutcome HomeService::answer(short command, Role& role, eng::Text& body, bool evilOpen)
{
    HomeOutcome outcome;
    switch (command) {
        case kCmdHomeInfo:
            outcome.answer = frame(command, homeInfo(role, evilOpen));
            break;
        case kCmdSysReward: {
            int kind = 0;
            if (!ParseUtil::readInt(body, kind)) break;
            auto owed = role.shareRewards.find(kind);
            const bool granted = owed != role.shareRewards.end() && owed->second > 0;
            if (granted) {
                --owed->second;
                outcome.changed = true;
            }
            outcome.answer = frame(command, BodyWriter().u8(granted ? kGranted : kRefused));
            break;
        }
        default:
            break;
    }
    return outcome;
}

WireFrame HomeService::homeIcons(bool veteran, std::int64_t now)
{
    BodyWriter body;
    for (int flag = 0; flag < kOfferFlags; ++flag) {
        body.u8(veteran && (flag == kSignRewardFlag || flag == kFirstPayFlag) ? 1 : 0);
    }
    if (veteran) {
        body.i32(kSuperItemId).str(kSuperItemDesc).i32(kSuperItemPrice);
        body.i32(Records::wireTime(now + kVeteranOfferSeconds));
    } else {
        body.i32(0).str("").i32(0).i32(0);
    }
    body.u8(0)   // super item type
        .i32(0)  // super gold time
        .u8(0)   // new super item (no popup)
        .u8(0)   // gold plan
        .i32(0)  // gold big time
        .u8(0);  // gold big
    return frame(kCmdHomeIcon, body);
}

}  // namespace devserver
