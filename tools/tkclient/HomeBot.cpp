/*
 * Walks round the hub as a state machine: a locked button and its alert, the music switch, the
 * card catalogue, a change of reinforcement card and a look at the level-up workbench. Each call
 * of afterFrame runs the handler for step_, which waits for its screen to settle, taps, and moves
 * on through enter; a tap that did not go through is repeated on a later frame. Two handlers serve
 * two steps each and are told the expected state or row and the step to follow. reinforceBefore_
 * carries the old card's name to the trace. The run ends in finish on the hub, or in fail.
 */
#include "HomeBot.h"

#include <utility>
#include <vector>

#include "BotText.h"
#include "HubButtons.h"
#include "MainScreen.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/AlertBoxLayer.h"
#include "View/Card/CardDetailLayer.h"
#include "View/Card/CardHeadNode.h"
#include "View/Card/SelectUnitNode.h"
#include "View/Config/CardBookNode.h"
#include "View/Config/ConfigCardBookLayer.h"
#include "View/Config/ConfigLayer.h"
#include "View/Config/ConfigSoundLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/ChangeReinforceLayer.h"
#include "View/Home/ChooseReinforceLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Home/TopBarLayer.h"
#include "View/TitleLayer.h"
#include "View/Upgrade/UpgradeMainLayer.h"
#include "engine/core/Map.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/TextLabel.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "scenes/BaseController.h"
#include "util/AudioConstants.h"
#include "util/TripleTableView.h"

namespace tkclient {

namespace {

// Keys of rows in the settings list, which settingsRowCentre turns into a place to tap.
constexpr const char* kSoundRow = "config_0";
constexpr const char* kCatalogueRow = "config_1";
// Right of a picker row's card head, on its bar.
constexpr float kRowBarX = 200;
// The reinforcement list leads with the card in use; the next row is another.
constexpr int kOtherCardRow = 1;
// A tap outside the card detail's list closes it.
constexpr float kOutsideX = 20, kOutsideY = 20;
// Used in two ways: as the least wait before a popup is tapped, and as the longest time a switch
// or a choice may take to show its effect.
constexpr unsigned long long kAlertOpenFrames = 12;
// 3600 frames, the 60 s named in the failure text of afterFrame. stepBackToHub takes a quarter of
// it for each screen.
constexpr unsigned long long kStallFrames = 60 * 60;
// How many Returns lead from a settings screen back to the hub.
constexpr int kMostReturns = 4;

// A missing label shows as "?", which keeps it apart from a label whose text is empty; traceHub
// gives the empty one a meaning of its own.
std::string labelOf(const eng::Label* label)
{
    return label != nullptr ? label->text() : std::string("?");
}

// Without a role this is 0, the lowest value to compare with a button's lastLocked.
int maxLevelId()
{
    Player* role = mainRole();
    return role != nullptr ? role->getMaxLevelId() : 0;
}

std::string reinforcementName()
{
    Player* role = mainRole();
    return role != nullptr ? cardNameOf(role->getReinforceCard()) : std::string();
}

std::string joined(const std::vector<std::string>& parts)
{
    // The parts "a" and "b" give "a, b"; an empty list gives "none", so a trace line never ends in
    // nothing.
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : ", ") + part;
    return out.empty() ? std::string("none") : out;
}

}  // namespace

HomeBot::HomeBot(Trace& trace, Fingers fingers) : HubRoad(std::move(fingers)), trace_(trace) {}

std::string HomeBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub";
        case Step::Locked:
            return "the locked button's alert";
        case Step::Settings:
            return "the hub after the alert";
        case Step::SettingsList:
        case Step::SettingsAgain:
            return "the settings list";
        case Step::Sound:
        case Step::MusicOff:
        case Step::MusicOn:
            return "the sound screen";
        case Step::Catalogue:
            return "the card catalogue";
        case Step::Detail:
            return "a card's detail";
        case Step::DetailClosed:
            return "the catalogue after the detail";
        case Step::BackToHub:
            return "the hub after the settings";
        case Step::Reinforce:
        case Step::ReinforceAsk:
            return "the reinforcement choice";
        case Step::ReinforceChoose:
        case Step::ReinforceChosen:
            return "the reinforcement list";
        case Step::Workbench:
            return "the level-up workbench";
        case Step::WorkbenchBack:
            return "the hub after the workbench";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

std::string HomeBot::doneText() const
{
    return "the bot went round the hub";
}

bool HomeBot::expectsAlert() const
{
    // The alert is opened in Locked but may still be closing when Settings begins, so both steps
    // have to allow it.
    return step_ == Step::Locked || step_ == Step::Settings;
}

void HomeBot::enter(Step step)
{
    step_ = step;
    markStep();
}

bool HomeBot::tapReturn()
{
    // The label is built from the current step, so call this before enter; on the workbench it
    // reads "Return on the level-up workbench".
    return tapNode(mainReturnButton(), "Return on " + waitingFor());
}

void HomeBot::afterFrame()
{
    // After fail or finish the bot must leave the screen alone.
    if (status_ != Status::Playing) return;
    if (framesInStep() > kStallFrames) {
        fail("the hub showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::Locked:
            return stepLocked();
        case Step::Settings:
            return stepSettings();
        case Step::SettingsList:
            // The settings list is visited twice, first for the sound row and, after the music
            // test, for the catalogue row.
            return stepSettingsList(kSoundRow, "sound", Step::Sound);
        case Step::Sound:
            return stepSound();
        case Step::MusicOff:
            // The flag is the saved state to wait for. The off pass switches the music on again,
            // and the on pass leaves the screen.
            return stepMusic(false, Step::MusicOn);
        case Step::MusicOn:
            return stepMusic(true, Step::SettingsAgain);
        case Step::SettingsAgain:
            return stepSettingsList(kCatalogueRow, "the card catalogue", Step::Catalogue);
        case Step::Catalogue:
            return stepCatalogue();
        case Step::Detail:
            return stepDetail();
        case Step::DetailClosed:
            return stepDetailClosed();
        case Step::BackToHub:
            return stepBackToHub();
        case Step::Reinforce:
            return stepReinforce();
        case Step::ReinforceAsk:
            return stepReinforceAsk();
        case Step::ReinforceChoose:
            return stepReinforceChoose();
        case Step::ReinforceChosen:
            return stepReinforceChosen();
        case Step::Workbench:
            return stepWorkbench();
        case Step::WorkbenchBack:
            return stepWorkbenchBack();
        case Step::Done:
            return;
    }
}

void HomeBot::traceHub()
{
    // Call this only while the hub is the settled main screen, as stepHub does: the offers below
    // are read from the hub layer without a null check. The two bars may be missing and are then
    // skipped.
    MainGameController* main = MainGameController::sharedMainGameController();
    TopBarLayer* top = main->getTopBarLayer();
    BottomBarLayer* bottom = main->getBottomBarLayer();
    if (top != nullptr) {
        trace_.line("bot", "the top bar: " + labelOf(top->_nameLabel) + ", gold " + labelOf(top->_goldLabel) +
                               ", silver " + labelOf(top->_silverLabel) + ", level " + labelOf(top->_levelLabel) +
                               ", experience " + labelOf(top->_expLabel) + "/" + labelOf(top->_maxExpLabel));
    }
    if (bottom != nullptr) {
        const std::string next = labelOf(bottom->_recoverTimeLabel);
        // An empty countdown means that no point is on its way, so the pool is full.
        trace_.line("bot", "the bottom bar: action points " + labelOf(bottom->_apLabel) +
                               (next.empty() ? std::string(", the pool is full") : ", next point in " + next));
    }
    std::vector<std::string> locked;
    for (const HubButton& button : hubButtons()) {
        // lastLocked is the last level id at which the button is still shut: with 10, a role at 10
        // is locked out and one at 11 is not. Bottom bar buttons are left out here and in stepHub.
        if (!button.onBottomBar && maxLevelId() <= button.lastLocked) locked.push_back(button.name);
    }
    trace_.line("bot", "the hub at level id " + std::to_string(maxLevelId()) + ": locked " + joined(locked));
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    std::vector<std::string> offers;
    // Only three offers have a countdown label; the other entries stay null. The index counts from
    // 0 and the trace from 1, so entry 7 belongs to "offer 8".
    const eng::TextLabel* countdowns[HomeLayer::kOfferCount] = {};
    countdowns[7] = hub->_qxSuperItemLabel;
    countdowns[8] = hub->_qxSuperGoldLabel;
    countdowns[10] = hub->_qxGoldBigLabel;
    for (int k = 0; k < HomeLayer::kOfferCount; ++k) {
        // Hidden offers are not listed, since a player would not see them.
        if (hub->_qxHomeBtn[k] == nullptr || !hub->_qxHomeBtn[k]->isVisible()) continue;
        std::string offer = "offer " + std::to_string(k + 1);
        if (countdowns[k] != nullptr && countdowns[k]->isVisible()) offer += " (" + countdowns[k]->text() + ")";
        offers.push_back(offer);
    }
    trace_.line("bot", "the offers: " + joined(offers));
}

void HomeBot::stepHub()
{
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    if (hub == nullptr) return;
    traceHub();
    for (const HubButton& button : hubButtons()) {
        if (button.onBottomBar || maxLevelId() > button.lastLocked) continue;
        // Only the first locked button is tried. The return below stands outside the if, so a tap
        // that did not go through is repeated next frame and does not move on to another button.
        if (tapNode(TapTargets::bySelector(hub, button.selector),
                    "the locked " + std::string(button.name) + " button")) {
            enter(Step::Locked);
        }
        return;
    }
    // The run needs a role low enough to have something locked, because the alert is part of what
    // it goes through.
    fail("no hub button is locked at level id " + std::to_string(maxLevelId()));
}

void HomeBot::stepLocked()
{
    AlertBoxLayer* alert = openedAlert();
    if (alert == nullptr || framesInStep() < kAlertOpenFrames) return;
    trace_.line("bot", "the lock: \"" + alert->infoText() + "\"");
    if (tapNode(alertConfirmButton(alert), "OK")) enter(Step::Settings);
}

void HomeBot::stepSettings()
{
    // The hub lies under the alert, so a settled hub alone does not prove that the alert is gone.
    if (mainAlert() != nullptr || settledMainScreen<HomeLayer>() == nullptr) return;
    if (tapNode(mainSettingsButton(), "settings")) enter(Step::SettingsList);
}

void HomeBot::stepSettingsList(const char* key, const std::string& what, Step next)
{
    ConfigLayer* list = settledMainScreen<ConfigLayer>();
    if (list == nullptr) return;
    // The row is looked up by key and not by position, so the order of the settings may change. If
    // the key is not shown, the run fails at once.
    const std::optional<eng::Point> row = settingsRowCentre(list, key);
    if (!row) {
        fail("the settings list shows no " + what + " row");
        return;
    }
    tap(row->x, row->y, what);
    enter(next);
}

void HomeBot::stepSound()
{
    ConfigSoundLayer* sound = settledMainScreen<ConfigSoundLayer>();
    if (sound == nullptr) return;
    // The same button switches both ways and the state is not read first, so the music must be on
    // when the bot starts. If it were off, this tap would turn it on and stepMusic would wait in
    // vain for off.
    if (tapNode(TapTargets::bySelector(sound, "onClickMusic"), "music off")) enter(Step::MusicOff);
}

void HomeBot::stepMusic(bool on, Step next)
{
    ConfigSoundLayer* sound = settledMainScreen<ConfigSoundLayer>();
    if (sound == nullptr) return;
    // Reads the stored setting, not the look of the button; a role that never touched the switch
    // counts as on.
    const bool saved = eng::Settings::shared().getBool(kBgmSelected, true);
    if (saved != on) {
        // The setting gets 12 frames to follow the tap, after which the step fails long before the
        // general stall limit.
        if (framesInStep() > kAlertOpenFrames) fail(std::string("the music switch saved no ") + (on ? "off" : "on"));
        return;
    }
    trace_.line("bot", std::string("the music is ") + (saved ? "on" : "off") + " (saved)");
    // The off pass ends by tapping the switch again, so the music is left on for whoever plays
    // next.
    if (!on) {
        if (tapNode(TapTargets::bySelector(sound, "onClickMusic"), "music on")) enter(next);
        return;
    }
    if (tapReturn()) enter(next);
}

void HomeBot::stepCatalogue()
{
    ConfigCardBookLayer* book = settledMainScreen<ConfigCardBookLayer>();
    if (book == nullptr || book->tableView() == nullptr) return;
    eng::Map* lit = MainGameModel::sharedMainGameModel()->getLightCardDict();
    trace_.line("bot", "the catalogue: " + std::to_string(book->getCardArr()->size()) + " cards, " +
                           std::to_string(lit != nullptr ? lit->size() : 0) + " lit");
    for (int row = 0; row < book->tableView()->cellCount(); ++row) {
        // A row scrolled out of view has no cell and is passed over; the bot does not scroll, so a
        // lit card has to be among the rows on show.
        eng::TableCell* cell = book->tableView()->visibleCell(row);
        auto* books = cell != nullptr
                          ? static_cast<CardBookNode*>(TapTargets::find(
                                cell, [](eng::Node* node) { return dynamic_cast<CardBookNode*>(node) != nullptr; }))
                          : nullptr;
        for (int k = 0; books != nullptr && k < CardBookNode::kHeadsPerRow; ++k) {
            CardHeadNode* head = books->headAt(k);
            // Skips places without a head, masked cards and heads without card data. The first one
            // left is tapped, and the return after it keeps this to one tap a frame.
            if (head == nullptr || head->getIsMaskInBook() || head->getCardData() == nullptr) continue;
            if (tapNode(head, "the lit card " + textOf(head->getCardData()->getName()))) enter(Step::Detail);
            return;
        }
    }
    fail("the catalogue shows no lit card");
}

void HomeBot::stepDetail()
{
    CardDetailLayer* detail = mainPopup<CardDetailLayer>();
    // The popup gets its 12 frames to open first, as the tap that closes it is not checked and the
    // step changes straight away.
    if (detail == nullptr || framesInStep() < kAlertOpenFrames) return;
    trace_.line("bot", "the card detail is up");
    tap(kOutsideX, kOutsideY, "close the detail");
    enter(Step::DetailClosed);
}

void HomeBot::stepDetailClosed()
{
    // Both conditions are needed: the popup gone and the catalogue settled, so that Return acts on
    // the catalogue and not on the detail.
    if (mainPopup<CardDetailLayer>() != nullptr || settledMainScreen<ConfigCardBookLayer>() == nullptr) return;
    if (tapReturn()) enter(Step::BackToHub);
}

void HomeBot::stepBackToHub()
{
    // Tested first, so that Return is not pressed once the hub is reached.
    if (settledMainScreen<HomeLayer>() != nullptr) {
        enter(Step::Reinforce);
        return;
    }
    if (settledMainScreen<BaseLayer>() == nullptr) return;
    // 3600 / 4 gives 900 frames, or 15 s. As markStep restarts the count after each Return, this
    // limits the time on one screen, not the number of Returns.
    if (framesInStep() > kStallFrames / kMostReturns) {
        fail("Return did not lead back to the hub");
        return;
    }
    // Each Return goes one screen back (the settings list, then the hub).
    if (tapReturn()) markStep();
}

void HomeBot::stepReinforce()
{
    if (settledMainScreen<HomeLayer>() == nullptr) return;
    MainGameController* main = MainGameController::sharedMainGameController();
    TopBarLayer* top = main->getTopBarLayer();
    auto* head = top != nullptr && top->_headNodePlaceholder != nullptr
                     ? TapTargets::find(top->_headNodePlaceholder,
                                        [](eng::Node* node) { return dynamic_cast<CardHeadNode*>(node) != nullptr; })
                     : nullptr;
    // Stored before anything changes; stepReinforceChosen sets it against the new name.
    reinforceBefore_ = reinforcementName();
    if (tapNode(head, "the reinforcement " + reinforceBefore_)) enter(Step::ReinforceAsk);
}

void HomeBot::stepReinforceAsk()
{
    MainGameController* main = MainGameController::sharedMainGameController();
    // This choice lies over the hub as a tagged child of the main controller, so it is looked up
    // by tag and not as a main screen.
    auto* choice = dynamic_cast<ChangeReinforceLayer*>(main->childByTag(BaseController::kReinforceTag));
    if (choice == nullptr || framesInStep() < kAlertOpenFrames) return;
    if (tapNode(TapTargets::bySelector(choice, "onClickOK"), "change it")) enter(Step::ReinforceChoose);
}

void HomeBot::stepReinforceChoose()
{
    ChooseReinforceLayer* list = settledMainScreen<ChooseReinforceLayer>();
    if (list == nullptr) return;
    TripleTableView* rows = list->getTableView();
    eng::TableView* table = rows != nullptr ? rows->tableWithTag(TripleTableView::kCurTableTag) : nullptr;
    // Row 1 is the second row, so the role needs at least two cards to choose from; with one the
    // step fails.
    const std::optional<eng::Point> row = table != nullptr ? TapTargets::rowCentre(table, kOtherCardRow) : std::nullopt;
    if (!row) {
        fail("the reinforcement list shows no other card");
        return;
    }
    // Only the height comes from the row. The x is fixed on the bar, so that the tap does not land
    // on the card head.
    tap(kRowBarX, row->y, "another card");
    enter(Step::ReinforceChosen);
}

void HomeBot::stepReinforceChosen()
{
    ChooseReinforceLayer* list = settledMainScreen<ChooseReinforceLayer>();
    // This step has two halves. While the list is up, it waits for a choice and confirms it; once
    // the list is gone, it waits for the hub and goes on to the workbench.
    if (list != nullptr) {
        Card* chosen = list->getChosenCard();
        Player* role = mainRole();
        // The card in use does not count as a choice. The tap gets 12 frames to select another
        // before the step fails.
        if (chosen == nullptr || (role != nullptr && chosen == role->getReinforceCard())) {
            if (framesInStep() > kAlertOpenFrames) fail("the tap chose no other card");
            return;
        }
        TitleLayer* title = mainTitleBar();
        // markStep and not enter: the step stays until the list closes. The fresh count matters
        // because the role may already have the chosen card while the list is still up, which
        // looks like no choice at all.
        if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "confirm " + cardNameOf(chosen))) markStep();
        return;
    }
    if (settledMainScreen<HomeLayer>() == nullptr) return;
    // The new name is read from the role again, so the line shows the change the model took over
    // and not just what was tapped.
    trace_.line("bot", "the reinforcement: " + reinforceBefore_ + " to " + reinforcementName());
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    if (tapNode(TapTargets::bySelector(hub, "onClickUpgrade"), "level up")) enter(Step::Workbench);
}

void HomeBot::stepWorkbench()
{
    if (settledMainScreen<UpgradeMainLayer>() == nullptr) return;
    trace_.line("bot", "on the level-up workbench");
    // The workbench is only visited; no card is levelled up.
    if (tapReturn()) enter(Step::WorkbenchBack);
}

void HomeBot::stepWorkbenchBack()
{
    if (settledMainScreen<HomeLayer>() == nullptr) return;
    // finish is called ahead of the trace line because that line prints message_.
    finish("back on the hub with " + reinforcementName() + " as reinforcement");
    trace_.line("bot", message_);
    enter(Step::Done);
}

}  // namespace tkclient
