#pragma once
#include <cstdint>

namespace devserver {

/// Where the server's one arena stands: its stage (0 … 7; 1 sign-up open,
/// 3 team changes open) and when the next one begins. Plain value.
struct ArenaSchedule {
    static constexpr int kSignUpStage = 1;
    static constexpr int kTeamChangeStage = 3;
    static constexpr int kLastStage = 7;
    /// The next stage begins this long after the server started.
    static constexpr int kStageSeconds = 3600;

    int stage = kSignUpStage;
    /// Server seconds; 0 not announced.
    std::int64_t nextStageTime = 0;
};

}  // namespace devserver
