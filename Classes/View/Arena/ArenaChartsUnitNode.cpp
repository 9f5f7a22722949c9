/*
 * Binds the head sprite and labels of one chart row by their layout names and fills them from one
 * rank entry, so the layout has to be read before initWithRank can show anything.
 */
#include "View/Arena/ArenaChartsUnitNode.h"

#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Arena/ArenaRank.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

bool ArenaChartsUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_cardAvatar", _cardAvatar) || bind("_levelLabel", _levelLabel) || bind("_nameLabel", _nameLabel) ||
           bind("_rankValueLabel", _rankValueLabel) || bind("_scoreValueLabel", _scoreValueLabel);
}

void ArenaChartsUnitNode::initWithRank(ArenaRank* rank)
{
    if (rank == nullptr) return;
    // The file name comes from the role's picture number: 12 gives "12_head.png". The result is
    // dropped because the texts are still shown when the picture fails to load.
    if (_cardAvatar != nullptr)
        (void)PictureUtil::showImageOrFrame(_cardAvatar, eng::formatString("%d_head.png", rank->getRolePic()));
    ScreenText::setText(_nameLabel, TextValue::of(rank->getRoleName()));
    ScreenText::setText(_scoreValueLabel, std::to_string(rank->getScore()));
    ScreenText::setText(_rankValueLabel, std::to_string(rank->getRank()));
    ScreenText::setText(_levelLabel, eng::formatString("Lv.%d", rank->getLevel()));
}
