#pragma once

class Card;

namespace eng {
class List;
}  // namespace eng

/// The orders of the refine screens' card lists; each sorts a list of
/// `Card`s in place. Static operations only.
class RefineCardOrder {
public:
    /// The title menu's sort entries.
    static constexpr int kByStar = 0;
    static constexpr int kByCdTurn = 1;
    static constexpr int kByLevel = 2;
    static constexpr int kOldestFirst = 3;
    static constexpr int kLockedFirst = 4;

    /// Star ascending, then card id ascending, then evolve status ascending:
    /// the picker's first order and the fast pick's.
    static void refineOrder(eng::List* cards);
    /// The order of title menu entry `entry` (0 to 4; others leave the list).
    static void byEntry(eng::List* cards, int entry);
};
