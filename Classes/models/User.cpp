/*
 * Decodes a login answer into account texts and roles, filing each role in a list for order and in
 * a map for lookup by id.
 */
#include "models/User.h"

#include "models/Player.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"
#include "util/TextValue.h"

bool User::init()
{
    userId_ = eng::Text::create();
    recommondPlayerName_ = eng::Text::create();
    // Both containers must exist before initWithData, which fills them unchecked.
    playerDic_ = eng::Map::create();
    playerArr_ = eng::List::create();
    userIdSDK_ = eng::Text::create();
    return true;
}

bool User::initWithData(eng::Text* body)
{
    if (body == nullptr) return true;
    RecordFields::text(*body, userId_);
    RecordFields::byte(*body, result_);
    RecordFields::text(*body, recommondPlayerName_);
    // The roles read whole before a cut are listed.
    (void)readList(*body, "User roles", [this](eng::Text& b) {
        Player* player = Player::create();
        // A role cut short ends the reading before either container receives it.
        if (!player->initWithBaseData(&b)) return false;
        playerArr_->push(player);
        playerDic_->set(TextValue::of(player->getPlayerId()), player);
        return true;
    });
    return true;
}
