/*
 * Gives the five text fields a text object each, so a fresh role's getters return no null.
 */
#include "models/LocalPlayer.h"

bool LocalPlayer::init()
{
    uid_ = eng::Text::create();
    playerId_ = eng::Text::create();
    playerName_ = eng::Text::create();
    serverName_ = eng::Text::create();
    sdkNickname_ = eng::Text::create();
    return true;
}
