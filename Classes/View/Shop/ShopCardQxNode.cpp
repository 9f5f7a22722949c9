/*
 * Shows one of four draw boxes and sells its offer. initWithBox picks the box's row in kLooks,
 * draws it and starts a one-second timer; each tick updateBox reads ShopModel again for the bonus
 * and the free-draw countdown. A press on buy goes to DrawOffer with this node as delegate, and
 * the alert's OK returns to onClickAlertOK for the purchase.
 */
#include "View/Shop/ShopCardQxNode.h"

#include "View/Shop/DrawOffer.h"
#include "engine/core/List.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Menu.h"
#include "engine/ui/SpriteItem.h"
#include "models/MainGameModel.h"
#include "models/Shop/ShopItemData.h"
#include "models/ShopModel.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"

namespace {
constexpr int kBoxes = 4;
constexpr float kRedrawSeconds = 1.0f;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

// Pictures, text and ShopModel getters of one box. Holding the getters as member pointers lets
// updateBox serve all four boxes with the same code; a row must name getters of the same box.
struct BoxLook {
    const char* card;
    const char* price;
    const char* bonusText;
    bool (ShopModel::*bonus)() const;
    int (ShopModel::*freeTime)() const;
    int (ShopModel::*freeDraws)() const;
};
// Box 1's bonus text says either way; the others say it only with a bonus.
constexpr BoxLook kLooks[kBoxes] = {
    {"shop_card_1.png", "shop_price_1.png", nullptr, &ShopModel::getHasbuy1, &ShopModel::getFreeTime1,
     &ShopModel::getFreebuy1},
    {"shop_card_4.png", "shop_price_4.png", kTextInfo86, &ShopModel::getHasbuy2, &ShopModel::getFreeTime2,
     &ShopModel::getFreebuy2},
    {"shop_card_3.png", "shop_price_3.png", kTextInfo87, &ShopModel::getHasbuy3, &ShopModel::getFreeTime3,
     &ShopModel::getFreebuy3},
    {"shop_card_2.png", "shop_price_2.png", kTextInfo88, &ShopModel::getHasbuy4, &ShopModel::getFreeTime4,
     &ShopModel::getFreebuy4},
};
constexpr const char* kBoxOneFreePrice = "shop_price_1_free.png";

std::string clock(int seconds)
{
    // 3725 seconds give "01:02:05". Hours are not wrapped into days, so 90000 gives "25:00:00".
    return eng::formatString("%02d:%02d:%02d", seconds / kSecondsPerHour, seconds % kSecondsPerHour / kSecondsPerMinute,
                             seconds % kSecondsPerMinute);
}
}  // namespace

ShopCardQxNode::~ShopCardQxNode()
{
    // The repeating timer calls into this node, so it must not outlive it.
    eng::Scheduler::shared().removeAllFor(this);
}

bool ShopCardQxNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_descLabel", _descLabel) || bind("_timeLabel", _timeLabel) || bind("_shopCardMenu", _shopCardMenu) ||
           bind("_mainMenu", _mainMenu) || bind("_price", _price);
}

eng::MenuSelector ShopCardQxNode::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickBuy", &ShopCardQxNode::onClickBuy}});
}

void ShopCardQxNode::initWithBox(int box, ShopItemData* item)
{
    // Boxes count from 1 and kLooks from 0, hence the range check here and the box - 1 below. A
    // number outside 1 to 4 changes nothing and starts no timer.
    if (box < 1 || box > kBoxes) return;
    box_ = box;
    setCurShopItem(item);
    const BoxLook& look = kLooks[box - 1];
    if (_shopCardMenu != nullptr && !_shopCardMenu->children().empty()) {
        if (auto* picture = dynamic_cast<eng::SpriteItem*>(_shopCardMenu->children().front()))
            (void)PictureUtil::showItemFrame(picture, look.card);
    }
    if (_price != nullptr) (void)PictureUtil::showFrame(_price, look.price);
    // Drawn at once, so the labels are right before the first tick a second later.
    updateBox();
    // Removing the timer first keeps a second initWithBox on the same node from running two.
    removeTimer(&ShopCardQxNode::updateBox);
    addTimer(&ShopCardQxNode::updateBox, kRedrawSeconds);
}

void ShopCardQxNode::updateBox(float)
{
    if (box_ < 1 || box_ > kBoxes) return;
    ShopModel* shop = ShopModel::sharedShopModel();
    const BoxLook& look = kLooks[box_ - 1];
    const bool bonus = (shop->*look.bonus)();
    // Box 1 has a null bonusText and picks between two texts of its own, so it must not reach the
    // other branch.
    if (box_ == 1) {
        ScreenText::setText(_descLabel, ScreenText::text(bonus ? kTextInfo85_1 : kTextInfo85_2));
    } else {
        ScreenText::show(_descLabel, bonus);
        if (bonus) ScreenText::setText(_descLabel, ScreenText::text(look.bonusText));
    }
    // The free time is a moment on the server's clock, so server time is subtracted: 1000 against
    // 940 leaves 60, shown as "00:01:00". Zero or less means the wait is over.
    const int left = (shop->*look.freeTime)() - static_cast<int>(MainGameModel::sharedMainGameModel()->getServerTime());
    const bool counting = left > 0;
    ScreenText::show(_timeLabel, counting || (shop->*look.freeDraws)() > 0);
    if (counting) ScreenText::setText(_timeLabel, clock(left) + ScreenText::text(kTextInfo1047));
    if (box_ == 1 && _price != nullptr) (void)PictureUtil::showFrame(_price, counting ? kBoxOneFreePrice : look.price);
}

void ShopCardQxNode::onClickBuy(eng::Object*)
{
    DrawOffer::ask(curShopItem_.get(), this);
}

void ShopCardQxNode::onClickAlertOK()
{
    // The purchase needs the item's id, so a box without an item ends here.
    if (curShopItem_ == nullptr) return;
    ShopModel* shop = ShopModel::sharedShopModel();
    // A new empty extra-reward list and a cleared friend-point flag are in place before the
    // purchase is asked for, so values from an earlier draw do not carry over.
    shop->setExtraRewardList(eng::List::create());
    shop->setIsFriendPoint(false);
    DrawOffer::buy(curShopItem_->getShopItemSeqId());
}
