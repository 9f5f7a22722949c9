/*
 * Plays the learning of one skill as a chain of steps, one decision per frame. Each step waits
 * until its screen has settled, reads the game's models to see what is already chosen, taps, and
 * enters the next step only when the tap went through. Preview and Outcome form a loop that
 * repeats after a failed attempt, up to a limit. Success is judged by the hero's skill count
 * against skillsBefore_, taken just before the learn button is tapped, and not by the wording of
 * the alert.
 */
#include "SkillBot.h"

#include <optional>
#include <utility>

#include "BotText.h"
#include "MainScreen.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/AlertBoxLayer.h"
#include "View/Evolve/EvolveListLayer.h"
#include "View/Evolve/SkillCardListLayer.h"
#include "View/Evolve/SkillChooseBookLayer.h"
#include "View/Evolve/SkillMainLayer.h"
#include "View/Evolve/SkillPreviewLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/CardSkillData.h"
#include "models/Evolve/SkillBook.h"
#include "models/Evolve/SkillData.h"
#include "models/MainGameModel.h"
#include "models/UpgradeModel.h"
#include "util/TripleTableView.h"

namespace tkclient {

namespace {

constexpr unsigned long long kAlertOpenFrames = 12;
// 3600 frames, the 60 s named in the failure text at 60 frames a second.
constexpr unsigned long long kStallFrames = 60 * 60;
// The chooser rows' bar, right of the book's icon (which opens its popup).
constexpr float kBookBarX = 200;
// Learning can fail, so the attempts are capped to keep the Preview and Outcome loop from running
// on without end.
constexpr int kMostAttempts = 10;

// A missing card or list counts as no skills, so callers can compare counts without null tests of
// their own.
int skillCount(Card* card)
{
    return card != nullptr && card->getSkillList() != nullptr ? static_cast<int>(card->getSkillList()->size()) : 0;
}

// Reads the end of the list, which is where a newly learned skill is expected. The count test
// comes first because size() - 1 on an empty list would not be a valid index.
std::string lastSkillName(Card* card)
{
    if (skillCount(card) == 0) return "?";
    auto* entry = card->getSkillList()->at<CardSkillData>(card->getSkillList()->size() - 1);
    return entry != nullptr && entry->getSkillData() != nullptr ? textOf(entry->getSkillData()->getSkillName()) : "?";
}

Card* hero()
{
    return UpgradeModel::sharedUpgradeModel()->getHero();
}

}  // namespace

SkillBot::SkillBot(Trace& trace, Fingers fingers) : HubRoad(std::move(fingers)), trace_(trace) {}

std::string SkillBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub's growth button";
        case Step::Menu:
            return "the growth menu";
        case Step::NoHero:
            return "the skill screen without a hero";
        case Step::Heroes:
            return "the hero chooser";
        case Step::Slot:
            return "the skill screen with the hero";
        case Step::Books:
            return "the book chooser";
        case Step::Preview:
            return "the skill preview";
        case Step::Outcome:
            return "the learning's answer";
        case Step::Back:
            return "the skill screen after learning";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

std::string SkillBot::doneText() const
{
    return "the bot learned a skill";
}

// The alert is awaited in Outcome, and it can still be on screen just after its OK was tapped, so
// the steps that follow success accept it as well.
bool SkillBot::expectsAlert() const
{
    return step_ == Step::Outcome || step_ == Step::Back || step_ == Step::Done;
}

// Marks the step's start too, because the stall limit and the alert delay are both measured with
// framesInStep().
void SkillBot::enter(Step step)
{
    step_ = step;
    markStep();
}

void SkillBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    // Checked ahead of the step itself, so a step that keeps returning early because its screen
    // never comes still ends in a failure that names what was awaited.
    if (framesInStep() > kStallFrames) {
        fail("the skill screens showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::Menu:
            return stepMenu();
        case Step::NoHero:
            return stepNoHero();
        case Step::Heroes:
            return stepHeroes();
        case Step::Slot:
            return stepSlot();
        case Step::Books:
            return stepBooks();
        case Step::Preview:
            return stepPreview();
        case Step::Outcome:
            return stepOutcome();
        case Step::Back:
            return stepBack();
        case Step::Done:
            return;
    }
}

void SkillBot::stepHub()
{
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    if (hub == nullptr) return;
    if (tapNode(TapTargets::bySelector(hub, "onClickEvolve"), "growth")) enter(Step::Menu);
}

void SkillBot::stepMenu()
{
    EvolveListLayer* menu = settledMainScreen<EvolveListLayer>();
    if (menu == nullptr) return;
    // The action behind a row number depends on this flag, so the skills row is searched for by
    // its action and not by a fixed index.
    const bool evilOpen = MainGameModel::sharedMainGameModel()->getIsEvilOpen();
    for (int row = 0; row < menu->getRowCount(); ++row) {
        if (EvolveListLayer::actionAt(row, evilOpen) != EvolveListLayer::Action::kSkills) continue;
        const std::optional<eng::Point> at = TapTargets::rowCentre(menu->getTableView(), row);
        // A skills row that exists but is not on the view ends the search as well, and is reported
        // by the same failure below.
        if (!at) break;
        tap(at->x, at->y, "the skills row");
        enter(Step::NoHero);
        return;
    }
    fail("the growth menu shows no skills row");
}

void SkillBot::stepNoHero()
{
    SkillMainLayer* skills = settledMainScreen<SkillMainLayer>();
    if (skills == nullptr) return;
    if (tapNode(TapTargets::bySelector(skills, "onClickHero"), "add a hero")) enter(Step::Heroes);
}

void SkillBot::stepHeroes()
{
    SkillCardListLayer* heroes = settledMainScreen<SkillCardListLayer>();
    if (heroes == nullptr) return;
    // This step takes at least two passes: while no card is chosen it taps the first row and
    // stays, and a later frame that finds the choice made taps the title bar's right button.
    if (heroes->getChosenCard() == nullptr) {
        if (heroes->getCards() == nullptr || heroes->getCards()->empty()) {
            fail("the hero chooser lists no evolved card");
            return;
        }
        if (!tapPickerRow(heroes, 0, "the first card")) fail("the hero chooser shows no first row");
        return;
    }
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "take the hero")) enter(Step::Slot);
}

void SkillBot::stepSlot()
{
    SkillMainLayer* skills = settledMainScreen<SkillMainLayer>();
    if (skills == nullptr || hero() == nullptr) return;
    TitleLayer* title = mainTitleBar();
    // An enabled right button means the learn tap can be made now. Until then the code below taps
    // the empty slot and comes back here on a later frame.
    if (title != nullptr && title->_rightMenuItem != nullptr && title->_rightMenuItem->isEnabled()) {
        // Must be read before learning starts. It is kept through all the attempts, since a failed
        // one leaves the count as it was.
        skillsBefore_ = skillCount(hero());
        if (tapNode(title->_rightMenuItem, "learn")) enter(Step::Books);
        return;
    }
    // Filled slots come first, so the number of skills is also the index of the first empty row.
    // With 2 skills and 4 slots row 2, the third, is tapped; with 4 skills and 4 slots there is
    // none left.
    const int empty = skillCount(hero());
    if (empty >= skills->getSlotCount()) {
        fail("the hero has no empty slot");
        return;
    }
    const std::optional<eng::Point> at = TapTargets::rowCentre(skills->getTableView(), empty);
    if (!at) {
        fail("the skill screen shows no empty slot");
        return;
    }
    tap(at->x, at->y, "the empty slot");
    // The step stays Slot, but its time starts again because the tap counts as progress.
    markStep();
}

void SkillBot::stepBooks()
{
    SkillChooseBookLayer* books = settledMainScreen<SkillChooseBookLayer>();
    if (books == nullptr) return;
    if (books->getChosenBook() == nullptr) {
        // The books lie in a paged list, so the first row is looked up in the table tagged as the
        // current page. Without a paged list the null table gives no point and the step fails.
        eng::TableView* page =
            books->pagedList() != nullptr ? books->pagedList()->tableWithTag(TripleTableView::kCurTableTag) : nullptr;
        const std::optional<eng::Point> at = TapTargets::rowCentre(page, 0);
        if (!at) {
            fail("the book chooser lists no book");
            return;
        }
        tap(kBookBarX, at->y, "the first book");
        return;
    }
    trace_.line("bot", "book " + textOf(books->getChosenBook()->getName()) + " chosen");
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "take the book")) enter(Step::Preview);
}

void SkillBot::stepPreview()
{
    // After a failed attempt the step is entered right after OK is tapped, so the old alert may
    // still be closing. Waiting for it to go keeps the next confirm from being tapped beneath it.
    if (settledMainScreen<SkillPreviewLayer>() == nullptr || mainAlert() != nullptr) return;
    TitleLayer* title = mainTitleBar();
    if (title == nullptr || title->_rightMenuItem == nullptr || !title->_rightMenuItem->isEnabled()) return;
    ++attempts_;
    if (tapNode(title->_rightMenuItem, "confirm")) enter(Step::Outcome);
}

void SkillBot::stepOutcome()
{
    AlertBoxLayer* alert = openedAlert();
    // The 12 frames run from the confirm tap that entered this step, so the alert is not answered
    // while it is still opening.
    if (alert == nullptr || framesInStep() < kAlertOpenFrames) return;
    trace_.line("bot", "told: \"" + alert->infoText() + "\"");
    // Taken before OK is tapped, and compared with the count from before the first attempt: from 1
    // skill, a count of 2 is success and a count of 1 is a failed attempt.
    const bool learnt = skillCount(hero()) > skillsBefore_;
    if (!tapNode(alertConfirmButton(alert), "OK")) return;
    if (learnt) {
        learned_ = lastSkillName(hero());
        enter(Step::Back);
        return;
    }
    // Tested after the alert has been confirmed, so the tenth failure is still read into the trace
    // and closed before the road fails.
    if (attempts_ >= kMostAttempts) {
        fail("no skill learned after " + std::to_string(attempts_) + " attempts");
        return;
    }
    enter(Step::Preview);
}

void SkillBot::stepBack()
{
    if (settledMainScreen<SkillMainLayer>() == nullptr) return;
    // Built once for both the trace and the result, for example "learned X in 1 attempt" or
    // "learned X in 3 attempts".
    const std::string how =
        "learned " + learned_ + " in " + std::to_string(attempts_) + (attempts_ == 1 ? " attempt" : " attempts");
    trace_.line("bot", how);
    finish(how);
    enter(Step::Done);
}

}  // namespace tkclient
