#pragma once
#include <cstdint>

#include "GameData.h"
#include "Role.h"
#include "SideOutcome.h"
#include "engine/core/Text.h"

namespace devserver {

/// The daily sign-in (54) as a development role meets it, once a server day: answer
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

    /// Whether `command` is the sign-in.
    static bool handles(short command);
    /// The outcome of the sign-in (its body after the player id is unused).
    SideOutcome answer(Role& role) const;
    /// The reward row of sign-in day `days` (counted over all cycles).
    static int rewardRowOf(int days);

private:
    bool signedToday(const Role& role) const;

    const GameData& data_;
    std::int64_t now_;
};

}  // namespace devserver
