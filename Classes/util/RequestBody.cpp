/*
 * Starts a request body with the role's id, written as a zero-length field when there is no role.
 */
#include "util/RequestBody.h"

#include "models/MainGameModel.h"
#include "models/Player.h"
#include "util/ParseUtil.h"
#include "util/TextValue.h"

std::string RequestBody::withPlayerId()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    std::string body;
    ParseUtil::writeString(body, role != nullptr ? TextValue::of(role->getPlayerId()) : std::string());
    return body;
}
