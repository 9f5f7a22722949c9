// The battle scene plays a turn list back: each turn is built into one
// action sequence on the scene (read here from its action tree) and runs on
// the stepped clock through the real frame loop, with the shipped layouts
// and the sample tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/Battle/BattleFlyNameLayer.h"
#include "View/Battle/BattleLayer.h"
#include "View/Battle/BattleTechLayer.h"
#include "View/Battle/ResultLayer.h"
#include "View/Battle/SkillEffectBaseNode.h"
#include "View/Battle/TableCardNode.h"
#include "View/Card/CardDetailDelegate.h"
#include "View/Card/CardDetailLayer.h"
#include "View/Card/CardNode.h"
#include "engine/actions/Action.h"
#include "engine/actions/Actions.h"
#include "engine/core/Int.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "engine/draw/CharMapLabel.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/SceneRunner.h"
#include "models/Battle/BattleAction.h"
#include "models/Battle/BattleCard.h"
#include "models/Battle/BattleTech.h"
#include "models/Battle/BattleTurn.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardGroup.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillData.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "scenes/BattleController.h"
#include "scenes/ClearController.h"
#include "scenes/MainGameController.h"
#include "support/StepUntil.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

// Sample skills: 121 a large effect of show order 0, 131 an effect of
// show order 55 (after the hits), 111 a plain skill with a name.
constexpr int kBigEarlySkill = 121;
constexpr int kLateSkill = 131;
constexpr int kNamedSkill = 111;

using Visit = std::function<void(const eng::ActionInfo&)>;

// Visits a step before its children, depth first, so a step nested at any depth inside sequences
// or wrappers reaches the visitor once. The counting helpers below rely on this to see the whole
// tree.
void walk(const eng::ActionInfo& info, const Visit& visit)
{
    visit(info);
    for (const eng::ActionInfo& child : info.children) walk(child, visit);
}

/// Actions aimed at `target` (through OnTarget) in the tree.
int aimedAt(const eng::ActionInfo& tree, const eng::Node* target)
{
    // Counts wrappers rather than what they wrap: a node aimed at in three separate steps gives 3.
    // The null check keeps a missing node from matching an OnTarget that has no target itself.
    int n = 0;
    walk(tree, [&](const eng::ActionInfo& a) { n += a.kind == "OnTarget" && target != nullptr && a.target == target; });
    return n;
}

/// Moves of `by` aimed at `target`.
int movesOf(const eng::ActionInfo& tree, const eng::Node* target, const std::string& by)
{
    // Two walks are needed because the node is known only to the OnTarget wrapper, while the move
    // sits somewhere below it. The outer walk finds the wrappers of the node, the inner one counts
    // their moves. The offset is compared as text, so "(0,10)" must be written exactly as the
    // action describes itself, giving "by=(0,10)".
    int n = 0;
    walk(tree, [&](const eng::ActionInfo& a) {
        if (a.kind != "OnTarget" || a.target != target) return;
        walk(a, [&](const eng::ActionInfo& m) { n += m.kind == "MoveBy" && m.params == "by=" + by; });
    });
    return n;
}

// The playback creates the effect nodes itself and a test has no pointer to them, so they are
// recognised by their class instead of by address. The result is the number of OnTarget steps on
// such nodes.
int skillEffects(const eng::ActionInfo& tree)
{
    int n = 0;
    walk(tree, [&](const eng::ActionInfo& a) {
        n += a.kind == "OnTarget" && dynamic_cast<const SkillEffectBaseNode*>(a.target) != nullptr;
    });
    return n;
}

/// The index of the first top-level step that aims at `target`, or -1.
int stepAiming(const eng::ActionInfo& turn, const eng::Node* target)
{
    // Only the direct children of the turn count as steps, but each is searched to its full depth.
    // Two nodes found under the same index are therefore part of the same step of the turn.
    // Callers must rule out -1 before they index the children with the result.
    for (std::size_t k = 0; k < turn.children.size(); ++k) {
        if (aimedAt(turn.children[k], target) > 0) return static_cast<int>(k);
    }
    return -1;
}

// Runs the real battle scene with two hand-made players and builds turn lists in code instead of
// decoding them from the server. The usual order is to lay cards with onTable, describe their
// changes with part, combine these through action, tech and turn, then post the list and read the
// built sequence with playing before the clock moves on.
class PlaybackScene {
public:
    PlaybackScene()
    {
        // The speed, the battle type and both players go into the models before the battle scene
        // is created, because setting up the scene deals the players' groups into the hands. Only
        // the opponent gets hand cards, h0 and h1.
        MainGameModel::sharedMainGameModel()->setBattleSpeed(1);
        BattleModel* model = BattleModel::shareBattleModel();
        model->setBattleType(BattleModel::kBattleTypeStage);
        me = participant("me", 100, 1, {});
        them = participant("them", 80, -1, {"h0", "h1"});
        model->getBattle()->setDownPlayer(me.get());
        model->getBattle()->setUpPlayer(them.get());
        eng::SceneRunner::shared().start(MainGameController::create());
        h().step();
        // The battle is entered through the clear scene, with the main scene already running, as a
        // scene change and not as a direct start.
        eng::SceneRunner::shared().replaceWithFade(ClearController::kFadeSeconds,
                                                   ClearController::createWithTargetController(SceneTarget::kBattle));
        // This second has to cover the fade and the change to the battle scene. If another scene
        // is still running afterwards, the cast gives null, screen stays null too, and each test
        // stops at its first assertion.
        h().advance(1.0);
        scene = dynamic_cast<BattleController*>(h().runningScene());
        screen = scene != nullptr ? scene->getBattleLayer() : nullptr;
    }

    eng::test::Harness& h() { return game.harness(); }

    /// A participant whose battle group (dealt into the hand on set-up)
    /// holds `handIds` of `side`.
    eng::Ref<Player> participant(const std::string& id, int hp, int side, const std::vector<std::string>& handIds)
    {
        // Current and full hp start out equal, so the expected hp after a playback is the given hp
        // plus the posted changes.
        eng::Ref<Player> player = Player::create();
        player->setPlayerId(eng::Text::create(id));
        player->setPlayerName(eng::Text::create(id));
        player->setLevel(10);
        player->setHp(hp);
        player->setCurHp(hp);
        CardGroup* group = CardGroup::create();
        player->setBattleCardGroup(group);
        // Each hand card is entered twice, in the battle group that is dealt out and among the
        // player's own cards. With no ids the group exists but stays empty, as for the own player.
        for (const std::string& cardId : handIds) {
            Card* card = makeCard(cardId, side);
            group->getCardList()->push(card);
            player->addCard(card);
        }
        return player;
    }

    /// A card of `side` laid on its row at the next slot.
    Card* onTable(const std::string& id, int side)
    {
        // The card is marked as played before it is put on the row, and the variant without an
        // action places it at once, so no placing animation mixes with the sequence under test.
        // Side 1 picks the own row, any other value the opponent's.
        Card* card = makeCard(id, side);
        card->playMe();
        TableCardNode* row = side == 1 ? screen->getMyTableCardNode() : screen->getOppTableCardNode();
        row->putCardOnTableNoAction(card);
        return card;
    }
    Card* makeCard(const std::string& id, int side)
    {
        // The fixture keeps a reference to the card and to its data, so the raw Card pointers
        // handed to the tests stay valid across frames until the fixture is destroyed.
        eng::Ref<CardData> data = CardData::create();
        datas.push_back(data);
        Card* card = Card::create();
        cards.push_back(card);
        card->setPlayerCardId(eng::Text::create(id));
        card->setCardType(Card::kOwnCard);
        card->setSide(side);
        card->setCardData(data.get());
        // All cards start with hp 40 and attack 20. The remaining values written in the tests, and
        // the attack worked out in part, are based on these two numbers, so a change here has to
        // be made there as well. The battle data is reset only after both are set.
        card->setHp(40);
        card->setAttack(20);
        card->resetBattleData();
        return card;
    }
    // Gives null when the card has no view or its view is not a CardNode, so check it before use.
    CardNode* view(Card* card) const { return dynamic_cast<CardNode*>(card->getCardVO()); }

    static eng::List* ints(const std::vector<int>& values)
    {
        eng::List* list = eng::List::create();
        for (int v : values) list->push(eng::Int::create(v));
        return list;
    }
    /// `card` as it takes part: its change, skills shown and buffs after.
    static BattleCard* part(Card* card, int addAttack, int addHp, int remainHp, std::vector<int> skills = {},
                            int move = 0, std::vector<int> buffs = {})
    {
        // Only the remaining attack is worked out here, from the base of 20: a change of -3 leaves
        // 17. The remaining hp is passed in separately and must be kept in step by the caller, for
        // instance a change of -10 with 30 left of 40. The playback is given both numbers and this
        // helper does not compare them.
        BattleCard* c = BattleCard::create();
        c->setCard(card);
        c->setPlayerCardId(card->getPlayerCardId());
        BattleCardState* state = BattleCardState::create();
        // In the scripted turn pair, 10 takes a card from the table back to the hand and 11 brings
        // one back from the tomb. The default 0 is used for cards that stay where they are.
        state->setState(move);
        state->setAddAttack(addAttack);
        state->setAddHp(addHp);
        state->setRemainAttack(20 + addAttack);
        state->setRemainHp(remainHp);
        c->setCardState(state);
        c->setSkillIdList(ints(skills));
        c->setBuffList(ints(buffs));
        return c;
    }
    static BattleAction* action(int type, int skillId, BattleCard* attacker, std::vector<BattleCard*> defenders,
                                int addPlayerHp = 0, int addOppHp = 0)
    {
        // The attacker may be null, for a hit that no card deals. The two hp changes are for the
        // players, not the cards, and are signed: -50 takes 50 away.
        BattleAction* a = BattleAction::create();
        a->setActionType(type);
        a->setSkillId(skillId);
        a->setAttacker(attacker);
        eng::List* list = eng::List::create();
        for (BattleCard* d : defenders) list->push(d);
        a->setDefenderList(list);
        a->setAddPlayerHp(addPlayerHp);
        a->setAddOppHp(addOppHp);
        return a;
    }
    static BattleTurn* turn(int number, std::vector<BattleAction*> actions, std::vector<BattleTech*> techs = {},
                            int result = 0)
    {
        BattleTurn* t = BattleTurn::create();
        t->setTurn(number);
        // The list of placed cards starts empty but is never null. A test that wants placements
        // pushes the card ids into it before posting the turn.
        t->setPutCardList(eng::List::create());
        eng::List* techList = eng::List::create();
        for (BattleTech* tech : techs) techList->push(tech);
        t->setBattleTechList(techList);
        eng::List* list = eng::List::create();
        for (BattleAction* a : actions) list->push(a);
        t->setBattleActionList(list);
        t->setResult(result);
        return t;
    }
    static BattleTech* tech(int type, std::vector<BattleCard*> affected)
    {
        BattleTech* t = BattleTech::create();
        t->setTechTypeId(type);
        eng::List* list = eng::List::create();
        for (BattleCard* c : affected) list->push(c);
        t->setAffectCardList(list);
        return t;
    }
    /// "got1" with these turns, as the battle model posts it.
    void post(std::vector<BattleTurn*> turns)
    {
        // The order of the list matters: the own turn comes first and the opponent's second. The
        // sequence is built while the post is being delivered, so playing can be read on the very
        // next line without a step of the clock.
        eng::Ref<eng::List> list = eng::List::create();
        for (BattleTurn* t : turns) list->push(t);
        eng::Notifications::shared().post(kPostBattleTurns, list.get());
    }
    /// The turn sequence running on the scene, as data.
    eng::ActionInfo playing() const
    {
        // Takes the last of the actions running on the scene as the turn's sequence. With none
        // running the result is an empty description without kind or children, so the counting
        // helpers return 0 for it.
        std::vector<eng::Action*> running = eng::Actions::shared().runningFor(scene);
        return running.empty() ? eng::ActionInfo{} : running.back()->describe();
    }
    // The pointer is for reading at once, as the duration is, and should not be kept while the
    // clock moves, since the action is over when its turn ends.
    eng::Action* playingAction() const
    {
        std::vector<eng::Action*> running = eng::Actions::shared().runningFor(scene);
        return running.empty() ? nullptr : running.back();
    }

    // Members are created in this order and destroyed in reverse. The session must come first, so
    // that it exists before the constructor body uses the models and outlives the references to
    // players and cards below.
    eng::test::GameSession game;
    eng::Ref<Player> me;
    eng::Ref<Player> them;
    BattleController* scene = nullptr;
    BattleLayer* screen = nullptr;
    std::vector<eng::Ref<CardData>> datas;
    std::vector<eng::Ref<Card>> cards;
};

/// Scene pause through the card detail popup: resumed by its delegate.
class ResumingDelegate : public CardDetailDelegate {
public:
    // Keeps a plain pointer, so the scene must outlive the delegate. The delegate in turn must
    // live until the popup has been closed.
    explicit ResumingDelegate(BattleController* scene) : scene_(scene) {}
    void onCloseCardDetail() override { scene_->resumePlayback(); }

private:
    BattleController* scene_;
};

TEST(BattlePlayback, AScriptedTurnPairPlaysBackOnTheSteppedClock)
{
    PlaybackScene s;
    ASSERT_NE(s.screen, nullptr);
    Card* a1 = s.onTable("a1", 1);
    Card* a2 = s.onTable("a2", 1);
    Card* d1 = s.onTable("d1", -1);
    Card* d2 = s.onTable("d2", -1);
    using P = PlaybackScene;
    // Own turn: a combo raising a1, a big effect killing d1, a special skill.
    BattleTurn* own =
        P::turn(4,
                {P::action(0, 0, P::part(a1, 0, 0, 40, {}, 0, {1}), {P::part(d1, 0, -40, 0, {kBigEarlySkill})}),
                 P::action(0, 355, P::part(a2, 0, -5, 35), {P::part(d2, 0, -10, 30)})},
                {P::tech(1, {P::part(a1, 2, 0, 40)})});
    // Opponent's turn: d1 back from the tomb, d2 back to the hand, a hit on the player.
    // The first hit has no attacker, the second one has d2.
    BattleTurn* opp = P::turn(4, {P::action(1, 0, nullptr, {P::part(d1, 0, 0, 40, {}, 11)}, -50),
                                  P::action(0, 0, P::part(d2, 0, 0, 30, {}, 10), {P::part(a2, 0, -5, 30)}, -10)});
    // Both hand cards are placed in the opponent's turn. The hand goes from 2 to 0 with them and
    // ends at 1 when d2 returns, which is the size checked at the end.
    for (const char* id : {"h0", "h1"}) opp->getPutCardList()->push(eng::Text::create(id));
    Card* h0 = s.them->getCard4Battle("h0");
    ASSERT_NE(h0, nullptr);
    ASSERT_EQ(s.screen->getOppHandCardList()->size(), 2u);
    s.post({own, opp});
    EXPECT_TRUE(BattleModel::shareBattleModel()->getIsPlaying());
    const eng::ActionInfo ownTree = s.playing();
    eng::Action* ownRun = s.playingAction();
    ASSERT_NE(ownRun, nullptr);
    // The length is read from the sequence itself, so the timing checks below hold whatever the
    // single animations last. The lower bound of two seconds keeps them from passing on a nearly
    // empty sequence.
    const float ownSeconds = ownRun->duration();
    EXPECT_GT(ownSeconds, 2.0f);
    EXPECT_EQ(aimedAt(ownTree, s.scene->getTechLayer()->_techIcon) > 0, true);
    EXPECT_EQ(aimedAt(ownTree, s.scene->getFlyNameLayer()->_turnOverNode), 1);
    EXPECT_GE(skillEffects(ownTree), 1);

    // The own turn lasts exactly its sequence.
    s.h().advance(ownSeconds - 0.1f);
    // The clock stands 0.1 seconds before the end: the turn is not done yet, but the effects of
    // its hits on the cards must already be in place.
    EXPECT_FALSE(s.scene->getIsPlayerTurnDone());
    EXPECT_EQ(d1->getStatus(), 3) << "the big hit killed d1";
    EXPECT_EQ(a1->getBuffList() != nullptr && a1->getBuffList()->size() == 1, true);
    // From 0.1 seconds before the end to 0.1 seconds after it, so the turn has to finish within
    // this short window.
    s.h().advance(0.2f);
    EXPECT_TRUE(s.scene->getIsPlayerTurnDone());
    ASSERT_TRUE(eng::test::stepUntil(s.h(), [&s] { return s.scene->getIsNextTurnStarted(); }));
    // The opponent's turn is a sequence of its own, built when that turn starts, so the tree has
    // to be read again here.
    const eng::ActionInfo oppTree = s.playing();
    EXPECT_EQ(aimedAt(oppTree, s.scene->getFlyNameLayer()->_turnOverNode), 1);
    // Both hits play; only the one with an attacker has the blade.
    EXPECT_EQ(aimedAt(oppTree, s.screen->_myHpFlyLabel), 2);
    EXPECT_EQ(aimedAt(oppTree, s.scene->getFlyNameLayer()->_downHpEffect), 1);

    ASSERT_TRUE(eng::test::stepUntil(s.h(), [&s] { return s.scene->getIsFinished(); }));
    // The status of d1 went from 2 on the table to 3 when it was killed, and state 11 brought it
    // back to 2.
    EXPECT_EQ(d1->getStatus(), 2) << "back on the table";
    EXPECT_EQ(d2->getStatus(), 0) << "back in the hand";
    // Starts at 100 and loses 50 to the hit without an attacker and 10 to the one by d2, which
    // leaves 40.
    EXPECT_EQ(s.me->getCurHp(), 40);
    // Both placements went from the hand onto the opponent's row.
    EXPECT_EQ(h0->getStatus(), 2);
    EXPECT_EQ(s.them->getCard4Battle("h1")->getStatus(), 2);
    EXPECT_EQ(s.screen->getOppHandCardList()->size(), 1u) << "d2 came back to the hand";
    EXPECT_EQ(s.screen->getTurnLabel()->text(), "4");
    EXPECT_FALSE(BattleModel::shareBattleModel()->getIsPlaying());
    EXPECT_TRUE(eng::Scheduler::shared().hasTimer(s.screen, BattleLayer::kAutoNextTurnKey));
    // Goes just past the delay. The timer must then be gone, so it fires once and does not repeat.
    s.h().advance(BattleLayer::kAutoNextTurnSeconds + 0.05f);
    EXPECT_FALSE(eng::Scheduler::shared().hasTimer(s.screen, BattleLayer::kAutoNextTurnKey));
}

TEST(BattlePlayback, AListOfTheOwnTurnOnlyHandsTheNextTurnBack)
{
    PlaybackScene s;
    ASSERT_NE(s.screen, nullptr);
    Card* a = s.onTable("a", 1);
    Card* d = s.onTable("d", -1);
    s.post({PlaybackScene::turn(
        7, {PlaybackScene::action(0, 0, PlaybackScene::part(a, 0, 0, 40), {PlaybackScene::part(d, 0, -3, 37)})})});
    ASSERT_TRUE(eng::test::stepUntil(s.h(), [&s] { return s.scene->getIsFinished(); }));
    // With no second turn in the list the playback finishes without ever starting one, yet the
    // turn label and the timer for the next turn are set just as after a full pair.
    EXPECT_FALSE(s.scene->getIsNextTurnStarted());
    EXPECT_FALSE(BattleModel::shareBattleModel()->getIsPlaying());
    EXPECT_EQ(s.screen->getTurnLabel()->text(), "7");
    EXPECT_TRUE(eng::Scheduler::shared().hasTimer(s.screen, BattleLayer::kAutoNextTurnKey));
}

TEST(BattlePlayback, TheCardDetailPausesThePlaybackUntilItsDelegateResumesIt)
{
    PlaybackScene s;
    ASSERT_NE(s.screen, nullptr);
    Card* a = s.onTable("a", 1);
    Card* d = s.onTable("d", -1);
    s.post({PlaybackScene::turn(
        2, {PlaybackScene::action(0, 0, PlaybackScene::part(a, 0, 0, 40), {PlaybackScene::part(d, 0, -3, 37)})})});
    // Declared after the fixture, so it is destroyed before the scene it points to, and it is
    // still alive when the popup closes below.
    ResumingDelegate delegate(s.scene);
    s.scene->showCardDetail(a, &delegate);
    auto* detail = dynamic_cast<CardDetailLayer*>(s.scene->childByTag(BaseController::kCardDetailTag));
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(eng::Actions::shared().isPaused(s.scene));
    // Far longer than this one-attack turn needs, so an unpaused sequence would have finished.
    s.h().advance(30);
    EXPECT_FALSE(s.scene->getIsPlayerTurnDone()) << "the turn stood still";
    // Removing the popup calls the delegate, which resumes the scene. The pause must be lifted by
    // the time this call returns, without another frame.
    detail->removeMe();
    EXPECT_FALSE(eng::Actions::shared().isPaused(s.scene));
    ASSERT_TRUE(eng::test::stepUntil(s.h(), [&s] { return s.scene->getIsFinished(); }));
}

// --- the built sequence of one own turn, one action (or technology) ------

struct EdgeRow {
    // The defaults describe a plain attack and what it shows, so a row names only what differs
    // from that. The first fields are the input of the turn, the later ones the counts expected in
    // its sequence.
    std::string name;
    int actionType = 0;
    int skillId = 0;
    int defenderRemainHp = 30;
    int lateSkillShowOrder = 55;  // of the defender's shown skill kLateSkill
    // Type 0 is a real technology with an expected result of its own, so "none" has to be a
    // negative number.
    int techType = -1;            // -1: no technology, else one on the attacker
    int result = 0;
    // What the sequence holds.
    int attackerBumps = 1;
    int skillNames = 0;
    bool attackerHitWithDefender = false;
    int effects = 1;
    int defenderAttackNumbers = 1;
    int turnBanners = 1;
    bool techBanner = false;
};

class BattlePlaybackEdges : public ::testing::TestWithParam<EdgeRow> {};

TEST_P(BattlePlaybackEdges, TheTurnSequenceHoldsWhatTheActionAsksFor)
{
    const EdgeRow& row = GetParam();
    PlaybackScene s;
    ASSERT_NE(s.screen, nullptr);
    SkillData* late = ConfigDataModel::shareConfigDataModel()->getSkillData(kLateSkill);
    ASSERT_NE(late, nullptr);
    // The skill belongs to the shared config tables, so the changed show order would be seen by
    // later tests. It is put back as soon as the sequence has been built and read, before the
    // clock moves.
    const int savedOrder = late->getShowOrder();
    late->setShowOrder(row.lateSkillShowOrder);

    Card* attacker = s.onTable("a", 1);
    Card* defender = s.onTable("d", -1);
    ASSERT_EQ(attacker->getStatus(), 2);
    ASSERT_NE(s.view(attacker), nullptr);
    // The attacker goes from 40 to 35. The defender loses 10, which fits the default of 30 left.
    // The row with 0 left keeps the same change of -10, so it is the remaining hp that makes the
    // difference there.
    BattleCard* a = PlaybackScene::part(attacker, 0, -5, 35);
    BattleCard* d = PlaybackScene::part(defender, -3, -10, row.defenderRemainHp, {kLateSkill});
    std::vector<BattleTech*> techs;
    if (row.techType >= 0)
        techs.push_back(PlaybackScene::tech(row.techType, {PlaybackScene::part(attacker, 2, 0, 40)}));
    s.post({PlaybackScene::turn(3, {PlaybackScene::action(row.actionType, row.skillId, a, {d})}, techs, row.result)});
    const eng::ActionInfo tree = s.playing();
    late->setShowOrder(savedOrder);
    // Also catches the case that nothing was played, where the description has an empty kind and
    // the counts below would mean nothing.
    ASSERT_EQ(tree.kind, "Sequence");

    CardNode* av = s.view(attacker);
    CardNode* dv = s.view(defender);
    EXPECT_EQ(movesOf(tree, av, "(0,10)"), row.attackerBumps);
    EXPECT_EQ(aimedAt(tree, s.scene->getFlyNameLayer()->_skillNameLabel), row.skillNames);
    // The step that shows the defender's hp change serves as the hit. If the attacker's hp label
    // is aimed at inside the same step, both are hit together; otherwise the attacker's change has
    // a step of its own.
    const int defenderHit = stepAiming(tree, dv->getHpLabel());
    ASSERT_GE(defenderHit, 0) << "the defender always gets its hit";
    EXPECT_EQ(aimedAt(tree.children[static_cast<std::size_t>(defenderHit)], av->getHpLabel()) > 0,
              row.attackerHitWithDefender);
    // The attacker's change shows once, with the hits or on its own.
    EXPECT_EQ(aimedAt(tree, av->getHpLabel()), 1);
    EXPECT_EQ(skillEffects(tree), row.effects);
    EXPECT_EQ(aimedAt(tree, dv->getAttackLabel()), row.defenderAttackNumbers);
    EXPECT_EQ(aimedAt(tree, s.scene->getFlyNameLayer()->_turnOverNode), row.turnBanners);
    EXPECT_EQ(aimedAt(tree, s.scene->getTechLayer()->_techIcon) > 0, row.techBanner);

    // A list of the own turn only ends with it, whatever the result.
    ASSERT_TRUE(eng::test::stepUntil(s.h(), [&s] { return s.scene->getIsFinished(); }));
    EXPECT_FALSE(s.scene->getIsNextTurnStarted());
    // This flag belongs to the battle and is cleared for any result. The flag of the model,
    // checked below, is only expected to be cleared here when the battle goes on.
    EXPECT_FALSE(BattleModel::shareBattleModel()->getBattle()->getIsPlaying());
    if (row.result != 0) {
        // The result screen may open some frames after the playback has finished, so the test
        // steps until it is visible.
        EXPECT_TRUE(eng::test::stepUntil(s.h(), [&s] { return s.scene->getResultLayer()->isVisible(); }));
    } else {
        // A battle that goes on hands the turn back to the player.
        EXPECT_FALSE(BattleModel::shareBattleModel()->getIsPlaying());
        EXPECT_FALSE(s.scene->getResultLayer()->isVisible());
    }
}

// Starts from the default row and lets the callback change single fields. The name also becomes
// the name of the test.
EdgeRow edge(std::string name, std::function<void(EdgeRow&)> change)
{
    EdgeRow row;
    row.name = std::move(name);
    change(row);
    return row;
}

// Several rows come in pairs that mark a boundary: skills 350 and 361 against 355, type 1 without
// a skill against type 1 with one, and show order 50 against the default 55.
INSTANTIATE_TEST_SUITE_P(Rows, BattlePlaybackEdges,
                         ::testing::Values(edge("plainAttack", [](EdgeRow&) {}),
                                           edge("special355HitsTheAttackerWithTheDefenders",
                                                [](EdgeRow& r) {
                                                    r.skillId = 355;
                                                    r.attackerHitWithDefender = true;
                                                }),
                                           edge("skill350IsOrdinary", [](EdgeRow& r) { r.skillId = 350; }),
                                           edge("skill361IsOrdinary", [](EdgeRow& r) { r.skillId = 361; }),
                                           edge("special865HitsTheAttackerToo",
                                                [](EdgeRow& r) {
                                                    r.skillId = 865;
                                                    r.attackerHitWithDefender = true;
                                                }),
                                           edge("namedSkillShowsItsName",
                                                [](EdgeRow& r) {
                                                    r.skillId = kNamedSkill;
                                                    r.skillNames = 1;
                                                }),
                                           edge("type1WithoutSkillHasNoBump",
                                                [](EdgeRow& r) {
                                                    // Type 1 bumps the attacker only if a skill goes
                                                    // with it: skill 0 gives no bump here, while skill 7
                                                    // in the next row keeps the default of one.
                                                    r.actionType = 1;
                                                    r.attackerBumps = 0;
                                                }),
                                           edge("type1WithSkill7Bumps",
                                                [](EdgeRow& r) {
                                                    r.actionType = 1;
                                                    r.skillId = 7;
                                                }),
                                           edge("type9ShowsNeitherNameNorBump",
                                                [](EdgeRow& r) {
                                                    r.actionType = 9;
                                                    // Uses the skill that shows its name in an ordinary
                                                    // action, so the expected 0 names come from the type
                                                    // and not from a skill without a name.
                                                    r.skillId = kNamedSkill;
                                                    r.attackerBumps = 0;
                                                }),
                                           edge("showOrder50ShowsNoEffect",
                                                [](EdgeRow& r) {
                                                    r.lateSkillShowOrder = 50;
                                                    r.effects = 0;
                                                }),
                                           edge("aDefenderAt0GetsItsHitOnly",
                                                [](EdgeRow& r) {
                                                    // The hp hit is still required by the test body.
                                                    // Only the skill effect and the attack number are
                                                    // dropped for a defender with nothing left.
                                                    r.defenderRemainHp = 0;
                                                    r.effects = 0;
                                                    r.defenderAttackNumbers = 0;
                                                }),
                                           edge("technology0BumpsWithoutBanner",
                                                [](EdgeRow& r) {
                                                    r.techType = 0;
                                                    // One bump for the technology, which affects the
                                                    // attacker, and one for its attack.
                                                    r.attackerBumps = 2;
                                                }),
                                           edge("technology1ShowsItsBanner",
                                                [](EdgeRow& r) {
                                                    r.techType = 1;
                                                    r.attackerBumps = 2;
                                                    r.techBanner = true;
                                                }),
                                           edge("result2EndsWithoutTurnBanner",
                                                [](EdgeRow& r) {
                                                    // A decided battle has no next turn to announce, so
                                                    // the banner is missing and the test waits for the
                                                    // result screen instead.
                                                    r.result = 2;
                                                    r.turnBanners = 0;
                                                })),
                         eng::test::RowName());

}  // namespace
