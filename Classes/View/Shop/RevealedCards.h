#pragma once
#include "engine/core/Geometry.h"

class BigCardNode;
class CardData;

namespace eng {
class Action;
class Node;
class Sprite;
class Touch;
}  // namespace eng

/// What the two draw result screens share about the cards they reveal:
/// the card face, its light, its growth and the tap that opens its detail.
/// Static operations only; main thread.
class RevealedCards {
public:
    /// From this star up the light is gold and the reveal sound the rare one.
    static constexpr int kRareStar = 4;

    /// The face of a level-0 card of `data` with its stars; null (logged)
    /// when the face cannot be read.
    static BigCardNode* faceOf(CardData* data);
    /// White for a best star of 3 or less, gold from 4.
    static void tintLight(eng::Sprite* light, int bestStar);
    /// Shows the light turning once every 5 s for ever.
    static void turnLight(eng::Sprite* light, int actionTag);
    /// A single card's growth: to 1.0 in 0.2 s, 0.9 in 0.1 s, 1.0 in 0.1 s.
    static eng::Action* grow();
    /// The touch sound, then the detail of the face under `touch` among the
    /// children of `holder`, if any.
    static void openDetailAt(eng::Node* holder, eng::Touch* touch);
};
