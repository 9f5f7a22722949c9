/*
 * Advances a battle held in a RoleBattle, changing its two camps in place and recording each
 * change in TurnRecords. One call of play covers one turn number: the role's cards are placed and
 * strike, and if the opponent still has hit points it places a card and strikes back. Placing
 * comes before striking, so fresh cards and their technology bonus count in the same turn. The
 * result is written both to the battle and to the record that ended it, and playOut repeats play
 * until that result is set.
 */
#include "BattleRules.h"

#include <algorithm>
#include <map>

namespace devserver {

namespace {

// A snapshot, not a link: the remaining values are those at the moment of the call, so a change
// must be applied to the fighter before its snapshot is taken.
CardInAction seen(const Fighter& fighter, int addAttack, int addHp)
{
    CardInAction card;
    card.playerCardId = fighter.id;
    card.addAttack = addAttack;
    card.addHp = addHp;
    card.remainAttack = fighter.attack;
    card.remainHp = fighter.hp;
    return card;
}

// Puts the cards on the table; cards of one face placed together make a
// technology raising each one's attack.
void place(BattleCamp& camp, const std::vector<std::string>& ids, TurnRecord& turn)
{
    std::map<int, std::vector<Fighter*>> byFace;
    for (const std::string& id : ids) {
        Fighter* fighter = camp.living(id);
        // Placing marks the card as on the table, so an id listed twice is skipped the second time
        // and cannot pair with itself.
        if (fighter == nullptr || fighter->place == Fighter::Place::Table) continue;
        fighter->place = Fighter::Place::Table;
        turn.placed.push_back(id);
        byFace[fighter->face].push_back(fighter);
    }
    for (auto& [face, cards] : byFace) {
        // Only cards placed in this call are grouped; a card of the same face already on the table
        // neither counts nor gains.
        if (cards.size() < 2) continue;
        TechRecord tech;
        tech.techTypeId = BattleRules::kTechKind;
        for (Fighter* fighter : cards) {
            // The bonus stays on the fighter for later turns. Three cards of one face gain 10
            // each, not 10 per pair.
            fighter->attack += BattleRules::kTechAttack;
            tech.cards.push_back(seen(*fighter, BattleRules::kTechAttack, 0));
        }
        turn.techs.push_back(tech);
    }
}

int openSkill(const Fighter& fighter)
{
    for (const CardSkillRow& skill : fighter.skills) {
        // The order of the skill list decides: the first open skill wins, even if a later one
        // needs a higher level. 0 means no skill.
        if (skill.openLev <= fighter.level) return skill.skillId;
    }
    return 0;
}

Fighter* firstOnTable(BattleCamp& camp)
{
    for (Fighter& fighter : camp.fighters) {
        if (fighter.place == Fighter::Place::Table) return &fighter;
    }
    return nullptr;
}

// Every living table card of `attackers` in row order hits once; the
// defending side keeps `keptHp` of its hit points whatever the blows.
void strike(BattleCamp& attackers, BattleCamp& defenders, bool roleAttacks, TurnRecord& turn, int keptHp = 0)
{
    for (Fighter& attacker : attackers.fighters) {
        // The camp's hit points are tested again for each attacker, so the remaining cards add no
        // actions once the side has fallen.
        if (attacker.place != Fighter::Place::Table || defenders.hp <= 0) continue;
        ActionRecord action;
        action.actionType = BattleRules::kActionAttack;
        // Turns 3, 6, 9 and so on. The skill changes the action's type and the skill ids in the
        // record; the damage below is computed the same way with or without it.
        if (turn.turn % BattleRules::kSkillEvery == 0) action.skillId = openSkill(attacker);
        if (action.skillId != 0) action.actionType = BattleRules::kActionSkill;
        CardInAction self = seen(attacker, 0, 0);
        // Looked up afresh for each attacker, so once a card falls the next attacker moves on to
        // the card behind it.
        if (Fighter* target = firstOnTable(defenders)) {
            // Damage stops at the target's hit points: attack 30 against 12 deals 12, and the
            // other 18 are not carried over to another card or to the side.
            const int damage = std::min(attacker.attack, target->hp);
            target->hp -= damage;
            if (target->hp <= 0) target->place = Fighter::Place::Tomb;
            CardInAction hit = seen(*target, 0, -damage);
            if (action.skillId != 0) hit.skillIds.push_back(action.skillId);
            action.defenders.push_back(hit);
        } else {
            // With 5 hit points left, attack 30 and keptHp 1, the blow takes 4. The next one takes
            // 0 but is still recorded as an action.
            const int damage = std::max(0, std::min(attacker.attack, defenders.hp - keptHp));
            defenders.hp -= damage;
            (roleAttacks ? action.addOppHp : action.addPlayerHp) = -damage;
        }
        if (action.skillId != 0) self.skillIds.push_back(action.skillId);
        action.attacker = self;
        turn.actions.push_back(action);
    }
}

// The first hand cards whose wait is over at `turn`, at most `most`.
std::vector<std::string> readyCards(const BattleCamp& camp, int turn, std::size_t most)
{
    std::vector<std::string> ids;
    for (const Fighter& fighter : camp.fighters) {
        if (ids.size() < most && fighter.place == Fighter::Place::Hand && turn >= fighter.cdTurn) {
            ids.push_back(fighter.id);
        }
    }
    return ids;
}

// Lost share of the hit points, compared without rounding: a*d against c*b.
bool lostLess(const BattleCamp& a, const BattleCamp& b)
{
    const long long lostA = a.maxHp - a.hp;
    const long long lostB = b.maxHp - b.hp;
    // Example: 30 lost of 100 against 50 lost of 200 compares 30 * 200 = 6000 with 50 * 100 =
    // 5000, so the first side lost the larger share. The products are long long to avoid int
    // overflow, and a full value of 0 counts as 1.
    return lostA * std::max(b.maxHp, 1) < lostB * std::max(a.maxHp, 1);
}

}  // namespace

bool BattleRules::ownsLiving(RoleBattle& battle, const std::vector<std::string>& ids)
{
    // An empty list passes, so a turn without placing a card is accepted.
    return std::all_of(ids.begin(), ids.end(),
                       [&battle](const std::string& id) { return battle.ownCamp.living(id) != nullptr; });
}

std::vector<TurnRecord> BattleRules::play(RoleBattle& battle, const std::vector<std::string>& ids)
{
    const int number = ++battle.turn;
    TurnRecord own;
    own.turn = number;
    place(battle.ownCamp, ids, own);
    // With holdsOutThrough 3 the opponent keeps a hit point in turns 1 to 3 and can fall from turn
    // 4 on.
    const int keptHp = number <= battle.opponent.holdsOutThrough ? 1 : 0;
    strike(battle.ownCamp, battle.opponentCamp, true, own, keptHp);
    // Checked before the opponent moves, so a beaten opponent does not hit back and the role's
    // record is returned alone.
    if (battle.opponentCamp.hp <= 0) {
        own.result = battle.result = kWin;
        return {own};
    }
    TurnRecord answer;
    answer.turn = number;
    place(battle.opponentCamp, readyCards(battle.opponentCamp, number, 1), answer);
    // Keeping the camp's whole current hit points leaves 0 to take, so blows at the side do
    // nothing while table cards can still be hit.
    strike(battle.opponentCamp, battle.ownCamp, false, answer,
           battle.opponent.sparesOpposingSide ? battle.ownCamp.hp : 0);
    if (battle.ownCamp.hp <= 0) {
        answer.result = battle.result = kLoss;
    } else if (number >= kLastTurn) {
        answer.result = battle.result = lostLess(battle.ownCamp, battle.opponentCamp) ? kWin : kLoss;
    }
    return {own, answer};
}

// Ends because each play raises the turn and a result is set at kLastTurn at the latest. Cards are
// picked for turn + 1, the number play is about to use. A battle that already has a result gives
// an empty list.
std::vector<std::vector<TurnRecord>> BattleRules::playOut(RoleBattle& battle)
{
    std::vector<std::vector<TurnRecord>> pairs;
    while (battle.result == 0) pairs.push_back(play(battle, readyCards(battle.ownCamp, battle.turn + 1, kMostPlaced)));
    return pairs;
}

}  // namespace devserver
