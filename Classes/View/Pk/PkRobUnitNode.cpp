/*
 * Fills a rob row from a Friend: PkRowFill writes the parts shared with other rows, and this class
 * adds the two marks.
 */
#include "View/Pk/PkRobUnitNode.h"

#include "View/Pk/PkRowFill.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Social/Friend.h"
#include "util/ScreenText.h"

bool PkRobUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_nameLabel", _nameLabel) || bind("_levelLabel", _levelLabel) || bind("_rankLabel", _rankLabel) ||
           bind("_cardAvatar", _cardAvatar) || bind("_coin", _coin) || bind("_chip", _chip);
}

bool PkRobUnitNode::initWithFriend(Friend* target)
{
    // Leaves before any label changes, so a reused row keeps its former text.
    if (target == nullptr) return true;
    PkRowFill::showPlayer(*target, _nameLabel, _levelLabel, _cardAvatar, _rankLabel);
    // Set both ways, so a reused row also loses the mark of its previous target.
    ScreenText::show(_coin, target->getCoin() != 0);
    ScreenText::show(_chip, target->getChip() != 0);
    return true;
}
