#pragma once
#include <vector>

#include "View/Battle/BuffEffectBaseNode.h"

/// Buff animation 2: a still main sprite and four small sparks that
/// each repeat the short "br_2_1" animation, out of step. Reference-counted; owned by the card widget's
/// effect node.
class BuffEffect2Node : public BuffEffectBaseNode {
public:
    static BuffEffect2Node* createWithResId(int resId) { return eng::make<BuffEffect2Node>(resId); }
    bool init(int resId) { return initWithResId(resId); }

    void preloadAnimationBuffRes() override;
    void effectAction() override;

private:
    std::vector<eng::Sprite*> sparks_;
};
