/*
 * Shows the guild model's current technology and sends the two requests that raise it, one for the
 * guild's level and one for the role's own. Loading the layout fills the screen once and then
 * observes both answers. A button sends only the technology's id; the answer goes through the
 * guild model, which yields the level reached or nothing, and settle then redraws the screen or
 * just the title bar's info. The technology is read from the model anew each time, so no copy of
 * it is kept here.
 */
#include "View/Guild/GuildTechUpgradeLayer.h"

#include <optional>

#include "View/Guild/GuildTechUnitNode.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/MenuItem.h"
#include "models/ConfigDataModel.h"
#include "models/Guild/GuildTech.h"
#include "models/Guild/GuildTechData.h"
#include "models/Guild/GuildTechLevData.h"
#include "models/GuildModel.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

constexpr eng::Rgb kCurrentColor{255, 240, 199};
constexpr eng::Rgb kTopColor{0, 0, 0};

GuildModel* guilds()
{
    return GuildModel::sharedGuildModel();
}

/// The level row after `level` of technology `techId`; null at the top.
GuildTechLevData* nextRow(int techId, int level)
{
    // The key joins the two numbers without a separator, as the table has it.
    const std::string key = std::to_string(techId) + std::to_string(level + 1);
    // Technology 3 at level 4 looks up key "35", the row of level 5. The row therefore describes
    // the level to be reached, and its costs are the price of getting there.
    return ConfigDataModel::shareConfigDataModel()->getGuildTechLevData(key);
}

// Writes the price of the next level, or the top-level text when there is no next row, in which
// case `key` and `cost` are not used.
void showNext(eng::TextLabel* label, const char* key, GuildTechLevData* next, int cost)
{
    if (label == nullptr) return;
    if (next == nullptr) {
        label->setText(ScreenText::text(kTextInfo74));
        // Both branches set the colour because the same label is written again after each level
        // gained; a label that reaches the top would otherwise keep the colour of a price.
        label->setColor(kTopColor);
        return;
    }
    label->setText(ScreenText::text(key) + " " + std::to_string(cost));
    label->setColor(kCurrentColor);
}

void enable(eng::MenuItem* button, bool enabled)
{
    if (button != nullptr) button->setEnabled(enabled);
}

}  // namespace

GuildTechUpgradeLayer::~GuildTechUpgradeLayer()
{
    // The observers registered in onNodeLoaded point at this object, so they have to go before it
    // does.
    eng::Notifications::shared().forgetAll(this);
}

bool GuildTechUpgradeLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_leftBtn", _leftBtn) || bind("_rightBtn", _rightBtn) || bind("_avatar", _avatar) ||
           bind("_nameLabel", _nameLabel) || bind("_descLabel", _descLabel) || bind("_leftInfo1", _leftInfo1) ||
           bind("_leftInfo2", _leftInfo2) || bind("_rightInfo1", _rightInfo1) || bind("_rightInfo2", _rightInfo2);
}

eng::MenuSelector GuildTechUpgradeLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickOKLeft", &GuildTechUpgradeLayer::onClickOKLeft},
                             {"onClickOKRight", &GuildTechUpgradeLayer::onClickOKRight}});
}

void GuildTechUpgradeLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    setUpGuildTitle(kTitleGuildTech, "GuildTechLayer", "guildTechLayer.ccbi");
    // Runs after the members are bound, so the first fill finds the labels and buttons; later
    // fills come from showReached.
    resetTechInfo();
    observeCommand(this, kCmdGuildTechUpgrade, &GuildTechUpgradeLayer::doUpgraded);
    observeCommand(this, kCmdGuildTechBuy, &GuildTechUpgradeLayer::doBought);
    GuildGrowthScreen::onNodeLoaded(node, loader);
}

void GuildTechUpgradeLayer::resetTechInfo()
{
    if (TitleLayer* bar = ScreenTitle::bar()) bar->updateSwordMenu();
    GuildTech* tech = guilds()->getCurGuildTech();
    // Without an open technology only the title bar is refreshed; labels and buttons keep their
    // state.
    if (tech == nullptr) return;
    const bool leader = GuildModel::hasLeaderRights(guilds()->getMyPost());
    // An own level can only follow the guild's: with the guild at 5, an own level of 4 enables the
    // button and an own level of 5 disables it until the guild rises again. This test does not
    // look at the price.
    enable(_rightBtn, tech->getMyTechLev() < tech->getTechLev());
    GuildTechUnitNode::showPicture(_avatar, tech->getTechId());
    ScreenText::setText(_nameLabel, GuildTechUnitNode::nameOf(tech));
    ScreenText::setText(_descLabel,
                        tech->getData() != nullptr ? TextValue::of(tech->getData()->getTechDesc()) : std::string());
    ScreenText::setText(_leftInfo1, ScreenText::text(kTextInfo69) + " " + std::to_string(tech->getTechLev()));
    ScreenText::setText(_rightInfo1, ScreenText::text(kTextInfo70) + " " + std::to_string(tech->getMyTechLev()));
    GuildTechLevData* nextGuild = nextRow(tech->getTechId(), tech->getTechLev());
    // The cost argument is evaluated before showNext can test the row, so null has to be caught
    // here as well; the 0 passed instead is never shown.
    showNext(_leftInfo2, kTextInfo72, nextGuild, nextGuild != nullptr ? nextGuild->getNeedExp() : 0);
    // Only the leader raises the guild's level, and only below the top.
    enable(_leftBtn, leader && nextGuild != nullptr);
    GuildTechLevData* nextOwn = nextRow(tech->getTechId(), tech->getMyTechLev());
    // The own level is looked up in the same table as the guild's, but its price is the row's
    // guild points instead of its experience. With the guild at 5 and the role at 3, the left side
    // prices level 6 and the right side level 4.
    showNext(_rightInfo2, kTextInfo73, nextOwn, nextOwn != nullptr ? nextOwn->getGuildPoint() : 0);
}

void GuildTechUpgradeLayer::send(short command)
{
    GuildTech* tech = guilds()->getCurGuildTech();
    if (tech == nullptr) return;
    std::string body = RequestBody::withPlayerId();
    // The technology id is appended after what withPlayerId has put into the body, so this order
    // is part of the request's format. Both commands share this body and differ only in the
    // command number.
    ParseUtil::writeInt(body, tech->getTechId());
    SocketClient::shareSocketClient()->sendData(command, body);
}

void GuildTechUpgradeLayer::onClickOKLeft(eng::Object*)
{
    send(kCmdGuildTechUpgrade);
}

void GuildTechUpgradeLayer::onClickOKRight(eng::Object*)
{
    send(kCmdGuildTechBuy);
}

void GuildTechUpgradeLayer::showReached(int level)
{
    // The screen is redrawn from the model before the alert is raised, so the levels behind it are
    // already the new ones.
    resetTechInfo();
    if (MainGameController* main = MainGameController::sharedMainGameController())
        main->showAlertBox((ScreenText::text(kTextInfo76) + std::to_string(level)).c_str(), nullptr);
}

void GuildTechUpgradeLayer::doUpgraded(eng::Object* answer)
{
    settle(guilds()->takeTechUpgrade(answer));
}

void GuildTechUpgradeLayer::doBought(eng::Object* answer)
{
    settle(guilds()->takeTechPurchase(answer));
}

void GuildTechUpgradeLayer::settle(std::optional<int> level)
{
    // This tests whether a level is present, not its value, so a level of 0 would still count as
    // reached.
    if (level) {
        showReached(*level);
        return;
    }
    // A refusal changes nothing; another technology's cost still left the
    // funds or the contribution the bar shows.
    if (TitleLayer* bar = ScreenTitle::bar()) bar->updateLeftInfo();
}
