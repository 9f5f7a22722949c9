#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class GlyphLabel;
class MenuItem;
class TextLabel;
}  // namespace eng

/// The silver trade screen ("tradeLayer.ccbi"), a content screen of the main
/// scene that slides in, with tutorial picture 1 the first time. One free
/// trade in each window of the day (0-12, 12-18, 18-24 o'clock, local time
/// of the server clock; command 292 kind 1, also the tutorial's press
/// "guide43"), one gold trade (292 kind 2) or ten (287) within the VIP
/// level's daily count. While the free trade is used the button counts down
/// to the next window. Title bar: Return to the hub, help entry 21.
/// Reference-counted; owned by the main scene while it is the current screen.
class TradeLayer : public SlideInLayer,
                   public SwordMenuDelegate,
                   public AlertBoxDelegate,
                   public eng::MemberAssigner,
                   public eng::SelectorResolver {
public:
    static constexpr int kFreeTrade = 1;
    static constexpr int kGoldTrade = 2;
    /// `alertKind`: confirm one gold trade, the day's limit reached, confirm ten.
    static constexpr int kAlertConfirmOne = 1;
    static constexpr int kAlertLimit = 2;
    static constexpr int kAlertConfirmTen = 3;
    static constexpr int kHelpId = 21;
    /// z-order and tag of the ten-trade results on the main scene.
    static constexpr int kPreviewTag = 1001;

    static TradeLayer* create() { return eng::make<TradeLayer>(); }
    ~TradeLayer() override;

    /// Silver one trade pays at the role's level and VIP level:
    /// gain + gain × levyPlus / 10000, truncated.
    static int silverPerTrade();
    /// Seconds from server time `at` to the start of the next free-trade window.
    static int secondsToNextWindow(long at);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// Asks for the free trade.
    void onClickFreeTrade(eng::Object* sender);
    /// Confirms one gold trade at its price, or offers the VIP screen at the limit.
    void onClickGoldTrade(eng::Object* sender);
    /// Confirms ten gold trades at their price, or offers the VIP screen at the limit.
    void onClickGoldTenTrade(eng::Object* sender);
    /// Answer 292: tells the silver gained; the free trade's time is saved
    /// and counted down from, a gold trade counted. A refused free trade
    /// counts down from now.
    void doTrade(eng::Object* body);
    /// Answers 287 and 286: the new prices, each trade counted, and the
    /// results listed in the trade preview.
    void doVipTrade(eng::Object* body);
    /// Starts the countdown to the window after server time `at`; the free
    /// button is off until it ends.
    void processFreeTradeCountDown(long at);
    /// Each second of the countdown: shows what is left; once the next
    /// window has begun (whatever second the tick lands on) the free trade
    /// is offered again.
    void updateFreeTradeCountDown(float dt);

    void onClickAlertOK() override;
    const char* textAlertLeftMenuItemLabel() override;

    const char* textRightMenuItemLabel() override { return nullptr; }
    void onClickRight() override {}
    int onClickHelp() override { return kHelpId; }

    /// The kind of the trade asked for last (0 for none yet).
    int getRequestKind() const { return requestKind_; }
    int getAlertKind() const { return alertKind_; }
    /// Seconds left until the next free-trade window (0 when offered).
    int getCountDown() const { return countDown_; }

    eng::GlyphLabel* _silverLabel = nullptr;
    eng::TextLabel* _freeMenuItemLabel = nullptr;
    eng::MenuItem* _freeMenuItem = nullptr;
    eng::TextLabel* _price1Label = nullptr;
    eng::TextLabel* _price2Label = nullptr;

protected:
    /// Tutorial picture 1.
    int guidePicture() const override { return 1; }

private:
    void askTrade(int kind);
    void offerFreeTrade();
    void showPrices();
    void showLimit();

    int requestKind_ = 0;
    int alertKind_ = 0;
    int countDown_ = 0;
    // Server time at which the next free-trade window begins.
    long nextWindowAt_ = 0;
    std::string leftCaption_;
};

using TradeLayerLoader = eng::LayerLoaderFor<TradeLayer>;
