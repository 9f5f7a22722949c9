/*
 * Fills one list row in either of two forms kept in the same layout: a caption alone, or an icon
 * with a caption. The layout's nodes must be bound before an init call, which skips those that are
 * null. Each call sets the visibility of both forms, so a row can be switched from one to the
 * other.
 */
#include "View/Config/ConfigNode.h"

#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "util/PictureUtil.h"

namespace {
void setShown(eng::Node* node, bool shown)
{
    if (node != nullptr) node->setVisible(shown);
}
}  // namespace

bool ConfigNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first bind that accepts the name; false means none did.
    return bind("_iconSprite", _iconSprite) || bind("_bgSprite1", _bgSprite1) || bind("_bgSprite2", _bgSprite2) ||
           bind("_nameLabel1", _nameLabel1) || bind("_nameLabel2", _nameLabel2) || bind("_numberBg", _numberBg) ||
           bind("_buyCountLabel", _buyCountLabel);
}

bool ConfigNode::initWithType1(const std::string& text)
{
    setShown(_bgSprite1, true);
    setShown(_nameLabel1, true);
    setShown(_bgSprite2, false);
    setShown(_nameLabel2, false);
    if (_nameLabel1 != nullptr) _nameLabel1->setText(text);
    return true;
}

bool ConfigNode::initWithType2(const std::string& frameName, const std::string& text)
{
    setShown(_bgSprite1, false);
    setShown(_nameLabel1, false);
    setShown(_bgSprite2, true);
    setShown(_nameLabel2, true);
    PictureUtil::showFrame(_iconSprite, frameName);
    if (_nameLabel2 != nullptr) _nameLabel2->setText(text);
    return true;
}
