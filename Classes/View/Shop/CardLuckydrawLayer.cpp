#include "View/Shop/CardLuckydrawLayer.h"

#include "View/GuideLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "models/GuideModel.h"
#include "models/ModelPosts.h"
#include "scenes/MainGameController.h"

namespace {
// The second tutorial's step at which the draw leads back to the hub.
constexpr int kSecondHubStep = 14;
// The tutorial's step that waits on the revealed cards, and when they are.
constexpr int kAfterDrawStep = 65;
constexpr float kRevealSeconds = 1.5f;
}  // namespace

CardLuckydrawLayer::~CardLuckydrawLayer()
{
    eng::Notifications::shared().forgetAll(this);
    eng::Scheduler::shared().removeAllFor(this);
}

eng::MenuSelector CardLuckydrawLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickReturn", &CardLuckydrawLayer::onClickReturn}});
}

void CardLuckydrawLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    eng::Notifications::shared().observe(this, &CardLuckydrawLayer::onClickReturn, guideStepName(31));
    addOnce(&CardLuckydrawLayer::showGuide, kRevealSeconds);
}

void CardLuckydrawLayer::showGuide(float)
{
    GuideModel* guide = GuideModel::sharedGuideModel();
    if (guide->getSuperIOGuild() != 0 || guide->getGuideTag() != kAfterDrawStep) return;
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main == nullptr) return;
    if (auto* overlay = dynamic_cast<GuideLayer*>(main->childByTag(BaseController::kGuideTag))) overlay->reset();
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
