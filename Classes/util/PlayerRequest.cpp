/*
 * Builds the id field that opens a request and passes finished bodies to the shared socket client.
 */
#include "util/PlayerRequest.h"

#include "models/MainGameModel.h"
#include "models/Player.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/TextValue.h"

std::string PlayerRequest::playerIdBody()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    std::string body;
    // Without a role a zero length is still written, keeping later fields in place.
    ParseUtil::writeString(body, role != nullptr ? TextValue::of(role->getPlayerId()) : std::string());
    return body;
}

void PlayerRequest::send(short command, const std::string& body)
{
    SocketClient::shareSocketClient()->sendData(command, body);
}
