/*
 * Fills one row of a technology list. The loader binds the four layout members by name,
 * onNodeLoaded reports those that stayed null, and initWithTech then writes the picture, the name
 * and both levels into them. The picture and name helpers are static, so GuildTechUpgradeLayer can
 * show the same frame and name without making a row.
 */
#include "View/Guild/GuildTechUnitNode.h"

#include "View/Social/LayoutMembers.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Guild/GuildTechData.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {
// Technology pictures are numbered with two digits.
constexpr int kTwoDigits = 10;
}  // namespace

bool GuildTechUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_avatar", _avatar) || bind("_nameLabel", _nameLabel) || bind("_label1", _label1) ||
           bind("_label2", _label2);
}

void GuildTechUnitNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    LayoutMembers::logMissing(
        "GuildTechUnitNode",
        {{"_avatar", _avatar}, {"_nameLabel", _nameLabel}, {"_label1", _label1}, {"_label2", _label2}});
}

std::string GuildTechUnitNode::frameOf(int techId)
{
    // The padding zero goes only to ids below 10: 9 gives "guild_tech_09.png", while 10 already
    // has its two digits and gives "guild_tech_10.png".
    return std::string(techId < kTwoDigits ? "guild_tech_0" : "guild_tech_") + std::to_string(techId) + ".png";
}

void GuildTechUnitNode::showPicture(eng::Sprite* avatar, int techId)
{
    if (avatar != nullptr) (void)PictureUtil::showFrame(avatar, frameOf(techId));
}

std::string GuildTechUnitNode::nameOf(GuildTech* tech)
{
    return tech != nullptr && tech->getData() != nullptr ? TextValue::of(tech->getData()->getTechName())
                                                         : std::string();
}

void GuildTechUnitNode::initWithTech(GuildTech* tech)
{
    // Null returns before tech_ is touched, so the row keeps the technology and texts of an
    // earlier call.
    if (tech == nullptr) return;
    tech_ = tech;
    showPicture(_avatar, tech->getTechId());
    ScreenText::setText(_nameLabel, nameOf(tech));
    ScreenText::setText(_label1, ScreenText::text(kTextInfo69) + std::to_string(tech->getTechLev()));
    ScreenText::setText(_label2, ScreenText::text(kTextInfo70) + std::to_string(tech->getMyTechLev()));
}
