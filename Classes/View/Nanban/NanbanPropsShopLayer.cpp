/*
 * Runs the shop screen as a paged list over the offers the shared model holds, and carries a
 * purchase from the touch to the granted result. A touch that passes the limit and coin checks
 * stores its offer through setChoosePropsInfo and asks for confirmation; onClickAlertOK posts the
 * stored offer, and doGotPropBuyResultView books it when the notification arrives. That stored
 * offer is the one link between the three steps, so it has to be set before the question is shown.
 */
#include "View/Nanban/NanbanPropsShopLayer.h"

#include "View/Nanban/NanbanAboutOnePropNode.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/ConfigDataModel.h"
#include "models/ModelPosts.h"
#include "models/Nanban/PropsInfo.h"
#include "models/NanbanModel.h"
#include "scenes/BaseController.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"
#include "util/TripleTableView.h"

namespace {

/// The last defence result after which Return leads to the group screen.
constexpr int kBackToGroup = 1;

NanbanModel* nanban()
{
    return NanbanModel::sharedNanbanModel();
}

eng::List* offers()
{
    return nanban()->getPropsShopList();
}

// A missing list counts as zero offers, so setTotal gets a valid number even without one.
int offerCount()
{
    eng::List* held = offers();
    return held != nullptr ? static_cast<int>(held->size()) : 0;
}

std::string alertText(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

void alert(const std::string& text, int type = 1, AlertBoxDelegate* delegate = nullptr)
{
    if (auto* scene = BaseController::running()) scene->showAlertBox(text.c_str(), type, delegate);
}

}  // namespace

NanbanPropsShopLayer::~NanbanPropsShopLayer()
{
    // Undoes the observe call of onNodeLoaded, so that no notification is delivered to a destroyed
    // screen.
    eng::Notifications::shared().forgetAll(this);
}

void NanbanPropsShopLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // One flag picks both the loader name and the layout file, which have to stay a matching pair.
    const bool toGroup = nanban()->getLastRoundDefenseRes() == kBackToGroup;
    ScreenTitle::setUp(this, ScreenText::text(kNanbanShop), toGroup ? "NanbanConfigLayer" : "NanbanLayer",
                       toGroup ? "nanbanConfigLayer.ccbi" : "nanbanLayer.ccbi");
    setTotal(offerCount());
    buildList();
    eng::Notifications::shared().observe(this, &NanbanPropsShopLayer::doGotPropBuyResultView, kPostNanbanPropBought);
    setTouchEnabled(false);
    loadLayerWithAction();
}

const char* NanbanPropsShopLayer::textLeftInfoLabel()
{
    // Kept in a member because the caller gets a bare pointer, which a local string would leave
    // dangling. The next call rewrites the text behind it.
    leftInfo_ =
        eng::text::replaceFirst(ScreenText::text(kNanbanWzqNum), "<d>", std::to_string(nanban()->getCurrentCoin()));
    return leftInfo_.c_str();
}

const char* NanbanPropsShopLayer::rowLayout() const
{
    return NanbanAboutOnePropNode::kLayout;
}

void NanbanPropsShopLayer::fillRow(eng::Node* row, int index)
{
    auto* line = dynamic_cast<NanbanAboutOnePropNode*>(row);
    eng::List* held = offers();
    if (line != nullptr && held != nullptr)
        (void)line->initWithData(held->at<PropsInfo>(static_cast<std::size_t>(index)));
}

void NanbanPropsShopLayer::tableCellTouched(eng::TableView* table, eng::TableCell* cell)
{
    if (getIsMoving() || table == nullptr || cell == nullptr) return;
    // Just the table tagged as current answers; touches on the other tables are dropped.
    if (table->tag() != TripleTableView::kCurTableTag) return;
    auto* row = dynamic_cast<NanbanAboutOnePropNode*>(cell->childByTag(kRowTag));
    PropsInfo* offer = row != nullptr ? row->getPropsInfo() : nullptr;
    // A non-null offer implies a non-null row, so the row needs no check of its own here.
    if (offer == nullptr || !row->isClickBar(touchStart())) return;
    // With a limit of 3, a bought count of 2 passes and 3 is refused.
    if (offer->getHaveBuyPropsNum() >= offer->getLimitNum()) {
        alert(alertText(kAlertNanban4));
        return;
    }
    if (offer->getPrice() > nanban()->getCurrentCoin()) {
        alert(alertText(kAlertNanban5));
        return;
    }
    setChoosePropsInfo(offer);
    std::string question =
        eng::text::replaceFirst(alertText(kAlertNanban6), "<p>", eng::formatString("%d", offer->getPrice()));
    question = eng::text::replaceFirst(question, "<n>", TextValue::of(offer->getPropsName()));
    alert(question, 2, this);
}

void NanbanPropsShopLayer::onClickAlertOK()
{
    if (PropsInfo* offer = getChoosePropsInfo()) nanban()->postBuyPropInfo(offer->getPropsId());
}

void NanbanPropsShopLayer::doGotPropBuyResultView(eng::Object*)
{
    NanbanModel* model = nanban();
    PropsInfo* offer = getChoosePropsInfo();
    eng::List* held = offers();
    // The purchase is booked locally just while the list still holds this offer: 100 coins and a
    // price of 30 leave 70. If the list was replaced meanwhile, count and coins stay as the model
    // has them.
    if (offer != nullptr && held != nullptr && held->contains(offer)) {
        offer->setHaveBuyPropsNum(offer->getHaveBuyPropsNum() + 1);
        model->setCurrentCoin(model->getCurrentCoin() - offer->getPrice());
    }
    setTotal(offerCount());
    buildList();
    if (TripleTableView* view = pagedList()) {
        view->setViewTouchEnabled(true);
        view->setTitlePageVisible(true);
    }
    // Comes after the deduction, so that the title bar shows the reduced coins.
    if (TitleLayer* bar = ScreenTitle::bar()) bar->updateLeftInfo();
}
