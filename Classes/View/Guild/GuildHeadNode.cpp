/*
 * Fills a guild's emblem: the binder ties the named layout nodes to members while the layout is
 * read, and initWithGuildInfo later writes into whichever of them were found.
 */
#include "View/Guild/GuildHeadNode.h"

#include "View/Social/LayoutMembers.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Guild/GuildInfo.h"
#include "util/MyStringUtils.h"
#include "util/TextValue.h"

bool GuildHeadNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_bgFrame", _bgFrame) || bind("_guildName1st", _guildName1st) || bind("_rankBg", _rankBg) ||
           bind("_rankLabel", _rankLabel);
}

void GuildHeadNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    LayoutMembers::logMissing(
        "GuildHeadNode",
        {{"_bgFrame", _bgFrame}, {"_guildName1st", _guildName1st}, {"_rankBg", _rankBg}, {"_rankLabel", _rankLabel}});
}

std::string GuildHeadNode::frameOf(int pic)
{
    // Picture 3 gives "guild_icon_3_1.png".
    return "guild_icon_" + std::to_string(pic) + "_1.png";
}

void GuildHeadNode::initWithGuildInfo(GuildInfo* info, bool showRank)
{
    // A null guild leaves the emblem as it was.
    if (info == nullptr) return;
    const std::string name = TextValue::of(info->getGuildName());
    if (_guildName1st != nullptr) _guildName1st->setText(MyStringUtils::get1stChar(name.c_str()));
    if (_bgFrame != nullptr) (void)_bgFrame->setFrameName(frameOf(info->getGuildPic()));
    if (_rankLabel != nullptr) {
        // The rank is written even when showRank is false; the label and its background are then
        // hidden together.
        _rankLabel->setText("No." + std::to_string(info->getGuildRank()));
        _rankLabel->setVisible(showRank);
    }
    if (_rankBg != nullptr) _rankBg->setVisible(showRank);
}
