/*
 * Files battles by role and then by battle id, with a second map naming the newest battle of each
 * role. Lookups start from the role, so a battle id finds nothing under another role.
 */
#include "BattleBook.h"

namespace devserver {

RoleBattle& BattleBook::open(BattleSide own, BattleSide opponent, const CampaignLevelRow& level, int lesson)
{
    RoleBattle battle;
    battle.battleId = "b" + std::to_string(++lastNumber_);
    battle.own = std::move(own);
    battle.opponent = std::move(opponent);
    battle.levelId = level.levelId;
    battle.stageId = level.stageId;
    battle.lesson = lesson;
    battle.ownCamp = BattleCamp::of(battle.own);
    battle.opponentCamp = BattleCamp::of(battle.opponent);
    const std::string playerId = battle.own.id;
    latest_[playerId] = battle.battleId;
    // Map entries stay in place, so the returned reference remains valid when later battles are
    // filed.
    return byRole_[playerId][battle.battleId] = std::move(battle);
}

RoleBattle* BattleBook::find(const std::string& playerId, const std::string& battleId)
{
    auto role = byRole_.find(playerId);
    if (role == byRole_.end()) return nullptr;
    auto it = role->second.find(battleId);
    return it == role->second.end() ? nullptr : &it->second;
}

const RoleBattle* BattleBook::unfinished(const std::string& playerId) const
{
    auto newest = latest_.find(playerId);
    if (newest == latest_.end()) return nullptr;
    // open fills both maps together, so at finds the entry. Older battles are not considered, even
    // unfinished ones.
    const RoleBattle& battle = byRole_.at(playerId).at(newest->second);
    return battle.result == 0 ? &battle : nullptr;
}

}  // namespace devserver
