#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

namespace eng {
class TextLabel;
}

class GoldPlan;

/// One gold big step as a row ("goldSystem2UnitNode.ccbi"): the step's
/// text. The offer screen draws its steps on its drum instead, so no screen
/// shows this row. Reference-counted; owned by its parent.
class GoldSystem2UnitNode : public eng::Node, public eng::MemberAssigner {
public:
    static GoldSystem2UnitNode* create() { return eng::make<GoldSystem2UnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// The text of a gold big step: its two numbers in "text_info_1035".
    static std::string stepText(const GoldPlan& step);
    /// Shows step `index` of the gold big offer; nothing for an index outside it.
    void initWithIndex(int index);
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::TextLabel* _infoLabel = nullptr;
    eng::Node* _infoNode = nullptr;
};

using GoldSystem2UnitNodeLoader = eng::NodeLoaderFor<GoldSystem2UnitNode>;
