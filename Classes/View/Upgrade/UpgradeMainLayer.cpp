#include "View/Upgrade/UpgradeMainLayer.h"

#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/TextValue.h"

UpgradeMainLayer::~UpgradeMainLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

eng::MenuSelector UpgradeMainLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickHero", &UpgradeMainLayer::onClickHero}});
}

void UpgradeMainLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    const bool fromHome = MainGameModel::sharedMainGameModel()->getIsFromHome();
    ScreenTitle::setUp(this, ConfigDataModel::shareConfigDataModel()->getText("title_upgrade_main"),
                       fromHome ? "HomeLayer" : "CardGroupLayer", fromHome ? "homeLayer.ccbi" : "cardGroupLayer.ccbi");
    TitleLayer* bar = ScreenTitle::bar();
    // Without a hero there is nothing to feed yet.
    if (bar != nullptr && UpgradeModel::sharedUpgradeModel()->getHero() == nullptr) bar->setSwordEnable(true, false);
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &UpgradeMainLayer::onClickHero, guideStepName(22));
    centre.observe(this, &UpgradeMainLayer::onClickRight, guideStepName(27));
}

const char* UpgradeMainLayer::textRightMenuItemLabel()
{
    rightCaption_ = ConfigDataModel::shareConfigDataModel()->getText("menu_7");
    return rightCaption_.c_str();
}

const char* UpgradeMainLayer::textLeftMenuItemLabel()
{
    const bool hero = UpgradeModel::sharedUpgradeModel()->getHero() != nullptr;
    leftCaption_ = ConfigDataModel::shareConfigDataModel()->getText(hero ? "title_upgrade_card" : "title_upgrade_hero");
    return leftCaption_.c_str();
}

void UpgradeMainLayer::onClickLeft(eng::Object*)
{
    if (getIsMoving()) return;
    if (UpgradeModel::sharedUpgradeModel()->getHero() == nullptr) {
        changeLayerWithAction("UpgradeHeroSelectLayer", "upgradeHeroSelectLayer.ccbi");
        return;
    }
    changeLayerWithAction("UpgradeCardSelectLayer", "upgradeCardSelectLayer.ccbi");
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->moveBottomDown();
}

void UpgradeMainLayer::onClickHero(eng::Object*)
{
    changeLayerWithAction("UpgradeHeroSelectLayer", "upgradeHeroSelectLayer.ccbi");
}

void UpgradeMainLayer::onClickRight(eng::Object*)
{
    if (getIsMoving()) return;
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    Card* hero = upgrade->getHero();
    eng::List* food = upgrade->getSelectList();
    if (hero == nullptr || food == nullptr || food->empty()) return;
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, TextValue::of(hero->getPlayerCardId()));
    ParseUtil::writeShort(body, static_cast<short>(food->size()));
    for (eng::Object* entry : *food) {
        ParseUtil::writeString(body, TextValue::of(static_cast<Card*>(entry)->getPlayerCardId()));
    }
    SocketClient::shareSocketClient()->sendData(kCmdCardLevelup, body);
}
