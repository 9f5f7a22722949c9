/*
 * Drives the PK road as a state machine, one step function a frame. Each step returns early until
 * its screen has settled, then taps and calls enter to move on; a tap that fails leaves the step
 * unchanged, so the next frame tries again. The battle itself is left to fight_. The rank,
 * challenge count and opponent noted before the fight are kept for the report after it.
 */
#include "PkBot.h"

#include <utility>

#include "BotText.h"
#include "MainScreen.h"
#include "RoadFight.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/Home/HomeLayer.h"
#include "View/Pk/PkRankLayer.h"
#include "View/Pk/PkSoloLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableView.h"
#include "models/PkModel.h"
#include "models/Social/Friend.h"
#include "scenes/BattleController.h"

namespace tkclient {

namespace {

// 3600 frames, which is 60 s at 60 frames a second.
constexpr unsigned long long kStallFrames = 60 * 60;
// A fifth of a second at the same rate, waited on a screen before it is read or tapped.
constexpr unsigned long long kSettleFrames = 12;

PkModel* pk()
{
    return PkModel::sharedPkModel();
}

std::string opponentsOf(const eng::List* list)
{
    std::string out;
    for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
        // Entries that are not a Friend are skipped; a null list, or one without any Friend, reads
        // "none".
        auto* rival = dynamic_cast<Friend*>(list->at(i));
        if (rival != nullptr) out += (out.empty() ? "" : ", ") + textOf(rival->getFriendName());
    }
    return out.empty() ? std::string("none") : out;
}

}  // namespace

// The parameter is moved into the base and hides the accessor of the same name, so this->fingers()
// is needed to reach the stored fingers. The base is built before fight_, so they are ready by
// then.
PkBot::PkBot(Trace& trace, Fingers fingers, bool automaticBattle)
    : HubRoad(std::move(fingers)), trace_(trace), fight_(trace, this->fingers().tap, automaticBattle)
{
}

PkBot::~PkBot() = default;

std::string PkBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub";
        case Step::Solo:
            return "the solo PK screen";
        case Step::Fighting:
            return fight_.waitingFor("the battle scene after the opponent's row");
        case Step::SoloAgain:
            return "the solo PK screen after the fight";
        case Step::Ranking:
            return "the PK ranking";
        case Step::BackToHub:
            return "the hub after the ranking";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

std::string PkBot::doneText() const
{
    return "the bot fought a solo PK fight";
}

void PkBot::enter(Step step)
{
    // Step and mark change together, because the settling waits and the stall limit count frames
    // within a step.
    step_ = step;
    markStep();
}

void PkBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    // A battle may well last longer than the stall limit, so the fighting step is exempt and
    // fightOn watches over it instead.
    if (step_ != Step::Fighting && framesInStep() > kStallFrames) {
        fail("PK showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::Solo:
            return stepSolo();
        case Step::Fighting:
            return stepFighting();
        case Step::SoloAgain:
            return stepSoloAgain();
        case Step::Ranking:
            return stepRanking();
        case Step::BackToHub:
            return stepBackToHub();
        case Step::Done:
            return;
    }
}

void PkBot::stepHub()
{
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    if (hub == nullptr) return;
    if (tapNode(TapTargets::bySelector(hub, "onClickPk"), "PK")) enter(Step::Solo);
}

void PkBot::stepSolo()
{
    PkSoloLayer* solo = settledMainScreen<PkSoloLayer>();
    if (solo == nullptr || solo->getTableView() == nullptr || framesInStep() < kSettleFrames) return;
    // Both numbers are read before the tap, as stepSoloAgain needs the values from before the
    // fight.
    rankBefore_ = pk()->getMyRank();
    challengesBefore_ = pk()->getMyCount();
    eng::List* rivals = pk()->getSoloList();
    trace_.line("bot", "the solo PK screen: rank " + std::to_string(rankBefore_) + ", challenges " +
                           std::to_string(pk()->getMyCount()) + ", opponents " + opponentsOf(rivals));
    // A missing list, an empty one and a first entry of another type all end as null here, and the
    // road then fails at once instead of waiting for the stall limit.
    auto* first = rivals != nullptr && !rivals->empty() ? dynamic_cast<Friend*>(rivals->at(0)) : nullptr;
    const std::optional<eng::Point> row = TapTargets::rowCentre(solo->getTableView(), 0);
    if (first == nullptr || !row) {
        fail("the solo PK screen shows no opponent");
        return;
    }
    opponent_ = textOf(first->getFriendName());
    tap(row->x, row->y, "fight " + opponent_);
    enter(Step::Fighting);
}

void PkBot::stepFighting()
{
    // The text is the failure reported when the tapped row leads to no battle.
    if (fightOn(fight_, "the opponent's row started no battle within 60 s")) enter(Step::SoloAgain);
}

void PkBot::stepSoloAgain()
{
    PkSoloLayer* solo = settledMainScreen<PkSoloLayer>();
    if (solo == nullptr || framesInStep() < kSettleFrames) return;
    // The fight spent a challenge: the screen's own information follows it.
    if (pk()->getMyCount() == challengesBefore_ && framesInStep() < kStallFrames / 2) return;
    // Reached once the count has changed, or after 1800 frames if it has not. That is half the
    // stall limit, so an unchanged count is still reported and the road goes on.
    trace_.line("bot", "after the fight with " + opponent_ + ": rank " + std::to_string(rankBefore_) + " to " +
                           std::to_string(pk()->getMyRank()) + ", challenges " + std::to_string(pk()->getMyCount()));
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "the ranking")) enter(Step::Ranking);
}

void PkBot::stepRanking()
{
    if (settledMainScreen<PkRankLayer>() == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "the PK ranking is up at rank " + std::to_string(pk()->getMyRank()));
    if (tapNode(mainReturnButton(), "Return")) enter(Step::BackToHub);
}

void PkBot::stepBackToHub()
{
    // The hub is looked for first, so Return is not tapped again once the bot is there.
    if (settledMainScreen<HomeLayer>() != nullptr) {
        finish("back on the hub at PK rank " + std::to_string(pk()->getMyRank()));
        trace_.line("bot", message_);
        enter(Step::Done);
        return;
    }
    // Each Return goes one screen back: the solo screen, then the hub.
    if (settledMainScreen<BaseLayer>() == nullptr || framesInStep() < kSettleFrames) return;
    // The step stays the same but is marked again, so the next screen gets its own settling wait
    // and its own full stall limit.
    if (tapNode(mainReturnButton(), "Return")) markStep();
}

}  // namespace tkclient
