/*
 * Binds the six parts of a social row to fields while the layout is read, reports the absent ones
 * after loading, and later switches the badge parts on and off. Binding has to come first, since
 * the report and showBadges() both work on the pointers it leaves behind.
 */
#include "View/Social/SocialUnitNode.h"

#include "View/Social/LayoutMembers.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "util/ScreenText.h"

bool SocialUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_nameLabel", _nameLabel) || bind("_avatar", _avatar) || bind("_textNewBg", _textNewBg) ||
           bind("_textNewLabel", _textNewLabel) || bind("_buyCountLabel", _buyCountLabel) ||
           bind("_numberBg", _numberBg);
}

void SocialUnitNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    LayoutMembers::logMissing("SocialUnitNode", {{"_nameLabel", _nameLabel},
                                                 {"_avatar", _avatar},
                                                 {"_textNewBg", _textNewBg},
                                                 {"_textNewLabel", _textNewLabel},
                                                 {"_buyCountLabel", _buyCountLabel},
                                                 {"_numberBg", _numberBg}});
}

void SocialUnitNode::showBadges(bool isNew, int count)
{
    ScreenText::show(_textNewBg, isNew);
    ScreenText::show(_textNewLabel, isNew);
    // Written just for a count above 0: with 0 the label keeps its old number and is merely hidden
    // below.
    if (count > 0) ScreenText::setText(_buyCountLabel, std::to_string(count));
    ScreenText::show(_numberBg, count > 0);
    ScreenText::show(_buyCountLabel, count > 0);
}
