#pragma once

class Card;

namespace eng {
class List;
}  // namespace eng

/// The refine requests, each starting with the session role's id. Static
/// operations only; main thread.
class RefineRequests {
public:
    /// `command` (168 preview or 164 refine) with `u16 n | n × str
    /// playerCardId` of the `Card`s of `cards`, in order (none for null).
    static void sendCards(short command, eng::List* cards);
    /// An FM request (172, 169, 176, 170): `str playerCardId` of `card`.
    /// Nothing without a card.
    static void sendCard(short command, Card* card);
    /// The FM refine 174: `str playerCardId | i32 option`. Nothing without a card.
    static void sendFmRefine(Card* card, int option);
};
