#pragma once
#include "View/Battle/BuffEffectBaseNode.h"

/// Buff animation 6: a still picture (its main sprite). Reference-counted; owned by the card widget's
/// effect node.
class BuffEffect6Node : public BuffEffectBaseNode {
public:
    static BuffEffect6Node* createWithResId(int resId) { return eng::make<BuffEffect6Node>(resId); }
    bool init(int resId) { return initWithResId(resId); }
};
