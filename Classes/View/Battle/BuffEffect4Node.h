#pragma once
#include "View/Battle/BuffEffectBaseNode.h"

/// Buff animation 4: a still picture (its main sprite). Reference-counted; owned by the card widget's
/// effect node.
class BuffEffect4Node : public BuffEffectBaseNode {
public:
    static BuffEffect4Node* createWithResId(int resId) { return eng::make<BuffEffect4Node>(resId); }
    bool init(int resId) { return initWithResId(resId); }
};
