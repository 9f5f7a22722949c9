/*
 * Shows the fund's plans as rows, sells the fund and follows the claims made from the rows.
 * Whether it is bought and which plans are listed live in the shop model; the answers to both
 * requests change the model first and then reload the table, which rebuilds the rows from it. The
 * claim itself is sent by the row, while its answer is handled here because it can change the
 * number of rows. Observers are registered last in loading and dropped in the destructor.
 */
#include "View/Shop/GoldSystem1Layer.h"

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Shop/GoldSystem1UnitNode.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableCell.h"
#include "models/ModelPosts.h"
#include "models/Shop/GoldPlan.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"

namespace {

constexpr int kTwoButtons = 2;
// The visible area of the list; longer lists scroll within it. A row is 46 high, so three whole
// rows and part of a fourth fit in 175.
const eng::Size kListSize(320, 175);

ShopModel* shop()
{
    return ShopModel::sharedShopModel();
}

// The answer's leading result byte is read and not 0.
bool granted(eng::Text& body)
{
    // Reading the byte also moves past it, so doGotRewardDone can go on with the level from the
    // same body.
    unsigned char result = 0;
    return ParseUtil::readByte(body, result) && result != 0;
}

}  // namespace

GoldSystem1Layer::~GoldSystem1Layer()
{
    // Ends all observing before the object is gone; the answers can arrive after the player has
    // left the screen.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(tableView_.get());
}

bool GoldSystem1Layer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_alertMenu1", _alertMenu1) || bind("_btn1", _btn1) || bind("_posNode", _posNode) ||
           bind("_priceLabel", _priceLabel) || bind("_text", _text);
}

eng::MenuSelector GoldSystem1Layer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickOK", &GoldSystem1Layer::onClickOK}});
}

void GoldSystem1Layer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    ScreenTitle::setUp(this, ScreenText::text(kTextInfo1031), "HomeLayer", "homeLayer.ccbi");
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->addTitleBtn();
    // A fund bought earlier cannot be bought again: the buy button and its menu are switched off
    // and the text changes. Each member is checked, as the layout may not have bound it.
    if (shop()->getIsGoldPlanBuy()) {
        if (_alertMenu1 != nullptr) _alertMenu1->setEnabled(false);
        if (_btn1 != nullptr) _btn1->setEnabled(false);
        ScreenText::setText(_text, ScreenText::text(kTextInfo1033));
    }
    ScreenText::setText(_priceLabel, std::to_string(shop()->getGoldPlanPrice()));
    // Must be set before reload, because the table asks for the number of rows and gets this
    // value, which starts at 0.
    rowCount_ = static_cast<int>(shop()->getGoldPlanList()->size());
    eng::TableView* table = eng::TableView::create(this, kListSize);
    table->setDirection(eng::ScrollDirection::Vertical);
    table->setDelegate(this);
    table->setPosition(0, 0);
    table->setFillOrder(eng::FillOrder::TopDown);
    // The table goes into the layout's placeholder if there is one, otherwise straight onto the
    // screen, where its position 0, 0 is the screen's own corner.
    if (_posNode != nullptr) {
        _posNode->add(table, -1, ScreenList::kListTag);
    } else {
        add(table, -1, ScreenList::kListTag);
    }
    table->reload();
    // Held weakly: the node it was added to owns the table, so each later use has to check that it
    // still exists.
    tableView_ = table;
    loadLayerWithAction();
    observeCommand(this, kCmdBuyGoldPlan, &GoldSystem1Layer::doBuyDone);
    observeCommand(this, kCmdClaimGoldPlan, &GoldSystem1Layer::doGotRewardDone);
    eng::Notifications::shared().observe(this, &GoldSystem1Layer::doGotReward, kPostRewardList);
}

int GoldSystem1Layer::numberOfCellsInTableView(eng::TableView*)
{
    return rowCount_;
}

eng::Size GoldSystem1Layer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kCellWidth, kCellHeight);
}

eng::TableCell* GoldSystem1Layer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "goldSystem1UnitNode.ccbi");
    auto* row = dynamic_cast<GoldSystem1UnitNode*>(cell->childByTag(ScreenList::kRowTag));
    // A cell without the expected row view is returned unfilled.
    if (row != nullptr && idx >= 0) row->initWithItemData(shop()->getGoldPlanList()->at<GoldPlan>(idx));
    return cell;
}

void GoldSystem1Layer::onClickOK(eng::Object*)
{
    // The price is taken from the model at the time of the click, the same source as the price
    // label.
    const std::string text =
        eng::text::replaceFirst(ScreenText::text(kTextInfo1032), "<cnt>", std::to_string(shop()->getGoldPlanPrice()));
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->showAlertBox(text.c_str(), kTwoButtons, this);
    }
}

void GoldSystem1Layer::onClickAlertOK()
{
    // Sends just the player's id; the price shown in the question is not part of the request.
    SocketClient::shareSocketClient()->sendData(kCmdBuyGoldPlan, RequestBody::withPlayerId());
}

void GoldSystem1Layer::doBuyDone(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr || !granted(*body)) return;
    // Set before the reload: the rows read this flag in initWithItemData, and their claim buttons
    // appear only once it is true.
    shop()->setIsGoldPlanBuy(true);
    if (eng::TableView* table = tableView_.get()) table->reload();
}

void GoldSystem1Layer::doGotRewardDone(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr || !granted(*body)) return;
    int level = 0;
    // The level tells the model which plan was claimed. Without it the model stays as it is, and
    // the rows are still counted and redrawn below.
    if (!ParseUtil::readInt(*body, level)) {
        eng::log("GoldSystem1Layer: the claim's answer names no level; no row changes");
    } else {
        (void)shop()->claimGoldPlan(level);
    }
    // Counted again after the claim and before the reload. With the old count, a list cut from 8
    // plans to 7 would still be asked for index 7, past its end.
    rowCount_ = static_cast<int>(shop()->getGoldPlanList()->size());
    if (eng::TableView* table = tableView_.get()) table->reload();
}

void GoldSystem1Layer::doGotReward(eng::Object* rewards)
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->showDIYNameReward(dynamic_cast<eng::List*>(rewards), eng::Text::create(ScreenText::text(kTextInfo1031)));
    }
}

const char* GoldSystem1Layer::textLeftMenuItemLabel()
{
    // Kept in a member so that the returned pointer outlives this call.
    leftCaption_ = ScreenText::text(kMenu16);
    return leftCaption_.c_str();
}

void GoldSystem1Layer::onClickLeft()
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->changeLayerToGold();
}
