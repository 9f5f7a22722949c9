/*
 * Sorts card lists in place, either in a fixed ascending order or by a title menu entry. Both
 * operations accept a null list, but otherwise need each element to be a non-null Card, because
 * the comparators cast without checking. The entries for star, cd turn, level and time share one
 * helper, while the locked order has its own comparator.
 */
#include "View/Refine/RefineCardOrder.h"

#include "engine/core/List.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "util/CardOrder.h"

namespace {

int cdTurnOf(const Card* card)
{
    // A card without a data row counts as 0, which puts it behind cards with a positive value in
    // the descending order.
    return card->getCardData() != nullptr ? card->getCardData()->getCdTurn() : 0;
}

/// Sorts by `key` descending, ties by card id ascending.
template <typename Key>
void descendingThenId(eng::List* cards, Key key)
{
    cards->sort([key](eng::Object* a, eng::Object* b) {
        auto* x = static_cast<Card*>(a);
        auto* y = static_cast<Card*>(b);
        if (key(x) != key(y)) return key(x) > key(y);
        return CardOrder::cardIdOf(x) < CardOrder::cardIdOf(y);
    });
}

}  // namespace

void RefineCardOrder::refineOrder(eng::List* cards)
{
    if (cards == nullptr) return;
    cards->sort([](eng::Object* a, eng::Object* b) {
        auto* x = static_cast<Card*>(a);
        auto* y = static_cast<Card*>(b);
        // Two cards of star 3 with ids 9 and 4 and one of star 4 with id 1 come out with the ids
        // 4, 9, 1.
        if (CardOrder::starOf(x) != CardOrder::starOf(y)) return CardOrder::starOf(x) < CardOrder::starOf(y);
        if (CardOrder::cardIdOf(x) != CardOrder::cardIdOf(y)) return CardOrder::cardIdOf(x) < CardOrder::cardIdOf(y);
        return x->getEvolveStatus() < y->getEvolveStatus();
    });
}

void RefineCardOrder::byEntry(eng::List* cards, int entry)
{
    if (cards == nullptr) return;
    switch (entry) {
        case kByStar:
            descendingThenId(cards, [](const Card* card) { return CardOrder::starOf(card); });
            break;
        case kByCdTurn:
            descendingThenId(cards, &cdTurnOf);
            break;
        case kByLevel:
            descendingThenId(cards, [](const Card* card) { return card->getLevel(); });
            break;
        case kOldestFirst:
            descendingThenId(cards, [](const Card* card) { return card->getCreateTime(); });
            // The reversal turns the ties round as well: times 20, 10, 10 with ids 1, 5, 7 end up
            // as ids 7, 5, 1.
            cards->reverse();
            break;
        case kLockedFirst:
            cards->sort([](eng::Object* a, eng::Object* b) {
                auto* x = static_cast<Card*>(a);
                auto* y = static_cast<Card*>(b);
                if (x->getIsLock() != y->getIsLock()) return x->getIsLock();
                if (CardOrder::starOf(x) != CardOrder::starOf(y)) return CardOrder::starOf(x) > CardOrder::starOf(y);
                return CardOrder::cardIdOf(x) < CardOrder::cardIdOf(y);
            });
            break;
        default:
            break;
    }
}
