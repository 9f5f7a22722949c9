#pragma once
#include <map>
#include <string>

#include "RoleBattle.h"

namespace devserver {

/// The battles of every role, in memory: they outlive a connection (a
/// reconnect goes on with them) but not the server. Plain value used by one
/// thread (the server's network thread).
class BattleBook {
public:
    /// Files a new battle of the role `own.id` as "b" + n and returns it.
    /// `level` is the campaign level fought (levelId 0 for a lesson).
    RoleBattle& open(BattleSide own, BattleSide opponent, const CampaignLevelRow& level, int lesson);
    /// The role's battle `battleId`, or null.
    RoleBattle* find(const std::string& playerId, const std::string& battleId);
    /// The role's latest battle that has not ended, or null.
    const RoleBattle* unfinished(const std::string& playerId) const;

private:
    std::map<std::string, std::map<std::string, RoleBattle>> byRole_;
    std::map<std::string, std::string> latest_;  // role -> its newest battle id
    int lastNumber_ = 0;
};

}  // namespace devserver
