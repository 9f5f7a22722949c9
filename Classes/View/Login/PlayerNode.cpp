/*
 * Fills a saved role's node from its LocalPlayer and handles its deletion. initWithLocalPlayer
 * sets up the labels and the head, then remembers the role. The delete button only raises an alert
 * with this node as its delegate, and the OK callback does the removal. The role pointer is
 * borrowed from the saved list, so it is valid only while the role stays in that list.
 */
#include "View/Login/PlayerNode.h"

#include "View/Card/CardHeadNode.h"
#include "View/MainMenu/ServerNode.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/ConfigDataModel.h"
#include "models/LocalPlayer.h"
#include "models/LocalPlayerModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Server.h"
#include "scenes/LoginController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"

namespace {
std::string textOf(const eng::Text* text)
{
    return text != nullptr ? text->str() : std::string();
}
}  // namespace

bool PlayerNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_headPlaceholder", _headPlaceholder) || bind("_frame", _frame) || bind("_logoPic", _logoPic) ||
           bind("_playerNameLabel", _playerNameLabel) || bind("_serverNameLabel", _serverNameLabel) ||
           bind("_idsNicknameLabel", _idsNicknameLabel);
}

eng::MenuSelector PlayerNode::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickDelete", &PlayerNode::onClickDelete}});
}

void PlayerNode::onNodeLoaded(eng::Node*, eng::NodeLoader*) {}

// Called after the layout has bound the members; each one may be missing and is then skipped. With
// a null player the texts are still parsed, but the remembered role stays as it was.
void PlayerNode::initWithLocalPlayer(LocalPlayer* player)
{
    CcbLoaderUtil::parseText(this);
    if (player == nullptr) return;
    if (_headPlaceholder != nullptr) {
        if (auto* head = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi")) {
            head->init4PlayerHead(player->getHeadPic(), player->getPlayerLevel());
            _headPlaceholder->add(head);
        }
    }
    if (_playerNameLabel != nullptr) _playerNameLabel->setText(textOf(player->getPlayerName()));
    if (_idsNicknameLabel != nullptr) _idsNicknameLabel->setVisible(false);
    if (_logoPic != nullptr) _logoPic->setVisible(false);
    if (_serverNameLabel != nullptr) {
        Server* chosen = MainGameModel::sharedMainGameModel()->getServer();
        // The plain colour stays unless a server is chosen and its id matches. With server 5
        // chosen, a role of server 3 gets (193, 203, 198).
        eng::Rgb color = kOtherServerColor;
        if (chosen != nullptr && player->getServerId() == chosen->getServerId()) {
            color = ServerNode::colorOfType(chosen->getServerType());
        }
        _serverNameLabel->setColor(color);
        _serverNameLabel->setText("[" + textOf(player->getServerName()) + "]");
    }
    localPlayer_ = player;
}

void PlayerNode::onClickDelete(eng::Object*)
{
    if (LoginController* login = LoginController::sharedLoginController()) {
        login->showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(kTextInfo1011).c_str(), 2, this);
    }
}

void PlayerNode::onClickAlertOK()
{
    if (localPlayer_ == nullptr) return;
    // Observers of the post below may drop this node, so it holds itself until the method ends.
    eng::Ref<PlayerNode> keep(this);
    LocalPlayerModel* saved = LocalPlayerModel::sharedLocalPlayerModel();
    if (eng::List* list = saved->getLocalPlayerList()) list->removeFirst(localPlayer_);
    // Removal may free the role, so the pointer is cleared at once; a second OK then returns
    // early. Saving comes before the post, so observers find the list already stored.
    localPlayer_ = nullptr;
    saved->saveLocalPlayerList();
    eng::Notifications::shared().post(kPostSavedRoleDeleted);
}
