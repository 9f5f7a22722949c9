#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

/// One card of a side of a PK fight, as a report keeps it to fight again:
/// its stats follow from the card tables. Plain value.
struct PkCard {
    std::string playerCardId;
    int cardId = 0;
    int level = 1;
    int exp = 0;
};

/// One side of a PK fight as it stood when the fight began. Plain value.
struct PkTeam {
    int playerType = 1;
    std::string id;
    std::string name;
    int level = 1;
    int hp = 0;
    int cardGroupId = 0;
    std::vector<PkCard> cards;
    std::vector<PkCard> reinforcements;
};

/// A player of the PK ladder as its rows show it (a role or a generated
/// rival). Plain value.
struct PkPlayer {
    std::string id;
    std::string name;
    int level = 1;
    /// Head picture number: a card table id.
    int pic = 0;
    int evolveStatus = 0;
    int rank = 0;
    int wins = 0;
    int losses = 0;
};

/// One fought PK battle of a role. Plain value.
struct PkReport {
    /// Report kinds: a solo challenge, a rob.
    static constexpr int kSolo = 2;
    static constexpr int kRob = 3;
    /// `battleResult` values.
    static constexpr int kWon = 1;
    static constexpr int kLost = 2;

    std::string reportId;
    int type = kSolo;
    int battleResult = kLost;
    /// The opponent as it was shown when the fight began (its rank unused).
    PkPlayer opponent;
    std::int64_t time = 0;
    /// Solo: the role's new rank less its old one (negative: it moved up).
    int rankChange = 0;
    /// Rob: coin and chips gained.
    int coin = 0;
    int chip = 0;
    PkTeam own;
    PkTeam rival;
};

/// A role's place in PK play: rank, record, challenges, cool-downs, rob
/// takings and reports (saved in the state file). Plain value.
struct PkStanding {
    /// 1 to the ladder size; 0 until the role's first PK request.
    int rank = 0;
    /// Solo challenges won and lost.
    int wins = 0;
    int losses = 0;
    /// Challenges left today (solo and rob draw on it).
    int challenges = 0;
    /// The server day (seconds / 86400) the challenges were last counted on.
    std::int64_t challengeDay = 0;
    /// Server times at which the solo and the rob cool-downs end.
    std::int64_t soloCoolDownEnd = 0;
    std::int64_t robCoolDownEnd = 0;
    int coin = 0;
    int chips = 0;
    /// Ids of the rivals robbed today: they hold nothing more for the role.
    std::vector<std::string> robbedToday;
    /// Newest first, at most PkService::kReportsKept of each kind.
    std::vector<PkReport> reports;
    /// The number of the role's last report ("pk" + n is its id).
    int lastReportNumber = 0;
};

}  // namespace devserver
