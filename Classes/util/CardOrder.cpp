#include "util/CardOrder.h"

#include "engine/core/List.h"
#include "models/Card.h"
#include "models/CardData.h"

namespace {

// Sorts by the keys `key` gives, each compared descending, then by card id
// ascending.
template <class Key>
void sortBy(eng::List* cards, Key key)
{
    if (cards == nullptr) return;
    cards->sort([key](eng::Object* a, eng::Object* b) {
        auto* x = static_cast<Card*>(a);
        auto* y = static_cast<Card*>(b);
        const auto kx = key(x);
        const auto ky = key(y);
        if (kx != ky) return kx > ky;
        return x->getCardId() < y->getCardId();
    });
}

struct Pair {
    int first;
    int second;
    bool operator!=(const Pair& o) const { return first != o.first || second != o.second; }
    bool operator>(const Pair& o) const { return first != o.first ? first > o.first : second > o.second; }
};

// Sorts by one integer key, ascending or descending, then by the config
// card id ascending.
template <class Key>
void sortByOne(eng::List* cards, Key key, bool descending)
{
    if (cards == nullptr) return;
    cards->sort([key, descending](eng::Object* a, eng::Object* b) {
        auto* x = static_cast<Card*>(a);
        auto* y = static_cast<Card*>(b);
        const int kx = key(x);
        const int ky = key(y);
        if (kx != ky) return descending ? kx > ky : kx < ky;
        return CardOrder::cardIdOf(x) < CardOrder::cardIdOf(y);
    });
}

int levelOf(const Card* card)
{
    return card->getLevel();
}

int createTimeOf(const Card* card)
{
    return card->getCreateTime();
}

}  // namespace

int CardOrder::starOf(const Card* card)
{
    return card->getCardData() != nullptr ? card->getCardData()->getStar() : 0;
}

int CardOrder::cardIdOf(const Card* card)
{
    return card->getCardData() != nullptr ? card->getCardData()->getCardId() : card->getCardId();
}

void CardOrder::newest(eng::List* cards)
{
    sortBy(cards, [](const Card* c) { return c->getCreateTime(); });
}

void CardOrder::star(eng::List* cards)
{
    sortBy(cards, [](const Card* c) { return starOf(c); });
}

void CardOrder::groupFirst(eng::List* cards)
{
    sortBy(cards, [](const Card* c) { return Pair{c->getIsInCurGroup() ? 1 : 0, starOf(c)}; });
}

void CardOrder::food(eng::List* cards)
{
    star(cards);
    if (cards != nullptr) cards->reverse();
}

void CardOrder::bySelectType(eng::List* cards, int selectType)
{
    switch (selectType) {
        case kStarUp:
            sortByOne(cards, &starOf, false);
            break;
        case kLevelDown:
            sortByOne(cards, &levelOf, true);
            break;
        case kLevelUp:
            sortByOne(cards, &levelOf, false);
            break;
        case kNewestFirst:
            sortByOne(cards, &createTimeOf, true);
            break;
        case kOldestFirst:
            sortByOne(cards, &createTimeOf, false);
            break;
        default:
            sortByOne(cards, &starOf, true);
            break;
    }
}
