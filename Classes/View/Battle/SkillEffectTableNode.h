#pragma once
#include "View/Battle/SkillEffectBaseNode.h"

struct SkillEffectRow;

/// The effects that the member table describes whole: one sprite of frame
/// 1 at the row's position and one step of plays, holds and fades on it.
/// Reference-counted, like every skill effect.
class SkillEffectTableForm : public SkillEffectBaseNode {
public:
    void preloadAnimationSkRes() override;
    void show() override;
    void hide() override;
    /// One step on the sprite: the row's parts in order.
    eng::List* genAction() override;

protected:
    /// Builds effect `id` from its row; false when the table has none.
    [[nodiscard]] bool initWithRow(int id);

private:
    eng::Action* beatAction(const SkillEffectRow& row, std::size_t index) const;

    const SkillEffectRow* row_ = nullptr;
    eng::Sprite* sprite_ = nullptr;
};

/// Skill effect `Id` in the table's form.
template <int Id>
class SkillEffectTableNode final : public SkillEffectTableForm {
public:
    static SkillEffectTableNode* create() { return eng::make<SkillEffectTableNode>(); }
    bool init() { return initWithRow(Id); }
};

using SkillEffect2Node = SkillEffectTableNode<2>;
using SkillEffect4Node = SkillEffectTableNode<4>;
using SkillEffect5Node = SkillEffectTableNode<5>;
using SkillEffect6Node = SkillEffectTableNode<6>;
using SkillEffect7Node = SkillEffectTableNode<7>;
using SkillEffect8Node = SkillEffectTableNode<8>;
using SkillEffect9Node = SkillEffectTableNode<9>;
using SkillEffect10Node = SkillEffectTableNode<10>;
using SkillEffect11Node = SkillEffectTableNode<11>;
using SkillEffect12Node = SkillEffectTableNode<12>;
using SkillEffect13Node = SkillEffectTableNode<13>;
using SkillEffect15Node = SkillEffectTableNode<15>;
using SkillEffect16Node = SkillEffectTableNode<16>;
using SkillEffect17Node = SkillEffectTableNode<17>;
using SkillEffect18Node = SkillEffectTableNode<18>;
using SkillEffect19Node = SkillEffectTableNode<19>;
using SkillEffect20Node = SkillEffectTableNode<20>;
using SkillEffect21Node = SkillEffectTableNode<21>;
using SkillEffect22Node = SkillEffectTableNode<22>;
using SkillEffect23Node = SkillEffectTableNode<23>;
using SkillEffect24Node = SkillEffectTableNode<24>;
using SkillEffect26Node = SkillEffectTableNode<26>;
using SkillEffect27Node = SkillEffectTableNode<27>;
using SkillEffect28Node = SkillEffectTableNode<28>;
using SkillEffect29Node = SkillEffectTableNode<29>;
using SkillEffect31Node = SkillEffectTableNode<31>;
using SkillEffect32Node = SkillEffectTableNode<32>;
using SkillEffect33Node = SkillEffectTableNode<33>;
using SkillEffect34Node = SkillEffectTableNode<34>;
using SkillEffect35Node = SkillEffectTableNode<35>;
using SkillEffect36Node = SkillEffectTableNode<36>;
