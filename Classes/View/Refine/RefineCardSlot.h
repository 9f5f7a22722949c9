#pragma once

class Card;

namespace eng {
class Node;
}  // namespace eng

/// What a card slot of the refine screens holds: the chosen card's face,
/// or the blinking add button while no card is chosen. Static operations
/// only; main thread.
class RefineCardSlot {
public:
    static constexpr const char* kAddPicture = "blueAddBtn.png";
    static constexpr float kAddY = -2;
    static constexpr float kAddBlinkSeconds = 2.0f;
    static constexpr const char* kCardLayout = "cardNode.ccbi";

    /// Empties `slot` and puts the blinking add button into it.
    static void showAdd(eng::Node* slot);
    /// Empties `slot` and puts `card`'s face at its level and evolve status
    /// into it; the card's configuration row is left as it is. Nothing is
    /// added when the face cannot be read.
    static void showCard(eng::Node* slot, Card* card);
};
