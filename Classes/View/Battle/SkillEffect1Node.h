#pragma once
#include "View/Battle/SkillEffectBaseNode.h"

/// Skill effect 1: a tilted blade that drops to the centre and turns
/// straight before it plays, and a splash below it that plays once and is
/// hidden again. Reference-counted, like every skill effect.
class SkillEffect1Node : public SkillEffectBaseNode {
public:
    static SkillEffect1Node* create() { return eng::make<SkillEffect1Node>(); }
    bool init();

    void preloadAnimationSkRes() override;
    void show() override;
    void hide() override;
    eng::List* genAction() override;

    /// The blade's second picture, upright.
    void changeEffect();
    /// The splash disappears.
    void hideEffect1();

private:
    eng::Sprite* blade_ = nullptr;
    eng::Sprite* splash_ = nullptr;
};
