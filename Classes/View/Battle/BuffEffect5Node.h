#pragma once
#include "View/Battle/BuffEffectBaseNode.h"

/// Buff animation 5: its main sprite plays an endless loop of frames. Reference-counted; owned by the card widget's
/// effect node.
class BuffEffect5Node : public BuffEffectBaseNode {
public:
    static BuffEffect5Node* createWithResId(int resId) { return eng::make<BuffEffect5Node>(resId); }
    bool init(int resId) { return initWithResId(resId); }

    void preloadAnimationBuffRes() override;
    void effectAction() override;
};
