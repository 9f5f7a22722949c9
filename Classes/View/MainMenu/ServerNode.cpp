/*
 * Binds the two labels of a server row while the layout loads and fills them later from a Server.
 * Labels the layout did not supply stay null and are skipped, so showInfo has a visible effect
 * only after loading.
 */
#include "View/MainMenu/ServerNode.h"

#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/ConfigDataModel.h"
#include "models/Server.h"
#include "util/GameConstants.h"

bool ServerNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_serverNameLabel", _serverNameLabel) || bind("_serverTypeLabel", _serverTypeLabel);
}

void ServerNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    setTouchEnabled(true);
}

void ServerNode::showInfo(Server* server)
{
    if (server == nullptr) return;
    const eng::Rgb color = colorOfType(server->getServerType());
    if (_serverNameLabel != nullptr) {
        // A server without a name shows an empty text, which also clears a name set by an earlier
        // call.
        _serverNameLabel->setText(server->getServerName() != nullptr ? server->getServerName()->str() : "");
        _serverNameLabel->setColor(color);
    }
    if (_serverTypeLabel != nullptr) {
        ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
        _serverTypeLabel->setText(config->getText(server->getServerType() == 1 ? kTextInfo4 : kTextInfo5));
        _serverTypeLabel->setColor(color);
    }
}
