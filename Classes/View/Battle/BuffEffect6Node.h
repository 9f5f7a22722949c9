#pragma once
#include <vector>

#include "View/Battle/BuffEffectBaseNode.h"

/// Buff animation 6: a still picture (its main sprite). Reference-counted; owned by the card widget's
/// effect node.
class BuffEffect6Node : public BuffEffectBaseNode {
public:
    static BuffEffect6Node* createWithResId(int resId) { return eng::make<BuffEffect6Node>(resId); }
    bool init(int resId) { return initWithResId(resId); }

    void preloadAnimationBuffRes() override;
    void show() override;
    void hide() override;
    void effectAction() override;

private:
    eng::Sprite* main_ = nullptr;
};
