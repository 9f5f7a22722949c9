// The battle scene from the shipped layouts with both rows full (fifteen
// cards each), ten hand widgets a side and two buff animations on every
// table card, playing a 30-action turn in which every action shows a skill
// effect, a hit number and a buff change. Goals: the mean frame of the
// playback at most 5 % of a 60 fps frame (0.83 ms), the frame that builds
// the turn at most 25 % (4.17 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "View/Battle/BattleLayer.h"
#include "View/Battle/TableCardNode.h"
#include "engine/actions/Action.h"
#include "engine/core/Int.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneRunner.h"
#include "models/Battle/BattleAction.h"
#include "models/Battle/BattleCard.h"
#include "models/Battle/BattleTurn.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardGroup.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "scenes/BattleController.h"
#include "support/Harness.h"
#include "support/game/GameTestEnv.h"

namespace {

constexpr int kRowCards = 15;
constexpr int kHandCards = 10;
constexpr int kActions = 30;
// Sample skill with an effect shown before the hits.
constexpr int kEffectSkill = 121;

eng::List* ints(std::initializer_list<int> values)
{
    eng::List* list = eng::List::create();
    for (int v : values) list->push(eng::Int::create(v));
    return list;
}

// Holds a running battle and feeds it turns. The constructor fills the battle model before it
// creates the controller, runs a frame, then fills both table rows; post() sends a new turn and
// playToEnd() runs frames until it is over. Side 1 is the own player, -1 the opponent.
class Arena {
public:
    Arena()
    {
        eng::Log::shared().setEcho(false);
        MainGameModel::sharedMainGameModel()->setBattleSpeed(1);
        BattleModel* model = BattleModel::shareBattleModel();
        model->setBattleType(BattleModel::kBattleTypeStage);
        model->getBattle()->setDownPlayer(participant("me", 1));
        model->getBattle()->setUpPlayer(participant("them", -1));
        scene = BattleController::create();
        eng::SceneRunner::shared().start(scene.get());
        h.step();
        BattleLayer* screen = scene->getBattleLayer();
        for (int side : {1, -1}) {
            TableCardNode* row = side == 1 ? screen->getMyTableCardNode() : screen->getOppTableCardNode();
            for (int k = 0; k < kRowCards; ++k) {
                Card* card = makeCard((side == 1 ? "t" : "u") + std::to_string(k), side);
                card->playMe();
                row->putCardOnTableNoAction(card);
                // The starting buffs differ from the {1, 3} of the first turn, so its list brings
                // a change. The result may be null, which the loop below allows for.
                eng::List* shows = card->updateBuff(ints({1, 2}));
                for (std::size_t a = 0; shows != nullptr && a < shows->size(); ++a)
                    scene->run(shows->at<eng::Action>(a));
                (side == 1 ? mine : theirs).push_back(card);
            }
        }
        h.step();
    }

    Player* participant(const std::string& id, int side)
    {
        Player* player = Player::create();
        players.push_back(player);
        player->setPlayerId(eng::Text::create(id));
        player->setPlayerName(eng::Text::create(id));
        player->setLevel(10);
        player->setHp(100000);
        player->setCurHp(100000);
        CardGroup* group = CardGroup::create();
        player->setBattleCardGroup(group);
        // Hand cards go both into the battle group and among the player's cards; the table cards
        // made in the constructor go into neither.
        for (int k = 0; k < kHandCards; ++k) {
            Card* card = makeCard(id + "-h" + std::to_string(k), side);
            group->getCardList()->push(card);
            player->addCard(card);
        }
        return player;
    }
    Card* makeCard(const std::string& id, int side)
    {
        CardData* data = CardData::create();
        datas.push_back(data);
        Card* card = Card::create();
        cards.push_back(card);
        card->setPlayerCardId(eng::Text::create(id));
        card->setCardType(Card::kOwnCard);
        card->setSide(side);
        card->setCardData(data);
        card->setHp(100000);
        card->setAttack(20);
        card->resetBattleData();
        return card;
    }
    static BattleCard* part(Card* card, int addHp, int remainHp, eng::List* skills, eng::List* buffs)
    {
        BattleCard* c = BattleCard::create();
        c->setCard(card);
        c->setPlayerCardId(card->getPlayerCardId());
        BattleCardState* state = BattleCardState::create();
        state->setAddHp(addHp);
        state->setRemainHp(remainHp);
        // The same attack as makeCard() gives, so a hit changes hp but not attack.
        state->setRemainAttack(20);
        c->setCardState(state);
        c->setSkillIdList(skills);
        c->setBuffList(buffs);
        return c;
    }

    /// A turn list of the own turn only: 30 hits with an effect and a buff change.
    eng::Ref<eng::List> turnList()
    {
        ++turns;
        BattleTurn* turn = BattleTurn::create();
        turn->setTurn(turns);
        turn->setPutCardList(eng::List::create());
        turn->setBattleTechList(eng::List::create());
        eng::List* actions = eng::List::create();
        for (int k = 0; k < kActions; ++k) {
            // With 30 actions over rows of 15, k and k + 15 pick the same pair: each own card
            // attacks twice a turn and the card at its index is hit twice.
            Card* attacker = mine[static_cast<std::size_t>(k % kRowCards)];
            Card* defender = theirs[static_cast<std::size_t>(k % kRowCards)];
            // One counter for all defenders, lowered before use: the first turn sends 99998 down
            // to 99969, the second goes on from 99968.
            --hp;
            BattleAction* action = BattleAction::create();
            // No skills, no hp change and the buffs it already has: what the action shows comes
            // from the defender's entry.
            action->setAttacker(part(attacker, 0, 100000, ints({}), attacker->getBuffList()));
            eng::List* defenders = eng::List::create();
            // turns was raised above, so the first turn is odd and sends {1, 3}, the second {1,
            // 2}, and so on. Sending one fixed set would leave later turns no buff to change.
            defenders->push(part(defender, -1, hp, ints({kEffectSkill}), turns % 2 == 0 ? ints({1, 2}) : ints({1, 3})));
            action->setDefenderList(defenders);
            actions->push(action);
        }
        turn->setBattleActionList(actions);
        eng::Ref<eng::List> list = eng::List::create();
        list->push(turn);
        return list;
    }
    // The temporary reference lives to the end of the full expression, so the list outlasts the
    // call that receives it.
    void post() { eng::Notifications::shared().post(kPostBattleTurns, turnList().get()); }
    void playToEnd()
    {
        while (!scene->getIsFinished()) h.step();
    }

    // Members are built in this order and destroyed in reverse, so the harness and the environment
    // exist before the scene and the models and outlive them.
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    eng::Ref<BattleController> scene;
    // Plain pointers, valid because `cards` below holds the references.
    std::vector<Card*> mine;
    std::vector<Card*> theirs;
    std::vector<eng::Ref<Player>> players;
    std::vector<eng::Ref<Card>> cards;
    std::vector<eng::Ref<CardData>> datas;
    int turns = 0;
    int hp = 99999;
};

/// The frame in which a turn list arrives and its turn is built and started.
void FrameThatBuildsTheTurn(benchmark::State& state)
{
    auto arena = std::make_unique<Arena>();
    for (auto _ : state) {
        arena->post();
        arena->h.step();
        // The timed part is post(), including the making of the turn list, and one step. The rest
        // of the turn plays untimed, so the next post meets a finished battle.
        state.PauseTiming();
        arena->playToEnd();
        state.ResumeTiming();
    }
    arena.reset();
}

/// One frame while the 30-action turn plays.
void FrameOfThePlayback(benchmark::State& state)
{
    auto arena = std::make_unique<Arena>();
    arena->post();
    arena->h.step();
    for (auto _ : state) {
        // A finished turn is replaced with the clock stopped; otherwise the mean would take in
        // idle frames or the costlier frame that builds a turn.
        if (arena->scene->getIsFinished()) {
            state.PauseTiming();
            arena->post();
            arena->h.step();
            state.ResumeTiming();
        }
        arena->h.step();
    }
    arena.reset();
}

// The count is fixed because each iteration times one frame but plays a whole turn; left to
// itself, the library would add iterations until the timed part alone filled its minimum time.
BENCHMARK(FrameThatBuildsTheTurn)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(FrameOfThePlayback)->Unit(benchmark::kMicrosecond);

}  // namespace
