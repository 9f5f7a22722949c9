/*
 * Runs the gold shop: turns the gold items into Product objects, lists them with the monthly card
 * in front and follows a purchase from tap to credited gold. A tap leads to askToPay, the alert's
 * OK to payThroughChannel, a store receipt goes on to sendStoreReceipt, and doGameDeposit reports
 * the outcome when the server answers. productList_ is filled while the layout loads; the table is
 * built later, by the delayed startList or a product post, whichever comes first. The
 * first-purchase flag in ShopModel decides both the banner and the list's height, so hasFirstPay
 * changes them together.
 */
#include "View/Shop/ShopGoldLayer.h"

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "View/Shop/ShopGoldNode.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Product.h"
#include "models/Shop/ReceiptInfo.h"
#include "models/Shop/ShopItemData.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/StrokeUtil.h"

namespace {

constexpr int kGoldShop = 1;
// Sequence id of the item that gets the monthly card's product identifier. The 30 given to
// setMonthlyCardLastTime counts days and is unrelated.
constexpr int kMonthItem = 30;
constexpr float kListDelay = 0.2f;
constexpr float kOutline = 1.0f;
constexpr eng::Rgb kWhite{255, 255, 255};
constexpr int kTouchPriority = -1;

ShopModel* shop()
{
    return ShopModel::sharedShopModel();
}

// A null text reads as an empty string, so callers can copy optional item and product fields
// without testing them.
std::string textOf(eng::Text* text)
{
    return text != nullptr ? text->str() : std::string();
}

std::string alertText(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

// Without a running scene the message is dropped. With a null delegate the alert only informs: its
// OK does not reach onClickAlertOK, so it cannot start a payment.
void tell(const std::string& message, AlertBoxDelegate* delegate, int buttons = 1)
{
    if (auto* scene = BaseController::running()) scene->showAlertBox(message.c_str(), buttons, delegate);
}

// The identifier is derived from the price, except for the monthly card: price 6 gives an
// identifier ending in "6rmb" and the label "￥6.00". Two ordinary items with the same price would
// therefore share one identifier.
Product* productOf(ShopItemData* item)
{
    Product* product = Product::create();
    const int price = item->getPrice();
    product->setProductIdentifier(eng::Text::create(item->getShopItemSeqId() == kMonthItem
                                                        ? std::string("com.qzk.mirn.month")
                                                        : eng::formatString("com.qzk.mirn.%drmb", price)));
    product->setLocalizedTitle(eng::Text::create(textOf(item->getShopItemName())));
    product->setLocalizedDescription(eng::Text::create(textOf(item->getDesc())));
    product->setLocalizedDescription1(eng::Text::create(textOf(item->getDesc1())));
    product->setLocalizedPrice(eng::Text::create(eng::formatString("￥%d.00", price)));
    product->setCount(item->getCount());
    product->setPrice(static_cast<float>(price));
    product->setIconName(eng::Text::create(textOf(item->getIconName())));
    return product;
}

// Goes by the identifier, not the item's sequence id, because a Product does not carry that id.
bool isMonthly(Product* product)
{
    return product != nullptr && ShopModel::isMonthlyCard(textOf(product->getProductIdentifier()));
}

}  // namespace

ShopGoldLayer::~ShopGoldLayer()
{
    // The notification centre was given this object as observer; it must be dropped here, or a
    // later post would call a destroyed screen.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(tableView_.get());
}

// Returns an empty list, not null, when the shop has no items, so the table code can ask for its
// size directly.
eng::List* ShopGoldLayer::productsOfShop()
{
    eng::List* products = eng::List::create();
    eng::List* items = ConfigDataModel::shareConfigDataModel()->getShopItemList(kGoldShop);
    if (items == nullptr) return products;
    for (std::size_t i = 0; i < items->size(); ++i) {
        if (auto* item = items->at<ShopItemData>(i)) products->push(productOf(item));
    }
    return products;
}

bool ShopGoldLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_bannerNode", _bannerNode) || bind("_nameLabel", _nameLabel) || bind("_descLabel", _descLabel) ||
           bind("_timeLabel", _timeLabel);
}

eng::MenuSelector ShopGoldLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickBanner", &ShopGoldLayer::onClickBanner}});
}

void ShopGoldLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    const bool fromHome = MainGameModel::sharedMainGameModel()->getIsFromHome();
    // The way back depends on where the player came from; ShopLayer clears the flag before it
    // opens this screen, which makes the shop the target.
    ScreenTitle::setUp(this, ScreenText::text(kTitleGold), fromHome ? "HomeLayer" : "ShopLayer",
                       fromHome ? "homeLayer.ccbi" : "shopLayer.ccbi");
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->setChangeType(1);
    SlideInLayer::onNodeLoaded(node, loader);
    for (eng::TextLabel* label : {_nameLabel, _descLabel}) {
        if (label != nullptr) (void)StrokeUtil::createStroke(label, kOutline, kWhite);
    }
    eng::Notifications& centre = eng::Notifications::shared();
    observeCommand(this, kCmdDeposit, &ShopGoldLayer::doGameDeposit);
    observeCommand(this, kCmdStoreOrder, &ShopGoldLayer::doGameGainOrder);
    centre.observe(this, &ShopGoldLayer::doAppStoreProductList, kStoreProducts);
    centre.observe(this, &ShopGoldLayer::doAppStoreBuySuccess, kPostStoreReceipt);
    centre.observe(this, &ShopGoldLayer::doGotQxDoubleGold, kPostQxDoubleGold);
    ScreenText::show(_bannerNode, shop()->getIsFirstPay());
    productList_ = productsOfShop();
    // The table waits 0.2 seconds. A product post arriving earlier builds it instead, and
    // startList then only reloads it.
    addOnce(&ShopGoldLayer::startList, kListDelay);
}

void ShopGoldLayer::registerWithTouchDispatcher()
{
    // Ahead of the list, so the row tap knows where its touch began.
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
    SlideInLayer::registerWithTouchDispatcher();
}

bool ShopGoldLayer::ccTouchBegan(eng::Touch* touch)
{
    // Returning false leaves the touch to the list; the point is kept because tableCellTouched
    // receives a cell but no position.
    if (touch != nullptr) touchBeganPoint_ = touch->location();
    return false;
}

void ShopGoldLayer::startList(float)
{
    // Null marks this as the screen's own call, so the resend at the end of that method is skipped
    // and the one below is not doubled.
    doAppStoreProductList(nullptr);
    // A purchase paid but not credited yet (the last answer never came, or
    // refused it) is offered to the server again.
    shop()->resendPendingReceipt();
}

void ShopGoldLayer::doAppStoreProductList(eng::Object* posted)
{
    for (std::size_t i = 0; i < productList_->size(); ++i) {
        // The Ref keeps the product alive between removeAt and insert, when the list no longer
        // holds it.
        eng::Ref<Product> product(productList_->at<Product>(i));
        if (!isMonthly(product.get())) continue;
        // Moves the card to the front and shifts the others down: A, B, card, C becomes card, A,
        // B, C. Repeating it on a later post changes nothing, since the card is then at 0.
        if (i != 0) {
            productList_->removeAt(i);
            productList_->insert(0, product.get());
        }
        break;
    }
    if (tableView_.get() == nullptr) {
        buildTable();
    } else {
        tableView_->reload();
    }
    // A receipt whose answer is still outstanding is not sent a second time by a product post.
    if (posted != nullptr && shop()->receiptAwaitingAnswer().empty()) shop()->resendPendingReceipt();
}

void ShopGoldLayer::buildTable()
{
    // The banner's 116 is handed over only when the list is built, so a change of the
    // first-purchase flag needs a new table, not a reload.
    tableView_ = ScreenList::addTo(this, this, this, shop()->getIsFirstPay() ? kBannerHeight : 0, -1);
}

int ShopGoldLayer::numberOfCellsInTableView(eng::TableView*)
{
    return static_cast<int>(productList_->size());
}

eng::Size ShopGoldLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* ShopGoldLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "shopGoldNode.ccbi");
    // Index 0 is treated as the monthly card's row, which relies on doAppStoreProductList having
    // moved the card there.
    if (auto* row = dynamic_cast<ShopGoldNode*>(cell->childByTag(ScreenList::kRowTag)))
        row->initWithProduct(productAt(idx), idx == 0 ? ShopGoldNode::kFirstRow : ShopGoldNode::kPackRow);
    return cell;
}

// Bounds-checked because the index can come from outside the table, through touchInCell. The
// negative test comes before the cast, which would turn -1 into a huge size.
Product* ShopGoldLayer::productAt(int index) const
{
    if (productList_ == nullptr || index < 0 || static_cast<std::size_t>(index) >= productList_->size()) return nullptr;
    return productList_->at<Product>(static_cast<std::size_t>(index));
}

void ShopGoldLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    // Taps are ignored while the screen is still sliding.
    if (getIsMoving() || cell == nullptr) return;
    Product* product = productAt(cell->index());
    if (product == nullptr) return;
    selectedProductId_ = textOf(product->getProductIdentifier());
    auto* row = dynamic_cast<ShopGoldNode*>(cell->childByTag(ScreenList::kRowTag));
    if (eng::Sprite* icon = row != nullptr ? row->getIconSprite() : nullptr) {
        const eng::Size size = icon->contentSize();
        const eng::Point centre = icon->anchorLocalToWorld(eng::Point(0, 0));
        // Builds the icon's rectangle around its centre in world coordinates, the space of the
        // recorded touch. A 40 x 40 icon centred at (100, 200) covers x 80 to 120 and y 180 to
        // 220.
        const eng::Rect rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
        if (rect.contains(touchBeganPoint_)) {
            MainGameController* main = MainGameController::sharedMainGameController();
            auto* preview = eng::LayoutReader().readAs<PreviewInfoLayer>("previewInfoLayer.ccbi");
            if (main == nullptr || preview == nullptr) {
                eng::log("ShopGoldLayer: the product preview cannot be shown");
                return;
            }
            preview->initWithProduct(product);
            main->add(preview, kPopupTag, kPopupTag);
            return;
        }
    }
    // While the card in the first row has days left, the tap reports them and ends here, before
    // askToPay.
    if (cell->index() == 0 && shop()->getMonthlyCardLastTime() > 0) {
        tell(eng::text::replaceFirst(alertText(kAlertInfo123), "<day>",
                                     std::to_string(shop()->getMonthlyCardLastTime())),
             nullptr);
        return;
    }
    askToPay(product);
}

void ShopGoldLayer::touchInCell(int index)
{
    Product* product = productAt(index);
    if (product == nullptr) return;
    selectedProductId_ = textOf(product->getProductIdentifier());
    askToPay(product);
}

void ShopGoldLayer::askToPay(Product* product)
{
    // Held by reference until the player answers the alert, because onClickAlertOK is told nothing
    // about which product was meant.
    selectedProduct_ = product;
    tell(eng::text::replaceFirst(alertText(kAlertInfo39), "<gold>", textOf(product->getLocalizedTitle())), this, 2);
}

void ShopGoldLayer::onClickAlertOK()
{
    if (selectedProduct_ == nullptr) return;
    // The id is remembered only when the SDK call reports success; doGameDeposit falls back on it
    // if the answer names no product.
    if (shop()->payThroughChannel(selectedProduct_.get()))
        paidProductId_ = textOf(selectedProduct_->getProductIdentifier());
}

void ShopGoldLayer::onClickBanner(eng::Object*)
{
    eng::Node* welfare = eng::LayoutReader().read("welfareNode.ccbi");
    if (welfare == nullptr) {
        eng::log("ShopGoldLayer: the welfare popup cannot be read");
        return;
    }
    add(welfare, kPopupTag, kPopupTag);
}

void ShopGoldLayer::doAppStoreBuySuccess(eng::Object* receipt)
{
    // A post that carries anything but a ReceiptInfo is passed on as null.
    shop()->sendStoreReceipt(dynamic_cast<ReceiptInfo*>(receipt));
}

void ShopGoldLayer::doGameDeposit(eng::Object* body)
{
    const DepositAnswer& answer = shop()->takeDeposit(body);
    if (!answer.whole) return;
    if (!answer.credited) {
        // Only these two reasons are told to the player; any other refusal ends silently.
        if (answer.reason == "0" || answer.reason == "-1") tell(alertText(kAlertInfo12), nullptr);
        return;
    }
    // The product this answer is for: the receipt's, else the one paid here.
    std::string product = answer.receiptProduct;
    // Swapping with the empty string takes the remembered id and clears it in one step, so a later
    // answer cannot use it again.
    if (product.empty()) product.swap(paidProductId_);
    const bool monthly = !product.empty() && ShopModel::isMonthlyCard(product);
    // With no product known, monthly is false and the general text is used: the player still
    // learns the amount, but neither card nor banner changes.
    tell(eng::text::replaceFirst(alertText(monthly ? kAlertInfo122 : kAlertInfo11), "<count>",
                                 std::to_string(answer.gold)),
         nullptr);
    if (product.empty()) return;
    if (monthly) {
        // Makes the next tap on the first row report 30 days instead of asking to pay.
        shop()->setMonthlyCardLastTime(30);
    } else if (shop()->getIsFirstPay()) {
        hasFirstPay();
    }
}

void ShopGoldLayer::doGotQxDoubleGold(eng::Object*)
{
    if (tableView_.get() != nullptr) tableView_->reload();
}

void ShopGoldLayer::hasFirstPay()
{
    // Cleared first, because buildTable reads this flag to choose the height and the rows read it
    // to choose their text.
    shop()->setIsFirstPay(false);
    ScreenText::show(_bannerNode, false);
    if (tableView_.get() != nullptr) {
        ScreenList::release(tableView_.get());
        tableView_->detach(true);
        // The reference is emptied so that buildTable's assignment starts from no table, after the
        // old one has been detached from the screen.
        tableView_ = eng::WeakRef<eng::TableView>();
    }
    buildTable();
}

int ShopGoldLayer::onClickHelp()
{
    return MainGameModel::sharedMainGameModel()->getIsFromHome() ? 0 : kHelpFromShop;
}
