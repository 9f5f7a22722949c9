#pragma once
#include <cstdint>

#include "GameData.h"
#include "Role.h"
#include "SideOutcome.h"
#include "engine/core/Text.h"

namespace devserver {

/// The daily sign-in (54) and its state (56) as a development role meets
/// them. The state answers `i32 day | u8 signed today | u8 0`, the day
/// being the one the board offers (the days signed, plus today's while it
/// is not signed yet), so the hub opens the board once a day until the
/// role signs in. The sign-in, once a server day: answer
/// `u8 1 | i32 days`, then that day's reward of "loginRewardData.plist"
/// (row 1000 + day in the first 16-day cycle, the day itself afterwards) as
/// push 9002 and the role's assets; a second sign-in the same day is
/// refused (alert push 9000, then 0). A plain value over the tables and the
/// time of one request; the server's network thread.
class SignService {
public:
    /// Days in one sign-in cycle.
    static constexpr int kCycleDays = 16;

    SignService(const GameData& data, std::int64_t now) : data_(data), now_(now) {}

    /// Whether `command` is the sign-in or its state.
    static bool handles(short command);
    /// The outcome of `command` (its body after the player id is unused).
    SideOutcome answer(short command, Role& role) const;
    /// The reward row of sign-in day `days` (counted over all cycles).
    static int rewardRowOf(int days);

private:
    bool signedToday(const Role& role) const;
    SideOutcome signIn(Role& role) const;
    SideOutcome state(const Role& role) const;

    const GameData& data_;
    std::int64_t now_;
};

}  // namespace devserver
