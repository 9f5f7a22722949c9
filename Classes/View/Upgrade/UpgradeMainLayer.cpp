#include "View/Upgrade/UpgradeMainLayer.h"

#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "models/Card.h"
#include "models/UpgradeModel.h"
#include "util/ParseUtil.h"
#include "util/PlayerRequest.h"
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
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &UpgradeMainLayer::onClickHero, "guide22");
    centre.observe(this, &UpgradeMainLayer::onClickRight, "guide27");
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
    std::string body = PlayerRequest::playerIdBody();
    ParseUtil::writeString(body, TextValue::of(hero->getPlayerCardId()));
    ParseUtil::writeShort(body, static_cast<short>(food->size()));
    for (eng::Object* entry : *food) {
        ParseUtil::writeString(body, TextValue::of(static_cast<Card*>(entry)->getPlayerCardId()));
    }
    PlayerRequest::send(kUpgradeCommand, body);
}
