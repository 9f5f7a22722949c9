#pragma once
#include <vector>

#include "View/Battle/BuffEffectBaseNode.h"

/// Buff animation 7: seven sprites of its first frame turning for ever,
/// alternately clockwise and anticlockwise. Reference-counted; owned by the card widget's
/// effect node.
class BuffEffect7Node : public BuffEffectBaseNode {
public:
    static BuffEffect7Node* createWithResId(int resId) { return eng::make<BuffEffect7Node>(resId); }
    bool init(int resId) { return initWithResId(resId); }

    void preloadAnimationBuffRes() override;
    void show() override;
    void hide() override;
    void effectAction() override;

private:
    std::vector<eng::Sprite*> wheels_;
};
