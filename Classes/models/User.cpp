#include "models/User.h"

#include "models/Player.h"
#include "util/RecordFields.h"
#include "util/TextValue.h"

bool User::init()
{
    userId_ = eng::Text::create();
    recommondPlayerName_ = eng::Text::create();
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
    const int n = RecordFields::count(*body);
    // A count beyond the body's end reads no empty roles.
    for (int i = 0; i < n && !body->empty(); ++i) {
        Player* player = Player::create();
        player->initWithBaseData(body);
        playerArr_->push(player);
        playerDic_->set(TextValue::of(player->getPlayerId()), player);
    }
    return true;
}
