/*
 * Shows the roles saved on the device and logs the player in, either by the device's address or as
 * the user of the channel SDK. Loading fills the table, registers the observers and then starts
 * the SDK login, whose result comes back as a notification. loginSent_ marks a login under way:
 * the login handlers ignore clicks while it is set, and a lost connection, an answer that leads
 * nowhere or a timeout clears it. With no server chosen, none of this is set up and the screen
 * returns to the title.
 */
#include "View/Login/LoginLayer.h"

#include "View/Login/PlayerNodeRow.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/platform/ChannelSdk.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/DeviceModel.h"
#include "models/LocalPlayer.h"
#include "models/LocalPlayerModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Server.h"
#include "models/User.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/ClearController.h"
#include "scenes/LoginController.h"
#include "util/AndroidUtils.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/LJUserDelegate.h"
#include "util/ParseUtil.h"

namespace {

constexpr eng::Size kRowSize{286, 60};
constexpr float kTableHeight = 185;
constexpr float kTallTableHeight = 229;
constexpr int kTallDeviceId = 2;

std::string textOf(const eng::Text* text)
{
    return text != nullptr ? text->str() : std::string();
}

// Gives 0 when no server is chosen; the same id goes into the login requests and decides which
// roles come first.
int chosenServerId()
{
    Server* server = MainGameModel::sharedMainGameModel()->getServer();
    return server != nullptr ? server->getServerId() : 0;
}

}  // namespace

LoginLayer::~LoginLayer()
{
    // Covers every observer registered in onNodeLoaded, which would otherwise be called on a
    // destroyed layer.
    eng::Notifications::shared().forgetAll(this);
}

std::string LoginLayer::deviceLoginBody(const std::string& mac, int serverId)
{
    // Fields are told apart by position only. The address takes the place that the channel body
    // gives to the uid, and the empty strings must still be written, or every field after them
    // would shift.
    std::string body;
    ParseUtil::writeString(body, mac);
    ParseUtil::writeByte(body, kDeviceLogin);
    ParseUtil::writeString(body, mac);
    ParseUtil::writeString(body, "");
    ParseUtil::writeString(body, mac);
    ParseUtil::writeInt(body, 1);
    ParseUtil::writeString(body, "");
    ParseUtil::writeInt(body, serverId);
    return body;
}

std::string LoginLayer::channelLoginBody(const std::string& mac, const std::string& uid, const std::string& token,
                                         const std::string& productCode, const std::string& channelId,
                                         const std::string& userName, int serverId)
{
    // Begins like the device body but has two strings more, the product code and the channel id,
    // between the token and the repeated address. The login type byte differs too, so the two
    // layouts must not be mixed.
    std::string body;
    ParseUtil::writeString(body, mac);
    ParseUtil::writeByte(body, kChannelLogin);
    ParseUtil::writeString(body, uid);
    ParseUtil::writeString(body, token);
    ParseUtil::writeString(body, productCode);
    ParseUtil::writeString(body, channelId);
    ParseUtil::writeString(body, mac);
    ParseUtil::writeInt(body, 1);
    // An empty user name is sent as the word "none", so this field is never empty.
    ParseUtil::writeString(body, userName.empty() ? "none" : userName);
    ParseUtil::writeInt(body, serverId);
    return body;
}

bool LoginLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_macMenu", _macMenu) || bind("_snsMenu", _snsMenu) || bind("_idsMenu", _idsMenu) ||
           bind("_serverNameLabel", _serverNameLabel) || bind("_uuidMenuItem", _uuidMenuItem) ||
           bind("_uudiLabel", _uudiLabel) || bind("_idsMenuItem", _idsMenuItem) || bind("_idsLabel", _idsLabel) ||
           bind("_contentNodeDefault", _contentNodeDefault) || bind("_contentNodeIds", _contentNodeIds) ||
           bind("_nicknameTextLabel", _nicknameTextLabel) || bind("_idsNicknameLabel", _idsNicknameLabel) ||
           bind("_idsAccountLabel", _idsAccountLabel) || bind("_helpDesc", _helpDesc);
}

eng::MenuSelector LoginLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickLogin", &LoginLayer::onClickLogin},
                             {"onClickIdsLogin", &LoginLayer::onClickIdsLogin},
                             {"onClickIdsView", &LoginLayer::onClickIdsView},
                             {"onClickReturn", &LoginLayer::onClickReturn},
                             {"onClickShowSdk", &LoginLayer::onClickShowSdk},
                             {"onClickWeibo", &LoginLayer::onClickWeibo},
                             {"onClickTcWeibo", &LoginLayer::onClickTcWeibo},
                             {"onClickFb", &LoginLayer::onClickFb},
                             {"onClickTwitter", &LoginLayer::onClickTwitter}});
}

void LoginLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    loginSent_ = false;
    Server* server = MainGameModel::sharedMainGameModel()->getServer();
    // Leaves before the table, the observers and the SDK login exist, so only the delayed return
    // to the title is pending.
    if (server == nullptr) {
        // Once this scene runs: the scene switch that brings it in would
        // override a switch asked for while it is being built.
        addOnce(
            "returnToTitle", [this](float) { onClickReturn(nullptr); }, 0);
        return;
    }
    // Must come before the reload below, which asks this object for the number of rows and their
    // contents.
    orderPlayers();

    // Device id 2 gets a table 229 high, every other device one of 185.
    const float height =
        DeviceModel::sharedDeviceModel()->getDeviceId() == kTallDeviceId ? kTallTableHeight : kTableHeight;
    tableView_ = eng::TableView::create(this, eng::Size(kRowSize.width, height));
    tableView_->setDirection(eng::ScrollDirection::Vertical);
    tableView_->setFillOrder(eng::FillOrder::TopDown);
    tableView_->setDelegate(this);
    tableView_->setPosition(17, 5);
    add(tableView_, 0, kTableTag);
    tableView_->reload();

    if (_serverNameLabel != nullptr) _serverNameLabel->setText("[" + textOf(server->getServerName()) + "]");
    if (_contentNodeDefault != nullptr) _contentNodeDefault->setVisible(false);
    if (_contentNodeIds != nullptr) _contentNodeIds->setVisible(true);

    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &LoginLayer::doLJLogin, kPostChannelLogin);
    centre.observe(this, &LoginLayer::doLowVersion, kPostLowVersion);
    centre.observe(this, &LoginLayer::doDeletePlayer, kPostSavedRoleDeleted);
    observeCommand(this, kCmdLogin, &LoginLayer::doLoginAnswer);
    centre.observe(this, &LoginLayer::doTimeout, kPostTimeout);

    // Called after the observers are in place, so that an SDK that answers at once is still heard
    // by doLJLogin.
    eng::ChannelSdk::shared().login("");
    setTouchEnabled(true);
}

void LoginLayer::orderPlayers()
{
    // The result is a new list, empty but not null when nothing is saved, and the saved list keeps
    // its own order.
    playerArr_ = eng::List::create();
    eng::List* saved = LocalPlayerModel::sharedLocalPlayerModel()->getLocalPlayerList();
    if (saved == nullptr) return;
    const int server = chosenServerId();
    // Two passes put the chosen server's roles first and keep the saved order within each group.
    // With server 5 chosen, roles on servers 3, 5, 3, 7 are listed as 5, 3, 3, 7.
    for (eng::Object* entry : *saved) {
        auto* player = dynamic_cast<LocalPlayer*>(entry);
        if (player != nullptr && player->getServerId() == server) playerArr_->push(player);
    }
    for (eng::Object* entry : *saved) {
        auto* player = dynamic_cast<LocalPlayer*>(entry);
        if (player != nullptr && player->getServerId() != server) playerArr_->push(player);
    }
}

// Clears the flag together with enabling the menus: an enabled button would still do nothing while
// loginSent_ is set.
void LoginLayer::loginButtonsUsable()
{
    loginSent_ = false;
    if (_macMenu != nullptr) _macMenu->setEnabled(true);
    if (_snsMenu != nullptr) _snsMenu->setEnabled(true);
}

// Looks at the connection itself, so it has to run after the send and after the buttons were
// locked, or the lock would come later and stay.
void LoginLayer::checkSent()
{
    // A request made without a live connection is dropped: nothing will
    // answer it, so the player must be able to try again.
    if (!SocketClient::shareSocketClient()->isConnected()) loginButtonsUsable();
}

void LoginLayer::onClickLogin(eng::Object*)
{
    // A second click is ignored until loginButtonsUsable clears the flag, so one login is not sent
    // twice.
    if (loginSent_) return;
    loginSent_ = true;
    if (_macMenu != nullptr) _macMenu->setEnabled(false);
    const std::string mac = textOf(DeviceModel::sharedDeviceModel()->getMacAddress());
    SocketClient::shareSocketClient()->sendData(kCmdLogin, deviceLoginBody(mac, chosenServerId()));
    // The login type and the address are saved even if the request was dropped for want of a
    // connection.
    MainGameModel::sharedMainGameModel()->saveLoginData(kDeviceLogin, mac.c_str(), "");
    checkSent();
}

void LoginLayer::onClickIdsLogin(eng::Object*)
{
    if (loginSent_) return;
    const eng::ChannelUser* user = LJUserDelegate::sharedLJUserDelegate()->getUser();
    // With no channel user there is nothing to send, so the SDK login is started instead and the
    // player has to press again once it is done.
    if (user == nullptr) {
        eng::ChannelSdk::shared().login("");
        return;
    }
    loginSent_ = true;
    loginButtonsUsable();
    const std::string uid = user->userId;
    const std::string token = user->token;
    // A user without an id is treated like no user: the SDK login starts and neither a request nor
    // saved login data results.
    if (uid.empty()) {
        eng::ChannelSdk::shared().login("");
        return;
    }
    const std::string mac = textOf(DeviceModel::sharedDeviceModel()->getMacAddress());
    SocketClient::shareSocketClient()->sendData(
        kCmdLogin,
        channelLoginBody(mac, uid, token, user->productCode, user->channelId, user->username, chosenServerId()));
    MainGameModel::sharedMainGameModel()->saveLoginData(kChannelLogin, uid.c_str(), token.c_str());
}

void LoginLayer::onClickIdsView(eng::Object*)
{
    LJUserDelegate* listener = LJUserDelegate::sharedLJUserDelegate();
    // Both settings are made before the logout call, so they already hold if the SDK reports the
    // logout during that call.
    listener->setReloginOnLogout(true);
    listener->setLogoutToTitle(false);
    eng::ChannelSdk::shared().logout("");
}

void LoginLayer::onClickReturn(eng::Object*)
{
    // The sender is not used, which lets onNodeLoaded call this with null when no server is
    // chosen.
    eng::SceneRunner::shared().replaceWithFade(ClearController::kFadeSeconds,
                                               ClearController::createWithTargetController(SceneTarget::kTitle));
}

void LoginLayer::onClickShowSdk(eng::Object*)
{
    showSdk_ = !showSdk_;
}
void LoginLayer::onClickWeibo(eng::Object*) {}
void LoginLayer::onClickTcWeibo(eng::Object*) {}
void LoginLayer::onClickFb(eng::Object*) {}
void LoginLayer::onClickTwitter(eng::Object*) {}

void LoginLayer::doLJLogin(eng::Object*)
{
    // Only the update is scheduled here; the user is read when the timer fires, so the name shown
    // is the one known then.
    addOnce(&LoginLayer::showNickname, kNicknameDelay);
}

void LoginLayer::showNickname(float)
{
    const eng::ChannelUser* user = LJUserDelegate::sharedLJUserDelegate()->getUser();
    // Without a user or a name the label keeps its old text, but the menu item below is enabled
    // all the same.
    if (user != nullptr && !user->username.empty() && _idsNicknameLabel != nullptr) {
        _idsNicknameLabel->setText(user->username);
    }
    if (_idsMenuItem != nullptr) _idsMenuItem->setEnabled(true);
}

void LoginLayer::doLowVersion(eng::Object*)
{
    // Set before the alert opens and even when there is no login scene to show it: onClickAlertOK
    // uses it to pick its action, and doLoginAnswer to leave the buttons as they are.
    alertMode_ = kAlertLowVersion;
    if (LoginController* login = LoginController::sharedLoginController()) {
        login->showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(kAlertInfo42).c_str(), this);
    }
}

void LoginLayer::onClickAlertOK()
{
    // The mode tells which alert was answered; OK on any other alert does nothing here.
    if (alertMode_ == kAlertLowVersion) AndroidUtils::sharedAndroidUtils()->openUpdateUrl();
}

void LoginLayer::doDeletePlayer(eng::Object*)
{
    // playerArr_ is a separate list that still holds the deleted role, so it is built again before
    // the table reads it.
    orderPlayers();
    if (tableView_ != nullptr) tableView_->reload();
}

void LoginLayer::doLoginAnswer(eng::Object*)
{
    // The session model heard the answer first: it has moved on to role
    // creation or to entering the game, or it told the player of a failure
    // (or, for a client too old, of the update).
    if (alertMode_ == kAlertLowVersion) return;
    // Result 0 keeps the buttons locked, and so does result 1 with at least one role. Result 1
    // with an empty or missing role list, any other result or a missing user unlocks them for
    // another try.
    User* user = MainGameModel::sharedMainGameModel()->getUser();
    const bool leadsOn =
        user != nullptr && (user->getResult() == 0 || (user->getResult() == 1 && user->getPlayerArr() != nullptr &&
                                                       !user->getPlayerArr()->empty()));
    if (!leadsOn) loginButtonsUsable();
}

void LoginLayer::doTimeout(eng::Object*)
{
    // The loading overlay posts this for other expired waits too, so the buttons are touched only
    // when a login from this screen is pending.
    if (loginSent_) loginButtonsUsable();
}

int LoginLayer::numberOfCellsInTableView(eng::TableView*)
{
    // Half the number of roles, rounded up, as a row covers two: 5 roles need (5 + 1) / 2 = 3
    // rows, 4 need 2, and none or a missing list gives 0.
    const int n = playerArr_ ? static_cast<int>(playerArr_->size()) : 0;
    return (n + 1) / 2;
}

eng::Size LoginLayer::cellSizeForTable(eng::TableView*)
{
    return kRowSize;
}

eng::TableCell* LoginLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = table->reusableCell();
    // Only a new cell gets a row; a reused one still carries its own under kRowTag, and adding
    // another would stack them.
    if (cell == nullptr) {
        cell = eng::TableCell::create();
        PlayerNodeRow* row = PlayerNodeRow::create();
        row->setPosition(0, 0);
        cell->add(row, 0, kRowTag);
    }
    // Runs for new and reused cells alike, since a reused row still shows the roles of its former
    // index. It is given the whole list and the row's index, not the index of a role.
    if (auto* row = dynamic_cast<PlayerNodeRow*>(cell->childByTag(kRowTag)))
        row->initWithPlayerArr(playerArr_.get(), idx);
    return cell;
}
