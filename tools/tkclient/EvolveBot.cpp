/*
 * Plays one card evolution from the hub to the evolve screen and back out of its alert, as a chain
 * of steps driven by afterFrame. A step's handler returns early until the screen it waits for has
 * settled, then taps and enters the next step, so one step can span many frames. The three pickers
 * share one handler, and the cards they choose are read back from the shared UpgradeModel before
 * the evolve button is pressed. The silver noted on the hub and the hero's id noted just before
 * the evolution let the closing trace tell what changed.
 */
#include "EvolveBot.h"

#include <utility>

#include "BotText.h"
#include "MainScreen.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/AlertBoxLayer.h"
#include "View/Evolve/EvolveListLayer.h"
#include "View/Evolve/EvolveMainLayer.h"
#include "View/Evolve/GrowthPickerLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/ui/MenuItem.h"
#include "models/Card.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/UpgradeModel.h"

namespace tkclient {

namespace {

// 3600 frames, the 60 s of the failure text at 60 frames a second. It is held against
// framesInStep, so it bounds one step and not the whole run.
constexpr unsigned long long kStallFrames = 60 * 60;
// The evolution's animation runs 1.2 s before its alert.
constexpr unsigned long long kAnimationFrames = 3 * 60;
// Rows count from zero, so this is the growth list's top row.
constexpr int kEvolveRow = 0;

// Looks the card up afresh by its id, so the trace after the evolution reads what the player's
// list holds then and not a pointer kept from before. Null when there is no role, no card list or
// no card with that id; cardText turns that into "no card".
Card* ownedCard(const std::string& playerCardId)
{
    Player* role = mainRole();
    eng::List* cards = role != nullptr ? role->getCardList() : nullptr;
    if (cards == nullptr) return nullptr;
    for (eng::Object* entry : *cards) {
        auto* card = dynamic_cast<Card*>(entry);
        if (card != nullptr && textOf(card->getPlayerCardId()) == playerCardId) return card;
    }
    return nullptr;
}

// The title bar's right button while it shows and can be pressed.
eng::MenuItem* rightButton()
{
    TitleLayer* title = mainTitleBar();
    eng::MenuItem* button = title != nullptr ? title->_rightMenuItem : nullptr;
    // A missing, hidden or disabled button all come back as null, which callers take as "not yet"
    // and ask again on a later frame.
    return button != nullptr && button->isVisible() && button->isEnabled() ? button : nullptr;
}

}  // namespace

EvolveBot::EvolveBot(Trace& trace, Fingers fingers) : HubRoad(std::move(fingers)), trace_(trace) {}

std::string EvolveBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub's growth button";
        case Step::Growth:
            return "the growth list";
        case Step::Main:
            return "the evolve screen";
        case Step::Hero:
            return "the hero picker";
        case Step::SameName:
            return "the same-name picker";
        case Step::SameStar:
            return "the same-star picker";
        case Step::Ready:
            return "the evolve screen with both materials";
        case Step::Evolving:
            return "the evolution's alert";
        case Step::Closing:
            return "the evolve screen after the alert";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

std::string EvolveBot::doneText() const
{
    return "the bot evolved a card";
}

void EvolveBot::enter(Step step)
{
    step_ = step;
    // The three pickers share this flag. Left set, it would make the next picker skip its row and
    // go straight for the confirm button.
    rowTapped_ = false;
    markStep();
}

long long EvolveBot::silver() const
{
    Player* role = mainRole();
    PlayerAsset* asset = role != nullptr ? role->getPlayerAsset() : nullptr;
    // Without a role or its assets the silver reads as 0, not as an error.
    return asset != nullptr ? asset->getSilver() : 0;
}

std::string EvolveBot::cardText(const Card* card)
{
    if (card == nullptr) return "no card";
    return cardNameOf(card) + " (level " + std::to_string(card->getLevel()) + ", evolve status " +
           std::to_string(card->getEvolveStatus()) + ")";
}

void EvolveBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    // Checked before the step runs, so a step past its limit fails even if its screen has just
    // appeared.
    if (framesInStep() > kStallFrames) {
        fail("card growth showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::Growth:
            return stepGrowth();
        case Step::Main:
            return stepMain();
        case Step::Hero:
            // The pickers chain by their first argument: hero, then same-name, then same-star,
            // then Ready. The second argument is the wording for taps and failures.
            return stepPicker(Step::SameName, "hero");
        case Step::SameName:
            return stepPicker(Step::SameStar, "same-name material");
        case Step::SameStar:
            return stepPicker(Step::Ready, "same-star material");
        case Step::Ready:
            return stepReady();
        case Step::Evolving:
            return stepEvolving();
        case Step::Closing:
            return stepClosing();
        case Step::Done:
            return;
    }
}

void EvolveBot::stepHub()
{
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    if (hub == nullptr) return;
    // Taken before the tap that leaves the hub, as the base for the silver spent.
    silverBefore_ = silver();
    if (tapNode(TapTargets::bySelector(hub, "onClickEvolve"), "card growth")) enter(Step::Growth);
}

void EvolveBot::stepGrowth()
{
    EvolveListLayer* list = settledMainScreen<EvolveListLayer>();
    if (list == nullptr) return;
    const std::optional<eng::Point> row = TapTargets::rowCentre(list->getTableView(), kEvolveRow);
    // The list has already settled here, so a missing row fails at once instead of waiting for the
    // stall limit.
    if (!row) {
        fail("the growth list shows no evolve row");
        return;
    }
    tap(row->x, row->y, "evolve");
    enter(Step::Main);
}

void EvolveBot::stepMain()
{
    EvolveMainLayer* screen = settledMainScreen<EvolveMainLayer>();
    if (screen == nullptr) return;
    if (tapNode(TapTargets::bySelector(screen, "onClickHero"), "the hero slot")) enter(Step::Hero);
}

void EvolveBot::stepPicker(Step next, const std::string& what)
{
    GrowthPickerLayer* picker = settledMainScreen<GrowthPickerLayer>();
    if (picker == nullptr) return;
    // The first pass taps the top row and returns; confirming is left to later frames, once the
    // title bar's right button can be pressed.
    if (!rowTapped_) {
        if (!tapPickerRow(picker, 0, "the first " + what)) {
            fail("the " + what + " picker lists no card");
            return;
        }
        rowTapped_ = true;
        return;
    }
    eng::MenuItem* confirm = rightButton();
    if (confirm == nullptr) return;
    if (tapNode(confirm, "confirm the " + what)) enter(next);
}

void EvolveBot::stepReady()
{
    EvolveMainLayer* screen = settledMainScreen<EvolveMainLayer>();
    if (screen == nullptr) return;
    UpgradeModel* growth = UpgradeModel::sharedUpgradeModel();
    Card* hero = growth->getHero();
    // The confirmed picks must all have reached the model. If one is missing the run stops before
    // the evolve button is tapped.
    if (hero == nullptr || growth->getSameNameHero() == nullptr || growth->getSameStarHero() == nullptr) {
        fail("the evolve screen came back without the hero and both materials");
        return;
    }
    eng::MenuItem* evolve = rightButton();
    if (evolve == nullptr) return;
    // Kept before the tap, because stepEvolving finds the card again by this id.
    heroId_ = textOf(hero->getPlayerCardId());
    trace_.line("bot", "evolving " + cardText(hero) + " with " + cardText(growth->getSameNameHero()) + " and " +
                           cardText(growth->getSameStarHero()) + " for " + std::to_string(growth->getNeedMoney()) +
                           " silver");
    if (tapNode(evolve, "evolve")) enter(Step::Evolving);
}

void EvolveBot::stepEvolving()
{
    AlertBoxLayer* alert = openedAlert();
    // Even an alert that is already open waits until 180 frames have passed since the evolve tap,
    // well beyond the 1.2 s animation.
    if (alert == nullptr || framesInStep() < kAnimationFrames) return;
    // Spent is before minus now: 5000 on the hub and 4200 here traces 800.
    trace_.line("bot", "after the evolution: " + cardText(ownedCard(heroId_)) + ", silver spent " +
                           std::to_string(silverBefore_ - silver()));
    if (tapNode(alertConfirmButton(alert), "OK")) enter(Step::Closing);
}

void EvolveBot::stepClosing()
{
    // Both must hold: the alert has gone and the evolve screen has settled again. Only then does
    // the run count as done.
    if (mainAlert() != nullptr || settledMainScreen<EvolveMainLayer>() == nullptr) return;
    status_ = Status::Done;
    enter(Step::Done);
}

}  // namespace tkclient
