#pragma once
#include <vector>

#include "View/Battle/SkillEffectBaseNode.h"
#include "View/Battle/SkillEffectLines.h"
#include "engine/draw/Sprite.h"

/// Skill effect 14: rising lines and three peaches that appear one after
/// another, swell and fade; no cached animation. Line heights are drawn
/// when the node is made, the waits whenever the step is built.
/// Reference-counted, like every skill effect.
class SkillEffect14Node : public SkillEffectBaseNode {
public:
    static SkillEffect14Node* create() { return eng::make<SkillEffect14Node>(); }
    bool init();

    /// Nothing to cache: the effect has no frame animation.
    void preloadAnimationSkRes() override {}
    /// Shows the lines only; the peaches appear during the step.
    void show() override;
    void hide() override;
    /// One step: every line and peach together.
    eng::List* genAction() override;

private:
    std::vector<eng::Ref<eng::Sprite>> peaches_;
    SkillEffectLines lines_;
};
