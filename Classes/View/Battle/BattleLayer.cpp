#include "View/Battle/BattleLayer.h"

#include "engine/core/Notifications.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/MenuItem.h"
#include "models/BattleModel.h"
#include "models/DailyModel.h"
#include "scenes/BattleController.h"
#include "util/CcbLoaderUtil.h"

BattleLayer::~BattleLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

bool BattleLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_skipMenuItem", _skipMenuItem);
}

void BattleLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchEnabled(true);
    isSkipping_ = false;
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &BattleLayer::doGotBattleResult, "got11");
    centre.observe(this, &BattleLayer::processTimeout, "timeout");
}

void BattleLayer::onClickAlertOK()
{
    DailyModel::sharedDailyModel()->logoutGame(false);
}

void BattleLayer::processTimeout(eng::Object*)
{
    if (_skipMenuItem != nullptr) _skipMenuItem->setEnabled(true);
    isSkipping_ = false;
}

void BattleLayer::doGotBattleResult(eng::Object*)
{
    if (BattleController* scene = BattleController::sharedBattleController()) {
        scene->showBattleResult(BattleModel::shareBattleModel()->getBattle()->getBattleResult());
    }
}
