// The hub's row of time-limited offers and their countdowns.
#include <cstdio>

#include "View/Home/HomeLayer.h"
#include "View/Shop/SuperBuyLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/ParseUtil.h"
#include "util/StrokeUtil.h"

namespace {

constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr float kCountdownOutline = 0.5f;
constexpr eng::Rgb kOutlineColor{0, 0, 0};
// Every frame while an offer runs.
constexpr float kEveryFrame = 0;
// The trophy kinds and the mailbox kind the offers open.
constexpr int kLevelTrophies = 3;
constexpr int kDailyTrophies = 1;
constexpr int kDailyRewards = 2;
// Offer buttons with a countdown (0-based).
constexpr int kSuperItemOffer = 7;
// Index 8 is the layout's `_qxHomeBtn9`, whose names count from 1. These constants are also case
// labels in `offerShown`, so each must differ from the plain indexes used there.
constexpr int kSuperGoldOffer = 8;
constexpr int kGoldBigOffer = 10;

MainGameModel* session()
{
    return MainGameModel::sharedMainGameModel();
}

// An offer is over in the very second its end time is reached. This matches `drawCountdown`, which
// returns false at zero seconds left, so the button and its clock end together.
bool running(int endTime)
{
    return endTime > session()->getServerTime();
}

// The body is just the player id as a string. Without a loaded player or id the command is still
// sent, with an empty string in that place.
void sendWithPlayerId(short command)
{
    Player* player = session()->getPlayer();
    std::string body;
    ParseUtil::writeString(
        body, player != nullptr && player->getPlayerId() != nullptr ? player->getPlayerId()->str() : std::string());
    SocketClient::shareSocketClient()->sendData(command, body);
}

}  // namespace

bool HomeLayer::offerShown(int index) const
{
    MainGameModel* s = session();
    ShopModel* shop = ShopModel::sharedShopModel();
    switch (index) {
        case 0:
            return s->getIsSignReward();
        case 1:
            return s->getIsLevelMession();
        case 2:
            return s->getIsFirstPay();
        case 3:
            return s->getIsActiveReward();
        case 4:
            return s->getIsDailyReward();
        case 5:
            return s->getIsDailyMession();
        case 6:
            return s->getIsVipReward();
        case kSuperItemOffer:
            return running(shop->getSuperItemTime());
        case kSuperGoldOffer:
            return running(shop->getSuperGoldTime());
        case 9:
            return shop->getGoldPlan();
        case kGoldBigOffer:
            // The flag alone keeps this offer visible without a running clock. In that case
            // `doQxHomeBtn` starts no countdown, and a countdown that ends does not remove the
            // button while the flag is set.
            return running(shop->getGoldBigTime()) || shop->getIsGoldBig();
        default:
            return false;
    }
}

void HomeLayer::doQxHomeBtn(eng::Object*)
{
    // All are hidden first because the loop below only ever shows buttons, so an offer that has
    // ended would otherwise stay on screen.
    for (eng::Node* button : _qxHomeBtn) {
        if (button != nullptr) button->setVisible(false);
    }
    int shown = 0;
    for (int i = 0; i < kOfferCount; ++i) {
        if (!offerShown(i)) continue;
        // The place in the row counts running offers, not button indexes, so the shown ones close
        // up. It is taken before the null test, so an offer without a button in the layout still
        // uses up its place.
        const int k = shown++;
        eng::Node* button = _qxHomeBtn[i];
        if (button == nullptr) continue;
        button->setVisible(true);
        // The sixth shown offer (`k` 5) lands at x 250, y 0. The eighth (`k` 7) is in the second
        // row at x 50 * (7 - 6) = 50, y -60.
        const float x = kOfferSpacing * static_cast<float>(k < kOffersPerRow ? k : k - kOffersPerRow);
        button->setPosition(eng::Point(x, k < kOffersPerRow ? 0 : -kOfferRowDrop));
    }
    ShopModel* shop = ShopModel::sharedShopModel();
    eng::Scheduler& clock = eng::Scheduler::shared();
    // Drawn at once, then every frame until the offer ends.
    if (running(shop->getSuperItemTime()) && drawCountdown(_qxSuperItemLabel, shop->getSuperItemTime()) &&
        !clock.hasTimer(this, &HomeLayer::updateCDSuperItem)) {
        // The timer test matters because this method runs again when one countdown ends, while the
        // other offers' timers may still be going. The label is drawn before that test, so each
        // rebuild refreshes it as well.
        addTimer(&HomeLayer::updateCDSuperItem, kEveryFrame);
    }
    if (running(shop->getSuperGoldTime()) && drawCountdown(_qxSuperGoldLabel, shop->getSuperGoldTime()) &&
        !clock.hasTimer(this, &HomeLayer::updateCDSuperGold)) {
        addTimer(&HomeLayer::updateCDSuperGold, kEveryFrame);
    }
    if (running(shop->getGoldBigTime()) && drawCountdown(_qxGoldBigLabel, shop->getGoldBigTime()) &&
        !clock.hasTimer(this, &HomeLayer::updateCDGoldBig)) {
        addTimer(&HomeLayer::updateCDGoldBig, kEveryFrame);
    }
}

// Works without a label too: the result depends only on the time left, so a layout lacking the
// label still gets its row rebuilt at the end. Stopping the timer and rebuilding are left to the
// `updateCD` methods.
bool HomeLayer::drawCountdown(eng::TextLabel* label, int endTime)
{
    const long left = endTime - session()->getServerTime();
    // Clamped so that a late frame shows 00:00:00 instead of negative parts.
    const int r = left > 0 ? static_cast<int>(left) : 0;
    const int h = r / kSecondsPerHour;
    const int m = (r - kSecondsPerHour * h) / kSecondsPerMinute;
    // 3725 seconds give 1 hour, then 125 / 60 = 2 minutes, then 5 seconds: "01:02:05". Hours are
    // not wrapped into days, so 100 hours show as "100:00:00".
    const int s = r - kSecondsPerHour * h - kSecondsPerMinute * m;
    if (label != nullptr) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
        label->setText(text);
        // Made again after every text change, so the outline belongs to the digits now shown.
        StrokeUtil::createStroke(label, kCountdownOutline, kOutlineColor);
    }
    return r > 0;
}

void HomeLayer::updateCDSuperItem(float)
{
    if (drawCountdown(_qxSuperItemLabel, ShopModel::sharedShopModel()->getSuperItemTime())) return;
    // Removed before the rebuild, which adds a timer only if none is registered. If the end time
    // has moved on by then, the rebuild can start a fresh countdown.
    removeTimer(&HomeLayer::updateCDSuperItem);
    doQxHomeBtn();
}

void HomeLayer::updateCDSuperGold(float)
{
    if (drawCountdown(_qxSuperGoldLabel, ShopModel::sharedShopModel()->getSuperGoldTime())) return;
    removeTimer(&HomeLayer::updateCDSuperGold);
    doQxHomeBtn();
}

void HomeLayer::updateCDGoldBig(float)
{
    if (drawCountdown(_qxGoldBigLabel, ShopModel::sharedShopModel()->getGoldBigTime())) return;
    removeTimer(&HomeLayer::updateCDGoldBig);
    doQxHomeBtn();
}

void HomeLayer::onClickBtn1(eng::Object*)
{
    (void)FriendModel::sharedFriendModel()->lazySign(true);
}

void HomeLayer::onClickBtn2(eng::Object*)
{
    session()->setIsFromHome(true);
    FriendModel* friends = FriendModel::sharedFriendModel();
    // The kind is stored before asking, so it is set whether the screen opens here or later in
    // `doGotTrophyList`.
    friends->setTrophyType(kLevelTrophies);
    if (!friends->lazyTrophyList()) changeLayerWithAction("TrophyListLayer", "trophyListLayer.ccbi");
}

void HomeLayer::onClickBtn3(eng::Object*)
{
    session()->setIsFromHome(true);
    changeLayerWithAction("ShopGoldLayer", "shopGoldLayer.ccbi");
}

void HomeLayer::onClickBtn4(eng::Object*)
{
    session()->setIsFromHome(true);
    // No screen is opened here; `doGotEventRewardList` does that once the list has arrived.
    FriendModel::sharedFriendModel()->eventRewardList();
}

void HomeLayer::onClickBtn5(eng::Object*)
{
    session()->setIsFromHome(true);
    FriendModel* friends = FriendModel::sharedFriendModel();
    // `doGotRewardList` reads this kind to choose the page, so it must be stored before the
    // request goes out.
    friends->setRewardType(kDailyRewards);
    friends->rewardList();
}

void HomeLayer::onClickBtn6(eng::Object*)
{
    session()->setIsFromHome(true);
    FriendModel* friends = FriendModel::sharedFriendModel();
    friends->setTrophyType(kDailyTrophies);
    friends->dailyTrophyList();
}

void HomeLayer::onClickBtn7(eng::Object*)
{
    session()->setIsFromHome(true);
    changeLayerWithAction("VipLayer", "vipLayer.ccbi");
}

void HomeLayer::onClickBtn8(eng::Object*)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    // Tested before the layout is read, so no popup is built without a scene to hold it.
    if (main == nullptr) return;
    auto* popup = eng::LayoutReader().readAs<SuperBuyLayer>("superBuyLayer.ccbi");
    if (popup == nullptr) {
        eng::log("HomeLayer: superBuyLayer.ccbi could not be read; no offer popup");
        return;
    }
    // The popup goes onto the main scene above the hub, which stays the current screen; no layer
    // switch takes place.
    main->add(popup, SuperBuyLayer::kZOrder);
}

void HomeLayer::onClickBtn9(eng::Object*)
{
    session()->setIsFromHome(true);
    changeLayerWithAction("ShopGoldLayer", "shopGoldLayer.ccbi");
}

void HomeLayer::onClickBtn10(eng::Object*)
{
    sendWithPlayerId(kCmdGoldPlans);
}

void HomeLayer::onClickBtn11(eng::Object*)
{
    // Only asks; `doGotGoldBigOffer` opens the offer's screen.
    sendWithPlayerId(kCmdGoldBigOffer);
}
