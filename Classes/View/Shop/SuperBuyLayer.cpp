/*
 * Shows one special offer in a popup and starts its purchase. The offer is not kept here but read
 * from the shop model, both when the layout loads and when OK is pressed. An item paid in game
 * currency is requested directly; any other first asks the server for an order, whose answer
 * starts the store purchase. The store's receipt goes back through the model, and a posted reward
 * list shows the reward and closes the popup. The subscriptions last from loading to destruction.
 */
#include "View/Shop/SuperBuyLayer.h"

#include "View/PopupMotion.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "models/ConfigDataModel.h"
#include "models/ModelPosts.h"
#include "models/Shop/ReceiptInfo.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/AndroidUtils.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"

namespace {

constexpr int kFirstStoreItem = 201;
constexpr int kLastStoreItem = 208;

ShopModel* shop()
{
    return ShopModel::sharedShopModel();
}

// The offer text keeps its line breaks as the two characters \ and n.
std::string withLineBreaks(std::string text)
{
    // Two characters become one, so the search goes on one place further, just behind the new line
    // break.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

}  // namespace

SuperBuyLayer::~SuperBuyLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

std::string SuperBuyLayer::storeProductOf(int itemId)
{
    // Ids outside 201 to 208 give an empty string, which doGameGainOrder takes as no product.
    // Inside the range the suffix counts from 1: 201 gives 1 and 208 gives 8.
    if (itemId < kFirstStoreItem || itemId > kLastStoreItem) return std::string();
    return "com.qzk.quindle.wexotw.super" + std::to_string(itemId - kFirstStoreItem + 1);
}

bool SuperBuyLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_pic", _pic) || bind("_titleLabel", _titleLabel) || bind("_infoLabel", _infoLabel) ||
           bind("_priceLabel", _priceLabel) || bind("_bg", _bg) || bind("_mask", _mask) ||
           bind("_mainNode", _mainNode) || bind("_alertMenu2", _alertMenu2) || bind("_priceIcon", _priceIcon) ||
           bind("_priceIcon2", _priceIcon2);
}

eng::MenuSelector SuperBuyLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(
        this, target, name,
        {{"onClickOK", &SuperBuyLayer::onClickOK}, {"onClickCancel", &SuperBuyLayer::onClickCancel}});
}

void SuperBuyLayer::registerWithTouchDispatcher()
{
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    // Together with ccTouchBegan, which claims every touch, this keeps touches from reaching the
    // screen behind the popup.
    setSwallowsTouches(true);
    BaseLayer::registerWithTouchDispatcher();
}

bool SuperBuyLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void SuperBuyLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // Runs before the offer's texts are written, so it cannot overwrite them.
    CcbLoaderUtil::parseText(this);
    ShopModel* model = shop();
    eng::Text* desc = model->getSuperItemDesc();
    ScreenText::setText(_infoLabel, withLineBreaks(desc != nullptr ? desc->str() : std::string()));
    ScreenText::setText(_priceLabel, std::to_string(model->getSuperItemPrice()));
    const bool firstIcon = model->getSuperItemType() == kFirstIconItem;
    ScreenText::show(_priceIcon, firstIcon);
    ScreenText::show(_priceIcon2, !firstIcon);
    // The layer swallows touches itself, so the menu needs a priority that is served before
    // kTouchPriority for its buttons to react.
    if (_alertMenu2 != nullptr) _alertMenu2->setPriority(kMenuPriority);
    observeCommand(this, kCmdDeposit, &SuperBuyLayer::doGameDeposit);
    observeCommand(this, kCmdStoreOrder, &SuperBuyLayer::doGameGainOrder);
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &SuperBuyLayer::doAppStoreBuySuccess, kPostStoreReceipt);
    centre.observe(this, &SuperBuyLayer::doGotReward, kPostRewardList);
    PopupMotion::prepare(_mask, _mainNode);
    setTouchEnabled(true);
    PopupMotion::open(_mask, _mainNode);
}

void SuperBuyLayer::onClickOK(eng::Object*)
{
    ShopModel* model = shop();
    std::string body = RequestBody::withPlayerId();
    if (model->getSuperItemType() == kCurrencyItem) {
        ParseUtil::writeInt(body, model->getSuperItemId());
        SocketClient::shareSocketClient()->sendData(kCmdSuperItemBuy, body);
    } else {
        // The order request carries only the player id. The product is chosen when the answer
        // comes, from the item the model holds at that moment.
        SocketClient::shareSocketClient()->sendData(kCmdStoreOrder, body);
    }
}

void SuperBuyLayer::onClickCancel(eng::Object*)
{
    setTouchEnabled(false);
    // The closing motion finishes later, so the callback holds a reference that keeps the popup
    // alive until it has detached itself. Touches are already off by then.
    eng::Ref<SuperBuyLayer> self(this);
    PopupMotion::close(_mask, _mainNode, [self] { self->detach(true); });
}

void SuperBuyLayer::doGameDeposit(eng::Object* body)
{
    const DepositAnswer& answer = shop()->takeDeposit(body);
    // A credited deposit is not announced here; the popup stays open until a reward list or Cancel
    // closes it.
    if (!answer.whole || answer.credited) return;
    if (answer.reason == "0" || answer.reason == "-1") {
        const std::string refused = ConfigDataModel::shareConfigDataModel()->getAlertInfo(kAlertInfo12);
        if (auto* scene = BaseController::running()) scene->showAlertBox(refused.c_str(), nullptr);
    }
}

void SuperBuyLayer::doGameGainOrder(eng::Object* body)
{
    auto* text = dynamic_cast<eng::Text*>(body);
    if (text == nullptr) return;
    // Reading is done on a copy, which leaves the answer's own text unchanged for other observers.
    eng::Ref<eng::Text> copy(text->clone());
    std::string order;
    if (!ParseUtil::readString(*copy, order)) {
        eng::log("SuperBuyLayer: order answer cut short, no purchase started");
        return;
    }
    const std::string product = storeProductOf(shop()->getSuperItemId());
    // Checked before the store is called, so an item outside the store range ends in a log line
    // and no purchase.
    if (product.empty()) {
        eng::log("SuperBuyLayer: the offered item has no store product");
        return;
    }
    AndroidUtils::sharedAndroidUtils()->buyProduct(product, order);
}

void SuperBuyLayer::doAppStoreBuySuccess(eng::Object* receipt)
{
    // A posted object that is not a ReceiptInfo arrives at the model as null.
    shop()->sendStoreReceipt(dynamic_cast<ReceiptInfo*>(receipt));
}

void SuperBuyLayer::doGotReward(eng::Object* rewards)
{
    if (MainGameController* main = MainGameController::sharedMainGameController())
        main->showDIYNameReward(dynamic_cast<eng::List*>(rewards), eng::Text::create(ScreenText::text(kTextInfo1028)));
    // The popup closes even without a main scene to show the reward. The sender is not used, so
    // null will do.
    onClickCancel(nullptr);
}
