#pragma once
#include <vector>

#include "View/Battle/BuffEffectBaseNode.h"

/// Buff animation 1: a still picture (its main sprite). Reference-counted; owned by the card widget's
/// effect node.
class BuffEffect1Node : public BuffEffectBaseNode {
public:
    static BuffEffect1Node* createWithResId(int resId) { return eng::make<BuffEffect1Node>(resId); }
    bool init(int resId) { return initWithResId(resId); }

    void preloadAnimationBuffRes() override;
    void show() override;
    void hide() override;
    void effectAction() override;

private:
    eng::Sprite* main_ = nullptr;
};
