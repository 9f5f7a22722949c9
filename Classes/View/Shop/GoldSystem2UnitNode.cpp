/*
 * Fills one row's label with a gold step's text; the text builder is static, so the offer screen's
 * drum uses it without creating a row.
 */
#include "View/Shop/GoldSystem2UnitNode.h"

#include "engine/core/List.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Shop/GoldPlan.h"
#include "models/ShopModel.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

bool GoldSystem2UnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_infoLabel", _infoLabel) || bind("_infoNode", _infoNode);
}

std::string GoldSystem2UnitNode::stepText(const GoldPlan& step)
{
    const std::string text =
        eng::text::replaceFirst(ScreenText::text(kTextInfo1035), "<cnt1>", std::to_string(step.getPrice()));
    // Works on the first result, so both numbers end up in one text.
    return eng::text::replaceFirst(text, "<cnt2>", std::to_string(step.getMaxPrice()));
}

void GoldSystem2UnitNode::initWithIndex(int index)
{
    // Checked before the cast, since -1 as std::size_t would become a huge index.
    if (index < 0) return;
    auto* step = ShopModel::sharedShopModel()->getGoldBigList()->at<GoldPlan>(static_cast<std::size_t>(index));
    if (step == nullptr) return;
    ScreenText::setText(_infoLabel, stepText(*step));
}
