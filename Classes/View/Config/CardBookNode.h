#pragma once
#include "engine/core/List.h"
#include "engine/scene/Node.h"

class CardHeadNode;

/// One row of the card catalogue, made in code: up to five card heads of
/// config card rows, those the role has never owned masked. A tap on an
/// owned head opens its detail, on a masked one an alert.
/// Reference-counted; owned by its table cell.
class CardBookNode : public eng::Node {
public:
    static constexpr int kHeadsPerRow = 5;
    static constexpr float kFirstHeadX = 36;
    static constexpr float kHeadSpacing = 62;

    static CardBookNode* create() { return eng::make<CardBookNode>(); }
    bool init() { return eng::Node::init(); }

    /// Replaces the heads with one per CardData of `cards` (the first five),
    /// masked unless the session's lit cards hold its id; returns true.
    bool initWithCardArr(eng::List* cards);
    /// A tap at the world point `point`: the head under it shows its
    /// card's detail, or the alert `alert_info_65` when it is masked.
    void click(eng::Point point);

    /// The head at `index` of the row, or null.
    CardHeadNode* headAt(int index) const;
};
