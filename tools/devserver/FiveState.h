#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace devserver {

/// A role's part in the five-player tournament: worship counters, its team
/// (one it leads or a server team it joined), the tournament line-up and
/// how far the rounds went (saved in the state file by FiveSaves). Charm is
/// the arena's (ArenaStanding). Plain value.
struct RoleFive {
    /// Worship gains a new role can collect, and its daily worships.
    static constexpr int kStartGains = 30;
    static constexpr int kDailyWorships = 3;

    int maxCharm = 0;
    /// Worship gains still to collect.
    int gains = kStartGains;
    /// Daily worships left, and the server second the next one is possible.
    int worshipsLeft = kDailyWorships;
    std::int64_t nextDailyWorship = 0;
    /// Worships of each featured player so far, and when each may be
    /// worshipped again (by featured player id).
    std::map<std::string, int> worships;
    std::map<std::string, std::int64_t> nextWorship;

    /// The role's team (0: none), its name and key; `leads` when the role
    /// made it, otherwise it joined the server team `teamId`.
    int teamId = 0;
    std::string teamName;
    std::string teamKey;
    bool leads = false;
    /// The server players in the role's team besides it, and those who
    /// applied to the team it leads, by player number.
    std::vector<int> mates;
    std::vector<int> applicants;
    bool signedUp = false;
    /// The role's tournament cards (player card ids).
    std::vector<std::string> lineUp;
    /// The role's encourage level and its encourage attempts so far.
    int encourage = 0;
    int attempts = 0;
    /// The last round pushed (0: none yet, up to 3), and the round the role voted in.
    int round = 0;
    int votedRound = 0;
};

}  // namespace devserver
