#include "View/Home/TradeLayer.h"

#include "engine/core/Notifications.h"
#include "util/ParseUtil.h"
#include "util/PlayerRequest.h"

TradeLayer::~TradeLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

eng::MenuSelector TradeLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickFreeTrade", &TradeLayer::onClickFreeTrade}});
}

void TradeLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    eng::Notifications::shared().observe(this, &TradeLayer::onClickFreeTrade, "guide43");
}

void TradeLayer::onClickFreeTrade(eng::Object*)
{
    requestKind_ = kFreeTrade;
    std::string body = PlayerRequest::playerIdBody();
    ParseUtil::writeInt(body, kFreeTrade);
    PlayerRequest::send(kTradeCommand, body);
}
