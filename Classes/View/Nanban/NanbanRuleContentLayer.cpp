/*
 * Fills a rules page from the shared model once its layout is loaded: the text is localised first,
 * then measured, then its placeholders are replaced by the numbers of six tiers.
 */
#include "View/Nanban/NanbanRuleContentLayer.h"

#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/NanbanModel.h"
#include "util/CcbLoaderUtil.h"

bool NanbanRuleContentLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_ruleTTF", _ruleTTF);
}

void NanbanRuleContentLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    // The top edge is the label's y plus its height, so y 20 and height 300 give 320. It is taken
    // before initVIPRules, hence from the text with its placeholders still in it.
    const float textTop = _ruleTTF != nullptr ? _ruleTTF->position().y + _ruleTTF->contentSize().height : 0;
    actContentSize_ = eng::Size(contentSize().width, textTop);
    initVIPRules();
}

void NanbanRuleContentLayer::initVIPRules()
{
    if (_ruleTTF == nullptr) return;
    NanbanModel* m = NanbanModel::sharedNanbanModel();
    const int resets[] = {m->getOneResetNum(),  m->getTwoResetNum(),  m->getThreeResetNum(),
                          m->getFourResetNum(), m->getFiveResetNum(), m->getSixResetNum()};
    const int costs[] = {m->getOneTotalCost(),  m->getTwoTotalCost(),  m->getThreeTotalCost(),
                         m->getFourTotalCost(), m->getFiveTotalCost(), m->getSixTotalCost()};
    std::string text = _ruleTTF->text();
    // Array index and placeholder differ by one: tier 0 fills <n1> and <c1>, so both arrays must
    // keep their order from one to six.
    for (int tier = 0; tier < 6; ++tier) {
        const std::string n = std::to_string(tier + 1);
        text = eng::text::replaceFirst(text, "<n" + n + ">", std::to_string(resets[tier]));
        text = eng::text::replaceFirst(text, "<c" + n + ">", std::to_string(costs[tier]));
    }
    _ruleTTF->setText(text);
}
