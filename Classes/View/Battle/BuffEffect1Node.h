#pragma once
#include "View/Battle/BuffEffectBaseNode.h"

/// Buff animation 1: a still picture (its main sprite). Reference-counted; owned by the card widget's
/// effect node.
class BuffEffect1Node : public BuffEffectBaseNode {
public:
    static BuffEffect1Node* createWithResId(int resId) { return eng::make<BuffEffect1Node>(resId); }
    bool init(int resId) { return initWithResId(resId); }
};
