#pragma once
#include "engine/scene/Node.h"

/// Shows and hides the card widget's optional layout parts (a part the
/// layout did not supply is null and left alone). Used by the CardNode
/// sources only.
namespace cardparts {

inline void setShown(eng::Node* node, bool shown)
{
    if (node != nullptr) node->setVisible(shown);
}

/// Visible at scale 1.
inline void showWhole(eng::Node* node)
{
    if (node == nullptr) return;
    node->setScale(1);
    node->setVisible(true);
}

}  // namespace cardparts
