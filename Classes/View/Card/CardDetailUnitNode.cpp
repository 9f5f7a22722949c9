/*
 * Binds the parts of one skill row and fills them from a card's skill link. showSkill picks the
 * background by row, looks up the skill behind the link and writes both labels, so the same node
 * can be filled again for another row.
 */
#include "View/Card/CardDetailUnitNode.h"

#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/CardSkillData.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillData.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/TextValue.h"

bool CardDetailUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_bg", _bg) || bind("_skillNameLabel", _skillNameLabel) || bind("_skillDescLabel", _skillDescLabel);
}

void CardDetailUnitNode::showSkill(CardSkillData* link, int cardLevel, int row)
{
    PictureUtil::showFrame(_bg, row % 2 == 0 ? "card_detail_skill_bg_2.png" : "card_detail_skill_bg_1.png");
    SkillData* skill = link != nullptr ? link->getSkillData() : nullptr;
    std::string name;
    std::string desc;
    if (skill != nullptr) {
        name = TextValue::of(skill->getSkillName());
        desc = TextValue::of(skill->getSkillDesc());
        // The opening level is added only while it lies above the card's level: level 5 is shown
        // on a level 4 card, but not on a level 5 card.
        if (link->getOpenLev() > cardLevel) {
            name += eng::text::replaceFirst(ConfigDataModel::shareConfigDataModel()->getText(kTextInfo6), "<level>",
                                            std::to_string(link->getOpenLev()));
        }
    }
    // Written even without a skill, so that empty texts replace those of an earlier call.
    if (_skillNameLabel != nullptr) _skillNameLabel->setText(name);
    if (_skillDescLabel != nullptr) _skillDescLabel->setText(desc);
}
