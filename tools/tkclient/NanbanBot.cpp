/*
 * Plays one trip through the Nanban mode as a state machine: on each frame afterFrame runs the
 * handler of step_, which waits for its screen, traces what it shows, taps and enters the next
 * step. The trip goes from the hub through the event hub, the pushed Nanban view, the group, the
 * defence and the props shop, then back. A role with a saved group skips the chooser and the save
 * question. ticked_, drags_ and fighting_ carry progress between frames, while round_ and
 * coinsBefore_ keep values from before the fight and the purchase. A failure changes status_,
 * which stops all further steps.
 */
#include "NanbanBot.h"

#include <optional>
#include <utility>

#include "BotText.h"
#include "MainScreen.h"
#include "RewardPage.h"
#include "SceneWatcher.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/AlertBoxLayer.h"
#include "View/Arena/ArenaRoundDetailLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Nanban/NanbanAlternativeGroupNode.h"
#include "View/Nanban/NanbanCardChooseLayer.h"
#include "View/Nanban/NanbanConfigLayer.h"
#include "View/Nanban/NanbanGotoDefenseLayer.h"
#include "View/Nanban/NanbanLayer.h"
#include "View/Nanban/NanbanPropsShopLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/TitleLayer.h"
#include "View/WorldBoss/EventListLayer.h"
#include "ViewPush.h"
#include "engine/core/List.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/Nanban/NanbanCardGroup.h"
#include "models/Nanban/PropsInfo.h"
#include "models/NanbanModel.h"
#include "scenes/MainGameController.h"
#include "util/TextValue.h"
#include "util/TripleTableView.h"

namespace tkclient {

namespace {

// 3600 frames, a minute at 60 a second.
constexpr unsigned long long kStallFrames = 60 * 60;
// Counted from the start of the step, not from the moment its screen settles. A screen that takes
// 40 frames to arrive is therefore read on the first frame it is settled.
constexpr unsigned long long kSettleFrames = 12;
// The enemy's detail scales in over 0.1 s.
constexpr unsigned long long kPopupOpenFrames = 12;
// Above the detail's cards: a lifted finger there closes it.
constexpr float kOutsidePopupX = 160;
constexpr float kOutsidePopupY = 20;
// The cards the chooser ticks for the group, all of them sent to fight.
constexpr int kGroupCards = 5;
// Frames between two taps on the same screen, so each lands on what the
// last one left.
constexpr unsigned long long kFramesBetweenTaps = 20;
// Right of an offer's picture, on its bar.
constexpr float kOfferBarX = 200;
// A drag up the chooser's list brings its next rows into view.
constexpr eng::Point kListDragFrom{160, 200}, kListDragTo{160, 260};
// The allowance covers a whole visit to the chooser, not each row: stepGroup resets drags_ only
// when it opens the chooser.
constexpr int kMostDrags = 4;
// The dev server's HTTP request that pushes the Nanban view to every
// logged-in session.
constexpr const char* kNanbanViewPushPath = "/push/nanban-view";

NanbanModel* nanban()
{
    return NanbanModel::sharedNanbanModel();
}

std::string labelText(const eng::TextLabel* label)
{
    return label != nullptr ? label->text() : "?";
}

/// The names of `cards`, "\"A\", \"B\"", or "none".
std::string namesOf(eng::List* cards)
{
    // The opening quote comes with the separator and the closing one with the name, so two cards A
    // and B give "A", "B" with no comma left over. The entries are cast unchecked, so the list
    // must hold only cards.
    std::string names;
    if (cards != nullptr) {
        for (eng::Object* entry : *cards) {
            names += (names.empty() ? "\"" : ", \"") + cardNameOf(static_cast<Card*>(entry)) + "\"";
        }
    }
    return names.empty() ? "none" : names;
}

/// The battle cards of the model's group, "\"A\", \"B\"", or "none".
std::string battleCards()
{
    NanbanCardGroup* group = nanban()->getNanbanCardGroup();
    return namesOf(group != nullptr ? group->getCardBattleList() : nullptr);
}

/// "group of N cards, F fighting" of the model's group.
std::string groupText()
{
    // Without a group this reads "group of 0 cards, 0 fighting", so the trace can be written
    // before the model has one.
    NanbanCardGroup* group = nanban()->getNanbanCardGroup();
    const std::size_t cards = group != nullptr ? group->getCardList()->size() : 0;
    const int fighting = group != nullptr ? group->getBattleCount() : 0;
    return "group of " + std::to_string(cards) + " cards, " + std::to_string(fighting) + " fighting";
}

}  // namespace

// The fight takes its tap from this->fingers(), the base's stored copy, because the parameter of
// the same name has already been moved into HubRoad by then. The base is initialised before the
// members, so that copy is ready.
NanbanBot::NanbanBot(Trace& trace, Fingers fingers, std::string httpHost, bool automaticBattle)
    : HubRoad(std::move(fingers)),
      trace_(trace),
      httpHost_(std::move(httpHost)),
      fight_(trace, this->fingers().tap, automaticBattle)
{
}

NanbanBot::~NanbanBot() = default;

std::string NanbanBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub";
        case Step::EventHub:
            return "the event hub";
        case Step::Nanban:
            return "the Nanban screen after the pushed view";
        case Step::Group:
            return "the Nanban group screen";
        case Step::Chooser:
            return "the Nanban card chooser";
        case Step::GroupAgain:
            return "the Nanban group screen after the chooser";
        case Step::SaveConfirm:
            return "the question whether to save the group";
        case Step::Defence:
            return "the Nanban defence screen";
        case Step::Enemy:
            return "the enemy's detail";
        case Step::EnemyClosing:
            return "the enemy's detail to close";
        case Step::Fighting:
            return fight_.waitingFor("the battle scene of the defence");
        case Step::AfterBattle:
            return "the page the defence's result leads to";
        case Step::NanbanAgain:
            return "the Nanban screen after the defence";
        case Step::Shop:
            return "the Nanban props shop";
        case Step::BuyConfirm:
            return "the question whether to buy the offer";
        case Step::Bought:
            return "the props shop after the purchase";
        case Step::BackToHub:
            return "the hub after the Nanban mode";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

std::string NanbanBot::doneText() const
{
    return "the bot defended a Nanban round and bought a prop";
}

// Bought is included because the answer to a purchase comes in an alert of its own, after the
// question has been confirmed. A new step that leads to an alert has to be added here, or its
// alert counts as a failure.
bool NanbanBot::expectsAlert() const
{
    return step_ == Step::SaveConfirm || step_ == Step::BuyConfirm || step_ == Step::Bought;
}

void NanbanBot::enter(Step step)
{
    // The step and its start frame change together; setting step_ alone would leave the settle
    // waits and the stall limit counting from the previous step.
    step_ = step;
    markStep();
}

std::string NanbanBot::standing() const
{
    NanbanModel* model = nanban();
    eng::List* offers = model->getPropsShopList();
    // A non-empty offer list is the sign that the shop's answer has arrived; before that the coin
    // count is not reported as a real figure.
    const std::string coins = offers != nullptr && !offers->empty() ? "coins " + std::to_string(model->getCurrentCoin())
                                                                    : "coins not read yet (the props shop tells them)";
    return "round " + std::to_string(model->getCurrentNum()) + ", record " + std::to_string(model->getHistoryNum()) +
           ", " + coins;
}

void NanbanBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    // Fighting is left out because a battle may well last longer than a minute; fightOn sets its
    // own limit on the wait for the battle scene. Handlers that call markStep() within a step
    // restart this limit too.
    if (step_ != Step::Fighting && framesInStep() > kStallFrames) {
        fail("the Nanban mode showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::EventHub:
            return stepEventHub();
        case Step::Nanban:
            return stepNanban();
        case Step::Group:
            return stepGroup();
        case Step::Chooser:
            return stepChooser();
        case Step::GroupAgain:
            return stepGroupAgain();
        case Step::SaveConfirm:
            return stepSaveConfirm();
        case Step::Defence:
            return stepDefence();
        case Step::Enemy:
            return stepEnemy();
        case Step::EnemyClosing:
            return stepEnemyClosing();
        case Step::Fighting:
            return stepFighting();
        case Step::AfterBattle:
            return stepAfterBattle();
        case Step::NanbanAgain:
            return stepNanbanAgain();
        case Step::Shop:
            return stepShop();
        case Step::BuyConfirm:
            return stepBuyConfirm();
        case Step::Bought:
            return stepBought();
        case Step::BackToHub:
            return stepBackToHub();
        case Step::Done:
            return;
    }
}

bool NanbanBot::askNanbanView()
{
    // An empty result means the request was accepted; otherwise it holds the reason, which becomes
    // the road's failure message. The view itself arrives later, so the next step waits for its
    // screen.
    const std::optional<std::string> refused = askViewPush(httpHost_, kNanbanViewPushPath, "Nanban", trace_);
    if (refused) fail(*refused);
    return !refused;
}

void NanbanBot::stepHub()
{
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    if (hub == nullptr) return;
    // The step moves on only when the tap was made. If the button is not shown, tapNode has
    // already failed the road, and the step stays as it was for the message.
    if (tapNode(TapTargets::bySelector(hub, "onClickDaily"), "the daily events")) enter(Step::EventHub);
}

void NanbanBot::stepEventHub()
{
    if (settledMainScreen<EventListLayer>() == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "the event hub");
    if (askNanbanView()) enter(Step::Nanban);
}

void NanbanBot::stepNanban()
{
    NanbanLayer* screen = settledMainScreen<NanbanLayer>();
    if (screen == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "the Nanban screen: " + standing() + "; \"" + labelText(screen->_currentNumTTF) + "\", \"" +
                           labelText(screen->_historyNumTTF) + "\"");
    if (tapNode(TapTargets::bySelector(screen, "configLineup"), "the group")) enter(Step::Group);
}

void NanbanBot::stepGroup()
{
    if (settledMainScreen<NanbanConfigLayer>() == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "the group screen: " + groupText());
    TitleLayer* title = mainTitleBar();
    // Null stands for a missing title bar, a missing left menu or a hidden one. In the first case
    // the tap on the right item below fails the road, since there is nothing to tap.
    eng::Node* chooser = title != nullptr && title->_leftMenu != nullptr && title->_leftMenu->isVisible()
                             ? title->_leftMenuItem
                             : nullptr;
    if (chooser == nullptr) {
        // A role that saved its group before goes on with it, unchanged:
        // the group screen asks nothing then.
        trace_.line("bot", "the role's saved group fights: " + battleCards());
        if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "to the defence")) enter(Step::Defence);
        return;
    }
    if (tapNode(chooser, "the card chooser")) {
        // Both counters start afresh before the chooser opens, as its pacing and its checks rely
        // on them from the first frame.
        ticked_ = 0;
        drags_ = 0;
        enter(Step::Chooser);
    }
}

void NanbanBot::stepChooser()
{
    NanbanCardChooseLayer* chooser = settledMainScreen<NanbanCardChooseLayer>();
    if (chooser == nullptr || framesInStep() < kSettleFrames) return;
    // Spaces the taps by count alone: the first comes at frame 12 of the step, the second at 32,
    // the fifth at 92. After the fifth, the list is read at frame 112, when that last tap has had
    // time to count.
    if (framesInStep() < kSettleFrames + kFramesBetweenTaps * static_cast<unsigned long long>(ticked_)) return;
    const int chosen = static_cast<int>(chooser->getChosenList()->size());
    if (chosen < kGroupCards) {
        // Each earlier tap must have ticked exactly one card. Three taps with only two cards
        // chosen fail here at once, rather than leaving the road to tap on with a wrong count. A
        // chooser that opens with one to four cards already ticked fails as well.
        if (chosen != ticked_) {
            fail("the chooser ticked " + std::to_string(chosen) + " cards after " + std::to_string(ticked_) + " taps");
            return;
        }
        if (!tapPickerRow(chooser, ticked_, "the chooser's row " + std::to_string(ticked_ + 1))) {
            // The row is not in view yet, so the list is dragged and the same row tried again;
            // ticked_ stays unchanged. After four drags the next missing row fails the road.
            if (drags_ >= kMostDrags) {
                fail("the chooser shows no row " + std::to_string(ticked_ + 1) + " after " + std::to_string(drags_) +
                     " drags");
                return;
            }
            ++drags_;
            drag(kListDragFrom, kListDragTo, "up the chooser's list");
            // Restarts the step's clock so that the list can come to rest. The wait grows with the
            // ticks already made: with four ticked, the next try comes 92 frames after the drag.
            markStep();
            return;
        }
        ++ticked_;
        return;
    }
    trace_.line("bot", "the chooser ticked " + std::to_string(chosen) + " cards: " + namesOf(chooser->getChosenList()));
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "confirm the cards")) {
        fighting_ = 0;
        enter(Step::GroupAgain);
    }
}

void NanbanBot::stepGroupAgain()
{
    NanbanConfigLayer* screen = settledMainScreen<NanbanConfigLayer>();
    if (screen == nullptr || framesInStep() < kSettleFrames) return;
    // The same pacing as in the chooser, with fighting_ as the count of taps made.
    if (framesInStep() < kSettleFrames + kFramesBetweenTaps * static_cast<unsigned long long>(fighting_)) return;
    NanbanCardGroup* group = nanban()->getNanbanCardGroup();
    const int cards = static_cast<int>(group->getCardList()->size());
    // A group smaller than five sends all its cards: with three, the taps come at frames 12, 32
    // and 52, and the road goes on at 72.
    if (fighting_ < cards && fighting_ < kGroupCards) {
        // Checks the result of the previous tap before making the next one, so a tap that did not
        // add a battle card is noticed.
        if (group->getBattleCount() != fighting_) {
            fail("the group has " + std::to_string(group->getBattleCount()) + " battle cards after " +
                 std::to_string(fighting_) + " taps");
            return;
        }
        const std::string place = "clickTheCard" + std::to_string(fighting_ + 1);
        // Selectors count from 1 while fighting_ counts from 0, so the first tap looks for
        // "clickTheCard1". When nothing is found, the message set below replaces the more general
        // one from tapNode.
        if (!tapNode(TapTargets::bySelector(screen->getAlternativeGroupNode(), place),
                     "the group's card " + std::to_string(fighting_ + 1))) {
            fail("the group grid shows no card " + std::to_string(fighting_ + 1));
            return;
        }
        ++fighting_;
        return;
    }
    trace_.line("bot", "the group screen after the chooser: " + groupText() + ": " + battleCards());
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "to the defence")) enter(Step::SaveConfirm);
}

void NanbanBot::stepSaveConfirm()
{
    // The alert counts only at full size; until then openedAlert returns null and the step keeps
    // waiting.
    AlertBoxLayer* alert = openedAlert();
    if (alert == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "\"" + alert->infoText() + "\"");
    if (tapNode(alertConfirmButton(alert), "save the group")) enter(Step::Defence);
}

void NanbanBot::stepDefence()
{
    NanbanGotoDefenseLayer* screen = settledMainScreen<NanbanGotoDefenseLayer>();
    if (screen == nullptr || framesInStep() < kSettleFrames) return;
    NanbanCardGroup* group = nanban()->getNanbanCardGroup();
    trace_.line("bot", "the defence of round " + std::to_string(nanban()->getNextRound()) + ": HP " +
                           labelText(screen->_hpTTF) + ", group of " +
                           std::to_string(group != nullptr ? group->getTotalCount() : 0) + " cards, fighting " +
                           battleCards());
    if (tapNode(TapTargets::bySelector(screen, "showEnemyCardGroup"), "the enemy")) enter(Step::Enemy);
}

void NanbanBot::stepEnemy()
{
    ArenaRoundDetailLayer* detail = mainPopup<ArenaRoundDetailLayer>();
    // The detail is a popup over the defence screen, so it is looked up among the scene's children
    // rather than as the current screen. The wait runs from the tap that asked for it.
    if (detail == nullptr || framesInStep() < kPopupOpenFrames) return;
    const std::size_t cards = detail->_oppHandCardNode != nullptr ? detail->_oppHandCardNode->childCount() : 0;
    trace_.line("bot", "the enemy shown: \"" + labelText(detail->_nameLabel) + "\", level " +
                           labelText(detail->_levelLabel) + ", " + std::to_string(cards) + " cards");
    tap(kOutsidePopupX, kOutsidePopupY, "close the enemy's detail");
    enter(Step::EnemyClosing);
}

void NanbanBot::stepEnemyClosing()
{
    // settledMainScreen takes no notice of popups, so the detail must be seen gone first;
    // otherwise the begin button would be tapped while the detail still lies over the screen.
    if (mainPopup<ArenaRoundDetailLayer>() != nullptr) return;
    if (settledMainScreen<NanbanGotoDefenseLayer>() == nullptr || framesInStep() < kSettleFrames) return;
    TitleLayer* title = mainTitleBar();
    // Read before the battle, since the later steps report this round after the model has moved
    // on.
    round_ = nanban()->getNextRound();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "begin the defence")) {
        // The fight is reset before the first fightOn call of the Fighting step, so that it
        // follows this battle from its beginning.
        fight_.restart();
        enter(Step::Fighting);
    }
}

void NanbanBot::stepFighting()
{
    if (fightOn(fight_, "the begin button started no battle within 60 s")) enter(Step::AfterBattle);
}

void NanbanBot::stepAfterBattle()
{
    // Tested before the reward page, because the result may lead straight to the Nanban screen.
    if (settledMainScreen<NanbanLayer>() != nullptr) {
        enter(Step::NanbanAgain);
        return;
    }
    BattleRewardLayer* page = settledMainScreen<BattleRewardLayer>();
    if (page == nullptr || framesInStep() < RewardPage::kReadFrames) return;
    trace_.line("bot", "the defence's rewards: " + RewardPage::summary(page));
    const eng::Point goOn = RewardPage::goOn(page);
    tap(goOn.x, goOn.y, "the reward page");
    // The step stays the same after the tap, as another page may follow. Restarting the clock
    // gives that page its full reading time and keeps this one from being tapped again on the next
    // frame.
    markStep();
}

void NanbanBot::stepNanbanAgain()
{
    NanbanLayer* screen = settledMainScreen<NanbanLayer>();
    if (screen == nullptr || framesInStep() < kSettleFrames) return;
    // Used only for the trace: won or lost, the road goes on to the shop.
    const bool won = nanban()->getCurrentNum() > round_;
    trace_.line("bot", std::string("the Nanban screen after the defence of round ") + std::to_string(round_) + " (" +
                           (won ? "won" : "lost") + "): " + standing() + ", last result " +
                           std::to_string(nanban()->getLastRoundDefenseRes()));
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_leftMenuItem : nullptr, "the props shop")) enter(Step::Shop);
}

void NanbanBot::stepShop()
{
    NanbanPropsShopLayer* shop = settledMainScreen<NanbanPropsShopLayer>();
    if (shop == nullptr || framesInStep() < kSettleFrames) return;
    eng::List* offers = nanban()->getPropsShopList();
    auto* first = offers != nullptr && !offers->empty() ? offers->at<PropsInfo>(0) : nullptr;
    TripleTableView* list = shop->pagedList();
    eng::TableView* table = list != nullptr ? list->tableWithTag(TripleTableView::kCurTableTag) : nullptr;
    const std::optional<eng::Point> row = table != nullptr ? TapTargets::rowCentre(table, 0) : std::nullopt;
    // No waiting here: once the shop has settled, a missing offer or a missing row fails the road
    // at once.
    if (first == nullptr || !row) {
        fail("the props shop shows no offer");
        return;
    }
    // Kept from before the purchase; stepBought takes a change from this figure as the sign that
    // the purchase went through.
    coinsBefore_ = nanban()->getCurrentCoin();
    trace_.line("bot", "the props shop: coins " + std::to_string(coinsBefore_) + ", " + std::to_string(offers->size()) +
                           " offers, the first \"" + TextValue::of(first->getPropsName()) + "\" at " +
                           std::to_string(first->getPrice()) + ", bought " +
                           std::to_string(first->getHaveBuyPropsNum()) + " of " + std::to_string(first->getLimitNum()));
    tap(kOfferBarX, row->y, "the first offer");
    enter(Step::BuyConfirm);
}

void NanbanBot::stepBuyConfirm()
{
    AlertBoxLayer* alert = openedAlert();
    if (alert == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "\"" + alert->infoText() + "\"");
    if (tapNode(alertConfirmButton(alert), "buy")) enter(Step::Bought);
}

void NanbanBot::stepBought()
{
    // The purchase's answer tells it in an alert of one button.
    if (AlertBoxLayer* alert = openedAlert()) {
        if (framesInStep() < kSettleFrames) return;
        trace_.line("bot", "\"" + alert->infoText() + "\"");
        // Stays in this step after OK, so a further alert is confirmed in the same way, and the
        // shop is read only after a fresh settle wait.
        if (tapNode(alertConfirmButton(alert), "OK")) markStep();
        return;
    }
    // mainAlert also sees an alert that is still growing, which openedAlert hides; without this
    // test the road could leave the shop just as the answer opens.
    if (settledMainScreen<NanbanPropsShopLayer>() == nullptr || mainAlert() != nullptr) return;
    // While the coins are unchanged the step keeps waiting, so a purchase that never changes them
    // ends in the stall message of afterFrame.
    if (nanban()->getCurrentCoin() == coinsBefore_ || framesInStep() < kSettleFrames) return;
    eng::List* offers = nanban()->getPropsShopList();
    auto* first = offers != nullptr && !offers->empty() ? offers->at<PropsInfo>(0) : nullptr;
    trace_.line("bot", "bought \"" + (first != nullptr ? TextValue::of(first->getPropsName()) : std::string("?")) +
                           "\": coins " + std::to_string(coinsBefore_) + " -> " +
                           std::to_string(nanban()->getCurrentCoin()) + ", bought " +
                           std::to_string(first != nullptr ? first->getHaveBuyPropsNum() : 0));
    enter(Step::BackToHub);
}

void NanbanBot::stepBackToHub()
{
    // towardHub makes the taps and their pauses itself; this step only calls it on each frame
    // until the hub has settled.
    if (!towardHub()) return;
    // finish sets the status that makes afterFrame return early from now on, and it fills
    // message_, so it has to come before the trace line that prints it.
    finish("back on the hub after the Nanban defence of round " + std::to_string(round_) + " and the purchase, now " +
           standing());
    trace_.line("bot", message_);
    enter(Step::Done);
}

}  // namespace tkclient
