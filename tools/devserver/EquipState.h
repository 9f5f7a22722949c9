#pragma once
#include <string>
#include <vector>

namespace devserver {

/// One equipment piece a role owns. Plain value.
struct OwnedEquip {
    /// "e" + a number, unique among the role's pieces.
    std::string id;
    int equipId = 0;
    int star = 1;
    int level = 0;
    int exp = 0;
    /// The player card id of the card wearing the piece; empty: not worn.
    std::string wornBy;
};

/// The fragments of one kind of piece a role holds. Plain value.
struct OwnedEquipFragments {
    /// "f" + the equipment id they make.
    std::string id;
    int equipId = 0;
    int count = 0;
};

/// A role's equipment (EquipService keeps it). Plain value.
struct RoleEquipment {
    std::vector<OwnedEquip> pieces;
    /// One entry per kind, in the order they came; a used-up kind is dropped.
    std::vector<OwnedEquipFragments> fragments;
    /// Pieces ever made for the role: the number of the next piece's id.
    int made = 0;
};

}  // namespace devserver
