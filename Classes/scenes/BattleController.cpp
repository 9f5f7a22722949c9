#include "scenes/BattleController.h"

#include "View/Battle/BattleLayer.h"
#include "util/AnimationUtils.h"

bool BattleController::init()
{
    if (!BaseController::init()) return false;
    AnimationUtils::loadBladeAnimation();
    AnimationUtils::loadBladeHeroAnimation();
    AnimationUtils::loadChooseCardAnimation();
    battleLayer_ = BattleLayer::create();
    if (battleLayer_ == nullptr) return false;
    add(battleLayer_);
    return true;
}
