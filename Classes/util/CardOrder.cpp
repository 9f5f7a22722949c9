#include "util/CardOrder.h"

#include <algorithm>
#include <vector>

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
// card id ascending. The keys are read once per card, not per comparison:
// the filter dialog sorts thousands of cards within a frame.
template <class Key>
void sortByOne(eng::List* cards, Key key, bool descending)
{
    if (cards == nullptr || cards->size() < 2) return;
    struct Keyed {
        long long key;
        int cardId;
        eng::Object* card;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(cards->size());
    for (eng::Object* entry : *cards) {
        const auto* card = static_cast<const Card*>(entry);
        // Widened so that negating the smallest int cannot overflow.
        const long long k = key(card);
        keyed.push_back({descending ? -k : k, CardOrder::cardIdOf(card), entry});
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const Keyed& a, const Keyed& b) { return a.key != b.key ? a.key < b.key : a.cardId < b.cardId; });
    // The list may be the cards' only owner while they are put back.
    eng::Ref<eng::List> keep(cards->snapshot());
    for (std::size_t k = 0; k < keyed.size(); ++k) cards->replace(k, keyed[k].card);
}

}  // namespace

int CardOrder::cdTurnOf(const Card* card)
{
    return card->getCardData() != nullptr ? card->getCardData()->getCdTurn() : 0;
}

int CardOrder::levelOf(const Card* card)
{
    return card->getLevel();
}

int CardOrder::createTimeOf(const Card* card)
{
    return card->getCreateTime();
}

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

void CardOrder::byKey(eng::List* cards, int (*key)(const Card*), bool descending)
{
    if (key != nullptr) sortByOne(cards, key, descending);
}

void CardOrder::lockedFirst(eng::List* cards)
{
    sortBy(cards, [](const Card* c) { return Pair{c->getIsLock() ? 1 : 0, starOf(c)}; });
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
