#pragma once
#include "Role.h"
#include "SideOutcome.h"
#include "engine/core/Text.h"

namespace devserver {

/// The hub's events as a development role meets them: two fixed events
/// (314), two event rewards (316: one claimable, one at 3 of 10), and the
/// claim of the claimable one (318: 500 silver as push 9002 for no reward
/// page, then the role's assets; a claimed reward is listed no more).
/// Static operations only; the server's network thread.
class EventService {
public:
    /// Ids of the two events and of the two rewards.
    static constexpr int kFeastEvent = 1;
    static constexpr int kTournamentEvent = 2;
    static constexpr int kClaimableReward = 101;
    static constexpr int kOpenReward = 102;
    /// Silver the claimable reward brings.
    static constexpr int kRewardSilver = 500;

    /// Whether `command` is one of the event commands above.
    static bool handles(short command);
    /// The outcome of `command` whose body after the player id is `body`.
    static SideOutcome answer(short command, Role& role, eng::Text& body);
};

}  // namespace devserver
