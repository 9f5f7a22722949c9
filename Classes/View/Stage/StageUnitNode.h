#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

class NightmareStage;
class Stage;

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// One row of the chapter list and of other plain campaign lists
/// ("stageUnitNode.ccbi"): a name, a description, a star count with its
/// icon, a mark ("new" or "clear") and a note that a reward waits.
/// Reference-counted; owned by its table cell.
class StageUnitNode : public eng::Node, public eng::MemberAssigner {
public:
    static StageUnitNode* create() { return eng::make<StageUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// A chapter row: its name, whether `starTotal` (the stars of every
    /// chapter) opens it, its stars won of all, and its mark or reward note.
    void initWithStage(Stage* stage, int starTotal);
    /// A dungeon row (the caller made it the current dungeon and loaded its
    /// saved state): its name, its floor progress while not cleared, else
    /// whether it may still be reset, the "zv.png" background and the
    /// blinking mark while it is new; no stars.
    void initWithNightmareStage(NightmareStage* dungeon);
    /// The fast-start row: plays the first level of the newest chapter.
    void initWithFastStart();
    /// A plain text row: name and description, no stars.
    void initWithNameAndDesc(const std::string& name, const std::string& desc);
    /// A name-only row; `desc` is ignored.
    void initWithNameAndDesc0(const std::string& name, const std::string& desc);
    /// The row background of a row that cannot be chosen (true) or can.
    void setUnable(bool unable);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    virtual eng::TextLabel* getDescLabel() const { return _descLabel; }
    virtual eng::Sprite* getType() const { return _type; }

    eng::Sprite* _bg = nullptr;
    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _descLabel = nullptr;
    eng::TextLabel* _starLabel = nullptr;
    eng::Sprite* _type = nullptr;
    eng::Sprite* _starIcon = nullptr;
    eng::TextLabel* _noteLabel = nullptr;

private:
    void setTexts(const std::string& name, const std::string& desc);
    void showStars(bool shown);
};

using StageUnitNodeLoader = eng::NodeLoaderFor<StageUnitNode>;
