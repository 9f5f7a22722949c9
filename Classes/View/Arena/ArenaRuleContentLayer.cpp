/*
 * Fills the two reward texts of a rules page when its layout has loaded, by putting the model's
 * current rewards into configured templates. The texts are written once and do not follow later
 * changes in the model.
 */
#include "View/Arena/ArenaRuleContentLayer.h"

#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/ArenaModel.h"
#include "models/ConfigDataModel.h"
#include "util/CcbLoaderUtil.h"
#include "util/TextValue.h"

namespace {
// Replaces three numbered placeholders in the text stored under `key`. The prefix carries a digit
// of its own, so "reward1" looks for "<reward11>", "<reward12>" and "<reward13>", and "reward2"
// for "<reward21>" onwards.
std::string rewards(const char* key, const char* prefix, eng::Text* first, eng::Text* second, eng::Text* third)
{
    std::string text = ConfigDataModel::shareConfigDataModel()->getTextCcb(key);
    const std::string p(prefix);
    text = eng::text::replaceFirst(text, "<" + p + "1>", TextValue::of(first));
    text = eng::text::replaceFirst(text, "<" + p + "2>", TextValue::of(second));
    return eng::text::replaceFirst(text, "<" + p + "3>", TextValue::of(third));
}
}  // namespace

bool ArenaRuleContentLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_goldReward", _goldReward) || bind("_famousReward", _famousReward);
}

void ArenaRuleContentLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // Runs before the rewards are filled in, so that the finished reward texts are the last ones
    // written to the two labels.
    CcbLoaderUtil::parseText(this);
    ArenaModel* arena = ArenaModel::sharedArenaModel();
    if (_goldReward != nullptr) {
        _goldReward->setText(rewards("ccb_label_316", "reward1", arena->getGoldOneReward(), arena->getGoldTwoReward(),
                                     arena->getGoldThirdReward()));
    }
    if (_famousReward != nullptr) {
        _famousReward->setText(rewards("ccb_label_318", "reward2", arena->getFamousOneReward(),
                                       arena->getFamousTwoReward(), arena->getFamousThirdReward()));
    }
}
