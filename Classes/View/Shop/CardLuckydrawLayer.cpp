#include "View/Shop/CardLuckydrawLayer.h"

#include "engine/core/Notifications.h"
#include "models/GuideModel.h"
#include "models/ModelPosts.h"
#include "scenes/MainGameController.h"

namespace {
// The second tutorial's step at which the draw leads back to the hub.
constexpr int kSecondHubStep = 14;
}  // namespace

CardLuckydrawLayer::~CardLuckydrawLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

eng::MenuSelector CardLuckydrawLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickReturn", &CardLuckydrawLayer::onClickReturn}});
}

void CardLuckydrawLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    eng::Notifications::shared().observe(this, &CardLuckydrawLayer::onClickReturn, guideStepName(31));
}

void CardLuckydrawLayer::onClickReturn(eng::Object*)
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->setIsBottomWillShow(true);
        main->setIsTopWillShow(true);
    }
    GuideModel* guide = GuideModel::sharedGuideModel();
    if (guide->getSuperIOGuild() != 0 && guide->getGuideTag() == kSecondHubStep) {
        changeLayerWithAction("HomeLayer", "homeLayer.ccbi");
        return;
    }
    changeLayerWithAction("ShopCardLayer", "shopCardLayer.ccbi");
}
