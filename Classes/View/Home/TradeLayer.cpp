#include "View/Home/TradeLayer.h"

#include "engine/core/Notifications.h"
#include "models/ModelPosts.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"

namespace {
// The edition's own tutorial picture of the trade screen.
constexpr int kEditionGuidePicture = 11;
}  // namespace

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
    if (auto* scene = BaseController::running()) scene->showGuidePicQX(kEditionGuidePicture);
    eng::Notifications::shared().observe(this, &TradeLayer::onClickFreeTrade, guideStepName(43));
}

void TradeLayer::onClickFreeTrade(eng::Object*)
{
    requestKind_ = kFreeTrade;
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, kFreeTrade);
    SocketClient::shareSocketClient()->sendData(kCmdTrade, body);
}
