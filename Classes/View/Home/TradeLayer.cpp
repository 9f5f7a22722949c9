/*
 * Runs the silver trade screen: presses become server requests, and the answers change the counts,
 * the prices and the countdown. A gold press first puts a question in an alert box, and alertKind_
 * remembers which one, so that onClickAlertOK knows what to send or open. requestKind_ plays the
 * same part towards the server: doTrade reads it to tell a free trade's answer from a gold one's.
 * The countdown rests on nextWindowAt_, a server time that a one-second timer compares with the
 * current server time. Answers arrive through observers registered in onNodeLoaded and dropped in
 * the destructor.
 */
#include "View/Home/TradeLayer.h"

#include <ctime>

#include "View/ScreenTitle.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "engine/core/Clock.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/storage/Settings.h"
#include "engine/ui/MenuItem.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Shop/VipData.h"
#include "models/ShopModel.h"
#include "models/TradeData.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"

namespace {

using ScreenText::text;

// The edition's own tutorial picture of the trade screen.
constexpr int kEditionGuidePicture = 11;
constexpr int kDone = 1;
constexpr float kTickSeconds = 1.0f;
// Rates are in ten-thousandths, both the VIP bonus and a gold trade's multiplier, so 10000 means
// 1.0. Being a double, it keeps the fraction when an int multiplier is divided by it.
constexpr double kLevyUnit = 10000.0;

MainGameModel* session()
{
    return MainGameModel::sharedMainGameModel();
}

Player* role()
{
    return session()->getPlayer();
}

// Null without a role as well as without a row for its VIP level; both gold buttons treat that
// like a limit already reached.
VipData* vipRow()
{
    Player* me = role();
    return me != nullptr ? ConfigDataModel::shareConfigDataModel()->getVipData(me->getVipLevel()) : nullptr;
}

int usedToday()
{
    Player* me = role();
    return me != nullptr ? me->getVipTrade() : 0;
}

// Raises the role's own count after a gold trade, so that the next press checks the limit and
// looks up the price with the new number without asking the server.
void countTrade()
{
    if (Player* me = role()) me->setVipTrade(me->getVipTrade() + 1);
}

// The player's id is part of the key, so roles sharing one device do not overwrite each other's
// time. Without a role the key ends at the dash.
std::string freeTradeKey()
{
    Player* me = role();
    const std::string id = me != nullptr && me->getPlayerId() != nullptr ? me->getPlayerId()->str() : std::string();
    return eng::formatString("%s-%s", kFreeTradeTime, id.c_str());
}

std::string goldPrice(int price)
{
    return eng::formatString("%d%s", price, text(kPriceTypeGold).c_str());
}

}  // namespace

// The observers registered in onNodeLoaded refer to this object, so they have to go before it
// does.
TradeLayer::~TradeLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

// A gain of 500 with a levyPlus of 2500 pays 500 + 500 × 2500 / 10000 = 625. A missing VIP row
// just means no bonus, while a missing role or trade row gives 0.
int TradeLayer::silverPerTrade()
{
    Player* me = role();
    TradeData* trade = me != nullptr ? ConfigDataModel::shareConfigDataModel()->getTradeData(me->getLevel()) : nullptr;
    if (trade == nullptr) return 0;
    VipData* vip = vipRow();
    const double gain = trade->getGain();
    const double plus = vip != nullptr ? vip->getLevyPlus() : 0;
    return static_cast<int>(gain + gain * plus / kLevyUnit);
}

// Adds the full hours left in the window, the full minutes left in the hour and the seconds left
// in the minute. The seconds count from 60, not 59, so the sum lands on the first second of the
// next window: 10:30:15 gives 3600 + 29 × 60 + 45 = 5385, which leads to 12:00:00.
int TradeLayer::secondsToNextWindow(long at)
{
    const std::tm local = eng::Clock::shared().localTime(static_cast<std::time_t>(at));
    // The last hour that still belongs to the current window: 11, 17 or 23.
    const int endHour = local.tm_hour <= 11 ? 11 : local.tm_hour <= 17 ? 17 : 23;
    return (endHour - local.tm_hour) * 3600 + (59 - local.tm_min) * 60 + (60 - local.tm_sec);
}

bool TradeLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_silverLabel", _silverLabel) || bind("_freeMenuItemLabel", _freeMenuItemLabel) ||
           bind("_freeMenuItem", _freeMenuItem) || bind("_price1Label", _price1Label) ||
           bind("_price2Label", _price2Label);
}

eng::MenuSelector TradeLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickFreeTrade", &TradeLayer::onClickFreeTrade},
                             {"onClickGoldTrade", &TradeLayer::onClickGoldTrade},
                             {"onClickGoldTenTrade", &TradeLayer::onClickGoldTenTrade}});
}

void TradeLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    ScreenTitle::setUp(this, text(kTitleTrade), "HomeLayer", "homeLayer.ccbi");
    if (_silverLabel != nullptr) _silverLabel->setText(std::to_string(silverPerTrade()));
    requestKind_ = 0;
    countDown_ = 0;
    SlideInLayer::onNodeLoaded(node, loader);
    const int freeTradeTime = ShopModel::sharedShopModel()->getFreeTradeTime();
    // With -1 there is no free trade to count from, and the button stays as the layout made it.
    if (freeTradeTime != -1) processFreeTradeCountDown(freeTradeTime);
    if (auto* scene = BaseController::running()) scene->showGuidePicQX(kEditionGuidePicture);
    observeCommand(this, kCmdTrade, &TradeLayer::doTrade);
    // The two gold answers share one handler because both are read in the same layout.
    observeCommand(this, kCmdVipTradeResults, &TradeLayer::doVipTrade);
    observeCommand(this, kCmdVipTradeTen, &TradeLayer::doVipTrade);
    eng::Notifications::shared().observe(this, &TradeLayer::onClickFreeTrade, guideStepName(43));
}

void TradeLayer::askTrade(int kind)
{
    // Kept for doTrade, which has nothing else to tell which kind of trade an answer belongs to.
    requestKind_ = kind;
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, kind);
    SocketClient::shareSocketClient()->sendData(kCmdTrade, body);
}

void TradeLayer::onClickFreeTrade(eng::Object*)
{
    askTrade(kFreeTrade);
}

void TradeLayer::showLimit()
{
    alertKind_ = kAlertLimit;
    // The configured text spells the line break as a backslash followed by an n; the first such
    // pair becomes a real one.
    const std::string limit =
        eng::text::replaceFirst(ConfigDataModel::shareConfigDataModel()->getAlertInfo(kAlertInfo35), "\\n", "\n");
    if (auto* scene = BaseController::running()) scene->showAlertBox(limit.c_str(), 2, this);
}

void TradeLayer::onClickGoldTrade(eng::Object*)
{
    VipData* vip = vipRow();
    const int used = usedToday();
    if (vip == nullptr || used >= vip->getLevyCnt()) {
        showLimit();
        return;
    }
    alertKind_ = kAlertConfirmOne;
    // The price belongs to the trade about to be made: with 3 used, number 4 is looked up.
    const int price = ConfigDataModel::shareConfigDataModel()->getVipPrice(vip->getLevyPriceId(), used + 1);
    const std::string confirm = eng::text::replaceFirst(
        ConfigDataModel::shareConfigDataModel()->getAlertInfo(kAlertInfo34), "<price>", std::to_string(price));
    if (auto* scene = BaseController::running()) scene->showAlertBox(confirm.c_str(), 2, this);
}

void TradeLayer::onClickGoldTenTrade(eng::Object*)
{
    VipData* vip = vipRow();
    // Only the day's limit is checked here: the server decides whether ten more fit.
    if (vip == nullptr || usedToday() >= vip->getLevyCnt()) {
        showLimit();
        return;
    }
    alertKind_ = kAlertConfirmTen;
    // Unlike the single trade's, this price comes from ShopModel, where doVipTrade stores the
    // latest one.
    const std::string confirm = eng::text::replaceFirst(
        text(kTextInfo1014), "<price>", std::to_string(ShopModel::sharedShopModel()->getPrice10Trade()));
    if (auto* scene = BaseController::running()) scene->showAlertBox(confirm.c_str(), 2, this);
}

// Acts on the question shown last, so a method that opens one must set alertKind_ first. The
// ten-trade request does not go through askTrade and leaves requestKind_ alone; doVipTrade does
// not read it.
void TradeLayer::onClickAlertOK()
{
    switch (alertKind_) {
        case kAlertConfirmOne:
            askTrade(kGoldTrade);
            break;
        case kAlertLimit:
            changeLayerWithAction("VipLayer", "vipLayer.ccbi");
            break;
        case kAlertConfirmTen:
            SocketClient::shareSocketClient()->sendData(kCmdVipTradeTen, RequestBody::withPlayerId());
            break;
        default:
            break;
    }
}

// The caption lives in a member because the returned pointer must outlast this call; a local
// string would be gone by then.
const char* TradeLayer::textAlertLeftMenuItemLabel()
{
    leftCaption_ = text(kMenu18);
    return leftCaption_.c_str();
}

void TradeLayer::doTrade(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    unsigned char result = 0;
    int unused = 0;
    int silver = 0;
    // A body too short for the result byte is handled like a refusal.
    const bool read = ParseUtil::readByte(*body, result);
    const long now = session()->getServerTime();
    if (read && result == kDone) {
        // Both numbers are read before anything is shown, saved or counted, so a cut-off answer
        // leaves no half-done trade behind.
        if (!ParseUtil::readInt(*body, unused) || !ParseUtil::readInt(*body, silver)) {
            eng::log("TradeLayer: the trade's answer ends before the silver gained; the trade is not counted");
            return;
        }
        const std::string told = eng::text::replaceFirst(
            ConfigDataModel::shareConfigDataModel()->getAlertInfo(kAlertInfo33), "<count>", std::to_string(silver));
        // This layer is not passed along here as it is with the questions: alertKind_ still holds
        // the last one, and an OK reaching onClickAlertOK would act on it again.
        if (auto* scene = BaseController::running()) scene->showAlertBox(told.c_str(), nullptr);
        if (requestKind_ == kFreeTrade) {
            eng::Settings& settings = eng::Settings::shared();
            // The same `now` is saved and counted down from, so both refer to the same window. If
            // saving fails, the countdown still starts.
            settings.setString(freeTradeKey(), std::to_string(now));
            if (!settings.flush()) eng::log("TradeLayer: the free trade's time was not saved");
            processFreeTradeCountDown(now);
        } else if (requestKind_ == kGoldTrade) {
            countTrade();
        }
        return;
    }
    // A refused free trade means this window's was used already.
    if (requestKind_ == kFreeTrade) processFreeTradeCountDown(now);
}

void TradeLayer::showPrices()
{
    ShopModel* shop = ShopModel::sharedShopModel();
    ScreenText::setText(_price1Label, goldPrice(shop->getPrice1Trade()));
    ScreenText::setText(_price2Label, goldPrice(shop->getPrice10Trade()));
}

void TradeLayer::doVipTrade(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    unsigned char result = 0;
    if (!ParseUtil::readByte(*body, result) || result != kDone) return;
    int unused = 0;
    int price1 = 0;
    int price10 = 0;
    ShopModel* shop = ShopModel::sharedShopModel();
    if (!ParseUtil::readInt(*body, unused) || !ParseUtil::readInt(*body, price1)) {
        eng::log("TradeLayer: the gold trades' answer ends before the new prices; nothing changes");
        return;
    }
    // Stored before the second price is read, so an answer that breaks off in between still
    // updates the single price.
    shop->setPrice1Trade(price1);
    if (!ParseUtil::readInt(*body, price10)) {
        eng::log("TradeLayer: the gold trades' answer ends inside the new prices; no trade is counted");
        showPrices();
        return;
    }
    shop->setPrice10Trade(price10);
    showPrices();
    // The two lists are filled in step: entry n of each describes the same trade. A row is added
    // only once both its numbers are read, which keeps the lengths equal.
    eng::Ref<eng::List> gains(eng::List::create());
    eng::Ref<eng::List> multipliers(eng::List::create());
    (void)readList(*body, "TradeLayer gold trades", [&](eng::Text& b) {
        int silver = 0;
        int multiplier = 0;
        if (!ParseUtil::readInt(b, silver) || !ParseUtil::readInt(b, multiplier)) return false;
        gains->push(eng::Text::create(eng::text::replaceFirst(text(kTextInfo1016), "<cnt>", std::to_string(silver))));
        // A multiplier of 15000 is shown as 1.5 followed by the suffix text.
        multipliers->push(
            eng::Text::create(eng::formatString("%0.1f%s", multiplier / kLevyUnit, text(kTextInfo1015).c_str())));
        countTrade();
        return true;
    });
    if (gains->empty()) return;
    MainGameController* main = MainGameController::sharedMainGameController();
    auto* preview = eng::LayoutReader().readAs<PreviewInfoLayer>("previewInfoLayer.ccbi");
    // Prices and counts have been taken over by now; only the display of the results is lost.
    if (main == nullptr || preview == nullptr) {
        eng::log("TradeLayer: the trade results cannot be shown");
        return;
    }
    preview->initWithTrade(gains.get(), multipliers.get());
    main->add(preview, kPreviewTag, kPreviewTag);
}

// `at` may lie in an earlier window, as with a time loaded from ShopModel. nextWindowAt_ is then
// already past, and the first tick offers the trade again.
void TradeLayer::processFreeTradeCountDown(long at)
{
    countDown_ = secondsToNextWindow(at);
    nextWindowAt_ = at + countDown_;
    if (countDown_ <= 0) return;
    if (_freeMenuItem != nullptr) _freeMenuItem->setEnabled(false);
    addTimer(&TradeLayer::updateFreeTradeCountDown, kTickSeconds);
}

void TradeLayer::offerFreeTrade()
{
    countDown_ = 0;
    ScreenText::setText(_freeMenuItemLabel, text(kMenu19));
    if (_freeMenuItem != nullptr) _freeMenuItem->setEnabled(true);
    removeTimer(&TradeLayer::updateFreeTradeCountDown);
}

// Shows the value the previous step left in countDown_, then works out the next one; 5385 appears
// as 01:29:45. When the window has begun, offerFreeTrade replaces this text in the same tick.
void TradeLayer::updateFreeTradeCountDown(float)
{
    ScreenText::setText(_freeMenuItemLabel, eng::formatString("%02d:%02d:%02d", countDown_ / 3600,
                                                              countDown_ % 3600 / 60, countDown_ % 60));
    // Measured against the window's start rather than waiting for a tick on
    // its exact second: ticks skip seconds when frames are slow or the app
    // was away.
    const long now = session()->getServerTime();
    if (now >= nextWindowAt_) {
        offerFreeTrade();
        return;
    }
    countDown_ = static_cast<int>(nextWindowAt_ - now);
}
