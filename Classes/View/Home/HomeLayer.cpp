#include "View/Home/HomeLayer.h"

#include "engine/core/Notifications.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/TechnologyModel.h"
#include "models/UpgradeModel.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"

namespace {

// The tutorial steps that open on the hub, for each tutorial variant.
constexpr int kHubSteps[] = {14, 1, 32, 18, 43, 36, 61, 53, 70, 66, 85, 76, 92, 86, 94, 93, 96, 95, 97};
constexpr int kSecondVariantHubSteps[] = {14, 1, 33, 22, 38};

// Highest levels at which the buttons are still locked.
constexpr int kTradeLockedTo = 105;
constexpr int kTechLockedTo = 200;
constexpr int kMusouLockedTo = 205;

template <std::size_t N>
bool contains(const int (&steps)[N], int step)
{
    for (int s : steps) {
        if (s == step) return true;
    }
    return false;
}

}  // namespace

HomeLayer::~HomeLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

void HomeLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    loadLayerWithShow();

    GuideModel* guide = GuideModel::sharedGuideModel();
    const int step = guide->getGuideTag();
    const bool hubStep =
        guide->getSuperIOGuild() == 0 ? contains(kHubSteps, step) : contains(kSecondVariantHubSteps, step);
    MainGameController* main = MainGameController::sharedMainGameController();
    if (hubStep && main != nullptr && main->childByTag(BaseController::kGuideTag) == nullptr) main->showGuideLayer();

    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &HomeLayer::onClickTech, "guide17");
    centre.observe(this, &HomeLayer::onClickUpgrade, "guide21");
    centre.observe(this, &HomeLayer::onClickUpgrade, "guide1006");
    centre.observe(this, &HomeLayer::onClickTrade, "guide42");
    centre.observe(this, &HomeLayer::onClickMusou, "guide49");
    centre.observe(this, &HomeLayer::onClickMusou, "guide1007");
    centre.observe(this, &HomeLayer::onClickMusou, "guide1008");
}

bool HomeLayer::unlocked(int lastLocked, const char* alertKey)
{
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    if (player == nullptr || player->getMaxLevelId() > lastLocked) return true;
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(alertKey).c_str(), nullptr);
    }
    return false;
}

void HomeLayer::onClickTech(eng::Object*)
{
    if (!unlocked(kTechLockedTo, kHomeBtnInfo5)) return;
    (void)TechnologyModel::sharedTechnologyModel()->lazyTechList();
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->changeLayerToTechnology();
}

void HomeLayer::onClickUpgrade(eng::Object*)
{
    MainGameModel::sharedMainGameModel()->setIsFromHome(true);
    UpgradeModel::sharedUpgradeModel()->reset();
    changeLayerWithAction("UpgradeMainLayer", "upgradeMainLayer.ccbi");
}

void HomeLayer::onClickTrade(eng::Object*)
{
    if (!unlocked(kTradeLockedTo, kHomeBtnInfo4)) return;
    changeLayerWithAction("TradeLayer", "tradeLayer.ccbi");
}

void HomeLayer::onClickMusou(eng::Object*)
{
    if (!unlocked(kMusouLockedTo, kHomeBtnInfo8)) return;
    if (Player* player = MainGameModel::sharedMainGameModel()->getPlayer()) player->setIsMusouLose(false);
    changeLayerWithAction("MusouIndexLayer", "musouIndexLayer.ccbi");
}
