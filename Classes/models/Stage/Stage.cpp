#include "models/Stage/Stage.h"

bool Stage::init()
{
    stageName_ = eng::Text::create();
    levelList_ = eng::List::create();
    rewardList_ = eng::List::create();
    return true;
}
