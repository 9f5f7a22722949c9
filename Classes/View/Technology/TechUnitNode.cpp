/*
 * Fills one list row from a technology. The members are bound by name while the layout is read;
 * initWithTech runs afterwards and writes to whichever of them were bound, so a layout without one
 * of the labels still works.
 */
#include "View/Technology/TechUnitNode.h"

#include "View/Technology/TechCost.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Technology/TechData.h"
#include "models/Technology/Technology.h"
#include "util/CcbLoaderUtil.h"
#include "util/PictureUtil.h"
#include "util/TextValue.h"

bool TechUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_nameLabel", _nameLabel) || bind("_lvLabel", _lvLabel) || bind("_expLabel", _expLabel) ||
           bind("_avatar", _avatar);
}

void TechUnitNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
}

bool TechUnitNode::initWithTech(const std::string& picture, Technology* tech)
{
    if (_avatar != nullptr) PictureUtil::showImageOrFrame(_avatar, picture);
    // The picture is set before this test, so a row without a technology still gets its picture
    // while its labels keep what they had.
    if (tech == nullptr) return true;
    if (_nameLabel != nullptr) _nameLabel->setText(TextValue::of(tech->getTechData()->getTechName()));
    if (_lvLabel != nullptr) _lvLabel->setText("Lv." + std::to_string(tech->getTechLV()));
    if (_expLabel != nullptr) {
        // At the top there is no next level to price: the label is hidden and nextLevelText is not
        // asked.
        const bool atCap = TechCost::isAtTop(tech);
        _expLabel->setVisible(!atCap);
        if (!atCap) _expLabel->setText(TechCost::nextLevelText(tech));
    }
    return true;
}
