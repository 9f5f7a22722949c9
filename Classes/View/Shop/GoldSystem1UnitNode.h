#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Node.h"

class GoldPlan;

namespace eng {
class Menu;
class MenuItem;
class TextLabel;
}  // namespace eng

/// One row of the level fund ("goldSystem1UnitNode.ccbi", 300 x 46): the
/// level, its text and gold, and the claim button (75) once the fund is
/// bought and while the row is unclaimed, enabled from that player level.
/// Reference-counted; owned by its table cell.
class GoldSystem1UnitNode : public eng::Node, public eng::MemberAssigner, public eng::SelectorResolver {
public:
    static GoldSystem1UnitNode* create() { return eng::make<GoldSystem1UnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// Shows `plan`; nothing without one.
    void initWithItemData(GoldPlan* plan);
    /// Claims the row's level (75).
    void onClickOK(eng::Object* sender);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    int getLevel() const { return level_; }

    eng::TextLabel* _titleLabel = nullptr;
    eng::TextLabel* _descLabel = nullptr;
    eng::TextLabel* _priceLabel = nullptr;
    eng::Node* _menu1Node = nullptr;
    eng::MenuItem* _btn1 = nullptr;
    eng::Menu* _alertMenu1 = nullptr;

private:
    int level_ = 0;
};

using GoldSystem1UnitNodeLoader = eng::NodeLoaderFor<GoldSystem1UnitNode>;
