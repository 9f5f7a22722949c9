#pragma once
#include <vector>

#include "View/Battle/BuffEffectBaseNode.h"

/// Buff animation 8: a main sprite and two lights that drift across it,
/// fading in and out, for ever. Reference-counted; owned by the card widget's
/// effect node.
class BuffEffect8Node : public BuffEffectBaseNode {
public:
    static BuffEffect8Node* createWithResId(int resId) { return eng::make<BuffEffect8Node>(resId); }
    bool init(int resId) { return initWithResId(resId); }

    void preloadAnimationBuffRes() override;
    void show() override;
    void hide() override;
    void effectAction() override;

    /// Puts the upper light back where its drift starts.
    void resetLightUpPos();
    /// Puts the lower light back where its drift starts.
    void resetLightDownPos();

private:
    eng::Sprite* lightUp_ = nullptr;
    eng::Sprite* lightDown_ = nullptr;
};
