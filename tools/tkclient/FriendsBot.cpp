/*
 * Walks the social page's five rows in order: requests, friends, mailbox, trophies and coupons,
 * then returns to the hub. afterFrame runs the handler of the current step, which returns early
 * until its screen or popup is there and then taps and enters the next step. The social page is
 * come back to between rows, and one handler serves it with a different row and next step.
 * Progress is judged by the shared FriendModel's lists as well as by the screens, with counts kept
 * from before a tap to compare against. Rewards shown as a popup go through closeRewardPopup,
 * which needs several frames and keeps its own flag between calls.
 */
#include "FriendsBot.h"

#include <utility>

#include "BotText.h"
#include "MainScreen.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/AlertBoxLayer.h"
#include "View/FriendApplyLayer.h"
#include "View/FriendBoxLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Social/CouponLayer.h"
#include "View/Social/FindFriendLayer.h"
#include "View/Social/GoalRow.h"
#include "View/Social/MyFriendsLayer.h"
#include "View/Social/RewardListLayer.h"
#include "View/Social/SocialLayer.h"
#include "View/Social/TrophyListLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/SpriteItem.h"
#include "models/FriendModel.h"
#include "models/Social/Friend.h"
#include "models/SocialReward.h"
#include "models/TrophyReward.h"
#include "scenes/BaseController.h"

namespace tkclient {

namespace {

// The development server's second non-player character: a veteran role
// neither has as a friend nor hears from (its friend and requests are the
// others), once the requests are answered.
constexpr const char* kSearchId = "800003";
// These five numbers are both the row tapped on the social page and the index into kRowNames in
// stepSocial, so the two must keep the same order.
constexpr int kRequestsRow = 0;
constexpr int kFriendsRow = 1;
constexpr int kMailboxRow = 2;
constexpr int kTrophiesRow = 3;
constexpr int kCouponRow = 4;
// The development server's gift code, good once a role.
constexpr const char* kGiftCode = "DEVGIFT";
// A tap on the reward popup left of its list and above the bottom bar closes it.
constexpr float kPopupBlankX = 10, kPopupBlankY = 300;
// A fifth of a second at 60 frames a second, given to a popup or alert before it is tapped.
// stepToHub also uses it to space its Return taps.
constexpr unsigned long long kPopupOpenFrames = 12;
// 3600 frames, or 60 s at 60 frames a second, for a single step and not for the round as a whole.
constexpr unsigned long long kStallFrames = 60 * 60;

FriendModel* friends()
{
    return FriendModel::sharedFriendModel();
}

// A list that is null counts as empty, so callers can compare sizes without a check of their own.
std::size_t sizeOf(const eng::List* list)
{
    return list != nullptr ? list->size() : 0;
}

std::string nameOf(eng::Object* player)
{
    // An entry that is no Friend is named "?" so that the trace keeps its place in the list.
    auto* row = dynamic_cast<Friend*>(player);
    return row != nullptr ? textOf(row->getFriendName()) : std::string("?");
}

std::string namesOf(const eng::List* list)
{
    std::string out;
    // The null test stands in the loop condition, so a null list skips the loop and reads "none",
    // as an empty one does. Two entries A and B give "A, B".
    for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
        out += (out.empty() ? "" : ", ") + nameOf(list->at(i));
    }
    return out.empty() ? std::string("none") : out;
}

}  // namespace

FriendsBot::FriendsBot(Trace& trace, Fingers fingers) : HubRoad(std::move(fingers)), trace_(trace) {}

// The text serves the stall failure and also labels the Return taps made by tapReturn, so a change
// here shows in both.
std::string FriendsBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub";
        case Step::Social:
        case Step::BackToSocial:
            return "the social page";
        case Step::Requests:
            return "the friend requests";
        case Step::Accept:
            return "the request's popup";
        case Step::Accepted:
            return "the accepted request";
        case Step::RefuseMenu:
        case Step::Refused:
            return "the refused requests";
        case Step::Search:
            return "the search's answer";
        case Step::FriendBox:
            return "the friend box";
        case Step::Asked:
            return "the friend request's answer";
        case Step::Friends:
            return "the friend list";
        case Step::ToMailbox:
        case Step::ToTrophies:
        case Step::ToCoupon:
            return "the social page again";
        case Step::Mailbox:
        case Step::MailEmpty:
            return "the mailbox";
        case Step::MailTaken:
            return "the mailbox entry's reward";
        case Step::MailAllAlert:
            return "the take-all alert";
        case Step::Trophies:
            return "the trophies";
        case Step::TrophyClaimed:
            return "the trophy's reward";
        case Step::Coupon:
            return "the coupon screen";
        case Step::CouponRedeemed:
            return "the gift code's reward";
        case Step::ToHub:
            return "the hub after the social page";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

std::string FriendsBot::doneText() const
{
    return "the bot went round the social page";
}

bool FriendsBot::expectsAlert() const
{
    // Taking all the mail is the one step answered by an alert box. The first mail entry, the
    // trophy and the gift code show a reward popup instead.
    return step_ == Step::MailAllAlert;
}

void FriendsBot::enter(Step step)
{
    step_ = step;
    markStep();
}

bool FriendsBot::tapReturn()
{
    // The label is built from the current step, so this must be called before enter moves on; the
    // handlers enter the next step only when it returns true.
    return tapNode(mainReturnButton(), "Return on " + waitingFor());
}

void FriendsBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    // Runs ahead of the switch, so a step over its limit ends the run without another try. Steps
    // that call markStep again, as stepToHub does, start the count anew.
    if (framesInStep() > kStallFrames) {
        fail("the social page showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::Social:
            // The five visits to the social page differ only in the row tapped and the step that
            // follows it.
            return stepSocial(kRequestsRow, Step::Requests);
        case Step::Requests:
            return stepRequests();
        case Step::Accept:
            return stepAccept();
        case Step::Accepted:
            return stepAccepted();
        case Step::RefuseMenu:
            return stepRefuseMenu();
        case Step::Refused:
            return stepRefused();
        case Step::Search:
            return stepSearch();
        case Step::FriendBox:
            return stepFriendBox();
        case Step::Asked:
            return stepAsked();
        case Step::BackToSocial:
            return stepSocial(kFriendsRow, Step::Friends);
        case Step::Friends:
            return stepFriends();
        case Step::ToMailbox:
            return stepSocial(kMailboxRow, Step::Mailbox);
        case Step::Mailbox:
            return stepMailbox();
        case Step::MailTaken:
            return stepMailTaken();
        case Step::MailAllAlert:
            return stepMailAllAlert();
        case Step::MailEmpty:
            return stepMailEmpty();
        case Step::ToTrophies:
            return stepSocial(kTrophiesRow, Step::Trophies);
        case Step::Trophies:
            return stepTrophies();
        case Step::TrophyClaimed:
            return stepTrophyClaimed();
        case Step::ToCoupon:
            return stepSocial(kCouponRow, Step::Coupon);
        case Step::Coupon:
            return stepCoupon();
        case Step::CouponRedeemed:
            return stepCouponRedeemed();
        case Step::ToHub:
            return stepToHub();
        case Step::Done:
            return;
    }
}

void FriendsBot::stepHub()
{
    if (settledMainScreen<HomeLayer>() == nullptr) return;
    // The social button sits on the bottom bar, not on the hub's own layer, so it is looked up
    // there although the hub must have settled first.
    BottomBarLayer* bottom = MainGameController::sharedMainGameController()->getBottomBarLayer();
    if (tapNode(bottom != nullptr ? TapTargets::bySelector(bottom, "onClickSocial") : nullptr, "social")) {
        enter(Step::Social);
    }
}

void FriendsBot::stepSocial(int row, Step next)
{
    SocialLayer* social = settledMainScreen<SocialLayer>();
    if (social == nullptr || social->getTableView() == nullptr) return;
    const std::optional<eng::Point> centre = TapTargets::rowCentre(social->getTableView(), row);
    // The page and its table are there by now, so a row without a centre is a failure and not a
    // reason to wait.
    if (!centre) {
        fail("the social page shows no row " + std::to_string(row));
        return;
    }
    static const char* const kRowNames[] = {"friend requests", "friends", "the mailbox", "trophies", "coupons"};
    // The row indexes a table of five names, so callers must pass 0 to 4.
    tap(centre->x, centre->y, kRowNames[row]);
    enter(next);
}

void FriendsBot::stepRequests()
{
    FindFriendLayer* requests = settledMainScreen<FindFriendLayer>();
    if (requests == nullptr || requests->getTableView() == nullptr) return;
    eng::List* waiting = friends()->getRequestList();
    trace_.line("bot", "the friend requests: " + namesOf(waiting));
    // The size before accepting is what stepAccepted compares with to tell that the request has
    // left the list.
    requestsBefore_ = sizeOf(waiting);
    // With no request waiting, the accept and refuse steps are skipped. The search field is on
    // this same screen, so its step can run in the same frame.
    if (requestsBefore_ == 0) {
        enter(Step::Search);
        return stepSearch();
    }
    const std::optional<eng::Point> centre = TapTargets::rowCentre(requests->getTableView(), 0);
    if (!centre) {
        fail("the request list shows no first row");
        return;
    }
    // The first table row and the first list entry are taken as the same request. The list is not
    // empty here, so at(0) has an entry to name.
    tap(centre->x, centre->y, "the request of " + nameOf(waiting->at(0)));
    enter(Step::Accept);
}

void FriendsBot::stepAccept()
{
    FriendApplyLayer* popup = FriendApplyLayer::shown();
    // The popup must be there and 12 frames must have passed since the row was tapped before its
    // accept button is pressed.
    if (popup == nullptr || framesInStep() < kPopupOpenFrames) return;
    if (tapNode(TapTargets::bySelector(popup, "onClickOK"), "accept")) enter(Step::Accepted);
}

void FriendsBot::stepAccepted()
{
    if (FriendApplyLayer::shown() != nullptr || settledMainScreen<FindFriendLayer>() == nullptr) return;
    // The popup closing is not enough; the list must have shrunk too. With 3 requests before, the
    // step waits until 2 or fewer are left.
    if (sizeOf(friends()->getRequestList()) >= requestsBefore_) return;
    trace_.line("bot", "accepted; the friends: " + namesOf(friends()->getFriendList()));
    enter(Step::RefuseMenu);
}

void FriendsBot::stepRefuseMenu()
{
    if (settledMainScreen<FindFriendLayer>() == nullptr) return;
    // If the accepted request was the last one there is nothing to refuse, and the search comes
    // next.
    if (sizeOf(friends()->getRequestList()) == 0) {
        enter(Step::Search);
        return;
    }
    // Counted again after the accept, so the trace tells only the refused ones: of 3 requests, one
    // accepted, it says "refused 2 more".
    requestsBefore_ = sizeOf(friends()->getRequestList());
    TitleLayer* title = mainTitleBar();
    // The title menu's one entry is chosen at the top button's press.
    if (tapNode(title != nullptr ? title->_topButton : nullptr, "refuse all")) enter(Step::Refused);
}

void FriendsBot::stepRefused()
{
    // Waits for the model's list to be empty, not just for the screen, before it reports the
    // refusals.
    if (settledMainScreen<FindFriendLayer>() == nullptr || sizeOf(friends()->getRequestList()) != 0) return;
    trace_.line("bot", "refused " + std::to_string(requestsBefore_) + " more; no request waits");
    enter(Step::Search);
}

void FriendsBot::stepSearch()
{
    FindFriendLayer* search = settledMainScreen<FindFriendLayer>();
    if (search == nullptr || search->getInput() == nullptr) return;
    // While typeInto returns false the step stays here and calls it again on the next frame; the
    // search button is pressed only after it returns true.
    if (!typeInto(search->getInput(), kSearchId, "the search field")) return;
    trace_.line("bot", std::string("typed the search id ") + kSearchId);
    if (tapNode(TapTargets::bySelector(search, "onClickSearch"), "search")) enter(Step::FriendBox);
}

void FriendsBot::stepFriendBox()
{
    FriendBoxLayer* box = settledMainScreen<FriendBoxLayer>();
    if (box == nullptr) return;
    // The box is open but holds no friend, which is how a search without a match shows here.
    // Nobody could be asked, so the run ends.
    if (box->getFriend() == nullptr) {
        fail("the search found nobody for " + std::string(kSearchId));
        return;
    }
    // The name is kept because the box is gone in the later steps: stepAsked traces it and
    // stepFriends looks for it in the friend list.
    asked_ = textOf(box->getFriend()->getFriendName());
    trace_.line("bot", "found " + asked_ + ", level " + std::to_string(box->getFriend()->getFriendLV()));
    if (tapNode(TapTargets::byTag(box, FriendBoxLayer::kSendTag), "ask " + asked_ + " to be friends")) {
        enter(Step::Asked);
    }
}

void FriendsBot::stepAsked()
{
    // The box leads back to the search once the server has answered.
    if (settledMainScreen<FindFriendLayer>() == nullptr) return;
    trace_.line("bot", "asked " + asked_ + " to be friends");
    // Return leaves the search screen for the social page, where BackToSocial opens the friend
    // list next.
    if (tapReturn()) enter(Step::BackToSocial);
}

void FriendsBot::stepFriends()
{
    MyFriendsLayer* list = settledMainScreen<MyFriendsLayer>();
    if (list == nullptr || list->getTableView() == nullptr) return;
    const std::string names = namesOf(friends()->getFriendList());
    // Traces the table's row count beside the names from the model, so a reader can compare what
    // is shown with what is held.
    trace_.line("bot", "the friend list shows " + std::to_string(list->getRowCount()) + " rows: " + names);
    // The player asked in the friend box must be among the friends by now; if the name is missing
    // the run fails here.
    if (names.find(asked_) == std::string::npos) {
        fail(asked_ + " is not among the friends");
        return;
    }
    if (tapReturn()) enter(Step::ToMailbox);
}

bool FriendsBot::closeRewardPopup(const std::string& what)
{
    eng::Node* popup = MainGameController::sharedMainGameController()->childByTag(BaseController::kRewardPopupTag);
    // First phase: wait until the popup is there and 12 frames of the step have passed, trace it,
    // then tap beside it. The flag then stops later calls from tracing or tapping it again.
    if (!popupSeen_) {
        if (popup == nullptr || framesInStep() < kPopupOpenFrames) return false;
        // A popup of another class, or one without a title label, is traced by the caller's words
        // alone; otherwise the title follows in brackets and quotes.
        auto* rewards = dynamic_cast<BattleRewardLayer*>(popup);
        const std::string title =
            rewards != nullptr && rewards->_titleLabel1 != nullptr ? rewards->_titleLabel1->text() : "";
        trace_.line("bot", what + (title.empty() ? std::string() : " (\"" + title + "\")"));
        popupSeen_ = true;
        tap(kPopupBlankX, kPopupBlankY, "close the reward");
        return false;
    }
    // Second phase: the tap has been made, and the answer stays false as long as the popup is
    // still attached.
    if (popup != nullptr) return false;
    // Cleared so that the next reward, from another step, begins with the first phase again.
    popupSeen_ = false;
    return true;
}

void FriendsBot::stepMailbox()
{
    RewardListLayer* mailbox = settledMainScreen<RewardListLayer>();
    if (mailbox == nullptr || mailbox->getTableView() == nullptr) return;
    eng::List* mail = friends()->getRewardList();
    // A null list gives 0 here, so the loop below does not touch it.
    mailBefore_ = sizeOf(mail);
    std::string names;
    for (std::size_t i = 0; i < mailBefore_; ++i) {
        auto* entry = dynamic_cast<SocialReward*>(mail->at(i));
        names += (names.empty() ? "" : ", ") + (entry != nullptr ? textOf(entry->getRewardName()) : std::string("?"));
    }
    trace_.line("bot", "the mailbox holds " + std::to_string(mailBefore_) + ": " + (names.empty() ? "nothing" : names));
    // An empty mailbox skips the single entry, the take-all and the check for emptiness, and goes
    // on to the trophies.
    if (mailBefore_ == 0) {
        if (tapReturn()) enter(Step::ToTrophies);
        return;
    }
    const std::optional<eng::Point> centre = TapTargets::rowCentre(mailbox->getTableView(), 0);
    if (!centre) {
        fail("the mailbox shows no first row");
        return;
    }
    tap(centre->x, centre->y, "take the first entry");
    enter(Step::MailTaken);
}

void FriendsBot::stepMailTaken()
{
    if (!closeRewardPopup("took the first entry")) return;
    if (settledMainScreen<RewardListLayer>() == nullptr) return;
    // When the first entry was the only one, there is nothing left to take at once, so the alert
    // step is passed over.
    if (sizeOf(friends()->getRewardList()) == 0) {
        enter(Step::MailEmpty);
        return;
    }
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "take all")) enter(Step::MailAllAlert);
}

void FriendsBot::stepMailAllAlert()
{
    AlertBoxLayer* alert = openedAlert();
    // Counts from the take-all tap, so the alert's OK is not pressed in the first 12 frames even
    // if the box is already open.
    if (alert == nullptr || framesInStep() < kPopupOpenFrames) return;
    trace_.line("bot", "took the rest: \"" + alert->infoText() + "\"");
    if (tapNode(alertConfirmButton(alert), "OK")) enter(Step::MailEmpty);
}

void FriendsBot::stepMailEmpty()
{
    if (mainAlert() != nullptr || settledMainScreen<RewardListLayer>() == nullptr) return;
    // The screen alone does not show that the mail was taken; the model's list has to be empty
    // before the bot leaves.
    if (sizeOf(friends()->getRewardList()) != 0) return;
    trace_.line("bot", "the mailbox is empty");
    if (tapReturn()) enter(Step::ToTrophies);
}

void FriendsBot::stepTrophies()
{
    TrophyListLayer* trophies = settledMainScreen<TrophyListLayer>();
    // Missing rows mean the list is not ready yet, so the step waits. An empty list goes on and is
    // traced as "none".
    if (trophies == nullptr || trophies->getTableView() == nullptr || trophies->getRows() == nullptr) return;
    eng::List* rows = trophies->getRows();
    std::string shown;
    // First pass, for the trace alone. A trophy at 10 of 10 that can be claimed reads as its name,
    // then "10/10 (reached)".
    for (eng::Object* entry : *rows) {
        if (auto* trophy = dynamic_cast<TrophyReward*>(entry)) {
            const GoalRow row = GoalRow::ofTrophy(*trophy);
            shown += (shown.empty() ? "" : ", ") + row.name + " " + std::to_string(row.progress) + "/" +
                     std::to_string(row.goal) + (row.claimable ? " (reached)" : "");
        }
    }
    trace_.line("bot", "the trophies: " + (shown.empty() ? std::string("none") : shown));
    // Second pass, to find the first trophy that can be claimed. It goes by index because that
    // index is also the table row to tap; entries that are no trophy are passed over but still
    // count.
    for (std::size_t i = 0; i < rows->size(); ++i) {
        auto* trophy = dynamic_cast<TrophyReward*>(rows->at(i));
        if (trophy == nullptr) continue;
        const GoalRow row = GoalRow::ofTrophy(*trophy);
        if (!row.claimable) continue;
        const std::optional<eng::Point> centre = TapTargets::rowCentre(trophies->getTableView(), static_cast<int>(i));
        if (!centre) break;
        tap(centre->x, centre->y, "claim " + row.name);
        enter(Step::TrophyClaimed);
        // One claim is enough for the round, so the search ends at the first tap.
        return;
    }
    trace_.line("bot", "no trophy is reached");
    if (tapReturn()) enter(Step::ToCoupon);
}

void FriendsBot::stepTrophyClaimed()
{
    if (!closeRewardPopup("the trophy's reward")) return;
    if (settledMainScreen<TrophyListLayer>() == nullptr) return;
    // Goes on to the coupons without looking at the list again, so other reached trophies stay
    // unclaimed.
    if (tapReturn()) enter(Step::ToCoupon);
}

void FriendsBot::stepCoupon()
{
    CouponLayer* coupon = settledMainScreen<CouponLayer>();
    if (coupon == nullptr || coupon->getInput() == nullptr) return;
    // The screen's own code decides whether typing is finished, so typeInto's result is not used.
    // Redeeming happens on a later frame, when the code reads back in full.
    if (coupon->getCode() != kGiftCode) {
        (void)typeInto(coupon->getInput(), kGiftCode, "the code field");
        return;
    }
    trace_.line("bot", std::string("typed the gift code ") + kGiftCode);
    if (tapNode(TapTargets::bySelector(coupon, "onClickOK"), "redeem the gift code")) enter(Step::CouponRedeemed);
}

void FriendsBot::stepCouponRedeemed()
{
    if (!closeRewardPopup("the gift code's reward")) return;
    if (settledMainScreen<CouponLayer>() == nullptr) return;
    if (tapReturn()) enter(Step::ToHub);
}

void FriendsBot::stepToHub()
{
    // Tested first, so arriving on the hub ends the run. The final counts come from the model's
    // lists, a null one counting as 0.
    if (settledMainScreen<HomeLayer>() != nullptr) {
        finish("back on the hub with " + std::to_string(sizeOf(friends()->getFriendList())) + " friends and " +
               std::to_string(sizeOf(friends()->getRewardList())) + " mail");
        trace_.line("bot", message_);
        enter(Step::Done);
        return;
    }
    // Leaving the coupons lands on the social page, so one more Return is needed. markStep after
    // the tap spaces a further try by more than 12 frames, should the page still be there.
    if (settledMainScreen<SocialLayer>() != nullptr && framesInStep() > kPopupOpenFrames) {
        if (tapReturn()) markStep();
    }
}

}  // namespace tkclient
