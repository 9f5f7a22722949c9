/*
 * Walks once through the hub's side screens by taps: chat, ticker, event rewards, share reward,
 * then a free and a gold trade. step_ holds the place on that route, and afterFrame() runs the
 * handler of the current step, which returns without effect until its screen is ready. A handler
 * moves on through enter(), which also restarts the frame count behind the short waits and the
 * stall limit. Where a tap decides the move, the step changes only if tapNode() reports success,
 * so a failed tap is tried again on the next frame. stepBackToHub() joins the parts of the route.
 */
#include "SideBot.h"

#include <cctype>
#include <utility>

#include "BotText.h"
#include "MainScreen.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/AlertBoxLayer.h"
#include "View/Home/AllRewardLayer.h"
#include "View/Home/EventLayer.h"
#include "View/Home/EventRewardLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Home/ShareSnsLayer.h"
#include "View/Home/SystemInfoBgLayer.h"
#include "View/Home/TalkLayer.h"
#include "View/Home/TopBarLayer.h"
#include "View/Home/TradeLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/SpriteItem.h"
#include "models/FriendModel.h"
#include "models/Player.h"
#include "models/Social/ActiveReward.h"
#include "models/TalkInfo.h"
#include "util/JavaNatives.h"

namespace tkclient {

namespace {

// Also the text by which hasChatLine() recognises the answer, so the line has to come back exactly
// as typed.
constexpr const char* kWorldLine = "Hello from the side road";
// Frames a step waits before it acts on what it finds, a fifth of a second at 60 frames a second.
constexpr unsigned long long kAlertOpenFrames = 12;
// 3600 frames, the 60 s of the stall message at 60 frames a second.
constexpr unsigned long long kStallFrames = 60 * 60;
// The all-rewards page's share row, the last of its nine: below the list's view at first.
constexpr int kShareRow = 8;
// A drag up the list that brings its last rows into the view.
constexpr eng::Point kListDragFrom{160, 120}, kListDragTo{160, 360};
// A tap on the reward popup left of its list and above the bottom bar closes it.
constexpr float kPopupBlankX = 10, kPopupBlankY = 300;
constexpr std::size_t kChatLinesTraced = 5;

FriendModel* friends()
{
    return FriendModel::sharedFriendModel();
}

TalkLayer* chatWindow()
{
    // Null while no chat window is up, which one step treats as a failure and another waits for.
    return dynamic_cast<TalkLayer*>(MainGameController::sharedMainGameController()->childByTag(TalkLayer::kTag));
}

std::string labelText(const eng::Label* label)
{
    return label != nullptr ? label->text() : std::string();
}

// "10s" while the send button waits out its cool-down.
bool isCountDown(const std::string& caption)
{
    // Looks at the first and last characters only: "10s" passes, "Send" and a lone "s" do not. The
    // cast is needed because isdigit is undefined for negative char values.
    return caption.size() > 1 && std::isdigit(static_cast<unsigned char>(caption.front())) && caption.back() == 's';
}

std::string chatLines()
{
    std::string out;
    eng::List* lines = friends()->getTalkListAll();
    // The limit is on list positions, so an entry that is not a TalkInfo uses up one of the five.
    for (std::size_t i = 0; lines != nullptr && i < lines->size() && i < kChatLinesTraced; ++i) {
        auto* line = dynamic_cast<TalkInfo*>(lines->at(i));
        if (line == nullptr) continue;
        const std::string name = textOf(line->getName());
        out += std::string(out.empty() ? "" : "; ") + (name.empty() ? "" : name + ": ") + textOf(line->getInfo());
    }
    return out.empty() ? std::string("none") : out;
}

bool hasChatLine(const std::string& text)
{
    // Searches the whole list, not just the five entries that chatLines() shows.
    eng::List* lines = friends()->getTalkListAll();
    for (std::size_t i = 0; lines != nullptr && i < lines->size(); ++i) {
        auto* line = dynamic_cast<TalkInfo*>(lines->at(i));
        if (line != nullptr && textOf(line->getInfo()) == text) return true;
    }
    return false;
}

int firstClaimable(eng::List* rewards)
{
    for (std::size_t i = 0; rewards != nullptr && i < rewards->size(); ++i) {
        auto* reward = dynamic_cast<ActiveReward*>(rewards->at(i));
        // The index is later used as a table row, so the table must show the rewards in the order
        // of this list.
        if (reward != nullptr && reward->getIsGetAble()) return static_cast<int>(i);
    }
    return -1;
}

int owedShares(Player* role)
{
    return role != nullptr ? role->getSysCntType1() + role->getSysCntType2() + role->getSysCntType3() : 0;
}

}  // namespace

SideBot::SideBot(Trace& trace, Fingers fingers) : HubRoad(std::move(fingers)), trace_(trace) {}

std::string SideBot::waitingFor() const
{
    // The stall message is built from this text. A new step needs a case here as well as in
    // afterFrame(), or it reads "?".
    switch (step_) {
        case Step::Hub:
            return "the hub";
        case Step::ChatOpen:
            return "the chat window";
        case Step::ChatSent:
            return "the chat line's answer";
        case Step::ChatClosed:
            return "the chat window to close";
        case Step::Ticker:
            return "the ticker";
        case Step::ToEvents:
            return "the hub after the ticker";
        case Step::Events:
            return "the event list";
        case Step::EventRewards:
            return "the event rewards";
        case Step::Claimed:
            return "the event reward's popup";
        case Step::EventsBack:
            return "the hub after the events";
        case Step::AllRewards:
            return "the all-rewards page";
        case Step::Share:
            return "the share popup";
        case Step::ShareWait:
            return "the share's wait";
        case Step::ShareGranted:
            return "the share reward's alert";
        case Step::ShareClosed:
            return "the share popup to close";
        case Step::ToTrade:
            return "the hub after the share";
        case Step::Trade:
            return "the trade screen";
        case Step::FreeTraded:
            return "the free trade's answer";
        case Step::GoldTrade:
            return "the trade screen again";
        case Step::GoldConfirm:
            return "the gold trade's confirmation";
        case Step::GoldTraded:
            return "the gold trade's answer";
        case Step::BackToHub:
            return "the hub after the trades";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

std::string SideBot::doneText() const
{
    return "the bot went round the side screens";
}

bool SideBot::expectsAlert() const
{
    // These are the steps whose handlers read an alert through readableAlert(); a new step that
    // does so belongs here too.
    return step_ == Step::ShareGranted || step_ == Step::FreeTraded || step_ == Step::GoldConfirm ||
           step_ == Step::GoldTraded;
}

void SideBot::enter(Step step)
{
    step_ = step;
    // Step and frame count have to change together: with the old count left running, a new step
    // could pass its 12-frame wait at once.
    markStep();
}

AlertBoxLayer* SideBot::readableAlert() const
{
    AlertBoxLayer* alert = openedAlert();
    // The 12 frames are counted from the start of the step, not from the alert's appearance.
    return alert != nullptr && framesInStep() >= kAlertOpenFrames ? alert : nullptr;
}

void SideBot::afterFrame()
{
    // Once the run has finished or failed, further frames do nothing.
    if (status_ != Status::Playing) return;
    // Checked ahead of the handlers, so that every waiting step shares this limit and none needs a
    // timeout of its own.
    if (framesInStep() > kStallFrames) {
        fail("the side screens showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::ChatOpen:
            return stepChatOpen();
        case Step::ChatSent:
            return stepChatSent();
        case Step::ChatClosed:
            return stepChatClosed();
        case Step::Ticker:
            return stepTicker();
        case Step::ToEvents:
            return stepBackToHub("onClickEvent", Step::Events);
        case Step::Events:
            return stepEvents();
        case Step::EventRewards:
            return stepEventRewards();
        case Step::Claimed:
            return stepClaimed();
        case Step::EventsBack:
            return stepBackToHub("onClickAllReward", Step::AllRewards);
        case Step::AllRewards:
            return stepAllRewards();
        case Step::Share:
            return stepShare();
        case Step::ShareWait:
            return stepShareWait();
        case Step::ShareGranted:
            return stepShareGranted();
        case Step::ShareClosed:
            return stepShareClosed();
        case Step::ToTrade:
            return stepBackToHub("onClickTrade", Step::Trade);
        case Step::Trade:
            return stepTrade();
        case Step::FreeTraded:
            return stepConfirmAlert("the free trade", Step::GoldTrade);
        case Step::GoldTrade:
            return stepGoldTrade();
        case Step::GoldConfirm:
            return stepConfirmAlert("the gold trade asks", Step::GoldTraded);
        case Step::GoldTraded:
            return stepConfirmAlert("the gold trade", Step::BackToHub);
        case Step::BackToHub:
            return stepBackToHub(nullptr, Step::Done);
        case Step::Done:
            return;
    }
}

void SideBot::stepHub()
{
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    if (hub == nullptr) return;
    // The next step looks for the window itself, so nothing here waits for it to open.
    if (tapNode(TapTargets::bySelector(hub, "onClickTalk"), "chat")) enter(Step::ChatOpen);
}

void SideBot::stepChatOpen()
{
    TalkLayer* window = chatWindow();
    if (window == nullptr || window->isBusy() || window->textField() == nullptr) return;
    // Typing and sending fall on different frames: this branch returns even when the typing
    // succeeds, and the next call finds typed_ set and taps send.
    if (!typed_) {
        typed_ = typeInto(window->textField(), kWorldLine, "the chat's text field");
        return;
    }
    trace_.line("bot", "the chat opens on channel " + std::to_string(window->channel()) + ": " + chatLines());
    if (tapNode(window->_sendBtn, std::string("send \"") + kWorldLine + "\"")) enter(Step::ChatSent);
}

void SideBot::stepChatSent()
{
    TalkLayer* window = chatWindow();
    // The window should still be up here, as the bot has not yet tapped its close button; its
    // absence would otherwise only show as a stall.
    if (window == nullptr) {
        fail("the chat window closed before its line was answered");
        return;
    }
    const std::string caption = labelText(window->_sendLabel);
    // Both signs are needed. The line alone could be in the list from an earlier run, and the
    // count-down alone does not show that the line has arrived.
    if (!hasChatLine(kWorldLine) || !isCountDown(caption)) return;
    trace_.line("bot", "the chat after the line: " + chatLines());
    trace_.line("bot", "the send button cools down: " + caption);
    if (tapNode(TapTargets::bySelector(window, "onClickClose"), "close the chat")) enter(Step::ChatClosed);
}

void SideBot::stepChatClosed()
{
    if (chatWindow() != nullptr) return;
    // The step is entered before stepTicker() is called, because that call may already move on to
    // ToEvents, which a later enter() would undo. If the hub has not settled, afterFrame() calls
    // it again next frame.
    enter(Step::Ticker);
    stepTicker();
}

void SideBot::stepTicker()
{
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    if (hub == nullptr) return;
    auto* strip = dynamic_cast<SystemInfoBgLayer*>(hub->childByTag(HomeLayer::kTickerTag));
    TalkInfo* message = friends()->getLastSystemTalk();
    // The hub has settled by now, so a missing strip or message fails the run at once instead of
    // being waited for.
    if (strip == nullptr || message == nullptr) {
        fail("the hub shows no ticker after the chat");
        return;
    }
    trace_.line("bot", "the ticker: \"" + textOf(message->getInfo()) + "\", linking to " + textOf(message->getLink()));
    // The tap may lead away from the hub or leave it in place. The next step copes with both,
    // pressing Return only where the hub is not the settled screen.
    if (tapNode(strip, "the ticker's message")) enter(Step::ToEvents);
}

void SideBot::stepEvents()
{
    EventLayer* list = settledMainScreen<EventLayer>();
    if (list == nullptr) return;
    std::string names;
    eng::List* events = friends()->getEventList();
    for (std::size_t i = 0; events != nullptr && i < events->size(); ++i) {
        auto* event = dynamic_cast<ActiveReward*>(events->at(i));
        if (event != nullptr) names += (names.empty() ? "" : ", ") + textOf(event->getActiveName());
    }
    trace_.line("bot", "the events: " + (names.empty() ? std::string("none") : names));
    // The button to the rewards sits in the title bar, not on the event list itself.
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "the event rewards")) enter(Step::EventRewards);
}

void SideBot::traceRewards(const std::string& when)
{
    std::string rows;
    eng::List* rewards = friends()->getEventRewardList();
    for (std::size_t i = 0; rewards != nullptr && i < rewards->size(); ++i) {
        auto* reward = dynamic_cast<ActiveReward*>(rewards->at(i));
        if (reward == nullptr) continue;
        // A row reads like "Name 3/5 (claimable)", with progress before the slash and getValueY()
        // after it.
        rows += (rows.empty() ? "" : ", ") + textOf(reward->getActiveName()) + " " +
                std::to_string(reward->getProgress()) + "/" + std::to_string(reward->getValueY()) +
                (reward->getIsGetAble() ? " (claimable)" : "");
    }
    trace_.line("bot", when + ": " + (rows.empty() ? std::string("none") : rows));
}

void SideBot::stepEventRewards()
{
    EventRewardLayer* screen = settledMainScreen<EventRewardLayer>();
    if (screen == nullptr || screen->getTableView() == nullptr) return;
    // Traced before the search, so the rows are on record even if none can be claimed.
    traceRewards("the event rewards");
    const int row = firstClaimable(friends()->getEventRewardList());
    // The centre is empty if no reward is claimable or if rowCentre() finds none for the row.
    // Either way there is nothing to tap and the run fails.
    const std::optional<eng::Point> centre =
        row >= 0 ? TapTargets::rowCentre(screen->getTableView(), row) : std::nullopt;
    if (!centre) {
        fail("the event rewards show no claimable row");
        return;
    }
    // Read again once the popup has closed, so the trace shows what the claim changed.
    traceSilver("before the claim");
    tap(centre->x, centre->y, "claim the event reward of row " + std::to_string(row));
    enter(Step::Claimed);
}

void SideBot::stepClaimed()
{
    eng::Node* popup = MainGameController::sharedMainGameController()->childByTag(BaseController::kRewardPopupTag);
    // Two phases share this step: first the popup has to appear, then it has to go. Without
    // popupSeen_, the frames before it opens would look like those after it closed.
    if (!popupSeen_) {
        if (popup == nullptr || framesInStep() < kAlertOpenFrames) return;
        popupSeen_ = true;
        trace_.line("bot", "the event reward's popup shows");
        // The flag is already set, so this tap is made once; a popup that stays up after it runs
        // into the stall limit.
        tap(kPopupBlankX, kPopupBlankY, "close the reward");
        return;
    }
    if (popup != nullptr) return;
    popupSeen_ = false;
    traceRewards("the event rewards after the claim");
    traceSilver("after the claim");
    enter(Step::EventsBack);
}

void SideBot::stepBackToHub(const char* selector, Step next)
{
    if (HomeLayer* hub = settledMainScreen<HomeLayer>()) {
        // An alert still up, or a step younger than 12 frames, holds back the tap on the hub.
        if (mainAlert() != nullptr || framesInStep() < kAlertOpenFrames) return;
        // A null selector marks the last leg: there is nothing more to open, so the run is
        // finished here.
        if (selector == nullptr) {
            traceSilver("after the trades");
            finish("back on the hub after the side screens");
            trace_.line("bot", message_);
            enter(next);
            return;
        }
        if (tapNode(TapTargets::bySelector(hub, selector), selector)) enter(next);
        return;
    }
    // Each Return goes one screen back, to the hub at last.
    if (mainAlert() != nullptr || settledMainScreen<BaseLayer>() == nullptr || framesInStep() < kAlertOpenFrames)
        return;
    // Stays in the same step but restarts its count. The next Return then comes at least 12 frames
    // later, which gives the screen time to change, and the stall limit applies to each screen
    // rather than to the whole way back.
    if (tapNode(mainReturnButton(), "Return")) markStep();
}

void SideBot::stepAllRewards()
{
    AllRewardLayer* page = settledMainScreen<AllRewardLayer>();
    if (page == nullptr || page->getTableView() == nullptr || framesInStep() < kAlertOpenFrames) return;
    const std::optional<eng::Point> row = TapTargets::rowCentre(page->getTableView(), kShareRow);
    if (!row) {
        // The list is dragged only once. If the share row still has no centre afterwards, another
        // try is not made and the run fails.
        if (scrolled_) {
            fail("the all-rewards page shows no share row");
            return;
        }
        scrolled_ = true;
        drag(kListDragFrom, kListDragTo, "up the all-rewards list");
        // Restarts the count, so the list gets 12 frames to move before the row is looked for
        // again.
        markStep();
        return;
    }
    // The total owed before sharing, to set against the count traced with the reward's alert.
    trace_.line("bot", "the all-rewards page owes " + std::to_string(page->getSysTotal()) + " share rewards");
    tap(row->x, row->y, "the share rewards");
    enter(Step::Share);
}

void SideBot::stepShare()
{
    auto* popup = dynamic_cast<ShareSnsLayer*>(
        MainGameController::sharedMainGameController()->childByTag(BaseController::kSnsTag));
    // The popup lies over the page and is found by its tag; the frame count keeps the tap from
    // coming in the same moment as its opening.
    if (popup == nullptr || framesInStep() < kAlertOpenFrames) return;
    trace_.line("bot", "the share popup of kind " + std::to_string(popup->getKind()) + ": \"" +
                           labelText(popup->_infoLabel) + "\"");
    if (tapNode(TapTargets::bySelector(popup, "onClickSina"), "share")) enter(Step::ShareWait);
}

void SideBot::stepShareWait()
{
    // The share is reported as finished only after the loading overlay is up, that is, once the
    // client has begun to wait for it.
    if (MainGameController::sharedMainGameController()->childByTag(BaseController::kLoadingTag) == nullptr) return;
    // The platform shares and calls back, as the app's Java side does once the network has it.
    trace_.line("bot", "the platform finishes the share");
    JavaNatives::finishFbShare(1);
    enter(Step::ShareGranted);
}

void SideBot::stepShareGranted()
{
    AlertBoxLayer* alert = readableAlert();
    if (alert == nullptr) return;
    // The owed shares are read while the alert is still open, before OK is tapped.
    trace_.line("bot", "the share reward: \"" + alert->infoText() + "\", shares owed now " +
                           std::to_string(owedShares(mainRole())));
    if (tapNode(alertConfirmButton(alert), "OK")) enter(Step::ShareClosed);
}

void SideBot::stepShareClosed()
{
    // The way back to the hub starts only after the popup has gone, so that no Return or hub
    // button is tapped while it is still up.
    if (MainGameController::sharedMainGameController()->childByTag(BaseController::kSnsTag) != nullptr) return;
    enter(Step::ToTrade);
}

void SideBot::traceSilver(const std::string& when)
{
    TopBarLayer* top = MainGameController::sharedMainGameController()->getTopBarLayer();
    // Takes the figure from the top bar's label, as a player reads it, not from the role's data.
    // Without a bar or a label the amount is left blank.
    trace_.line("bot", "silver " + when + ": " + labelText(top != nullptr ? top->_silverLabel : nullptr));
}

void SideBot::stepTrade()
{
    TradeLayer* trade = settledMainScreen<TradeLayer>();
    // Any open alert has to be gone first, since the free trade's own answer is an alert as well.
    if (trade == nullptr || mainAlert() != nullptr || framesInStep() < kAlertOpenFrames) return;
    trace_.line("bot", "the trade pays " + labelText(trade->_silverLabel) + " silver, the free trade: " +
                           labelText(trade->_freeMenuItemLabel) + ", a gold trade: " + labelText(trade->_price1Label));
    traceSilver("before the trades");
    if (tapNode(TapTargets::bySelector(trade, "onClickFreeTrade"), "the free trade")) enter(Step::FreeTraded);
}

void SideBot::stepConfirmAlert(const std::string& what, Step next)
{
    // Serves three alerts in turn: the free trade's answer, the gold trade's question and its
    // answer. Each OK enters a new step, so the alert just confirmed has 12 frames to disappear
    // before the next is read.
    AlertBoxLayer* alert = readableAlert();
    if (alert == nullptr) return;
    trace_.line("bot", what + ": \"" + alert->infoText() + "\"");
    if (tapNode(alertConfirmButton(alert), "OK")) enter(next);
}

void SideBot::stepGoldTrade()
{
    TradeLayer* trade = settledMainScreen<TradeLayer>();
    // The same screen as for the free trade, so what holds this step back is the alert just
    // confirmed and the frame count.
    if (trade == nullptr || mainAlert() != nullptr || framesInStep() < kAlertOpenFrames) return;
    Player* role = mainRole();
    traceSilver("after the free trade");
    // Read before the tap, so the trade about to be made is not included. A missing role is traced
    // as 0.
    trace_.line("bot", "gold trades used today: " + std::to_string(role != nullptr ? role->getVipTrade() : 0));
    if (tapNode(TapTargets::bySelector(trade, "onClickGoldTrade"), "a gold trade")) enter(Step::GoldConfirm);
}

}  // namespace tkclient
