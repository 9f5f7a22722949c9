#pragma once
#include <string>
#include <vector>

#include "BattleSide.h"

namespace devserver {

/// One card's state in a running battle. Plain value.
struct Fighter {
    enum class Place { Hand, Table, Tomb };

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

    /// The side's state at the start of a fight: every card in the hand.
    static BattleCamp of(const BattleSide& side)
    {
        BattleCamp camp;
        camp.hp = camp.maxHp = side.hp;
        for (const BattleFighter& card : side.cards) {
            camp.fighters.push_back(
                Fighter{card.playerCardId, card.level, card.attack, card.hp, card.face, card.cdTurn, card.skills});
        }
        return camp;
    }

    /// The living card `id` (in the hand or on the table), or null.
    Fighter* living(const std::string& id)
    {
        for (Fighter& fighter : fighters) {
            if (fighter.id == id && fighter.place != Fighter::Place::Tomb) return &fighter;
        }
        return nullptr;
    }
};

}  // namespace devserver
