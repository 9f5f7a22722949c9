/*
 * Fills one list row in several forms that share the labels and sprites bound from the layout. A
 * row may be filled again with other content, so the fillers set texts and also switch parts on
 * and off. The shop item form maps the item id to a draw box, reads that box's state from the shop
 * model and leaves the currencies it has no case for to showBuyCount. When the box has free draws
 * or a next free time, freeBox_ is set and updateCD runs as a timer until that time has passed,
 * when stopCountdown clears both. A filler needs the layout's members to be bound first.
 */
#include "View/Shop/ShopNode.h"

#include <cstdio>
#include <string>

#include "View/Social/LayoutMembers.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/Fragment.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/Shop/MysteryShopItem.h"
#include "models/Shop/ShopItemData.h"
#include "models/Shop/Treasure.h"
#include "models/ShopModel.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

constexpr const char* kPlainBackground = "changhengtiao.png";
constexpr const char* kPressedBackground = "changhengtiaozhandou.png";
constexpr eng::Rgb kBrown{144, 111, 65};
constexpr eng::Rgb kRed{236, 28, 14};
constexpr eng::Rgb kGreen{72, 177, 85};
// The price sits lower on a row without a second line under it.
constexpr float kPriceY = 27;
// Used when the free-draw line is shown under the price, and for goods rows.
constexpr float kPriceYOverFreeLine = 36;
constexpr int kFirstDrawBox = 100;
constexpr int kDrawBoxes = 4;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr int kHoursPerDay = 24;
// The price code of action points bought past the VIP level's allowance.
constexpr int kNoMoreActionPoints = -2;
// Currencies of a shop item's price and of a goods row.
constexpr int kSilver = 1;
constexpr int kGold = 2;
constexpr int kPiece = 3;
constexpr int kSuperPiece = 4;
constexpr int kFriendPoint = 5;
constexpr int kMysteryScore = 6;
constexpr int kSeventhCurrency = 7;

ShopModel* shop()
{
    return ShopModel::sharedShopModel();
}

void showFrame(eng::Sprite* sprite, const std::string& name)
{
    if (sprite != nullptr) (void)PictureUtil::showFrame(sprite, name);
}

void setShown(std::initializer_list<eng::Node*> nodes, bool shown)
{
    for (eng::Node* node : nodes) ScreenText::show(node, shown);
}

void colour(eng::TextLabel* label, eng::Rgb rgb)
{
    if (label != nullptr) label->setColor(rgb);
}

void moveToY(std::initializer_list<eng::Node*> nodes, float y)
{
    for (eng::Node* node : nodes) {
        if (node != nullptr) node->setPositionY(y);
    }
}

/// The draw box (1 to 4) of shop item `item`; 0 when it is none.
int drawBoxOf(int item)
{
    // Ids 100 to 103 are the boxes: item 102 gives 102 - 100 + 1 = 3, while 104 is past the end
    // and gives 0.
    return item >= kFirstDrawBox && item < kFirstDrawBox + kDrawBoxes ? item - kFirstDrawBox + 1 : 0;
}

/// What the shop model holds of one draw box: its bonus flag, its free
/// draws left and the time of its next free draw.
struct DrawBox {
    bool (ShopModel::*bonus)() const;
    int (ShopModel::*draws)() const;
    int (ShopModel::*time)() const;
};
// Indexed by box number minus one, so the entries must stay in box order. A further box needs an
// entry here and a higher kDrawBoxes, which also widens the id range drawBoxOf accepts.
constexpr DrawBox kDrawBoxFields[kDrawBoxes] = {
    {&ShopModel::getHasbuy1, &ShopModel::getFreebuy1, &ShopModel::getFreeTime1},
    {&ShopModel::getHasbuy2, &ShopModel::getFreebuy2, &ShopModel::getFreeTime2},
    {&ShopModel::getHasbuy3, &ShopModel::getFreebuy3, &ShopModel::getFreeTime3},
    {&ShopModel::getHasbuy4, &ShopModel::getFreebuy4, &ShopModel::getFreeTime4},
};

bool boxBonus(int box)
{
    // The range test comes first because box 0, meaning no draw box, would otherwise index the
    // table at -1. freeDraws and freeTime guard themselves the same way and answer 0.
    return box >= 1 && box <= kDrawBoxes && (shop()->*kDrawBoxFields[box - 1].bonus)();
}

int freeDraws(int box)
{
    return box >= 1 && box <= kDrawBoxes ? (shop()->*kDrawBoxFields[box - 1].draws)() : 0;
}

int freeTime(int box)
{
    return box >= 1 && box <= kDrawBoxes ? (shop()->*kDrawBoxFields[box - 1].time)() : 0;
}

/// What the role owns of the price currency `coin` (friend points, pieces,
/// super pieces); 0 for any other.
int owned(int coin)
{
    const Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    const PlayerAsset* assets = role != nullptr ? role->getPlayerAsset() : nullptr;
    // Without a player or its assets the role counts as owning nothing, so showBuyCount falls back
    // to the amounts, with 0 as the owned part.
    if (assets == nullptr) return 0;
    switch (coin) {
        case kFriendPoint:
            return assets->getFriendPoint();
        case kPiece:
            return assets->getPiece();
        case kSuperPiece:
            return assets->getSuperPiece();
        default:
            return 0;
    }
}

}  // namespace

ShopNode::~ShopNode()
{
    // A countdown may still be running when the table drops the row; its timer would go on calling
    // updateCD on a destroyed object.
    eng::Scheduler::shared().removeAllFor(this);
}

bool ShopNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first member that takes the node, and an unknown name gives false. A
    // new layout member needs an entry here as well as in the list of onNodeLoaded.
    return bind("_bgSprite", _bgSprite) || bind("_nameLabel", _nameLabel) || bind("_iconSprite", _iconSprite) ||
           bind("_numberBg", _numberBg) || bind("_buyCountLabel", _buyCountLabel) ||
           bind("_itemNameLabel", _itemNameLabel) || bind("_itemDescLabel", _itemDescLabel) ||
           bind("_freeLabel", _freeLabel) || bind("_priceIcon", _priceIcon) || bind("_priceLabel", _priceLabel) ||
           bind("_unavailableLabel", _unavailableLabel) || bind("_progressLabel", _progressLabel) ||
           bind("_fuliLabel", _fuliLabel) || bind("_coinLabel", _coinLabel);
}

void ShopNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    LayoutMembers::logMissing("ShopNode", {{"_bgSprite", _bgSprite},
                                           {"_nameLabel", _nameLabel},
                                           {"_iconSprite", _iconSprite},
                                           {"_numberBg", _numberBg},
                                           {"_buyCountLabel", _buyCountLabel},
                                           {"_itemNameLabel", _itemNameLabel},
                                           {"_itemDescLabel", _itemDescLabel},
                                           {"_freeLabel", _freeLabel},
                                           {"_priceIcon", _priceIcon},
                                           {"_priceLabel", _priceLabel},
                                           {"_unavailableLabel", _unavailableLabel},
                                           {"_progressLabel", _progressLabel},
                                           {"_fuliLabel", _fuliLabel},
                                           {"_coinLabel", _coinLabel}});
    setTouchEnabled(true);
    // The text set here is only a start value: initWithMysteryShopItem replaces it when a goods
    // row names its currency in words.
    ScreenText::setText(_coinLabel, ScreenText::text(kPriceTypePoint));
}

void ShopNode::initWithText(eng::Frame* icon, const std::string& text)
{
    ScreenText::setText(_nameLabel, text);
    if (icon != nullptr && _iconSprite != nullptr) _iconSprite->setFrame(icon);
    setShown({_bgSprite, _nameLabel}, true);
    setShown({_itemNameLabel, _itemDescLabel, _priceIcon, _priceLabel, _unavailableLabel, _numberBg, _buyCountLabel,
              _progressLabel},
             false);
}

void ShopNode::initWithText(eng::Frame* icon, const std::string& text, int kind)
{
    initWithText(icon, text);
    // Hidden first so that a row filled earlier with a bonus does not keep showing it when this
    // kind has none now.
    ScreenText::show(_fuliLabel, false);
    const char* bonus = nullptr;
    if (kind == 1 && shop()->getIsFirstPay()) bonus = kTextInfo176;
    // One box with a bonus is enough; the label does not say which box it is.
    if (kind == 2 && (boxBonus(1) || boxBonus(2) || boxBonus(3) || boxBonus(4))) bonus = kTextInfo84;
    if (bonus == nullptr) return;
    ScreenText::setText(_fuliLabel, ScreenText::text(bonus));
    ScreenText::show(_fuliLabel, true);
}

void ShopNode::stopCountdown()
{
    // Timer and box number are cleared together, since updateCD does nothing for box 0 and
    // initWithShopItem reads 0 as a finished countdown.
    removeTimer(&ShopNode::updateCD);
    freeBox_ = 0;
}

void ShopNode::initWithShopItem(eng::Frame* icon, ShopItemData* item)
{
    // Comes before the null check, so even a fill without an item ends the countdown of the row's
    // previous content.
    stopCountdown();
    if (item == nullptr) return;
    if (icon != nullptr && _iconSprite != nullptr) _iconSprite->setFrame(icon);
    ScreenText::setText(_itemNameLabel, TextValue::of(item->getShopItemName()));
    ScreenText::setText(_itemDescLabel, TextValue::of(item->getDesc()));
    // Colour, height and free line go back to their defaults here, because an earlier fill may
    // have left the text red or the price raised.
    colour(_itemDescLabel, kBrown);
    moveToY({_priceIcon, _priceLabel}, kPriceY);
    ScreenText::show(_freeLabel, false);

    const int box = drawBoxOf(item->getShopItemSeqId());
    // Box 1 has a text of its own for both states, so its description from the item data is always
    // replaced. The other boxes keep theirs unless their bonus is on.
    if (box == 1) {
        colour(_itemDescLabel, boxBonus(1) ? kRed : kBrown);
        ScreenText::setText(_itemDescLabel, ScreenText::text(boxBonus(1) ? kTextInfo85_1 : kTextInfo85_2));
    } else if (box > 1 && boxBonus(box)) {
        // Starts at box 2, hence the offset: box 2 reads texts[0] and box 4 reads texts[2].
        const char* texts[] = {kTextInfo86, kTextInfo87, kTextInfo88};
        colour(_itemDescLabel, kRed);
        ScreenText::setText(_itemDescLabel, ScreenText::text(texts[box - 2]));
    }
    // Either sign is enough: free draws ready now, or a time set for the next one. With neither,
    // the price stays at its lower height and no free line shows.
    if (box > 0 && (freeDraws(box) > 0 || freeTime(box) != 0)) {
        moveToY({_priceIcon, _priceLabel}, kPriceYOverFreeLine);
        colour(_freeLabel, kGreen);
        ScreenText::show(_freeLabel, true);
        // Must be set before the call below, as updateCD returns at once while the box is 0. That
        // first call fills the label immediately instead of leaving old text until the next frame.
        freeBox_ = box;
        updateCD();
        // The first draw may already have stopped it: the time has passed.
        if (freeBox_ != 0) addTimer(&ShopNode::updateCD, 0);
    }

    const int price = item->getActualPrice();
    switch (item->getSaleCoinFlag()) {
        case kGold:
            showFrame(_priceIcon, "yuanbao.png");
            // A negative price is a code and not an amount: -2 selects one explanation, any other
            // negative value the second. A price of 0 is still shown as a number.
            if (price < 0) {
                setShown({_priceIcon, _priceLabel}, false);
                ScreenText::setText(_unavailableLabel,
                                    ScreenText::text(price == kNoMoreActionPoints ? kTextInfo18 : kTextInfo19));
                ScreenText::show(_unavailableLabel, true);
            } else {
                ScreenText::setText(_priceLabel, std::to_string(price));
                setShown({_priceIcon, _priceLabel}, true);
                ScreenText::show(_unavailableLabel, false);
            }
            setShown({_numberBg, _buyCountLabel, _progressLabel}, false);
            break;
        case kSilver:
            showFrame(_priceIcon, "yinbi.png");
            ScreenText::setText(_priceLabel, std::to_string(price));
            setShown({_numberBg, _buyCountLabel, _progressLabel}, false);
            break;
        case kFriendPoint:
            setShown({_priceIcon, _priceLabel}, false);
            break;
        // Pieces and super pieces end up here: the row tells how many the role can afford instead
        // of showing a price.
        default:
            showBuyCount(item);
            break;
    }
    // Also undoes a pressed background left by highlight on a row that is filled again.
    showFrame(_bgSprite, kPlainBackground);
    setShown({_itemNameLabel, _itemDescLabel, _bgSprite}, true);
    setShown({_nameLabel, _fuliLabel}, false);
}

void ShopNode::showBuyCount(ShopItemData* item)
{
    setShown({_priceIcon, _priceLabel}, false);
    if (item == nullptr) return;
    const int have = owned(item->getSaleCoinFlag());
    const int price = item->getActualPrice();
    // No price to divide by: the amounts say what there is.
    const int count = price > 0 ? have / price : 0;
    // Whole purchases only: 250 pieces at a price of 100 give 2 and show the badge, while 30
    // pieces give 0 and show "30/100".
    if (count <= 0) {
        setShown({_numberBg, _buyCountLabel}, false);
        ScreenText::setText(_progressLabel, std::to_string(have) + "/" + std::to_string(price));
        ScreenText::show(_progressLabel, true);
        return;
    }
    ScreenText::setText(_buyCountLabel, count > 99 ? std::string("99+") : std::to_string(count));
    setShown({_numberBg, _buyCountLabel}, true);
    // The badge is stretched to fit its text: 9 keeps the normal width, 10 to 99 take 1.2, and
    // from 100 on "99+" takes 1.5.
    if (_numberBg != nullptr) _numberBg->setScaleX(count > 99 ? 1.5f : (count >= 10 ? 1.2f : 1.0f));
    ScreenText::show(_progressLabel, false);
}

void ShopNode::updateCD(float)
{
    if (freeBox_ == 0) return;
    // Both values are in seconds. The result is zero or negative once the time has passed, also
    // for a box that has free draws and a time of 0.
    const long remaining = freeTime(freeBox_) - MainGameModel::sharedMainGameModel()->getServerTime();
    const long h = remaining / kSecondsPerHour;
    // Each unit takes what the larger ones leave: 3725 seconds give 1 hour, then 125 / 60 = 2
    // minutes, then 5 seconds, shown as 01:02:05.
    const long m = (remaining - kSecondsPerHour * h) / kSecondsPerMinute;
    const long s = remaining - kSecondsPerHour * h - kSecondsPerMinute * m;
    // The test is on more than 24 whole hours: 86400 seconds still show as 24:00:00, while 90000
    // seconds are 25 hours and show as 1 day, the rest being cut off.
    if (h > kHoursPerDay) {
        ScreenText::setText(_freeLabel, std::to_string(h / kHoursPerDay) + ScreenText::text(kTextInfo190));
    } else {
        char clock[32];
        std::snprintf(clock, sizeof clock, "%02ld:%02ld:%02ld", h, m, s);
        ScreenText::setText(_freeLabel, clock + ScreenText::text(kTextInfo191));
    }
    // Past this line the waiting is over, and the clock text just written is replaced by the
    // number of free draws. Stopping here resets freeBox_, which keeps initWithShopItem from
    // adding a timer when the time had already passed.
    if (remaining > 0) return;
    ScreenText::setText(_freeLabel, eng::text::replaceFirst(ScreenText::text(kTextInfo192), "<cnt>",
                                                            std::to_string(freeDraws(freeBox_))));
    stopCountdown();
}

void ShopNode::initWithTreasure(Treasure* treasure)
{
    if (treasure == nullptr) return;
    // The icon number is part of the frame name: icon 3 loads "openTreasure3.png".
    showFrame(_iconSprite, "openTreasure" + std::to_string(treasure->getIcon()) + ".png");
    ScreenText::setText(_itemNameLabel, TextValue::of(treasure->getName()));
    ScreenText::setText(_itemDescLabel, TextValue::of(treasure->getDesc()));
    ScreenText::setText(_buyCountLabel, std::to_string(treasure->getCnt()));
    setShown({_bgSprite, _itemNameLabel, _itemDescLabel, _numberBg, _buyCountLabel}, true);
    setShown({_nameLabel, _priceIcon, _priceLabel, _unavailableLabel, _fuliLabel, _progressLabel}, false);
}

void ShopNode::initWithFragment(Fragment* fragment)
{
    if (fragment == nullptr) return;
    const CardData* card = ConfigDataModel::shareConfigDataModel()->getCardData(fragment->getId());
    // The picture belongs to the hero card with the fragment's id. Without such a card the icon
    // stays as it was, but the texts are still filled.
    if (card != nullptr && _iconSprite != nullptr)
        (void)PictureUtil::showImage(_iconSprite, std::to_string(card->getCardRes()) + "_head.png");
    ScreenText::setText(_itemNameLabel, TextValue::of(fragment->getName()));
    ScreenText::setText(_itemDescLabel, TextValue::of(fragment->getDesc()));
    // Owned before needed: 12 fragments of 30 show as "12/30".
    ScreenText::setText(_progressLabel,
                        std::to_string(fragment->getCnt()) + "/" + std::to_string(fragment->getNeedCnt1()));
    setShown({_bgSprite, _itemNameLabel, _itemDescLabel, _progressLabel}, true);
    setShown({_nameLabel, _numberBg, _buyCountLabel, _freeLabel, _priceIcon, _priceLabel, _unavailableLabel, _fuliLabel,
              _coinLabel},
             false);
}

void ShopNode::initWithMysteryShopItem(MysteryShopItem* goods)
{
    if (goods == nullptr) return;
    showFrame(_iconSprite, TextValue::of(goods->getPicRes()) + ".png");
    setShown({_bgSprite, _itemNameLabel, _itemDescLabel, _priceIcon, _priceLabel}, true);
    setShown({_nameLabel, _unavailableLabel, _fuliLabel, _numberBg, _buyCountLabel, _progressLabel}, false);
    // The currency word moves along with the price, because it takes the place of the price icon
    // in some currencies.
    moveToY({_priceIcon, _priceLabel, _coinLabel}, kPriceYOverFreeLine);
    // Word and picture exclude each other, so both helpers set the two parts. They have to run
    // after the setShown calls above, which switch the price icon on for every goods row.
    auto namedCurrency = [this](const char* key) {
        ScreenText::show(_priceIcon, false);
        ScreenText::setText(_coinLabel, ScreenText::text(key));
        ScreenText::show(_coinLabel, true);
    };
    auto pictured = [this](const char* frame) {
        showFrame(_priceIcon, frame);
        ScreenText::show(_coinLabel, false);
    };
    switch (goods->getCoin()) {
        case kMysteryScore:
            namedCurrency(kTextInfo183);
            break;
        case kSeventhCurrency:
            namedCurrency(kTextInfo184);
            break;
        case kFriendPoint:
            namedCurrency(kPriceTypeFriendPoint);
            break;
        case kSilver:
            pictured("yinbi.png");
            break;
        case kPiece:
            pictured("suipian11.png");
            break;
        case kSuperPiece:
            pictured("suipian22.png");
            break;
        // Gold has no case of its own and shares its picture with any unlisted currency code.
        default:
            pictured("yuanbao.png");
            break;
    }
    const std::string name = TextValue::of(goods->getName());
    // Goods with 3 purchases left show as the name followed by "(3)"; goods without a limit show
    // the bare name.
    ScreenText::setText(_itemNameLabel, goods->getCnt() == MysteryShopItem::kNoLimit
                                            ? name
                                            : name + "(" + std::to_string(goods->getCnt()) + ")");
    ScreenText::setText(_itemDescLabel, TextValue::of(goods->getDesc()));
    ScreenText::setText(_priceLabel, std::to_string(goods->getPrice()));
}

void ShopNode::highlight()
{
    showFrame(_bgSprite, kPressedBackground);
}

void ShopNode::unhighlight()
{
    showFrame(_bgSprite, kPlainBackground);
}
