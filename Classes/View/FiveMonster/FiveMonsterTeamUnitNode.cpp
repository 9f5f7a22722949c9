/*
 * Fills one row of a team list from a FiveTeam. The layout reader first hands over the named
 * children, then the load step localises the layout's own texts, and initWithTeam writes the
 * team's values last, so it belongs after the layout has been read. The row keeps no pointer to
 * the team: a later change of the team shows only after another call.
 */
#include "View/FiveMonster/FiveMonsterTeamUnitNode.h"

#include "View/Card/CardHeadNode.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Five/FiveTeam.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

bool FiveMonsterTeamUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_cardAvatar", _cardAvatar) || bind("_levelLabel", _levelLabel) || bind("_nameLabel", _nameLabel) ||
           bind("_descLabel", _descLabel) || bind("_cntLabel", _cntLabel);
}

void FiveMonsterTeamUnitNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
}

void FiveMonsterTeamUnitNode::initWithTeam(FiveTeam* team)
{
    if (team == nullptr) return;
    // The evolve mark is added only once the picture was shown, so a team without a picture file
    // gets no mark on the layout's default avatar.
    if (_cardAvatar != nullptr && PictureUtil::showImage(_cardAvatar, eng::formatString("%d_head.png", team->getPic())))
        CardHeadNode::addEvolveIcon(_cardAvatar, team->getEvolveStatus());
    ScreenText::setText(_nameLabel, TextValue::of(team->getName()) + ScreenText::text(kTextInfo158));
    ScreenText::setText(_descLabel, TextValue::of(team->getDesc()));
    // A team holding 3 members shows "3/5".
    ScreenText::setText(_cntLabel, eng::formatString("%d/%d", team->getCnt(), kTeamSize));
    ScreenText::setText(_levelLabel, eng::formatString("Lv.%d", team->getLv()));
}
