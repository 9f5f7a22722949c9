#pragma once
#include "View/Battle/SkillEffectBaseNode.h"

/// Skill effect 30: a flash that opens, holds on three still frames, plays
/// its second part and closes over the same frames backwards.
/// Reference-counted, like every skill effect.
class SkillEffect30Node : public SkillEffectBaseNode {
public:
    static SkillEffect30Node* create() { return eng::make<SkillEffect30Node>(); }
    bool init();

    void preloadAnimationSkRes() override;
    void show() override;
    void hide() override;
    eng::List* genAction() override;

    /// The sprite shows frame 7, 8 or 9.
    void show7();
    void show8();
    void show9();

private:
    eng::Sprite* sprite_ = nullptr;
};
