#pragma once
#include <string>

#include "BattleSide.h"
#include "GameData.h"
#include "PkStanding.h"

namespace devserver {

/// A role's PK reports: kept newest first, at most kKept of each kind, and
/// the teams they keep so that a replay fights the same battle again.
/// Static operations only.
class PkReports {
public:
    /// Reports kept of each kind.
    static constexpr int kKept = 20;

    /// Files `report` as the newest of `standing` with a fresh id ("pk" +
    /// n); the oldest of its kind goes when there are more than kKept.
    static void keep(PkStanding& standing, PkReport report);
    /// The report `reportId` of `standing`, or null.
    static const PkReport* find(const PkStanding& standing, const std::string& reportId);
    /// A battle side as a report keeps it.
    static PkTeam team(const BattleSide& side);
    /// A kept side as it fights a battle of kind `battleType` again (the
    /// cards' stats from the card tables).
    static BattleSide side(const PkTeam& team, const GameData& data, int battleType);
};

}  // namespace devserver
