#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

class Technology;

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// One row of the technology list ("techUnitNode.ccbi"): the technology's
/// picture, name, level and the cost of its next level. Reference-counted;
/// owned by its table cell.
class TechUnitNode : public eng::Node, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static TechUnitNode* create() { return eng::make<TechUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// Shows `picture`, the name, "Lv.%d" and, below the top level, the
    /// next level's cost. Returns true.
    bool initWithTech(const std::string& picture, Technology* tech);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _lvLabel = nullptr;
    eng::TextLabel* _expLabel = nullptr;
    eng::Sprite* _avatar = nullptr;
};

using TechUnitNodeLoader = eng::NodeLoaderFor<TechUnitNode>;
