/*
 * Lists the current shop's offers in a table and carries a tap through to a purchase and its
 * result. A tap, or the tutorial, records the offer in chosenItem_ and itemIndex_, then DrawOffer
 * asks the player. The OK comes back to onClickAlertOK, which buys by chosenItem_. When the
 * rewards are posted, itemIndex_ tells which offer they belong to, and its currency picks the
 * result screen. Both fields must therefore be set together.
 */
#include "View/Shop/ShopCardLayer.h"

#include <algorithm>

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Shop/DrawOffer.h"
#include "View/Shop/DrawPurchaseAnswer.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "View/Shop/ShopNode.h"
#include "View/Technology/TechPictureBox.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Reward.h"
#include "models/Shop/ShopItemData.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "scenes/MainGameController.h"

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
    // Notifications and the table were both given this layer to call back, so both ties are cut
    // before it goes.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(table_.get());
}

bool ShopCardLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_leftInfoLabel", _leftInfoLabel) || bind("_btnNode", _btnNode);
}

void ShopCardLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    eng::List* rows =
        ConfigDataModel::shareConfigDataModel()->getShopItemList(MainGameModel::sharedMainGameModel()->getShopId());
    // The table callbacks use items_ without a null check, so it is filled before the table is
    // made, with an empty list standing in for a shop without rows.
    items_ = rows != nullptr ? rows->snapshot() : eng::List::create();
    ScreenTitle::setUp(this, ConfigDataModel::shareConfigDataModel()->getText("title_card_luckydraw"), "ShopLayer",
                       "shopLayer.ccbi");
    table_ = ScreenList::addTo(this, this, this);
    SlideInLayer::onNodeLoaded(node, loader);
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &ShopCardLayer::guideSelect, guideStepName(30));
    centre.observe(this, &ShopCardLayer::doGotRewardList, kPostRewardList);
    centre.observe(this, &ShopCardLayer::doGotFriendPointShop, kPostFriendPointShop);
    observeCommand(this, kCmdShopBuy, &ShopCardLayer::doShopBuy);
}

int ShopCardLayer::numberOfCellsInTableView(eng::TableView*)
{
    return static_cast<int>(items_->size());
}

eng::Size ShopCardLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* ShopCardLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "shopNode.ccbi");
    auto* row = dynamic_cast<ShopNode*>(cell->childByTag(ScreenList::kRowTag));
    auto* item = idx >= 0 ? items_->at<ShopItemData>(static_cast<std::size_t>(idx)) : nullptr;
    // The table needs a cell in every case, so one without a row node or an item is returned
    // unfilled.
    if (row == nullptr || item == nullptr) return cell;
    const std::string icon = eng::formatString("couka_%d.png", item->getShopItemSeqId());
    row->initWithShopItem(eng::SpriteFrames::shared().find(icon), item);
    return cell;
}

void ShopCardLayer::ccTouchesBegan(const eng::TouchSet& touches)
{
    // tableCellTouched receives only the cell, so the touch's place is kept here for its icon
    // test. Only the first touch counts, and an empty set leaves the old point.
    if (!touches.empty()) touchStart_ = touches.front()->location();
}

void ShopCardLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    // A tap during the slide is dropped before it can change the chosen offer.
    if (getIsMoving() || cell == nullptr) return;
    const int idx = cell->index();
    auto* item = items_->at<ShopItemData>(static_cast<std::size_t>(idx));
    if (item == nullptr) return;
    chosenItem_ = item->getShopItemSeqId();
    itemIndex_ = idx;
    auto* row = dynamic_cast<ShopNode*>(cell->childByTag(ScreenList::kRowTag));
    // The test uses where the touch began, not where it ended. A hit on the icon returns after the
    // preview, so it never goes on to ask about the offer.
    if (row != nullptr && row->getIconSprite() != nullptr &&
        TechPictureBox::of(*row->getIconSprite()).contains(touchStart_)) {
        showPreview(item);
        return;
    }
    chooseRow(idx);
}

void ShopCardLayer::chooseRow(int row)
{
    auto* item = items_->at<ShopItemData>(static_cast<std::size_t>(row));
    if (item == nullptr) return;
    chosenItem_ = item->getShopItemSeqId();
    itemIndex_ = row;
    // This row has no alert: its goods are requested, and doGotFriendPointShop changes the screen
    // once they are posted.
    if (chosenItem_ == kFriendPointItem) {
        ShopModel::sharedShopModel()->friendPointShop();
        return;
    }
    // Passing this layer as the delegate is what brings the alert's OK to onClickAlertOK.
    DrawOffer::ask(item, this);
}

void ShopCardLayer::showPreview(ShopItemData* item)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    auto* preview = main != nullptr ? eng::LayoutReader().readAs<PreviewInfoLayer>("previewInfoLayer.ccbi") : nullptr;
    if (preview == nullptr) {
        eng::log("ShopCardLayer: the offer's preview cannot be shown");
        return;
    }
    // The popup hangs on the main scene rather than on this layer, and is added before
    // initWithShopData fills it and starts its opening action.
    main->add(preview, kPreviewTag, kPreviewTag);
    (void)preview->initWithShopData(item);
}

void ShopCardLayer::doGotRewardList(eng::Object* rewards)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    // The posted rewards are not asked which offer they came from; the remembered index decides.
    // setItemIndex accepts any int, and a negative one would turn into a huge size_t, so it is
    // raised to 0, the first offer.
    auto* item = items_->at<ShopItemData>(static_cast<std::size_t>(std::max(itemIndex_, 0)));
    auto* granted = dynamic_cast<eng::List*>(rewards);
    if (main == nullptr || item == nullptr) return;
    ShopModel* shop = ShopModel::sharedShopModel();
    const int currency = item->getSaleCoinFlag();
    // Currencies 3, 4 and 5 lead to the single card, which needs just the first reward's item id;
    // the others hand the whole list to the draw result.
    if (currency == kPieceCurrency || currency == kSuperPieceCurrency || currency == kFriendPointCurrency) {
        auto* first = granted != nullptr ? granted->at<Reward>(0) : nullptr;
        if (first != nullptr) shop->setRewardCardDataId(first->getItemId());
        main->showRewardCard();
    } else {
        shop->setLuckydrawRewardList(granted);
        main->showLuckyDraw();
    }
}

void ShopCardLayer::doShopBuy(eng::Object* answer)
{
    (void)DrawPurchaseAnswer::store(answer);
}

void ShopCardLayer::doGotFriendPointShop(eng::Object*)
{
    changeLayerWithAction("FriendPointShopLayer", "friendPointShopLayer.ccbi");
}

void ShopCardLayer::guideSelect(eng::Object*)
{
    GuideModel* guide = GuideModel::sharedGuideModel();
    // -1 means the tutorial has no offer here. Rows count from 0, so 1 is the second offer and 2
    // the third. With getSuperIOGuild() at 0 the second is taken whatever the tag.
    int row = -1;
    if (guide->getSuperIOGuild() == 0 || guide->getGuideTag() == kSecondFirstPurchase) {
        row = 1;
    } else if (guide->getGuideTag() == kSecondOtherPurchase) {
        row = 2;
    }
    ShopItemData* item = row >= 0 ? items_->at<ShopItemData>(static_cast<std::size_t>(row)) : nullptr;
    if (item == nullptr) return;
    // Set as a tap would set them, because the OK and the rewards read these fields later.
    chosenItem_ = item->getShopItemSeqId();
    itemIndex_ = row;
    DrawOffer::askToBuy(item, this);
}

void ShopCardLayer::onClickAlertOK()
{
    DrawOffer::buy(chosenItem_);

    GuideModel* guide = GuideModel::sharedGuideModel();
    const int tag = guide->getGuideTag();
    // Starting from the current tag makes "unchanged" mean that this purchase is no tutorial step.
    // With getSuperIOGuild() at 0 only 63 moves, to 65; otherwise 5 goes to 7 and 10 to 12.
    int next = tag;
    if (guide->getSuperIOGuild() == 0) {
        if (tag == kPurchaseStep) next = kAfterPurchaseStep;
    } else if (tag == kSecondFirstPurchase) {
        next = kSecondFirstAfter;
    } else if (tag == kSecondOtherPurchase) {
        next = kSecondOtherAfter;
    }
    // Ordinary purchases stop here, so they neither save a step nor set the flags for the next
    // layer.
    if (next == tag) return;
    // The tag is changed before saveStep, so the step is saved with the new tag in place.
    guide->setGuideTag(next);
    guide->saveStep();
    guide->setIsNextLayerShowGuide(true);
    guide->setIsNextLayerShowNothing(true);
}
