#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

class CardSkillData;

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// One skill slot of a card ("skillUnitNode.ccbi"): the skill's name and
/// description with a note saying what can be done with it, or an empty
/// slot to learn into; the selection mark is the screen's to show.
/// Reference-counted; owned by its table cell.
class SkillUnitNode : public eng::Node, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    /// Slot states: what the note says about the skill.
    static constexpr int kStateNone = 0;
    static constexpr int kStateUpgradeOrReplace = 1;
    static constexpr int kStateReplaceOnly = 2;
    static constexpr int kStateUpgradeOnly = 3;
    static constexpr int kStateFixed = 4;
    static constexpr int kStateTopAndFixed = 5;
    static constexpr int kStateTopReplaceable = 6;
    static constexpr const char* kFrame = "changhengtiaozhandou.png";
    static constexpr const char* kGrayFrame = "changhengtiaozhandou2.png";

    static SkillUnitNode* create() { return eng::make<SkillUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// The text key of the note of slot state `state` (empty for 0).
    static const char* noteKey(int state);

    /// The entry's skill name and description and the note of `state`;
    /// an entry without a skill row shows empty texts. Returns true.
    bool initWithSkillData(CardSkillData* skill, int state);
    /// An empty slot: the learn-a-skill name and note. Returns true.
    bool initWithNewSkill();
    /// Grey texts and frame for a skill the card cannot use yet, or the
    /// usual colours.
    void setLockGray(bool gray);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::Sprite* getSelected() const { return _selected; }
    void setSelected(eng::Sprite* value) { _selected = value; }
    eng::TextLabel* getNameLabel() const { return _nameLabel; }
    void setNameLabel(eng::TextLabel* value) { _nameLabel = value; }

    eng::TextLabel* _descLabel = nullptr;
    eng::TextLabel* _noteLabel = nullptr;
    eng::Sprite* _bg = nullptr;
    eng::Sprite* _selected = nullptr;
    eng::TextLabel* _nameLabel = nullptr;
};

using SkillUnitNodeLoader = eng::NodeLoaderFor<SkillUnitNode>;
