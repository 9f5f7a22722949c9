/*
 * Walks through the famous arena's sign-up as a chain of steps, one step method call per frame
 * from afterFrame. A step waits until its screen or popup is up and enough frames have passed,
 * then taps and enters the next step. The steps share the frame count that enter() restarts; it
 * drives both the short waits and the stall limit. The team's names, gathered before the sign-up
 * tap, are kept for the closing message. A failure ends the road, since afterFrame works only
 * while the status is Playing.
 */
#include "ArenaBot.h"

#include <utility>

#include "BotText.h"
#include "MainScreen.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/AlertBoxLayer.h"
#include "View/Arena/ArenaCardConfigLayer.h"
#include "View/Arena/ArenaLayer.h"
#include "View/Arena/ArenaRoundDetailLayer.h"
#include "View/Arena/ArenaRoundLayer.h"
#include "View/Arena/ArenaSignUpLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/TitleLayer.h"
#include "View/WorldBoss/EventListLayer.h"
#include "ViewPush.h"
#include "engine/core/List.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/SpriteItem.h"
#include "models/Arena/ArenaCardGroup.h"
#include "models/ArenaModel.h"
#include "models/Card.h"
#include "util/CardOrder.h"
#include "util/TripleTableView.h"

namespace tkclient {

namespace {

// 3600 frames, which the stall message gives as 60 s, so 60 frames count as one second.
constexpr unsigned long long kStallFrames = 60 * 60;
// Counted from the start of the step, not from the screen's arrival: a screen that settles after
// frame 12 is used at once.
constexpr unsigned long long kSettleFrames = 12;
// The bracket and the detail scale in over 0.1 s; their heads answer once
// they stand.
constexpr unsigned long long kPopupOpenFrames = 12;
// The most cards the bot puts in the team.
constexpr int kTeamCards = 3;
// A short drag up the team list that brings its next rows into the view
// (its glide carries it several times as far), the frames the glide takes
// to settle, and how many it tries.
constexpr eng::Point kListDragFrom{160, 200}, kListDragTo{160, 260};
constexpr unsigned long long kScrollSettleFrames = 60;
constexpr int kMostDrags = 3;
// The bracket head the bot opens: the first match's second player.
constexpr int kOpponentHead = 4;
// Away from every head of the bracket: a lifted finger there closes a popup.
constexpr float kOutsidePopupX = 160;
constexpr float kOutsidePopupY = 20;
// The dev server's HTTP request that pushes the arena's view to every
// logged-in session.
constexpr const char* kArenaViewPushPath = "/push/arena-view";

ArenaModel* arena()
{
    return ArenaModel::sharedArenaModel();
}

// Null when the model has no card group, so callers must check before reading the list.
eng::List* teamCards()
{
    ArenaCardGroup* group = arena()->getArenaCardGroup();
    return group != nullptr ? group->getCardList() : nullptr;
}

// A missing label reads "?", so a trace line can be built without checking each label first.
std::string labelText(const eng::TextLabel* label)
{
    return label != nullptr ? label->text() : "?";
}

}  // namespace

ArenaBot::ArenaBot(Trace& trace, Fingers fingers, std::string httpHost)
    : HubRoad(std::move(fingers)), trace_(trace), httpHost_(std::move(httpHost))
{
}

ArenaBot::~ArenaBot() = default;

// The words complete the sentence "while waiting for ..." in the stall message, so each must read
// well there.
std::string ArenaBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub";
        case Step::EventHub:
            return "the event hub";
        case Step::ArenaHub:
            return "the arena hub after the pushed arena view";
        case Step::SignUp:
            return "the famous sign-up screen";
        case Step::Team:
            return "the arena team screen";
        case Step::TeamPicked:
            return "the sign-up screen with its team";
        case Step::Confirm:
            return "the sign-up confirmation";
        case Step::SignedUp:
            return "the arena hub after the sign-up";
        case Step::Bracket:
            return "the famous bracket";
        case Step::Detail:
            return "the opponent's detail";
        case Step::DetailClosing:
            return "the opponent's detail to close";
        case Step::BracketClosing:
            return "the bracket to close";
        case Step::BackToHub:
            return "the hub after the arena";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

// The step becomes Confirm right after the sign-up tap, so the confirmation box already counts as
// expected when it opens.
bool ArenaBot::expectsAlert() const
{
    return step_ == Step::Confirm;
}

std::string ArenaBot::doneText() const
{
    return "the bot signed up for the famous arena";
}

// Every step change goes through here, so that the new step's waits and stall limit start from
// zero. Setting step_ alone would let the old step's frames count on.
void ArenaBot::enter(Step step)
{
    step_ = step;
    markStep();
}

void ArenaBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    // Checked before the step runs, so a step that keeps returning early still ends in a failure
    // naming what it waited for.
    if (framesInStep() > kStallFrames) {
        fail("the arena showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::EventHub:
            return stepEventHub();
        case Step::ArenaHub:
            return stepArenaHub();
        case Step::SignUp:
            return stepSignUp();
        case Step::Team:
            return stepTeam();
        case Step::TeamPicked:
            return stepTeamPicked();
        case Step::Confirm:
            return stepConfirm();
        case Step::SignedUp:
            return stepSignedUp();
        case Step::Bracket:
            return stepBracket();
        case Step::Detail:
            return stepDetail();
        case Step::DetailClosing:
            return stepDetailClosing();
        case Step::BracketClosing:
            return stepBracketClosing();
        case Step::BackToHub:
            return stepBackToHub();
        case Step::Done:
            return;
    }
}

bool ArenaBot::askArenaView()
{
    // askViewPush gives a reason when refused and nothing when it worked, so the result is turned
    // round for the caller.
    const std::optional<std::string> refused = askViewPush(httpHost_, kArenaViewPushPath, "arena", trace_);
    if (refused) fail(*refused);
    return !refused;
}

void ArenaBot::stepHub()
{
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    if (hub == nullptr) return;
    if (tapNode(TapTargets::bySelector(hub, "onClickDaily"), "the daily events")) enter(Step::EventHub);
}

void ArenaBot::stepEventHub()
{
    if (settledMainScreen<EventListLayer>() == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "the event hub");
    // No tap leads on from here: the arena hub appears because the server pushes its view. When
    // the request is refused the road has failed and the step stays.
    if (askArenaView()) enter(Step::ArenaHub);
}

void ArenaBot::stepArenaHub()
{
    ArenaLayer* hub = settledMainScreen<ArenaLayer>();
    if (hub == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "the arena hub: stage " + std::to_string(arena()->getStage()) + ", featured \"" +
                           labelText(hub->_nameLabel1) + "\" and \"" + labelText(hub->_nameLabel2) + "\", points " +
                           labelText(hub->_curPointsValueLabel));
    if (tapNode(hub->_menuFamous, "the famous arena")) enter(Step::SignUp);
}

void ArenaBot::stepSignUp()
{
    if (settledMainScreen<ArenaSignUpLayer>() == nullptr || framesInStep() < kSettleFrames) return;
    TitleLayer* title = mainTitleBar();
    // The same title bar item has two uses: here it opens the team screen, and in stepTeam it
    // confirms the team.
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "the team")) {
        // stepTeam reads this count for its wait and its drag limit, so it has to be zero on
        // entry.
        drags_ = 0;
        enter(Step::Team);
    }
}

// Adds at most one card per call and restarts the wait after it. With three fitting rows in view,
// three calls tap a card each, and the fourth finds picked at 3, skips the loop and confirms.
void ArenaBot::stepTeam()
{
    ArenaCardConfigLayer* picker = settledMainScreen<ArenaCardConfigLayer>();
    // The count of drags is not reset within the step, so after the first drag each later tap
    // waits the longer time too.
    if (picker == nullptr || framesInStep() < (drags_ > 0 ? kScrollSettleFrames : kSettleFrames)) return;
    // One row a step, so that each tap lands on the row the page shows; the
    // list leads with the team's and the strongest cards, so the weaker
    // ones may lie below the view.
    eng::List* selected = picker->getSelectedList();
    const int picked = selected != nullptr ? static_cast<int>(selected->size()) : 0;
    bool belowView = false;
    for (int row = 0; row < TripleTableView::kUnitsPerPage && picked < kTeamCards; ++row) {
        Card* card = picker->cardAt(picker->cardIndexOnPage(row));
        if (card == nullptr) break;
        // Cards above the star limit are passed over, and so are those already in the team, which
        // brings the next call to the row after them.
        if (CardOrder::starOf(card) > ArenaCardConfigLayer::kFamousTopStar || selected->contains(card)) continue;
        // A row that could not be tapped is taken to lie below the view; the loop goes on to the
        // next one.
        if (tapPickerRow(picker, row, "the team card \"" + cardNameOf(card) + "\"")) {
            markStep();
            return;
        }
        belowView = true;
    }
    // The list is dragged only while the team is empty. With one card picked and the next out of
    // view, the bot goes ahead with a team of one.
    if (belowView && picked == 0 && drags_ < kMostDrags) {
        ++drags_;
        drag(kListDragFrom, kListDragTo, "up the team list");
        markStep();
        return;
    }
    // Reached when no fitting card turned up on the page, or when three drags brought none within
    // reach; confirming an empty team would only fail a step later.
    if (picked == 0) {
        fail("the arena team screen shows no card of " + std::to_string(ArenaCardConfigLayer::kFamousTopStar) +
             " stars or fewer on its first page, after " + std::to_string(drags_) + " drags");
        return;
    }
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "confirm the team")) enter(Step::TeamPicked);
}

void ArenaBot::stepTeamPicked()
{
    ArenaSignUpLayer* signUp = settledMainScreen<ArenaSignUpLayer>();
    if (signUp == nullptr || framesInStep() < kSettleFrames) return;
    eng::List* cards = teamCards();
    // A missing list counts like an empty one: either way the picked team did not reach the model.
    if (cards == nullptr || cards->empty()) {
        fail("the sign-up screen came back without a team");
        return;
    }
    // Cleared first because this runs again on the next frame if the tap below is not made. Two
    // cards A and B give "A", "B" with quotes and a comma.
    team_.clear();
    for (eng::Object* entry : *cards) {
        team_ += (team_.empty() ? "\"" : ", \"") + cardNameOf(static_cast<Card*>(entry)) + "\"";
    }
    trace_.line("bot", "the team signed up: " + std::to_string(cards->size()) + " cards, " + team_);
    if (tapNode(signUp->_signUpMenuItem, "sign up")) enter(Step::Confirm);
}

void ArenaBot::stepConfirm()
{
    AlertBoxLayer* alert = openedAlert();
    if (alert == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "\"" + alert->infoText() + "\"");
    if (tapNode(alertConfirmButton(alert), "OK")) enter(Step::SignedUp);
}

void ArenaBot::stepSignedUp()
{
    ArenaLayer* hub = settledMainScreen<ArenaLayer>();
    // The hub alone is not enough: an alert still open above it has to go before the hub is
    // tapped.
    if (hub == nullptr || mainAlert() != nullptr || framesInStep() < kSettleFrames) return;
    // The model's flag decides whether the sign-up worked, not the screen shown; a sign-up for
    // another arena fails here as well.
    if (arena()->getIsSignUp() != ArenaModel::kFamous) {
        fail("back on the arena hub without the famous sign-up");
        return;
    }
    trace_.line("bot", "signed up for the famous arena");
    if (tapNode(TapTargets::bySelector(hub, "onClickFamousProgress"), "the famous progress")) enter(Step::Bracket);
}

void ArenaBot::stepBracket()
{
    ArenaRoundLayer* bracket = mainPopup<ArenaRoundLayer>();
    if (bracket == nullptr || framesInStep() < kPopupOpenFrames) return;
    eng::SpriteItem* head = bracket->_menuImage[kOpponentHead];
    // An empty or disabled head fails at once, with its number, instead of waiting out the stall
    // limit.
    if (head == nullptr || !head->isEnabled()) {
        fail("the bracket shows no player on head " + std::to_string(kOpponentHead));
        return;
    }
    eng::List* matches = arena()->getRoundTeamList();
    trace_.line("bot", "the famous bracket: " + std::to_string(matches != nullptr ? matches->size() : 0) + " matches");
    if (tapNode(head, "the head of player " + std::to_string(kOpponentHead))) enter(Step::Detail);
}

void ArenaBot::stepDetail()
{
    ArenaRoundDetailLayer* detail = mainPopup<ArenaRoundDetailLayer>();
    if (detail == nullptr || framesInStep() < kPopupOpenFrames) return;
    // Counts the nodes under the hand card node, for the trace only; a missing node gives 0 and
    // does not fail the step.
    const std::size_t cards = detail->_oppHandCardNode != nullptr ? detail->_oppHandCardNode->childCount() : 0;
    trace_.line("bot", "the opponent shown: \"" + labelText(detail->_nameLabel) + "\", level " +
                           labelText(detail->_levelLabel) + ", " + std::to_string(cards) + " cards");
    tap(kOutsidePopupX, kOutsidePopupY, "close the detail");
    // Entered without knowing whether the tap worked; the next step finds out by watching for the
    // popup to go.
    enter(Step::DetailClosing);
}

void ArenaBot::stepDetailClosing()
{
    if (mainPopup<ArenaRoundDetailLayer>() != nullptr || framesInStep() < kSettleFrames) return;
    // If the bracket went together with the detail, the second tap is left out, as it would land
    // on the arena hub behind.
    if (mainPopup<ArenaRoundLayer>() == nullptr) {
        enter(Step::BracketClosing);
        return;
    }
    tap(kOutsidePopupX, kOutsidePopupY, "close the bracket");
    enter(Step::BracketClosing);
}

void ArenaBot::stepBracketClosing()
{
    // The way back starts only once the bracket is gone and the arena hub has settled.
    if (mainPopup<ArenaRoundLayer>() != nullptr || settledMainScreen<ArenaLayer>() == nullptr) return;
    enter(Step::BackToHub);
}

void ArenaBot::stepBackToHub()
{
    // Asked anew each frame until the hub is reached.
    if (!towardHub()) return;
    finish("back on the hub, signed up for the famous arena with " + team_);
    // Stands after finish(), so that the trace shows the closing message.
    trace_.line("bot", message_);
    enter(Step::Done);
}

}  // namespace tkclient
