#include "View/Shop/ShopCardLayer.h"

#include <algorithm>

#include "View/ScreenTitle.h"
#include "engine/core/Notifications.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Shop/ShopItemData.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"

namespace {
// The tutorial's purchase step and where the purchase leads it.
constexpr int kPurchaseStep = 63;
constexpr int kAfterPurchaseStep = 65;
// The second tutorial's purchase steps and where each leads.
constexpr int kSecondFirstPurchase = 5;
constexpr int kSecondFirstAfter = 7;
constexpr int kSecondOtherPurchase = 10;
constexpr int kSecondOtherAfter = 12;
// Offers paid in these currencies show the single reward card; the others
// the draw result.
constexpr int kPieceCurrency = 3;
constexpr int kSuperPieceCurrency = 4;
constexpr int kFriendPointCurrency = 5;
}  // namespace

ShopCardLayer::~ShopCardLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

void ShopCardLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    eng::List* rows =
        ConfigDataModel::shareConfigDataModel()->getShopItemList(MainGameModel::sharedMainGameModel()->getShopId());
    items_ = rows != nullptr ? rows->snapshot() : eng::List::create();
    ScreenTitle::setUp(this, ConfigDataModel::shareConfigDataModel()->getText("title_card_luckydraw"), "ShopLayer",
                       "shopLayer.ccbi");
    eng::Notifications::shared().observe(this, &ShopCardLayer::guideSelect, guideStepName(30));
    eng::Notifications::shared().observe(this, &ShopCardLayer::doGotRewardList, kPostRewardList);
}

void ShopCardLayer::doGotRewardList(eng::Object*)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    auto* item = items_->at<ShopItemData>(static_cast<std::size_t>(std::max(itemIndex_, 0)));
    if (main == nullptr || item == nullptr) return;
    const int currency = item->getSaleCoinFlag();
    if (currency == kPieceCurrency || currency == kSuperPieceCurrency || currency == kFriendPointCurrency) {
        main->showRewardCard();
    } else {
        main->showLuckyDraw();
    }
}

void ShopCardLayer::guideSelect(eng::Object*)
{
    GuideModel* guide = GuideModel::sharedGuideModel();
    int row = -1;
    if (guide->getSuperIOGuild() == 0 || guide->getGuideTag() == kSecondFirstPurchase) {
        row = 1;
    } else if (guide->getGuideTag() == kSecondOtherPurchase) {
        row = 2;
    }
    ShopItemData* item = row >= 0 ? items_->at<ShopItemData>(static_cast<std::size_t>(row)) : nullptr;
    if (item == nullptr) return;
    chosenItem_ = item->getShopItemSeqId();
    itemIndex_ = row;
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->showAlertBox(item->getBuyText().c_str(), 2, this);
    }
}

void ShopCardLayer::onClickAlertOK()
{
    ShopModel::sharedShopModel()->setShopItemSeqId(chosenItem_);
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, chosenItem_);
    SocketClient::shareSocketClient()->sendData(kCmdShopBuy, body);

    GuideModel* guide = GuideModel::sharedGuideModel();
    const int tag = guide->getGuideTag();
    int next = tag;
    if (guide->getSuperIOGuild() == 0) {
        if (tag == kPurchaseStep) next = kAfterPurchaseStep;
    } else if (tag == kSecondFirstPurchase) {
        next = kSecondFirstAfter;
    } else if (tag == kSecondOtherPurchase) {
        next = kSecondOtherAfter;
    }
    if (next == tag) return;
    guide->setGuideTag(next);
    guide->saveStep();
    guide->setIsNextLayerShowGuide(true);
    guide->setIsNextLayerShowNothing(true);
}
