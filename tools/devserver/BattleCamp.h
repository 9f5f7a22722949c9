#pragma once
#include <string>
#include <vector>

#include "BattleSide.h"

namespace devserver {

/// One card's state in a running battle. Plain value.
struct Fighter {
    /// A reinforcement waits in reserve until a turn lays it down.
    enum class Place { Hand, Table, Tomb, Reserve };

    std::string id;
    int level = 1;
    int attack = 0;
    int hp = 0;
    int face = 0;
    int cdTurn = 0;
    std::vector<CardSkillRow> skills;
    Place place = Place::Hand;
};

/// One side's state in a running battle: its hit points and its cards in
/// group order. Plain value.
struct BattleCamp {
    int hp = 0;
    int maxHp = 0;
    std::vector<Fighter> fighters;

    /// The side's state at the start of a fight: every card in the hand,
    /// the reinforcements in reserve.
    static BattleCamp of(const BattleSide& side)
    {
        BattleCamp camp;
        camp.hp = camp.maxHp = side.hp;
        for (const BattleFighter& card : side.cards) camp.fighters.push_back(fighter(card, Fighter::Place::Hand));
        for (const BattleFighter& card : side.reinforcements) {
            camp.fighters.push_back(fighter(card, Fighter::Place::Reserve));
        }
        return camp;
    }

    static Fighter fighter(const BattleFighter& card, Fighter::Place place)
    {
        return Fighter{card.playerCardId, card.level, card.attack, card.hp, card.face, card.cdTurn, card.skills, place};
    }

    /// The living card `id` (in the hand, in reserve or on the table), or null.
    Fighter* living(const std::string& id)
    {
        for (Fighter& fighter : fighters) {
            if (fighter.id == id && fighter.place != Fighter::Place::Tomb) return &fighter;
        }
        return nullptr;
    }
};

}  // namespace devserver
