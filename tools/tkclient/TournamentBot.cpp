/*
 * Walks one fixed route as a state machine: each frame afterFrame() hands step_ to its method,
 * which returns until the expected screen or popup is there, then traces what the model says, taps
 * and enters the next step. Taps that raise alerts go through confirmAlerts(), which keeps the
 * following step in afterAlerts_ while Step::Alerts runs. The waits and the stall limit count
 * frames since the last enter() or markStep(), so a step that makes progress without changing has
 * to mark it.
 */
#include "TournamentBot.h"

#include <optional>
#include <utility>

#include "MainScreen.h"
#include "SceneWatcher.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/AlertBoxLayer.h"
#include "View/FiveMonster/FiveMonsterChooseCardLayer.h"
#include "View/FiveMonster/FiveMonsterCreatLayer.h"
#include "View/FiveMonster/FiveMonsterMainLayer.h"
#include "View/FiveMonster/FiveMonsterReadyLayer.h"
#include "View/FiveMonster/FiveMonsterRound1Layer.h"
#include "View/FiveMonster/FiveMonsterRound2Layer.h"
#include "View/FiveMonster/FiveMonsterRound3Layer.h"
#include "View/FiveMonster/FiveMonsterShopLayer.h"
#include "View/FiveMonster/FiveMonsterTeamInfoLayer.h"
#include "View/FiveMonster/FiveMonsterTeamListLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/TitleLayer.h"
#include "View/WorldBoss/EventListLayer.h"
#include "ViewPush.h"
#include "engine/core/List.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/MenuItem.h"
#include "models/Five/FiveTeam.h"
#include "models/Five/Fives.h"
#include "models/FiveMonsterModel.h"
#include "models/Shop/MysteryShopItem.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/TextValue.h"

namespace tkclient {

namespace {

// 3600 frames, which the failure text gives as 60 s: the limit counts on 60 frames a second.
constexpr unsigned long long kStallFrames = 60 * 60;
// Screens get this many frames after a step begins before the bot reads or taps them, 0.2 s at 60
// frames a second.
constexpr unsigned long long kSettleFrames = 12;
// The round popups and the team's info scale in over a few frames.
constexpr unsigned long long kPopupOpenFrames = 20;
// Frames between two taps on the same screen, so each lands on what the
// last one left.
constexpr unsigned long long kFramesBetweenTaps = 20;
// The line-up the room's slots take.
constexpr int kLineUp = FiveMonsterChooseCardLayer::kLineUpCap;
// A drag up the choice's list brings its next rows into view.
constexpr eng::Point kListDragFrom{160, 200}, kListDragTo{160, 260};
// The limit covers the whole visit to the choice, not each row: drags_ is cleared only when the
// room's slot is tapped. Four drags of 60 points move the list by about 240 points in all.
constexpr int kMostDrags = 4;
// The team the bot creates, and its key.
constexpr const char* kTeamName = "Wolves";
constexpr const char* kTeamKey = "77";
// A tap in the middle closes the first round's popup; one low on the
// second's closes it; one in the corner closes the third's.
constexpr eng::Point kRound1Close{160, 240}, kRound2Close{200, 100}, kRound3Close{5, 5};
// A swipe to the left turns the second round to its next page.
constexpr eng::Point kSwipeFrom{300, 100}, kSwipeTo{100, 100};
// The head of the final's second team, whose info the bot asks for.
constexpr int kVotedHead = 22;
// Beside the reward popup's list: a tap there closes it.
constexpr eng::Point kRewardClose{10, 300};
constexpr const char* kFiveViewPushPath = "/push/five-view";

// Callers use the result without a null check, so the model has to exist whenever a step runs.
FiveMonsterModel* five()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

// A label that is not there reads as "?", so the trace line is still written.
std::string labelText(const eng::TextLabel* label)
{
    return label != nullptr ? label->text() : "?";
}

// Null means either no main controller or no popup on it. stepReward() waits for a popup here and
// stepBackToHub() waits for it to be gone.
eng::Node* rewardPopup()
{
    MainGameController* main = MainGameController::sharedMainGameController();
    return main != nullptr ? main->childByTag(BaseController::kRewardPopupTag) : nullptr;
}

}  // namespace

TournamentBot::TournamentBot(Trace& trace, Fingers fingers, std::string httpHost)
    : HubRoad(std::move(fingers)), trace_(trace), httpHost_(std::move(httpHost))
{
}

// The header only declares AlertBoxLayer; defining the destructor here has the full type at hand
// when tappedAlert_ is destroyed.
TournamentBot::~TournamentBot() = default;

// The text also ends up in the stall failure of afterFrame(), so each step needs words that tell
// where the bot stood.
std::string TournamentBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub";
        case Step::EventHub:
            return "the event hub";
        case Step::Main:
            return "the tournament's main screen after the pushed view";
        case Step::Worshipped:
            return "the main screen after the worship";
        case Step::DailyWorship:
            return "the main screen after the daily worship";
        case Step::ToRoom:
        case Step::Room:
            return "the team room";
        case Step::Chooser:
            return "the line-up choice";
        case Step::RoomWithCards:
            return "the team room with its line-up";
        case Step::TeamList:
            return "the team list";
        case Step::Creation:
            return "the team's creation";
        case Step::TeamRoom:
            return "the team room of the new team";
        case Step::SignedUp:
            return "the team room after the sign-up";
        case Step::Action:
        case Step::Round1:
            return "the first round's popup";
        case Step::Round2:
        case Step::Round2Turned:
            return "the second round's popup";
        case Step::Round3:
            return "the third round's popup";
        case Step::TeamInfo:
            return "the team's info in vote mode";
        case Step::Voted:
            return "the vote's answer";
        case Step::InfoClosing:
            return "the team's info to close";
        case Step::Round3Closing:
            return "the third round's popup to close";
        case Step::MainAgain:
            return "the tournament's main screen after the rounds";
        case Step::Shop:
            return "the charm shop";
        case Step::Reward:
            return "the purchase's reward popup";
        case Step::BackToHub:
            return "the hub after the tournament";
        case Step::Alerts:
            return "an alert to confirm";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

std::string TournamentBot::doneText() const
{
    return "the bot signed a tournament team up, saw its three rounds and bought charm goods";
}

// True just while stepAlerts() runs, the one step that answers alerts; every tap that raises one
// must therefore go on through confirmAlerts().
bool TournamentBot::expectsAlert() const
{
    return step_ == Step::Alerts;
}

// Step changes go through here so that the frame count starts anew with them; setting step_ alone
// would let the next step inherit the old count and skip its settle wait.
void TournamentBot::enter(Step step)
{
    step_ = step;
    markStep();
}

// Clearing tappedAlert_ makes stepAlerts() begin by looking for an alert instead of waiting for an
// old one to close. The sign-up passes 2 and Step::SignedUp: two alerts are confirmed in turn
// before that step is entered.
void TournamentBot::confirmAlerts(int count, Step next)
{
    alertsLeft_ = count;
    tappedAlert_.reset();
    afterAlerts_ = next;
    enter(Step::Alerts);
}

std::string TournamentBot::charmText() const
{
    return "charm " + std::to_string(five()->getCharm()) + " of " + std::to_string(five()->getMaxCharm());
}

std::string TournamentBot::teamText() const
{
    std::string members;
    // The first name gets only an opening quote, later ones a comma before it, as in "A", "B". A
    // null or empty list leaves the text empty, which prints as none.
    if (eng::List* mates = five()->getTeamMate()) {
        for (eng::Object* entry : *mates)
            members += (members.empty() ? "\"" : ", \"") + TextValue::of(static_cast<Fives*>(entry)->getName()) + "\"";
    }
    const eng::Text* key = five()->getTeamKey();
    return "team " + std::to_string(five()->getTeamID()) + ", key \"" + (key != nullptr ? key->str() : "") +
           "\", members " + (members.empty() ? "none" : members);
}

void TournamentBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    // Checked before the dispatch, so one limit serves all steps. It bounds a single wait, not the
    // whole run, as each enter() and markStep() starts the count again.
    if (framesInStep() > kStallFrames) {
        fail("the tournament showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::EventHub:
            return stepEventHub();
        case Step::Main:
            return stepMain();
        case Step::Worshipped:
            return stepWorshipped();
        case Step::DailyWorship:
            return stepDailyWorship();
        case Step::ToRoom:
        case Step::Room:
            return stepRoom();
        case Step::Chooser:
            return stepChooser();
        case Step::RoomWithCards:
            return stepRoomWithCards();
        case Step::TeamList:
            return stepTeamList();
        case Step::Creation:
            return stepCreation();
        case Step::TeamRoom:
            return stepTeamRoom();
        case Step::SignedUp:
            return stepSignedUp();
        case Step::Action:
        case Step::Round1:
            return stepRound1();
        case Step::Round2:
            return stepRound2();
        case Step::Round2Turned:
            return stepRound2Turned();
        case Step::Round3:
            return stepRound3();
        case Step::TeamInfo:
            return stepTeamInfo();
        case Step::Voted:
            return stepVoted();
        case Step::InfoClosing:
            return stepInfoClosing();
        case Step::Round3Closing:
            return stepRound3Closing();
        case Step::MainAgain:
            return stepMainAgain();
        case Step::Shop:
            return stepShop();
        case Step::Reward:
            return stepReward();
        case Step::BackToHub:
            return stepBackToHub();
        case Step::Alerts:
            return stepAlerts();
        case Step::Done:
            return;
    }
}

// Works in two phases told apart by tappedAlert_: while it is empty the step waits for an opened
// alert and confirms it, and once it is set the step waits for that alert to go.
void TournamentBot::stepAlerts()
{
    if (!tappedAlert_) {
        AlertBoxLayer* alert = openedAlert();
        if (alert == nullptr || framesInStep() < kSettleFrames) return;
        trace_.line("bot", "\"" + alert->infoText() + "\"");
        // Without a tap nothing is remembered, so the next frame looks for the alert and tries
        // again.
        if (tapNode(alertConfirmButton(alert), "OK")) {
            tappedAlert_ = alert;
            markStep();
        }
        return;
    }
    // Compared by identity, so another alert in its place counts as the first one closed. The held
    // reference keeps the old object alive, and a new alert cannot turn up at the same address and
    // be mistaken for it.
    if (mainAlert() == tappedAlert_.get()) return;
    tappedAlert_.reset();
    // With two alerts the first closing leaves 1, so the step starts over with a fresh settle
    // wait; the second leaves 0 and the stored step follows.
    if (--alertsLeft_ > 0) {
        markStep();
        return;
    }
    enter(afterAlerts_);
}

void TournamentBot::stepHub()
{
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    if (hub == nullptr) return;
    // The step moves on only when tapNode() reports a tap; otherwise the same step runs again next
    // frame. The other steps use it in the same way.
    if (tapNode(TapTargets::bySelector(hub, "onClickDaily"), "the daily events")) enter(Step::EventHub);
}

void TournamentBot::stepEventHub()
{
    if (settledMainScreen<EventListLayer>() == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "the event hub");
    // A value here is the reason for a refusal and ends the run. An empty result means the view
    // was asked for, and stepMain() then waits for its screen.
    const std::optional<std::string> refused = askViewPush(httpHost_, kFiveViewPushPath, "tournament", trace_);
    if (refused) {
        fail(*refused);
        return;
    }
    enter(Step::Main);
}

void TournamentBot::stepMain()
{
    FiveMonsterMainLayer* screen = settledMainScreen<FiveMonsterMainLayer>();
    if (screen == nullptr || framesInStep() < kSettleFrames) return;
    charmBefore_ = five()->getCharm();
    trace_.line("bot", "the tournament's main screen: " + charmText() + ", featured \"" + labelText(screen->_n[0]) +
                           "\" worshipped " + labelText(screen->_add[0]) + " times, daily worships left " +
                           labelText(screen->_lastCntLabel));
    // The worship is answered through one alert, so the main screen is read again only after that
    // alert has closed.
    if (tapNode(screen->_btn[0], "worship the first featured player")) confirmAlerts(1, Step::Worshipped);
}

void TournamentBot::stepWorshipped()
{
    FiveMonsterMainLayer* screen = settledMainScreen<FiveMonsterMainLayer>();
    if (screen == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "worshipped \"" + labelText(screen->_n[0]) + "\": " + charmText());
    if (tapNode(screen->_btnOk, "the daily worship")) confirmAlerts(1, Step::DailyWorship);
}

void TournamentBot::stepDailyWorship()
{
    FiveMonsterMainLayer* screen = settledMainScreen<FiveMonsterMainLayer>();
    if (screen == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot",
                "the daily worship: " + charmText() + ", daily worships left " + labelText(screen->_lastCntLabel));
    // The button sits in the title bar, outside the tournament's own screen. The bar may be
    // missing, so its item is read only when there is one.
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "the team room")) enter(Step::Room);
}

void TournamentBot::stepRoom()
{
    FiveMonsterReadyLayer* room = settledMainScreen<FiveMonsterReadyLayer>();
    if (room == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "the team room: " + teamText() + ", line-up of " +
                           std::to_string(five()->getMyCards() != nullptr ? five()->getMyCards()->size() : 0) +
                           " cards");
    eng::Sprite* slot = room->_tableCard[0];
    // The parent is needed as well as the slot, because the position below is converted through
    // it.
    if (slot == nullptr || slot->parent() == nullptr) {
        fail("the team room shows no card slot");
        return;
    }
    // A sprite's position is in its parent's space, while the tap takes world coordinates; the
    // parent's conversion bridges the two.
    const eng::Point at = slot->parent()->localToWorld(slot->position());
    tap(at.x, at.y, "the first card slot");
    ticked_ = 0;
    // -1 marks the saved line-up as not yet counted; stepChooser() fills it in on its first look.
    // These three counters must be cleared before each visit to the choice.
    held_ = -1;
    drags_ = 0;
    enter(Step::Chooser);
}

// Makes one tap or drag per pass and comes back until five cards are chosen, then saves. If the
// choice opens with 2 cards, held_ becomes 2 and rows 2, 3 and 4, counted from 0, are ticked; then
// 5 are chosen and the line-up is saved.
void TournamentBot::stepChooser()
{
    FiveMonsterChooseCardLayer* chooser = settledMainScreen<FiveMonsterChooseCardLayer>();
    if (chooser == nullptr || framesInStep() < kSettleFrames) return;
    // The wait grows with the ticks: the first tap comes at frame 12, the second at 32, the third
    // at 52. A drag restarts the frame count but keeps ticked_, so after two ticks and a drag the
    // next try waits 52 frames again.
    if (framesInStep() < kSettleFrames + kFramesBetweenTaps * static_cast<unsigned long long>(ticked_)) return;
    const int chosen = static_cast<int>(chooser->getChosenList()->size());
    // The saved line-up leads the candidates, already ticked: the bot ticks
    // the rows after it until five are chosen.
    if (held_ < 0) held_ = chosen;
    if (chosen < kLineUp) {
        // Each tap must have added exactly one card. With 2 held and 1 tap the list must hold 3;
        // any other number means a tap missed, hit a ticked row or has not been taken in, and
        // later row numbers would be wrong.
        if (chosen != held_ + ticked_) {
            fail("the line-up choice ticked " + std::to_string(chosen) + " cards after " + std::to_string(ticked_) +
                 " taps");
            return;
        }
        // Rows count from 0 and the held cards fill the first ones, so 2 held and 1 ticked give
        // row 3, which the messages call row 4.
        const int row = held_ + ticked_;
        if (!tapPickerRow(chooser, row, "the choice's row " + std::to_string(row + 1))) {
            if (drags_ >= kMostDrags) {
                fail("the line-up choice shows no row " + std::to_string(row + 1));
                return;
            }
            // The row could not be tapped, so the list is moved and the same row is tried again
            // after the wait; ticked_ stays as it is because no card was added.
            ++drags_;
            drag(kListDragFrom, kListDragTo, "up the choice's list");
            markStep();
            return;
        }
        ++ticked_;
        return;
    }
    // A saved line-up of five comes straight here with no taps, and is saved again as it is.
    trace_.line("bot", "the line-up choice held " + std::to_string(held_) + " cards, ticked " +
                           std::to_string(ticked_) + " more: " + std::to_string(chosen) + " of " +
                           std::to_string(chooser->getCandidateCount()) + " cards");
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "save the line-up")) enter(Step::RoomWithCards);
}

void TournamentBot::stepRoomWithCards()
{
    if (settledMainScreen<FiveMonsterReadyLayer>() == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "the team room with a line-up of " +
                           std::to_string(five()->getMyCards() != nullptr ? five()->getMyCards()->size() : 0) +
                           " cards");
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_leftMenuItem : nullptr, "the team list")) enter(Step::TeamList);
}

void TournamentBot::stepTeamList()
{
    FiveMonsterTeamListLayer* list = settledMainScreen<FiveMonsterTeamListLayer>();
    if (list == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "the team list: " + std::to_string(list->total()) + " teams");
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_leftMenuItem : nullptr, "create a team")) {
        // Cleared before the creation screen opens, so that stepCreation() types the name first.
        typedName_ = false;
        enter(Step::Creation);
    }
}

// The name and the key are typed in separate passes: typedName_ records that the name is in, and
// the marked step puts another settle wait before the key.
void TournamentBot::stepCreation()
{
    FiveMonsterCreatLayer* creat = settledMainScreen<FiveMonsterCreatLayer>();
    if (creat == nullptr || framesInStep() < kSettleFrames) return;
    if (!typedName_) {
        if (typeInto(creat->getNameInput(), kTeamName, "the team's name")) {
            typedName_ = true;
            markStep();
        }
        return;
    }
    // The key and the create button share one pass: the button is tapped only after the key has
    // gone in.
    if (!typeInto(creat->getKeyInput(), kTeamKey, "the team's key")) return;
    trace_.line("bot", std::string("create the team \"") + kTeamName + "\" with the key \"" + kTeamKey + "\"");
    if (tapNode(TapTargets::bySelector(creat, "onClickOK"), "create")) enter(Step::TeamRoom);
}

// One button, found by its onClickGo selector, serves both the sign-up and each round. False means
// the room was not settled or nothing was tapped, and the callers then stay in their step to try
// again.
bool TournamentBot::tapAction(const std::string& what)
{
    FiveMonsterReadyLayer* room = settledMainScreen<FiveMonsterReadyLayer>();
    return room != nullptr && tapNode(TapTargets::bySelector(room, "onClickGo"), what);
}

void TournamentBot::stepTeamRoom()
{
    if (settledMainScreen<FiveMonsterReadyLayer>() == nullptr || framesInStep() < kSettleFrames) return;
    // The room can show before the model knows the new team. An id of 0 is taken as no team yet,
    // so the step waits for the model and not just for the screen.
    if (five()->getTeamID() == 0) return;
    trace_.line("bot", "the team room of the new team: " + teamText());
    // Signing up takes two confirmations, so both alerts have to close before the room is read
    // again.
    if (tapAction("sign up")) confirmAlerts(2, Step::SignedUp);
}

void TournamentBot::stepSignedUp()
{
    if (settledMainScreen<FiveMonsterReadyLayer>() == nullptr || framesInStep() < kSettleFrames) return;
    // Closed alerts alone do not prove the sign-up. The model's flag has to be set before the
    // action button is tapped for the first round.
    if (!five()->getHasSignUp()) return;
    trace_.line("bot", "signed up: " + teamText());
    if (tapAction("the action")) enter(Step::Round1);
}

void TournamentBot::stepRound1()
{
    FiveMonsterRound1Layer* round = mainPopup<FiveMonsterRound1Layer>();
    // Popups are found with mainPopup() rather than settledMainScreen(), since they lie over the
    // room, which stays the main screen beneath them.
    if (round == nullptr || framesInStep() < kPopupOpenFrames) return;
    ++roundsSeen_;
    trace_.line("bot", "round 1: the team ranks " + std::to_string(five()->getTeamRank()) + ", rounds played " +
                           std::to_string(five()->getRoundList() != nullptr ? five()->getRoundList()->size() : 0));
    tap(kRound1Close.x, kRound1Close.y, "close round 1");
    enter(Step::Round2);
}

void TournamentBot::stepRound2()
{
    // The first round's popup may still be closing from the last tap; the action button is left
    // alone until it is gone.
    if (mainPopup<FiveMonsterRound1Layer>() != nullptr) return;
    FiveMonsterRound2Layer* round = mainPopup<FiveMonsterRound2Layer>();
    if (round == nullptr) {
        // The exact comparison gives one tap per count: at frame 12 the button is tapped, and from
        // frame 13 on the step only waits for the popup. If nothing was tapped, marking the step
        // brings another try 12 frames later.
        if (framesInStep() == kSettleFrames && !tapAction("the action again")) markStep();
        return;
    }
    // 32 frames in all: 12 before the action is tapped, then 20 for the popup to open.
    if (framesInStep() < kSettleFrames + kPopupOpenFrames) return;
    ++roundsSeen_;
    // Pages count from 0 in the layer and from 1 in the trace.
    trace_.line("bot", "round 2: page " + std::to_string(round->getCurrentPage() + 1));
    drag(kSwipeFrom, kSwipeTo, "to round 2's second page");
    enter(Step::Round2Turned);
}

void TournamentBot::stepRound2Turned()
{
    FiveMonsterRound2Layer* round = mainPopup<FiveMonsterRound2Layer>();
    // Nothing in this step opens the popup again, so a missing one ends the run at once instead of
    // waiting for the stall limit.
    if (round == nullptr) {
        fail("the second round's popup closed on the swipe");
        return;
    }
    // The page number is judged only once the turn has ended and the settle wait is over, so a
    // page still moving is not taken for a failed swipe.
    if (round->getIsAnimating() || framesInStep() < kSettleFrames) return;
    // Page 1 is the second page, as the count starts at 0.
    if (round->getCurrentPage() != 1) {
        fail("the swipe left the second round on page " + std::to_string(round->getCurrentPage() + 1));
        return;
    }
    trace_.line("bot", "round 2: page 2");
    tap(kRound2Close.x, kRound2Close.y, "close round 2");
    enter(Step::Round3);
}

void TournamentBot::stepRound3()
{
    if (mainPopup<FiveMonsterRound2Layer>() != nullptr) return;
    FiveMonsterRound3Layer* round = mainPopup<FiveMonsterRound3Layer>();
    if (round == nullptr) {
        // Works as in stepRound2(): one tap at frame 12, repeated after a new count only if
        // nothing was tapped.
        if (framesInStep() == kSettleFrames && !tapAction("the action once more")) markStep();
        return;
    }
    if (framesInStep() < kSettleFrames + kPopupOpenFrames) return;
    ++roundsSeen_;
    trace_.line("bot", "round 3: the final \"" + labelText(round->_s[FiveMonsterRound3Layer::kFinalScore]) + "\"");
    if (tapNode(round->_card[kVotedHead], "the final's second team")) enter(Step::TeamInfo);
}

void TournamentBot::stepTeamInfo()
{
    FiveMonsterTeamInfoLayer* info = mainPopup<FiveMonsterTeamInfoLayer>();
    if (info == nullptr || framesInStep() < kPopupOpenFrames) return;
    // The left button is tapped as the vote further down, so the popup must be in vote mode before
    // that tap.
    if (info->getMode() != FiveMonsterTeamInfoLayer::kModeVote) {
        fail("the team's info opened without the vote");
        return;
    }
    FiveTeam* team = five()->getCurTeam();
    // A missing team or member list counts as 0 members; the number is used only in the trace.
    const std::size_t members = team != nullptr && team->getFives() != nullptr ? team->getFives()->size() : 0;
    trace_.line("bot", "the team's info: team " + labelText(info->_idLabel) + ", " + std::to_string(members) +
                           " members, \"" + labelText(info->_leftInfoLabel) + "\"");
    if (tapNode(info->_leftBtn, "vote")) confirmAlerts(1, Step::Voted);
}

void TournamentBot::stepVoted()
{
    FiveMonsterTeamInfoLayer* info = mainPopup<FiveMonsterTeamInfoLayer>();
    if (info == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", std::string("voted: ") + (five()->getHasSupport() ? "yes" : "no"));
    // The cancel button closes only the info; the third round's popup under it gets its own tap in
    // the next step.
    if (tapNode(TapTargets::bySelector(info, "onClickCancel"), "close the team's info")) enter(Step::InfoClosing);
}

void TournamentBot::stepInfoClosing()
{
    // The info lies over the third round's popup, so it has to be gone before the corner tap can
    // reach that popup.
    if (mainPopup<FiveMonsterTeamInfoLayer>() != nullptr || framesInStep() < kSettleFrames) return;
    tap(kRound3Close.x, kRound3Close.y, "close round 3");
    enter(Step::Round3Closing);
}

void TournamentBot::stepRound3Closing()
{
    if (mainPopup<FiveMonsterRound3Layer>() != nullptr) return;
    // With the popup gone the room itself must be settled too, because the return button tapped
    // below belongs to the main screen.
    if (settledMainScreen<FiveMonsterReadyLayer>() == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "the rounds seen: " + std::to_string(roundsSeen_));
    if (tapNode(mainReturnButton(), "back to the main screen")) enter(Step::MainAgain);
}

void TournamentBot::stepMainAgain()
{
    if (settledMainScreen<FiveMonsterMainLayer>() == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "the main screen again: " + charmText());
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_leftMenuItem : nullptr, "the charm shop")) enter(Step::Shop);
}

void TournamentBot::stepShop()
{
    FiveMonsterShopLayer* shop = settledMainScreen<FiveMonsterShopLayer>();
    if (shop == nullptr || framesInStep() < kSettleFrames) return;
    eng::List* goods = five()->getShopList();
    auto* first = goods != nullptr && !goods->empty() ? goods->at<MysteryShopItem>(0) : nullptr;
    // The price and name come from the model's list and the place to tap from the table; both need
    // a first entry, or the shop counts as empty.
    const std::optional<eng::Point> row =
        shop->table() != nullptr ? TapTargets::rowCentre(shop->table(), 0) : std::nullopt;
    if (first == nullptr || !row) {
        fail("the charm shop shows no goods");
        return;
    }
    // Taken before the purchase, so that stepReward() can trace the charm before and after it.
    charmBefore_ = five()->getCharm();
    trace_.line("bot", "the charm shop: " + charmText() + ", " + std::to_string(goods->size()) +
                           " goods, the first \"" + TextValue::of(first->getName()) + "\" at " +
                           std::to_string(first->getPrice()));
    tap(row->x, row->y, "the first goods");
    // The tap on the goods raises one question; once it is confirmed and closed, the reward popup
    // is expected.
    confirmAlerts(1, Step::Reward);
}

void TournamentBot::stepReward()
{
    if (rewardPopup() == nullptr || framesInStep() < kPopupOpenFrames) return;
    trace_.line("bot", "bought: charm " + std::to_string(charmBefore_) + " -> " + std::to_string(five()->getCharm()));
    tap(kRewardClose.x, kRewardClose.y, "close the reward");
    enter(Step::BackToHub);
}

void TournamentBot::stepBackToHub()
{
    // The way back starts only after the reward popup has closed, so no tap towards the hub lands
    // on it.
    if (rewardPopup() != nullptr) return;
    // Called each frame until it reports the hub; each call may take one more step on the way.
    if (!towardHub()) return;
    finish("back on the hub after the tournament: " + teamText() + ", " + std::to_string(roundsSeen_) +
           " rounds seen, " + charmText());
    // finish() comes first because this line traces the message it leaves.
    trace_.line("bot", message_);
    enter(Step::Done);
}

}  // namespace tkclient
