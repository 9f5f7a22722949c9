#include "View/Home/HomeLayer.h"

#include "engine/core/Notifications.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/SpriteItem.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/GuildModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/PkModel.h"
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
constexpr int kPkLockedTo = 204;
constexpr int kGuildLockedTo = 202;
// The PK information is asked for from the hub.
constexpr int kPkFromHub = 1;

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

bool HomeLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_guildItem", _guildItem);
}

eng::MenuSelector HomeLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickGuild", &HomeLayer::onClickGuild}});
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
    centre.observe(this, &HomeLayer::onClickTech, guideStepName(17));
    centre.observe(this, &HomeLayer::onClickUpgrade, guideStepName(21));
    centre.observe(this, &HomeLayer::onClickUpgrade, guideStepName(1006));
    centre.observe(this, &HomeLayer::onClickTrade, guideStepName(42));
    centre.observe(this, &HomeLayer::onClickGuild, guideStepName(46));
    centre.observe(this, &HomeLayer::doGotMyGuild, kPostMyGuild);
    centre.observe(this, &HomeLayer::doGotGuildList, kPostGuildList);
    centre.observe(this, &HomeLayer::onClickPk, guideStepName(47));
    centre.observe(this, &HomeLayer::doGotSoloList, kPostSoloList);
    centre.observe(this, &HomeLayer::onClickMusou, guideStepName(49));
    centre.observe(this, &HomeLayer::onClickMusou, guideStepName(1007));
    centre.observe(this, &HomeLayer::onClickMusou, guideStepName(1008));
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

void HomeLayer::onClickPk(eng::Object*)
{
    if (!unlocked(kPkLockedTo, kHomeBtnInfo7)) return;
    PkModel* pk = PkModel::sharedPkModel();
    pk->setTargetType(kPkFromHub);
    pk->myInfo();
    pk->soloList();
}

void HomeLayer::doGotSoloList(eng::Object*)
{
    changeLayerWithAction("PkSoloLayer", "pkSoloLayer.ccbi");
}

void HomeLayer::onClickGuild(eng::Object*)
{
    if (!unlocked(kGuildLockedTo, kHomeBtnInfo6)) return;
    // One press at a time: a second one would ask again while the first
    // answer is still on its way.
    if (_guildItem != nullptr) _guildItem->setEnabled(false);
    GuildModel* guilds = GuildModel::sharedGuildModel();
    // The role may have joined, left or been removed since it was last
    // asked; the server's answer decides which screen opens.
    guilds->setMyGuild(nullptr);
    guilds->getMemberList()->clear();
    guilds->getApplyList()->clear();
    if (!guilds->lazyGuildInfo()) changeLayerWithAction("GuildInfoLayer", "guildInfoLayer.ccbi");
}

void HomeLayer::doGotMyGuild(eng::Object*)
{
    changeLayerWithAction("GuildInfoLayer", "guildInfoLayer.ccbi");
}

void HomeLayer::doGotGuildList(eng::Object*)
{
    changeLayerWithAction("GuildListLayer", "guildListLayer.ccbi");
}
