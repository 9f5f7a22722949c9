/*
 * Fills one skill line from a SkillData. The layout reader hands over the icon and the name label
 * by their layout names, and initWithSkill, which is called afterwards, writes the text, colour,
 * outline and picture into them.
 */
#include "View/Card/BigCardSkillNode.h"

#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Evolve/SkillData.h"
#include "util/PictureUtil.h"
#include "util/StrokeUtil.h"
#include "util/TextValue.h"

bool BigCardSkillNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_iconSprite", _iconSprite) || bind("_skillNameLabel", _skillNameLabel);
}

void BigCardSkillNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    setTouchEnabled(true);
}

bool BigCardSkillNode::initWithSkill(SkillData* skill)
{
    // Nothing is touched when there is no skill, so the line keeps what it showed before.
    if (skill == nullptr) return false;
    if (_skillNameLabel != nullptr) {
        _skillNameLabel->setText(TextValue::of(skill->getSkillName()));
        if (skill->getSkillType() == 3) _skillNameLabel->setColor(kType3Color);
        if (skill->getSkillType() == 4) _skillNameLabel->setColor(kType4Color);
        StrokeUtil::createStroke(_skillNameLabel, kOutlineWidth, eng::Rgb{0, 0, 0});
    }
    // Picture number 12 asks for "skill_icon_12.png".
    PictureUtil::showImage(_iconSprite, "skill_icon_" + std::to_string(skill->getSkillPic()) + ".png");
    return true;
}
