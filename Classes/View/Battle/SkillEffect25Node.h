#pragma once
#include <vector>

#include "View/Battle/SkillEffectBaseNode.h"
#include "View/Battle/SkillEffectLines.h"
#include "engine/draw/Sprite.h"

/// Skill effect 25: rising lines and six pairs of sparkles that flare up
/// after a random wait, three of them spinning; no cached animation.
/// Reference-counted, like every skill effect.
class SkillEffect25Node : public SkillEffectBaseNode {
public:
    static SkillEffect25Node* create() { return eng::make<SkillEffect25Node>(); }
    bool init();

    /// Nothing to cache: the effect has no frame animation.
    void preloadAnimationSkRes() override {}
    /// Visibility of the lines (the sparkles show through their fades).
    void show() override;
    void hide() override;
    /// One step: every line and pair together.
    eng::List* genAction() override;

private:
    struct Pair {
        eng::Ref<eng::Sprite> first;   // "skres_25_01.png"
        eng::Ref<eng::Sprite> second;  // "skres_25_02.png"
    };
    /// Both sprites flare up to 1.2 times their scale.
    void createAction1(eng::List* steps, const Pair& pair) const;
    /// The second sprite flares up to `secondScale` with three turns, the
    /// first to `firstScale`.
    void createAction2(eng::List* steps, const Pair& pair, float secondScale, float firstScale) const;

    std::vector<Pair> pairs_;
    SkillEffectLines lines_;
};
