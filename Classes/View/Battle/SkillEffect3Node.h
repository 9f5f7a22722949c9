#pragma once
#include "View/Battle/SkillEffectBaseNode.h"

/// Skill effect 3: a picture that swells in, a strike flying onto it and a
/// burst while all three shake once. Reference-counted, like every skill
/// effect.
class SkillEffect3Node : public SkillEffectBaseNode {
public:
    static SkillEffect3Node* create() { return eng::make<SkillEffect3Node>(); }
    bool init();

    void preloadAnimationSkRes() override;
    void show() override;
    void hide() override;
    /// Four steps: swell, strike, burst with the shake, pause.
    eng::List* genAction() override;

private:
    eng::Sprite* picture_ = nullptr;
    eng::Sprite* strike_ = nullptr;
    eng::Sprite* burst_ = nullptr;
};
