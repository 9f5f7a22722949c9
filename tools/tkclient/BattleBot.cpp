/*
 * Fights one battle through the tap callback and writes a trace line for each list of turns
 * played. Each frame a talk box comes first, then the check for the result screen, then the
 * current step. Opening leads to Choosing, which alternates with Playing until the result shows;
 * automatic play stays in Playing. watched_ holds the list of turns being played, and a different
 * list in the scene shows that the old one is over. stepFrame_ marks the last progress, from which
 * the stall limit is measured.
 */
#include "BattleBot.h"

#include <set>
#include <utility>
#include <vector>

#include "BotText.h"
#include "SceneWatcher.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/Battle/BattleLayer.h"
#include "View/Battle/BattleTalkLayer.h"
#include "View/Battle/ResultLayer.h"
#include "View/Card/CardNode.h"
#include "engine/core/Clock.h"
#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/MenuItem.h"
#include "models/Battle/Battle.h"
#include "models/Battle/BattleAction.h"
#include "models/Battle/BattleCard.h"
#include "models/Battle/BattleCardState.h"
#include "models/Battle/BattleTurn.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillData.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "scenes/BattleController.h"
#include "scenes/ClearController.h"
#include "scenes/MainGameController.h"

namespace tkclient {

namespace {

// A talk box takes a tap anywhere.
constexpr float kTalkX = 160, kTalkY = 240;
// A playback, a talk or the way out that shows nothing new for this long
// (frames of the client's own time) has stalled.
constexpr unsigned long long kStallFrames = 90 * 60;

// Falls back to the id itself when there is no battle or the battle does not know the card, so the
// trace still tells cards apart.
std::string cardName(Battle* battle, const std::string& playerCardId)
{
    Card* card = battle != nullptr ? battle->getCardById(playerCardId) : nullptr;
    return card != nullptr ? cardNameOf(card) : playerCardId;
}

// A skill without data or with an empty name is written by its number, such as "skill 12".
std::string skillName(int skillId)
{
    SkillData* skill = ConfigDataModel::shareConfigDataModel()->getSkillData(skillId);
    const std::string name = skill != nullptr ? textOf(skill->getSkillName()) : std::string();
    return name.empty() ? "skill " + std::to_string(skillId) : name;
}

std::string joined(const std::vector<std::string>& parts)
{
    if (parts.empty()) return "none";
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : ", ") + part;
    return out;
}

unsigned long long frameNow()
{
    return eng::Clock::shared().frameIndex();
}

}  // namespace

std::string BattleBot::turnCount(int turns)
{
    return std::to_string(turns) + (turns == 1 ? " turn" : " turns");
}

// The frame count starts here, so the stall limit already covers the wait for the first turn.
BattleBot::BattleBot(Trace& trace, Tap tap, bool automatic)
    : trace_(trace), tap_(std::move(tap)), automatic_(automatic), stepFrame_(frameNow())
{
}

std::string BattleBot::waitingFor() const
{
    switch (step_) {
        case Step::Opening:
            return "the battle screen to take the first turn";
        case Step::Choosing:
            return "the own turn to be chosen and handed in";
        case Step::Playing:
            return "the playback of turn " + std::to_string(turnsPlayed_ + 1);
        case Step::Result:
            return "the result screen's bounce";
        case Step::Leaving:
            return "the scene the result leads to";
    }
    return "?";
}

// Only records the failure; the caller has to return by itself. From the next frame on, afterFrame
// does nothing.
void BattleBot::fail(const std::string& message)
{
    status_ = Status::Failed;
    message_ = message;
}

// The callers check beforehand that the node exists and is visible.
void BattleBot::tapNode(const eng::Node* node, const std::string& what)
{
    const eng::Point centre = TapTargets::centreOf(node);
    tap_(centre.x, centre.y, what);
}

// Automatic mode counts as closed, so the bot does not choose cards while the screen plays by
// itself. For a turn played by hand, input opening again is the sign that the playback is over.
bool BattleBot::inputOpen(const BattleLayer& screen)
{
    return !BattleModel::shareBattleModel()->getIsPlaying() && !screen.getIsTurnSent() && !screen.getIsAutoMode() &&
           (screen.getIsNextTurnEnabled() || screen.getIsTurnOverEnabled());
}

bool BattleBot::tapTalk(BattleController& scene)
{
    BattleTalkLayer* talk = scene.getTalkLayer();
    if (talk == nullptr || !talk->isVisible()) return false;
    tap_(kTalkX, kTalkY, "the talk");
    // Each tapped talk counts as progress, so a long conversation does not run into the stall
    // limit.
    stepFrame_ = frameNow();
    return true;
}

void BattleBot::afterFrame()
{
    if (status_ != Status::Fighting) return;
    // Handled before the scene is looked up: on the way out the battle scene is meant to
    // disappear, which the check below would report as a failure.
    if (step_ == Step::Leaving) {
        stepLeaving();
        return;
    }
    BattleController* scene = BattleController::sharedBattleController();
    BattleLayer* screen = scene != nullptr ? scene->getBattleLayer() : nullptr;
    if (scene == nullptr || screen == nullptr) {
        fail("the battle scene went away while waiting for " + waitingFor());
        return;
    }
    if (frameNow() - stepFrame_ > kStallFrames) {
        fail("the battle showed nothing new for 90 s while waiting for " + waitingFor());
        return;
    }
    // While a talk is up the whole frame goes to it, so no step taps at something behind the box.
    if (tapTalk(*scene)) return;
    ResultLayer* result = scene->getResultLayer();
    // The result can show during any earlier step, and the last playback has no next turn to get
    // it logged, so it is logged here. Hit points are read first because traceTurns prints the
    // stored ones. The step test keeps this to one time.
    if (step_ != Step::Result && result != nullptr && result->isVisible()) {
        noteHitPoints();
        traceTurns();
        step_ = Step::Result;
        stepFrame_ = frameNow();
    }
    switch (step_) {
        case Step::Opening:
            stepOpening(*scene, *screen);
            break;
        case Step::Choosing:
            stepChoosing(*scene, *screen);
            break;
        case Step::Playing:
            stepPlaying(*scene, *screen);
            break;
        case Step::Result:
            stepResult(*scene);
            break;
        // Already dealt with at the top; listed so that the switch names each step.
        case Step::Leaving:
            break;
    }
}

void BattleBot::stepOpening(BattleController&, BattleLayer& screen)
{
    if (!inputOpen(screen)) return;
    if (!speedTapped_ && screen._speedUpMenuItem != nullptr && screen._speedUpMenuItem->isVisible()) {
        // Set before the tap, so the speed is tapped once at most. The return leaves the trace
        // line to a later frame, which then reads the speed after the tap.
        speedTapped_ = true;
        const int before = MainGameModel::sharedMainGameModel()->getBattleSpeed();
        tapNode(screen._speedUpMenuItem, "battle speed (now " + std::to_string(before) + ")");
        return;
    }
    trace_.line("bot", "the battle: speed " + std::to_string(MainGameModel::sharedMainGameModel()->getBattleSpeed()) +
                           (automatic_ ? ", automatic play" : ", cards chosen by hand"));
    step_ = Step::Choosing;
    stepFrame_ = frameNow();
    cardsTapped_ = 0;
}

void BattleBot::stepChoosing(BattleController& scene, BattleLayer& screen)
{
    // Also waits until neither moving flag is set, since a tap aims at where a card's centre is at
    // that moment.
    if (!inputOpen(screen) || screen.getIsOnMoving() || screen.getIsOffMoving()) return;
    // Taken before the turn is handed in, so that stepPlaying can notice the new list by comparing
    // pointers.
    watched_ = scene.getCurBattleTrunArr();
    if (automatic_) {
        // One tap is enough for the whole battle: stepPlaying does not come back to Choosing in
        // automatic play.
        if (!autoTapped_ && screen._autoMenuItem != nullptr && screen._autoMenuItem->isVisible()) {
            autoTapped_ = true;
            tapNode(screen._autoMenuItem, "automatic play");
            step_ = Step::Playing;
            stepFrame_ = frameNow();
        }
        return;
    }
    eng::List* hand = screen.getMyHandCardList();
    // Two limits: the screen's count tells how many cards are chosen, the bot's own how many it
    // tapped. A card that does not react to its tap therefore cannot keep the bot tapping forever.
    if (cardsTapped_ < BattleLayer::kMaxChosen && screen.getChosenCount() < BattleLayer::kMaxChosen) {
        for (std::size_t k = 0; hand != nullptr && k < hand->size(); ++k) {
            auto* widget = hand->at<CardNode>(k);
            Card* card = widget != nullptr ? widget->getCard() : nullptr;
            // Only a visible, resting, unchosen card with a turn count of 0 is tapped; others may
            // come up again in a later turn.
            if (card == nullptr || !widget->isVisible() || widget->getIsMove() || widget->getIsChoose() ||
                card->getCurCdTurn() != 0) {
                continue;
            }
            ++cardsTapped_;
            tapNode(widget, "hand card " + cardNameOf(card));
            // One card per frame, so that the next choice sees what this tap changed.
            return;
        }
    }
    // With at least one card chosen the turn goes in by "turn over", with none by "next turn".
    eng::MenuItem* button = screen.getChosenCount() > 0 ? screen._turnOverMenuItem : screen._nextTurnMenuItem;
    if (button == nullptr || !button->isVisible()) {
        fail("the battle screen shows no button to hand the turn in");
        return;
    }
    tapNode(button, screen.getChosenCount() > 0 ? "turn over" : "next turn");
    step_ = Step::Playing;
    stepFrame_ = frameNow();
}

// A playback ends in two ways: the scene holds another list, or, in play by hand, input opens
// again. The first stays in this step, the second goes back to choosing.
void BattleBot::stepPlaying(BattleController& scene, BattleLayer& screen)
{
    eng::List* playing = scene.getCurBattleTrunArr();
    if (playing != watched_.get()) {
        // The screen hands the next turn in by itself in automatic play, or
        // when no hand card is ready: the list before it has played, with
        // the hit points of the frame before (the new list's first turn
        // changes them as it is built).
        if (watched_ != nullptr) traceTurns();
        // Changed only after the old list is logged, as traceTurns reads it from here; a null list
        // at the start has nothing to log.
        watched_ = playing;
        stepFrame_ = frameNow();
    }
    noteHitPoints();
    // In automatic play the step ends only with the result screen, which afterFrame looks for.
    if (automatic_ || !inputOpen(screen) || watched_ == nullptr) return;
    traceTurns();
    step_ = Step::Choosing;
    stepFrame_ = frameNow();
    cardsTapped_ = 0;
}

void BattleBot::stepResult(BattleController& scene)
{
    ResultLayer* result = scene.getResultLayer();
    if (result == nullptr || !result->getAnimationDone()) return;
    Battle* battle = BattleModel::shareBattleModel()->getBattle();
    // Without a battle the result is kept as 0. The trace calls whatever is not kWon lost.
    result_ = battle != nullptr ? battle->getBattleResult() : 0;
    trace_.line("bot", std::string("the result: ") + (result_ == ResultLayer::kWon ? "won" : "lost") + " after " +
                           turnCount(turnsPlayed_));
    tap_(kTalkX, kTalkY, "the result");
    step_ = Step::Leaving;
    stepFrame_ = frameNow();
}

void BattleBot::stepLeaving()
{
    eng::SceneRunner& runner = eng::SceneRunner::shared();
    eng::Scene* running = runner.runningScene();
    // The way out passes the loading scene between two others.
    if (runner.transition() != nullptr || running == nullptr || dynamic_cast<BattleController*>(running) != nullptr ||
        dynamic_cast<ClearController*>(running) != nullptr) {
        if (frameNow() - stepFrame_ > kStallFrames) fail("the result led nowhere within 90 s");
        return;
    }
    auto* main = dynamic_cast<MainGameController*>(running);
    // The main scene takes its page a frame after it runs.
    if (main != nullptr && main->getCurLayer() == nullptr) return;
    std::string where = SceneWatcher::nameOf(running);
    if (main != nullptr) where += ", page " + SceneWatcher::nameOf(main->getCurLayer());
    message_ = "the result led to " + where;
    // Any other scene counts as arrival, whether the battle was won or lost; the message tells
    // which one it was.
    status_ = Status::Done;
}

// Stores the values instead of leaving them to be read when logging, because by then the next turn
// may have changed them. The lower player is the bot's own; a missing one counts as 0.
void BattleBot::noteHitPoints()
{
    Battle* battle = BattleModel::shareBattleModel()->getBattle();
    Player* me = battle != nullptr ? battle->getDownPlayer() : nullptr;
    Player* them = battle != nullptr ? battle->getUpPlayer() : nullptr;
    ownHp_ = me != nullptr ? me->getCurHp() : 0;
    oppHp_ = them != nullptr ? them->getCurHp() : 0;
}

void BattleBot::traceTurns()
{
    eng::List* turns = watched_.get();
    // The result check in afterFrame can meet a list that stepPlaying has logged already; traced_
    // keeps it from being written and counted twice.
    if (turns == nullptr || turns->empty() || turns == traced_.get()) return;
    traced_ = turns;
    Battle* battle = BattleModel::shareBattleModel()->getBattle();
    std::vector<std::string> mine;
    std::vector<std::string> theirs;
    std::vector<std::string> skills;
    std::vector<std::string> deaths;
    std::set<std::string> dead;
    int number = 0;
    for (std::size_t t = 0; t < turns->size(); ++t) {
        auto* turn = turns->at<BattleTurn>(t);
        if (turn == nullptr) continue;
        // Ends as the number of the last turn in the list, which the trace line then shows.
        number = turn->getTurn();
        for (std::size_t k = 0; turn->getPutCardList() != nullptr && k < turn->getPutCardList()->size(); ++k) {
            auto* id = turn->getPutCardList()->at<eng::Text>(k);
            (t == 0 ? mine : theirs).push_back(cardName(battle, textOf(id)));
        }
        for (std::size_t a = 0; turn->getBattleActionList() != nullptr && a < turn->getBattleActionList()->size();
             ++a) {
            auto* action = turn->getBattleActionList()->at<BattleAction>(a);
            if (action == nullptr) continue;
            BattleCard* attacker = action->getAttacker();
            const std::string by = attacker != nullptr ? cardName(battle, textOf(attacker->getPlayerCardId())) : "";
            // A skill id of 0 means an action without a skill and is left out.
            if (action->getSkillId() != 0) skills.push_back(by + " " + skillName(action->getSkillId()));
            for (std::size_t d = 0; action->getDefenderList() != nullptr && d < action->getDefenderList()->size();
                 ++d) {
                auto* defender = action->getDefenderList()->at<BattleCard>(d);
                if (defender == nullptr || defender->getCardState() == nullptr ||
                    defender->getCardState()->getRemainHp() > 0) {
                    continue;
                }
                const std::string id = textOf(defender->getPlayerCardId());
                // Kept by card id, so a card hit again at 0 hit points is listed once, while two
                // cards of the same name both appear.
                if (dead.insert(id).second) deaths.push_back(cardName(battle, id));
            }
        }
    }
    // Counts logged lists, not their entries: a list with an own and an opposing turn adds 1.
    ++turnsPlayed_;
    const std::string hp = "own " + std::to_string(ownHp_) + ", opponent " + std::to_string(oppHp_);
    trace_.line("bot", "turn " + std::to_string(number) + ": laid down " + joined(mine) + " against " + joined(theirs) +
                           "; hit points " + hp + "; skills " + joined(skills) + "; deaths " + joined(deaths));
}

}  // namespace tkclient
