#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"
#include "models/Stage/LevelData.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// One row of the level lists ("levelUnitNode.ccbi"): a level's name,
/// description, type mark, head and stars. Reference-counted; owned by its
/// table cell.
class LevelUnitNode : public eng::Node, public eng::MemberAssigner {
public:
    static LevelUnitNode* create() { return eng::make<LevelUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// Empty stars, then `n` of them lit (1 to 3); -1 hides all six.
    void setStar(int n);
    /// A teaching-battle row: the record's name and description, the head
    /// "%d_head.png" of its monster when that picture exists, no mark and
    /// no stars.
    void initWithTeachLevelData(LevelData* data);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    virtual eng::TextLabel* getNameLabel() const { return _nameLabel; }
    virtual eng::TextLabel* getDescLabel() const { return _descLabel; }
    virtual eng::Sprite* getType() const { return _type; }
    virtual eng::Node* getHeadPlaceholder() const { return _headPlaceholder; }

    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _descLabel = nullptr;
    eng::Sprite* _star1 = nullptr;
    eng::Sprite* _star2 = nullptr;
    eng::Sprite* _star3 = nullptr;
    eng::Sprite* _type = nullptr;
    eng::Sprite* _unStar1 = nullptr;
    eng::Sprite* _unStar2 = nullptr;
    eng::Sprite* _unStar3 = nullptr;
    eng::Node* _headPlaceholder = nullptr;
};

using LevelUnitNodeLoader = eng::NodeLoaderFor<LevelUnitNode>;
