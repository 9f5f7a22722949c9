#pragma once

class Card;
namespace eng {
class List;
}

/// The orders in which the card pickers list the role's cards. Each sorts
/// a list of `Card`s in place; the last tie-break is the card id ascending.
/// Static operations only.
class CardOrder {
public:
    /// Newest first (`createTime` descending).
    static void newest(eng::List* cards);
    /// Highest star first.
    static void star(eng::List* cards);
    /// Cards of the current group first, then highest star.
    static void groupFirst(eng::List* cards);
    /// Lowest star first and, within a star, the highest card id first.
    static void food(eng::List* cards);

    /// The filter dialog's orders (`selectType`).
    static constexpr int kStarDown = 1;
    static constexpr int kStarUp = 2;
    static constexpr int kLevelDown = 3;
    static constexpr int kLevelUp = 4;
    static constexpr int kNewestFirst = 5;
    static constexpr int kOldestFirst = 6;
    /// Sorts by the filter dialog's order `selectType` (any other value as
    /// star, highest first); ties by card id ascending.
    static void bySelectType(eng::List* cards, int selectType);

    /// Sorts on one figure of each card, highest first when `descending`;
    /// ties by config card id ascending.
    static void byKey(eng::List* cards, int (*key)(const Card*), bool descending);
    /// Locked cards first, then highest star; ties by card id ascending.
    static void lockedFirst(eng::List* cards);

    /// The card's star from its config row (0 without one).
    static int starOf(const Card* card);
    /// The card's cool-down turns from its config row (0 without one).
    static int cdTurnOf(const Card* card);
    /// The card's level.
    static int levelOf(const Card* card);
    /// The card's creation time.
    static int createTimeOf(const Card* card);
    /// The config row's card id, or the card's own without a row.
    static int cardIdOf(const Card* card);
};
