#pragma once
#include <string>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng
class SkillData;

/// One skill line ("bigCardSkillNode.ccbi"): the skill's icon and its
/// outlined name, on the big card face and the skill screens. Takes
/// touches once loaded. Reference-counted; owned by its parent.
class BigCardSkillNode : public eng::Layer,
                         public eng::MemberAssigner,
                         public eng::SelectorResolver,
                         public eng::NodeLoadedListener {
public:
    static constexpr eng::Rgb kType3Color{87, 248, 101};
    static constexpr eng::Rgb kType4Color{255, 46, 67};
    static constexpr float kOutlineWidth = 0.5f;

    static BigCardSkillNode* create() { return eng::make<BigCardSkillNode>(); }
    bool init() { return eng::Layer::init(); }

    /// The skill's name (green for type 3, red for type 4, else the
    /// layout's colour; outlined in black) and "skill_icon_%d.png" of its
    /// picture when that file exists; false for no skill.
    bool initWithSkill(SkillData* skill);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    eng::Sprite* _iconSprite = nullptr;
    eng::TextLabel* _skillNameLabel = nullptr;
};

using BigCardSkillNodeLoader = eng::LayerLoaderFor<BigCardSkillNode>;
