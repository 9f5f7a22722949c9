#include "models/Social/Friend.h"

bool Friend::init()
{
    friendId_ = eng::Text::create();
    friendSearchId_ = eng::Text::create();
    friendName_ = eng::Text::create();
    friendLastOnlineTime_ = eng::Text::create();
    isUseAble_ = true;
    return true;
}
