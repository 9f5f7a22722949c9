/*
 * Fills a server entry either from a record body, field by field in wire order, or from the saved
 * login settings.
 */
#include "models/Server.h"

#include "engine/storage/Settings.h"
#include "util/GameConstants.h"
#include "util/RecordFields.h"

bool Server::initWithData(eng::Text* body)
{
    // A null body also gives true and changes nothing, so the result does not tell whether a
    // record was read.
    if (body == nullptr) return true;
    RecordFields::i32(*body, serverId_);
    RecordFields::text(*body, serverName_);
    RecordFields::text(*body, serverIp_);
    RecordFields::i32(*body, serverPort_);
    RecordFields::byte(*body, serverType_);
    return true;
}

bool Server::initWithUD()
{
    eng::Settings& settings = eng::Settings::shared();
    serverId_ = settings.getInt(kLoginServerId, 0);
    serverName_ = eng::Text::create(settings.getString(kLoginServerName));
    serverIp_ = eng::Text::create(settings.getString(kLoginServerIp));
    serverPort_ = settings.getInt(kLoginServerPort, 0);
    serverType_ = settings.getInt(kLoginServerType, 0);
    return true;
}
