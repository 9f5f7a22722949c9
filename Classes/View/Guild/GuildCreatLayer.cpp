/*
 * Collects a name and an emblem, has the role confirm them and sends the creation request. Typing
 * only stores the name; the end of editing updates the button and the emblem labels. Both alerts
 * of the flow report to the same onClickAlertOK, which tells them apart by pendingAlert_. After a
 * successful creation the screen waits for the own guild's data before it changes to the guild
 * info screen.
 */
#include "View/Guild/GuildCreatLayer.h"

#include "View/Guild/GuildNameBox.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/MemberBinder.h"
#include "models/ConfigDataModel.h"
#include "models/GuildModel.h"
#include "models/ModelPosts.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/MyStringUtils.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"

namespace {

void alert(const char* key, int type, AlertBoxDelegate* delegate)
{
    if (MainGameController* main = MainGameController::sharedMainGameController())
        main->showAlertBox(key, type, delegate);
}

constexpr int kOneButton = 1;
constexpr int kTwoButtons = 2;

}  // namespace

GuildCreatLayer::~GuildCreatLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

// The chain stops at the first member that takes the node; a name that matches none of them gives
// false.
bool GuildCreatLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_posNode", _posNode) || bind("_posNode2", _posNode2) || bind("_posNode3", _posNode3) ||
           bind("_contentNode", _contentNode) || bind("_guildIcon1", _guildIcon1) || bind("_guildIcon2", _guildIcon2) ||
           bind("_guildIcon3", _guildIcon3) || bind("_guildName1", _guildName1) || bind("_guildName2", _guildName2) ||
           bind("_guildName3", _guildName3) || bind("_guildIconLight", _guildIconLight);
}

void GuildCreatLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    ScreenTitle::setUp(this, ConfigDataModel::shareConfigDataModel()->getText(kTitleGuildCreate), "GuildListLayer",
                       "guildListLayer.ccbi");
    searchID_.clear();
    emblem_ = 1;
    input_ = GuildNameBox::create(kFieldWidth, this);
    // The name box hangs under the layout's position node, or directly under the screen if the
    // layout has none.
    if (_posNode != nullptr) {
        _posNode->add(input_);
    } else {
        add(input_);
    }
    if (_posNode3 != nullptr) {
        _posNode3->setVisible(false);
        _posNode3->setTag(kEditBoxHolderTag);
    }
    observeCommand(this, kCmdGuildCreate, &GuildCreatLayer::doGotCreate);
    SlideInLayer::onNodeLoaded(node, loader);
    // The name was cleared above, so the create button starts disabled.
    enableCreate();
}

void GuildCreatLayer::enableCreate()
{
    if (TitleLayer* bar = ScreenTitle::bar()) bar->setSwordEnable(!searchID_.empty());
}

void GuildCreatLayer::textChanged(eng::EditBox*, const std::string& text)
{
    searchID_ = text;
}

void GuildCreatLayer::editingEnded(eng::EditBox*)
{
    enableCreate();
    // The three emblems preview the same leading character; an empty name passes an empty string
    // on to them.
    const std::string first = MyStringUtils::get1stChar(searchID_.c_str());
    for (eng::TextLabel* label : {_guildName1, _guildName2, _guildName3}) {
        if (label != nullptr) label->setText(first);
    }
}

void GuildCreatLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    if (_contentNode == nullptr) return;
    eng::Sprite* icons[] = {_guildIcon1, _guildIcon2, _guildIcon3};
    for (eng::Touch* touch : touches) {
        // rectInParent is in the coordinates of the icon's parent, so the touch is converted into
        // _contentNode's space before the two are compared.
        const eng::Point at = touch->locationIn(*_contentNode);
        for (int k = 0; k < 3; ++k) {
            if (icons[k] == nullptr || !icons[k]->rectInParent().contains(at)) continue;
            // The index counts from 0 and the emblem from 1: a touch on the second icon has k = 1
            // and stores 2, the number later sent. The first hit ends the search, so further
            // touches of the set are not looked at.
            emblem_ = k + 1;
            if (_guildIconLight != nullptr) _guildIconLight->setPosition(icons[k]->position());
            return;
        }
    }
}

void GuildCreatLayer::onClickRight()
{
    // The empty name is checked again because the button's state changes only when editing ends,
    // while textChanged may already have emptied searchID_.
    if (getIsMoving() || searchID_.empty()) return;
    if (searchID_.find(' ') != std::string::npos) {
        alert(kAlertInfo67, kOneButton, nullptr);
        return;
    }
    // Set before the alert is shown, so that onClickAlertOK knows which question its OK answers.
    pendingAlert_ = kAlertConfirm;
    alert(kAlertInfo73, kTwoButtons, this);
}

const char* GuildCreatLayer::textRightMenuItemLabel()
{
    rightCaption_ = ConfigDataModel::shareConfigDataModel()->getText(kTitleGuildCreate);
    return rightCaption_.c_str();
}

void GuildCreatLayer::onClickAlertOK()
{
    if (pendingAlert_ == kAlertConfirm) {
        // Cleared before sending, so a second OK does not send the request again.
        pendingAlert_ = kAlertNone;
        std::string body = RequestBody::withPlayerId();
        // The body is read by position: player id, then name, then emblem.
        ParseUtil::writeString(body, searchID_);
        ParseUtil::writeInt(body, emblem_);
        SocketClient::shareSocketClient()->sendData(kCmdGuildCreate, body);
        return;
    }
    if (pendingAlert_ != kAlertCreated) return;
    pendingAlert_ = kAlertNone;
    // Only answer 321 makes the own guild known; the own-guild screen needs
    // it, so the new guild is fetched first and opens when it arrives.
    GuildModel* guilds = GuildModel::sharedGuildModel();
    guilds->setCurGuild(nullptr);
    // Observed before the request is made, so that a post raised during lazyGuildInfo is not
    // missed. When that call returns false the screen does not wait, and doGotMyGuild runs at
    // once; it does not use its argument, so null will do.
    eng::Notifications::shared().observe(this, &GuildCreatLayer::doGotMyGuild, kPostMyGuild);
    if (!guilds->lazyGuildInfo()) doGotMyGuild(nullptr);
}

void GuildCreatLayer::doGotCreate(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char ok = 0;
    // A missing body or ok byte counts as a refusal here: the caches and the typed name stay as
    // they are.
    if (body == nullptr || !ParseUtil::readByte(*body, ok) || ok == 0) return;
    GuildModel* guilds = GuildModel::sharedGuildModel();
    // The applications sent and the guild list were gathered before the role had its own guild, so
    // both are dropped.
    guilds->getMyApplyList()->clear();
    guilds->resetGuildDict();
    pendingAlert_ = kAlertCreated;
    alert(kAlertInfo46, kOneButton, this);
}

void GuildCreatLayer::doGotMyGuild(eng::Object*)
{
    // Forgotten first, so that a later post of the same kind does not change the screen again.
    eng::Notifications::shared().forget(this, kPostMyGuild);
    changeLayerWithAction("GuildInfoLayer", "guildInfoLayer.ccbi");
}
