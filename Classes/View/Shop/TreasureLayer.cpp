/*
 * Lists the shop model's reward boxes in a table and opens the touched one. A row touch stores the
 * box in curTreasure_, then shows its description or sends the opening request. The outcome comes
 * back in two handlers that both read curTreasure_: doGotTreasure lowers the count or removes the
 * box and reloads the rows, and doGotRewardList picks the reward display by the box's type. The
 * row count is cached, so it has to be refreshed before each reload.
 */
#include "View/Shop/TreasureLayer.h"

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Shop/ShopNode.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/input/Touch.h"
#include "engine/ui/TableCell.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Reward.h"
#include "models/Shop/Treasure.h"
#include "models/ShopModel.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/AnswerBody.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {
eng::List* treasures()
{
    return ShopModel::sharedShopModel()->getTreasureList();
}

/// Where Return leads: home for a role short of the shop, else the page
/// that opened the list (the all-rewards page or the shop hub). True when
/// it is the all-rewards page.
bool setUpTitle()
{
    // The role test comes first: a role that fails it goes home even with the all-rewards mark
    // set, and the false returned then keeps doTitleReturn from clearing that mark.
    const char* backName = "ShopLayer";
    const char* backCcbi = "shopLayer.ccbi";
    const Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    bool toAllRewards = false;
    if (role == nullptr || !role->getQuindleSuperIO()) {
        backName = "HomeLayer";
        backCcbi = "homeLayer.ccbi";
    } else if (FriendModel::sharedFriendModel()->getIsFromAllRewardList()) {
        toAllRewards = true;
        backName = "AllRewardLayer";
        backCcbi = "allRewardLayer.ccbi";
    }
    ScreenTitle::setUp(nullptr, ScreenText::text(kTitleTreasure), backName, backCcbi);
    return toAllRewards;
}

/// The scene rectangle of `row`'s icon.
eng::Rect iconRect(ShopNode* row)
{
    eng::Sprite* icon = row != nullptr ? row->getIconSprite() : nullptr;
    if (icon == nullptr || icon->parent() == nullptr) return eng::Rect();
    // The icon's position is in its parent's coordinates, so the parent converts it to the scene
    // space that touches use.
    const eng::Point centre = icon->parent()->localToWorld(icon->position());
    const eng::Size size = icon->rectInParent().size;
    // The rectangle starts half a size left of and below the centre: a 40 by 40 icon centred at
    // (60, 30) starts at (40, 10).
    return eng::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}
}  // namespace

TreasureLayer::~TreasureLayer()
{
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(table_);
}

void TreasureLayer::setCurTreasure(Treasure* treasure)
{
    // The counted reference keeps the box alive after doGotTreasure takes it out of the list, for
    // doGotRewardList may still need its type.
    curTreasure_ = treasure;
}

void TreasureLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    backToAllRewards_ = setUpTitle();
    // Set before the table is added, because the table takes its number of rows from this field.
    rowCount_ = static_cast<int>(treasures()->size());
    setCurTreasure(nullptr);
    table_ = ScreenList::addTo(this, this, this);
    loadLayerWithAction();
    observeCommand(this, kCmdOpenTreasure, &TreasureLayer::doGotTreasure);
    eng::Notifications::shared().observe(this, &TreasureLayer::doGotRewardList, kPostRewardList);
    eng::Notifications::shared().observe(this, &TreasureLayer::doTitleReturn, kPostTitleReturn);
    // Every touch, unswallowed, so that a row touch knows where it began.
    setTouchMode(eng::TouchMode::AllAtOnce);
    setTouchPriority(0);
    setTouchEnabled(true);
}

void TreasureLayer::doTitleReturn(eng::Object*)
{
    if (backToAllRewards_) FriendModel::sharedFriendModel()->setIsFromAllRewardList(false);
}

void TreasureLayer::ccTouchesBegan(const eng::TouchSet& touches)
{
    if (!touches.empty() && touches.front() != nullptr) touchBegan_ = touches.front()->location();
}

int TreasureLayer::numberOfCellsInTableView(eng::TableView*)
{
    return rowCount_;
}

eng::Size TreasureLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* TreasureLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "shopNode.ccbi");
    if (auto* row = dynamic_cast<ShopNode*>(cell->childByTag(ScreenList::kRowTag)))
        row->initWithTreasure(treasures()->at<Treasure>(static_cast<std::size_t>(idx)));
    return cell;
}

void TreasureLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    Treasure* treasure = treasures()->at<Treasure>(static_cast<std::size_t>(cell->index()));
    if (treasure == nullptr) return;
    setCurTreasure(treasure);
    // The table reports only the cell, so the place where the touch began decides between
    // description and opening.
    if (iconRect(dynamic_cast<ShopNode*>(cell->childByTag(ScreenList::kRowTag))).contains(touchBegan_)) {
        const std::string about = ScreenText::text(kTextInfo95) + TextValue::of(treasure->getDesc());
        if (auto* main = MainGameController::sharedMainGameController()) main->showAlertBox(about.c_str(), nullptr);
        return;
    }
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, TextValue::of(treasure->getRoleRewardBoxId()));
    SocketClient::shareSocketClient()->sendData(kCmdOpenTreasure, body);
}

void TreasureLayer::doGotTreasure(eng::Object* answer)
{
    const std::optional<unsigned char> opened = AnswerBody::resultOf(answer);
    if (!opened) {
        eng::log("TreasureLayer: an opening answer without its result; nothing changes");
        return;
    }
    if (*opened == 0 || curTreasure_ == nullptr) return;
    eng::List* list = treasures();
    if (!list->contains(curTreasure_.get())) return;
    // A count of 3 becomes 2 and the row stays; a count of 1 removes the box, so no row is left
    // showing 0.
    if (curTreasure_->getCnt() > 1) {
        curTreasure_->setCnt(curTreasure_->getCnt() - 1);
    } else {
        (void)list->removeFirst(curTreasure_.get());
    }
    // Count and list must agree before the reload, since tableCellAtIndex uses each row number as
    // a list index.
    rowCount_ = static_cast<int>(list->size());
    if (table_ != nullptr) table_->reload();
}

void TreasureLayer::doGotRewardList(eng::Object* rewards)
{
    auto* granted = dynamic_cast<eng::List*>(rewards);
    MainGameController* main = MainGameController::sharedMainGameController();
    // Rewards posted before a box was touched are ignored here.
    if (curTreasure_ == nullptr || granted == nullptr || main == nullptr) return;
    if (curTreasure_->getType() != Treasure::kTypeCardBox) {
        main->showTreasureReward(granted);
        return;
    }
    auto* card = granted->at<Reward>(0);
    if (card == nullptr) return;
    // showRewardCard takes no argument, so the card and its source are put in the shop model
    // first.
    ShopModel::sharedShopModel()->setRewardCardDataId(card->getItemId());
    ShopModel::sharedShopModel()->setShopItemSeqId(kCardSourceMarker);
    main->showRewardCard();
}
