// The battle model under the answers and pushes that reach it: the battle
// start (500) with the saved level and the way into the battle scene, the
// turns (501, 502), the skipped battle (506), the battle played to its end
// by the server (503), the resumed battle (504), and the records they carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Int.h"
#include "engine/core/Notifications.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/Battle/BattleAction.h"
#include "models/Battle/BattleResumeCard.h"
#include "models/Battle/BattleSPEffect.h"
#include "models/Battle/BattleTech.h"
#include "models/Battle/BattleTurn.h"
#include "models/BattleModel.h"
#include "models/CardGroup.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/ModelPosts.h"
#include "models/Musou/DldInfo.h"
#include "models/Musou/TowerPassData.h"
#include "models/MusouModel.h"
#include "models/NanbanModel.h"
#include "models/PlayerReward.h"
#include "models/ResultInfo.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "scenes/BattleController.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/BattleRecords.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::battleCardGroup;
using eng::test::battleParticipant;
using eng::test::Body;

/// Own cards a1, a2 with reinforcement 517; the opponent's b1, b2 with n17.
std::string battleStart()
{
    // Three leading fields come first, then a participant and a card group for each side, own side
    // first. The resume and auto-end bodies embed this whole record, so a change of its layout
    // reaches them too.
    Body b;
    b.str("battle-9").str("dropped").u8(7);
    b.raw(battleParticipant("p-1", "Liu Bei")).raw(battleCardGroup(1, {"a1", "a2"}, {"517"}));
    b.raw(battleParticipant("p-2", "Cao Cao")).raw(battleCardGroup(2, {"b1", "b2"}, {"n17"}));
    return b;
}

/// A card in an action: no skills, buffs as given.
std::string cardInAction(const std::string& id, int addHp, int remainHp, const std::vector<int>& buffs = {})
{
    Body b;
    // The last 16-bit value counts the buff ints that follow. It is taken from the vector because
    // a wrong count would shift every field read after this card.
    b.str(id).u8(0).i32(0).i32(addHp).i32(100).i32(remainHp).i16(0).i16(static_cast<short>(buffs.size()));
    for (int buff : buffs) b.i32(buff);
    return b;
}

// The actions arrive as ready bytes, so the caller has to pass a count that matches them. The
// result is the final byte, which lets a test cut off one byte and leave a turn that lacks nothing
// but its result.
std::string turnRecord(int turn, int result, const std::string& actions, short actionCount)
{
    Body b;
    b.i32(turn).i16(1).str("a1").i16(0).i16(actionCount).raw(actions).u8(static_cast<unsigned char>(result));
    return b;
}

// Has no behaviour of its own; it is the identity under which the fixture registers its observer,
// so that TearDown can remove it again.
struct Listener : eng::Object {
    bool init() { return true; }
};

// Tests play the server by posting a body under a command's name, which is where the model picks
// up its answers. The model parses it, changes the battle it holds and posts its own
// notifications; the harness records them all and modelPosts() returns the model's share. State is
// then read through the shared models, so tests plant values first to tell a write from a default.
class BattleModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model = BattleModel::shareBattleModel();
        // Posts made before this point are not counted. Tests that do more preparation move the
        // mark forward again just before the step they examine.
        firstPost = game.harness().posts().size();
    }
    // The observer's lambda captures this fixture, while the notification centre is shared. Left
    // registered, it would be called on a destroyed object in a later test.
    void TearDown() override { eng::Notifications::shared().forgetAll(watcher.get()); }
    void post(const std::string& name, const std::string& body)
    {
        eng::Notifications::shared().post(name, eng::Text::create(body));
    }
    std::vector<std::string> modelPosts()
    {
        std::vector<std::string> out;
        const auto& posts = game.harness().posts();
        for (std::size_t k = firstPost; k < posts.size(); ++k) {
            // rfind with position 0 matches only at the start of the name, so this is a prefix
            // test. It leaves out the "cmd..." posts that the tests send themselves.
            if (posts[k].name.rfind("got", 0) == 0) out.push_back(posts[k].name);
        }
        return out;
    }
    /// The ResultInfo of the last kPostBattleResult (observed while it is alive).
    void watchResults()
    {
        eng::Notifications::shared().observe(watcher.get(), kPostBattleResult, [this](eng::Object* o) {
            auto* info = dynamic_cast<ResultInfo*>(o);
            ASSERT_NE(info, nullptr);
            // The values are copied out as {result, level id, level status}, so a test can still
            // compare them once the posted object is gone.
            results.push_back({info->getResult(), info->getLevelId(), info->getLevelStatus()});
        });
    }

    // Declared first, so the session exists before the watcher is made and is destroyed after it.
    eng::test::GameSession game;
    BattleModel* model = nullptr;
    std::size_t firstPost = 0;
    eng::Ref<Listener> watcher = eng::make<Listener>();
    std::vector<std::vector<int>> results;
};

TEST_F(BattleModelTest, ABattleStartSavesTheLevelStoresTheBattleAndOpensTheBattleScene)
{
    // The way into the battle scene starts from a running main scene. Tests that check only the
    // model's data leave this out.
    eng::SceneRunner::shared().start(MainGameController::create());
    game.harness().step();
    StageModel* stages = StageModel::sharedStageModel();
    stages->getCurStage()->setStageName(eng::Text::create("Yellow Turban Rebellion"));
    stages->getCurLevel()->setLevelId(102);
    stages->getCurLevel()->setLevelName(eng::Text::create("Rebel Camp"));
    stages->getCurLevel()->setLevelStatus(3);
    stages->getCurLevel()->setLevelStar(1);
    // The type and the current stage and level must be in place before the start is posted,
    // because the model saves them to the settings while handling it.
    model->setBattleType(BattleModel::kBattleTypeStage);

    post(commandName(kCmdBattleStart), battleStart());

    eng::Settings& settings = eng::Settings::shared();
    settings.reload();
    EXPECT_EQ(settings.getString("cur_stage_name"), "Yellow Turban Rebellion");
    EXPECT_EQ(settings.getString("cur_level_name"), "Rebel Camp");
    EXPECT_EQ(settings.getInt("cur_level_id"), 102);
    EXPECT_EQ(settings.getInt("cur_level_status"), 3);
    EXPECT_EQ(settings.getInt("cur_level_star"), 1);

    Battle* battle = model->getBattle();
    EXPECT_EQ(battle->getBattleId()->str(), "battle-9");
    EXPECT_EQ(battle->getDownPlayer()->getPlayerName()->str(), "Liu Bei");
    EXPECT_EQ(battle->getUpPlayer()->getPlayerName()->str(), "Cao Cao");
    // The sides are signed: 1 for the own cards, -1 for the opponent's.
    EXPECT_EQ(battle->getCardById("a1")->getSide(), 1);
    EXPECT_EQ(battle->getCardById("b2")->getSide(), -1);
    // Own fighting cards, the opponent's, then the own reinforcement; never the opponent's.
    std::vector<std::string> indexed;
    for (eng::Object* c : *battle->getBattleCardList())
        indexed.push_back(static_cast<Card*>(c)->getPlayerCardId()->str());
    EXPECT_EQ(indexed, (std::vector<std::string>{"a1", "a2", "b1", "b2", "517"}));
    EXPECT_EQ(battle->getCardById("n17"), nullptr);
    EXPECT_EQ(battle->getDownPlayer()->getBattleCardGroup()->getPlayerReinforceCard(), battle->getCardById("517"));

    // Through the transition scene (0.2 s fade, 0.5 s wait, 0.2 s fade) into the battle scene.
    game.harness().advance(1.0);
    // The transition takes 0.2 + 0.5 + 0.2 = 0.9 s, so advancing one second leaves a margin of 0.1
    // s.
    auto* scene = dynamic_cast<BattleController*>(game.harness().runningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->getBattleLayer(), nullptr);
}

TEST_F(BattleModelTest, ABattleOfAnotherKindSavesNoLevel)
{
    // Planted so that the check can tell a reset from a start that leaves the settings alone: 55
    // has to become 0.
    eng::Settings::shared().setInt("cur_level_id", 55);
    StageModel::sharedStageModel()->getCurNightmareStage()->setStageName(eng::Text::create("Vault"));
    model->setBattleType(5);
    post(commandName(kCmdBattleStart), battleStart());
    // The fallbacks -1 and "x" differ from the expected values, so a removed key would fail here;
    // the level is stored as 0 and an empty name. The stage name is still saved, for this type
    // from the nightmare stage.
    EXPECT_EQ(eng::Settings::shared().getInt("cur_level_id", -1), 0);
    EXPECT_EQ(eng::Settings::shared().getString("cur_level_name", "x"), "");
    EXPECT_EQ(eng::Settings::shared().getString("cur_stage_name"), "Vault");
}

TEST_F(BattleModelTest, AStartWhileTheBattlePlaysIsIgnored)
{
    post(commandName(kCmdBattleStart), battleStart());
    Battle* playing = model->getBattle();
    // This flag is what makes the model refuse another start; without it the second body would be
    // taken as a new battle.
    playing->setIsPlaying(true);
    // The ten bytes dropped are the encoded first id, a 2-byte length and the 8 characters of
    // "battle-9". The body is thus a complete start that differs only in its id, and cannot be
    // refused for being malformed.
    post(commandName(kCmdBattleStart), Body().str("battle-10").raw(battleStart().substr(10)));
    EXPECT_EQ(model->getBattle(), playing);
    EXPECT_EQ(playing->getBattleId()->str(), "battle-9");
}

TEST_F(BattleModelTest, TurnsArriveWithTheirActionsAndAResultPostsIt)
{
    StageModel::sharedStageModel()->getCurLevel()->setLevelId(101);
    StageModel::sharedStageModel()->getCurLevel()->setLevelStatus(2);
    model->setBattleType(BattleModel::kBattleTypeStage);
    post(commandName(kCmdBattleStart), battleStart());
    watchResults();

    // Action 1: a1 hits b1 and a stranger (dropped, the rest still aligned), b1 gets buff 7.
    Body action;
    // An action is its type, the skill id, an attacker flag with the card if the flag is set, a
    // counted defender list, and the hit point changes of the player and the opponent.
    action.u8(0).i32(12).u8(1).raw(cardInAction("a1", 0, 400)).i16(2);
    action.raw(cardInAction("zz", -5, 10)).raw(cardInAction("b1", -30, 370, {7}));
    action.i32(0).i32(-25);
    // Action 2: no attacker; the defender list follows the flag at once.
    action.u8(9).i32(0).u8(0).i16(1).raw(cardInAction("b2", 0, 0)).i32(4).i32(0);
    // The first turn has two actions and no result, the second no actions and result 200, which
    // would be -56 as a signed byte. The closing i16(0) is an empty reward list; the 502 form ends
    // without one.
    post(commandName(kCmdBattleTurn),
         Body().i16(2).raw(turnRecord(1, 0, action, 2)).raw(turnRecord(1, 200, "", 0)).i16(0));

    Battle* battle = model->getBattle();
    ASSERT_EQ(battle->getBattleTurnList()->size(), 2u);
    auto* turn = battle->getBattleTurnList()->at<BattleTurn>(0);
    EXPECT_EQ(turn->getPutCardList()->at<eng::Text>(0)->str(), "a1");
    ASSERT_EQ(turn->getBattleActionList()->size(), 2u);
    auto* hit = turn->getBattleActionList()->at<BattleAction>(0);
    EXPECT_EQ(hit->getSkillId(), 12);
    EXPECT_EQ(hit->getAttacker()->getCard(), battle->getCardById("a1"));
    ASSERT_EQ(hit->getDefenderList()->size(), 1u);
    auto* defender = hit->getDefenderList()->at<BattleCard>(0);
    EXPECT_EQ(defender->getCard(), battle->getCardById("b1"));
    EXPECT_EQ(defender->getCardState()->getAddHp(), -30);
    EXPECT_EQ(defender->getCardState()->getRemainHp(), 370);
    EXPECT_EQ(defender->getBuffList()->at<eng::Int>(0)->intValue(), 7);
    // This value comes after the defender list, so it is right only if the bytes of the dropped
    // card zz were consumed in full. The same holds for the whole second action.
    EXPECT_EQ(hit->getAddOppHp(), -25);
    auto* second = turn->getBattleActionList()->at<BattleAction>(1);
    EXPECT_EQ(second->getActionType(), 9);
    EXPECT_EQ(second->getAttacker(), nullptr);
    EXPECT_EQ(second->getAddPlayerHp(), 4);
    // The result byte reads unsigned.
    EXPECT_EQ(battle->getBattleResult(), 200);
    EXPECT_EQ(battle->getTurn(), 1);
    EXPECT_EQ(modelPosts(), (std::vector<std::string>{kPostBattleTurns, kPostBattleResult}));
    EXPECT_EQ(results, (std::vector<std::vector<int>>{{200, 101, 2}}));
}

TEST_F(BattleModelTest, TurnsWithoutAResultPostOnlyTheTurnsAndReplaceTheRewards)
{
    post(commandName(kCmdBattleStart), battleStart());
    model->getBattle()->getRewardList()->push(eng::Int::create(1));
    post(commandName(kCmdBattleTurn), Body().i16(1).raw(turnRecord(2, 0, "", 0)).i16(0));
    EXPECT_TRUE(model->getBattle()->getRewardList()->empty());
    // A 502 body holds turns only. The battle's turn number follows the record, here from 2 to 3.
    post(commandName(kCmdBattleAuto), Body().i16(1).raw(turnRecord(3, 0, "", 0)));
    EXPECT_EQ(model->getBattle()->getTurn(), 3);
    EXPECT_EQ(modelPosts(), (std::vector<std::string>{kPostBattleTurns, kPostBattleTurns}));
}

TEST_F(BattleModelTest, ASkippedBattleEndsWithTheSavedLevel)
{
    post(commandName(kCmdBattleStart), Body().str("b").str("").u8(0));
    // Written after the start has been handled, so that the start cannot overwrite them. The
    // result must name this saved level, 203 with status 4, as no current level is set in the
    // stage model here.
    eng::Settings::shared().setInt("cur_level_id", 203);
    eng::Settings::shared().setInt("cur_level_status", 4);
    model->getBattle()->setIsPlaying(true);
    watchResults();
    // The first byte is not the result: the battle ends with the 2, not the 9.
    post(commandName(kCmdBattleResult), Body().u8(9).u8(2).i16(0));
    EXPECT_EQ(model->getBattle()->getBattleResult(), 2);
    EXPECT_FALSE(model->getBattle()->getIsPlaying());
    EXPECT_EQ(modelPosts(), (std::vector<std::string>{kPostBattleDecided, kPostBattleResult}));
    EXPECT_EQ(results, (std::vector<std::vector<int>>{{2, 203, 4}}));
}

std::string battleReward(const std::string& playerId)
{
    // The record ends in an int and a byte, so cutting two bytes removes the last byte and one
    // byte of the 49.
    return Body().str(playerId).i16(1).u8(2).i32(7).i32(49).u8(0);
}

std::string cutLast(const std::string& bytes, std::size_t drop)
{
    // `drop` must not exceed the size. The subtraction is unsigned and would wrap to a huge
    // length, returning the bytes uncut.
    return bytes.substr(0, bytes.size() - drop);
}

// Columns: name, command, body, turns held afterwards (after the start's
// none), rewards held (one is held before), the battle's result (2 before),
// whether it still plays (it does before), the model posts.
struct CutCase {
    const char* name;
    const char* cmd;
    std::string body;
    std::size_t turns;
    std::size_t rewards;
    int result;
    bool playing;
    // The rows use the literal names: "got1" is the post for turns, "got11" for a decided battle
    // and "got18" for the result.
    std::vector<std::string> posts;
};
// GoogleTest finds this overload by argument lookup and prints the row's name; otherwise it would
// dump the raw bytes of the struct.
void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

class BattleCutTest : public BattleModelTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(BattleCutTest, KeepsTheRecordsReadWholeAndPostsByTheRule)
{
    const CutCase& c = GetParam();
    post("cmd500", battleStart());
    Battle* battle = model->getBattle();
    // The planted result, playing flag and reward differ from a new battle's state, so a row can
    // show that a cut body left them untouched.
    battle->setBattleResult(2);
    battle->setIsPlaying(true);
    battle->getRewardList()->push(PlayerReward::create());
    // Moved past the posts of the start above, so that only those caused by the row's body are
    // compared.
    firstPost = game.harness().posts().size();

    post(c.cmd, c.body);

    EXPECT_EQ(model->getBattle(), battle);
    EXPECT_EQ(battle->getBattleTurnList()->size(), c.turns);
    EXPECT_EQ(battle->getRewardList()->size(), c.rewards);
    EXPECT_EQ(battle->getBattleResult(), c.result);
    EXPECT_EQ(battle->getIsPlaying(), c.playing);
    EXPECT_EQ(modelPosts(), c.posts);
    // The table numbers its turns 1 throughout, so a half-read turn kept with another number would
    // show up here.
    for (eng::Object* turn : *battle->getBattleTurnList()) EXPECT_EQ(static_cast<BattleTurn*>(turn)->getTurn(), 1);
}

// A record that ends early is discarded whole: the second turn's result 1 is lost with its last
// byte, and the 2 held before stays and still brings "got18". Counts are limited by the body, so
// 32767 with one full turn gives one turn, and -1 gives none. A 502 answer posts just "got1" even
// with a result held. A 506 with only its first byte posts nothing and leaves the battle playing.
INSTANTIATE_TEST_SUITE_P(
    Bodies, BattleCutTest,
    ::testing::Values(
        CutCase{"TurnsCutInTheSecondTurnKeepTheFirst",
                "cmd501",
                Body().i16(2).raw(turnRecord(1, 0, "", 0)).raw(cutLast(turnRecord(1, 1, "", 0), 1)),
                1,
                0,
                2,
                true,
                {"got1", "got18"}},
        CutCase{"TurnsCountBeyondTheBody",
                "cmd501",
                Body().i16(32767).raw(turnRecord(1, 0, "", 0)).i16(0),
                1,
                0,
                2,
                true,
                {"got1", "got18"}},
        CutCase{"TurnRewardsCutKeepTheRewardsBefore",
                "cmd501",
                Body()
                    .i16(1)
                    .raw(turnRecord(1, 0, "", 0))
                    .i16(2)
                    .raw(battleReward("p-1"))
                    .raw(cutLast(battleReward("p-1"), 2)),
                1,
                1,
                2,
                true,
                {"got1", "got18"}},
        CutCase{"ExtraTurnsCutKeepTheFirst",
                "cmd502",
                Body().i16(2).raw(turnRecord(1, 0, "", 0)).raw(cutLast(turnRecord(1, 0, "", 0), 3)),
                1,
                1,
                2,
                true,
                {"got1"}},
        CutCase{
            "ExtraTurnsNegativeCount", "cmd502", Body().i16(-1).raw(turnRecord(1, 0, "", 0)), 0, 1, 2, true, {"got1"}},
        CutCase{"ResultCutBeforeItsResultDecidesNothing", "cmd506", Body().u8(9), 0, 1, 2, true, {}},
        CutCase{"ResultRewardsCountBeyondTheBody",
                "cmd506",
                Body().u8(0).u8(1).i16(32767).raw(battleReward("p-1")),
                0,
                1,
                1,
                false,
                {"got11", "got18"}}),
    eng::test::RowName{});

TEST_F(BattleModelTest, ABattleStartCutShortOpensNothingAndKeepsTheBattleHeld)
{
    eng::SceneRunner::shared().start(MainGameController::create());
    game.harness().step();
    model->setBattleType(5);
    // One missing byte is enough for the start to be rejected as a whole; the battle held keeps
    // its empty id.
    post("cmd500", cutLast(battleStart(), 1));
    EXPECT_EQ(model->getBattle()->getBattleId()->str(), "");
    // The same second that would have carried the transition through, so the main scene still
    // running means that none was begun.
    game.harness().advance(1.0);
    EXPECT_NE(dynamic_cast<MainGameController*>(game.harness().runningScene()), nullptr);
    // The whole start that follows still opens the battle.
    post("cmd500", battleStart());
    EXPECT_EQ(model->getBattle()->getBattleId()->str(), "battle-9");
    game.harness().advance(1.0);
    EXPECT_NE(dynamic_cast<BattleController*>(game.harness().runningScene()), nullptr);
}

TEST_F(BattleModelTest, LeavingABattleStopsEverythingAndDropsTheFriendPkTechnologies)
{
    // The battle and the model each have a playing flag of their own, and leaving has to clear
    // both.
    model->getBattle()->setIsPlaying(true);
    model->setIsPlaying(true);
    model->setIsAutoEnd(true);
    FriendModel::sharedFriendModel()->getPkTechDict()->set(3, eng::Int::create(2));
    model->endBattle();
    EXPECT_FALSE(model->getBattle()->getIsPlaying());
    EXPECT_FALSE(model->getIsPlaying());
    EXPECT_FALSE(model->getIsAutoEnd());
    EXPECT_TRUE(FriendModel::sharedFriendModel()->getPkTechDict()->empty());
}

TEST_F(BattleModelTest, AnIgnoredStartKeepsTheSavedLevel)
{
    StageModel* stages = StageModel::sharedStageModel();
    stages->getCurLevel()->setLevelId(102);
    stages->getCurLevel()->setLevelStatus(3);
    model->setBattleType(BattleModel::kBattleTypeStage);
    post(commandName(kCmdBattleStart), battleStart());
    model->getBattle()->setIsPlaying(true);
    watchResults();

    // The player's current level moves on while the battle runs. The refused start must not copy
    // 777 into the settings, because the result takes its level from there: {1, 102, 3}.
    stages->getCurLevel()->setLevelId(777);
    stages->getCurLevel()->setLevelStatus(1);
    post(commandName(kCmdBattleStart), battleStart());

    EXPECT_EQ(eng::Settings::shared().getInt("cur_level_id"), 102);
    EXPECT_EQ(eng::Settings::shared().getInt("cur_level_status"), 3);
    // The result of the battle under way still names the level it was fought for.
    post(commandName(kCmdBattleTurn), Body().i16(1).raw(turnRecord(1, 1, "", 0)).i16(0));
    EXPECT_EQ(results, (std::vector<std::vector<int>>{{1, 102, 3}}));
}

/// A 501-form chunk of turns numbered from `firstTurn`, the last with `result`.
std::string chunk(int firstTurn, int turns, int lastResult)
{
    Body b;
    b.i16(static_cast<short>(turns));
    // Only the last turn carries the result, the others get 0. chunk(1, 2, 0) holds turns 1 and 2
    // with no result, and chunk(3, 1, 1) holds turn 3 ending with result 1.
    for (int k = 0; k < turns; ++k) b.raw(turnRecord(firstTurn + k, k + 1 == turns ? lastResult : 0, "", 0));
    return b.i16(0);
}

// Columns: name, the chunks after the battle, the feeder calls in order (T
// one turn request, R to the end), the model posts, the battle's result,
// its turns, whether the stored turns are still held.
struct AutoEndCase {
    const char* name;
    std::string chunks;
    std::string calls;
    std::vector<std::string> posts;
    int result;
    std::size_t turns;
    bool stillStored;
};
void PrintTo(const AutoEndCase& c, std::ostream* os)
{
    *os << c.name;
}

class BattleAutoEndTest : public BattleModelTest, public ::testing::WithParamInterface<AutoEndCase> {};

TEST_P(BattleAutoEndTest, FeedsTheStoredTurnsAndEndsByTheRule)
{
    const AutoEndCase& c = GetParam();
    // The body is a complete start, an i16(0), and then the chunks one after another. The start is
    // applied at once, while the turns are stored until they are asked for.
    post(commandName(kCmdBattleAutoEnd), Body().raw(battleStart()).i16(0).raw(c.chunks));
    ASSERT_TRUE(model->getIsAutoEnd());
    ASSERT_NE(model->getAllTurnData(), nullptr);
    EXPECT_EQ(model->getBattle()->getBattleId()->str(), "battle-9");
    // Set only now, because a start that arrives while a battle plays is ignored.
    model->getBattle()->setIsPlaying(true);
    firstPost = game.harness().posts().size();

    for (char call : c.calls) {
        // T feeds one stored chunk, as if a turn answer had arrived; R runs through all that is
        // left.
        if (call == 'T') model->processAutoEndBattleTurn();
        if (call == 'R') model->processAutoEndBattleResult();
    }

    EXPECT_EQ(modelPosts(), c.posts);
    EXPECT_EQ(model->getBattle()->getBattleResult(), c.result);
    EXPECT_EQ(model->getBattle()->getBattleTurnList()->size(), c.turns);
    EXPECT_EQ(model->getAllTurnData() != nullptr, c.stillStored);
    // Once the stored turns have been dropped, the battle must have ended with them.
    if (!c.stillStored) EXPECT_FALSE(model->getBattle()->getIsPlaying());
}

// Fed by T, two chunks give "got1" twice and then "got18", and the stored data stays. R posts only
// "got11", drops the data and stops at the first result, so the turn after it is not added. When
// the turns run out without a result, the battle ends with result 0 and "got11", by either way. A
// chunk that claims too many turns or is cut counts as run out after its last whole turn.
INSTANTIATE_TEST_SUITE_P(
    Chunks, BattleAutoEndTest,
    ::testing::Values(
        AutoEndCase{
            "ChunkByChunkToItsResult", chunk(1, 2, 0) + chunk(3, 1, 1), "TTT", {"got1", "got1", "got18"}, 1, 3, true},
        AutoEndCase{"AtOnce", chunk(1, 2, 0) + chunk(3, 1, 2), "R", {"got11"}, 2, 3, false},
        AutoEndCase{"AtOnceStopsAtTheResult", chunk(1, 1, 1) + chunk(2, 1, 0), "R", {"got11"}, 1, 1, false},
        AutoEndCase{"RunOutAtOnce", chunk(1, 2, 0), "R", {"got11"}, 0, 2, false},
        AutoEndCase{"RunOutChunkByChunk", chunk(1, 1, 0), "TTT", {"got1", "got11"}, 0, 1, false},
        AutoEndCase{"OverCountedChunkStopsAtTheBodysEnd",
                    Body().i16(32767).raw(turnRecord(1, 0, "", 0)),
                    "R",
                    {"got11"},
                    0,
                    1,
                    false},
        AutoEndCase{"CutChunkKeepsTheTurnsBefore",
                    Body().i16(2).raw(turnRecord(1, 0, "", 0)).raw(cutLast(turnRecord(2, 1, "", 0), 1)),
                    "TT",
                    {"got1", "got11"},
                    0,
                    1,
                    false}),
    eng::test::RowName{});

TEST_F(BattleModelTest, AnAutoEndedStartWhileTheBattlePlaysIsIgnored)
{
    post(commandName(kCmdBattleStart), battleStart());
    Battle* playing = model->getBattle();
    playing->setIsPlaying(true);
    post(commandName(kCmdBattleAutoEnd), Body().raw(battleStart()).i16(0).raw(chunk(1, 1, 1)));
    EXPECT_EQ(model->getBattle(), playing);
    // The refusal covers the turns as well as the battle: neither the auto-end flag nor the stored
    // data is taken over.
    EXPECT_FALSE(model->getIsAutoEnd());
    EXPECT_EQ(model->getAllTurnData(), nullptr);
}

/// The own side: 1500 hp, a1 on the table (90/300, buffs 7 and 8), a2 in
/// hand with cool-down `handCd`, nothing in the tomb.
std::string ownResumeSide(int handCd)
{
    // A side is its hit points followed by three counted lists: table, hand and tomb. An empty
    // list still writes its count of 0, without which the lists after it would be misread.
    return Body().i32(1500).i16(1).str("a1").i32(90).i32(300).i16(2).i32(7).i32(8).i16(1).str("a2").i32(handCd).i16(0);
}

/// The opponent: 800 hp, an empty table, b1 in hand (cool-down 3), b2 in the tomb.
std::string oppResumeSide()
{
    return Body().i32(800).i16(0).i16(1).str("b1").i32(3).i16(1).str("b2");
}

std::string resumeBody(int mode, int a, int b, int c, int handCd = -2)
{
    // After the start come the turn number 7, both sides, a mode byte and three ints. All three
    // are written for every mode; which of them count, and as what, depends on the mode.
    return Body()
        .raw(battleStart())
        .i32(7)
        .raw(ownResumeSide(handCd))
        .raw(oppResumeSide())
        .u8(mode)
        .i32(a)
        .i32(b)
        .i32(c);
}

// Columns: name, mode, the three context ints, the battle type afterwards
// (5 before), whether it is a resumed DLD battle.
struct ResumeCase {
    const char* name;
    int mode;
    int a;
    int b;
    int c;
    int battleType;
    bool qjj;
};
void PrintTo(const ResumeCase& c, std::ostream* os)
{
    *os << c.name;
}

class BattleResumeTest : public BattleModelTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(BattleResumeTest, RestoresTheBattleItsSidesAndItsContext)
{
    const ResumeCase& c = GetParam();
    eng::SceneRunner::shared().start(MainGameController::create());
    game.harness().step();
    // Type 5 is not the outcome of a known mode in the table, so the unknown mode 9 can be seen to
    // leave it alone.
    model->setBattleType(5);
    eng::Settings::shared().setInt("cur_level_id", 55);

    post(commandName(kCmdBattleResume), resumeBody(c.mode, c.a, c.b, c.c));

    EXPECT_TRUE(model->getIsResume());
    EXPECT_EQ(model->getBattleType(), c.battleType);
    EXPECT_EQ(model->getIsResumeQjj(), c.qjj);
    // A resumed start writes no settings.
    EXPECT_EQ(eng::Settings::shared().getInt("cur_level_id"), 55);
    Battle* battle = model->getBattle();
    EXPECT_EQ(battle->getBattleId()->str(), "battle-9");
    EXPECT_EQ(battle->getTurn(), 7);
    Player* own = battle->getDownPlayer();
    Player* opp = battle->getUpPlayer();
    EXPECT_EQ(own->getCurHp(), 1500);
    EXPECT_EQ(opp->getCurHp(), 800);
    ASSERT_EQ(own->getResumeTableCardList()->size(), 1u);
    auto* table = own->getResumeTableCardList()->at<BattleResumeCard>(0);
    EXPECT_EQ(table->getStatus(), BattleResumeCard::kOnTable);
    EXPECT_EQ(table->getBuffList()->size(), 2u);
    EXPECT_EQ(opp->getResumeDeadCardList()->at<BattleResumeCard>(0)->getPlayerCardId()->str(), "b2");
    EXPECT_EQ(opp->getResumeDeadCardList()->at<BattleResumeCard>(0)->getStatus(), BattleResumeCard::kInTomb);

    // The cool-down of -2 gives 0; the opponent's hand card keeps its 3.
    Card* a1 = battle->getCardById("a1");
    Card* a2 = battle->getCardById("a2");
    Card* b1 = battle->getCardById("b1");
    // Planted so that the 0 below has to be written by resumeHandCard() and cannot be the card's
    // default.
    a2->setCurCdTurn(9);
    EXPECT_TRUE(model->resumeHandCard(a2, own));
    EXPECT_EQ(a2->getCurCdTurn(), 0);
    EXPECT_TRUE(model->resumeHandCard(b1, opp));
    EXPECT_EQ(b1->getCurCdTurn(), 3);
    // a1 was sent in the table list, not the hand list, so in a resumed battle it is refused as a
    // hand card.
    EXPECT_FALSE(model->resumeHandCard(a1, own));
    // A table card has no cool-down in the body; the 4 must be cleared to 0 while attack and hit
    // points come from the record.
    a1->setCurCdTurn(4);
    EXPECT_TRUE(model->resumeTableCard(a1, table));
    EXPECT_EQ(a1->getCurAttack(), 90);
    EXPECT_EQ(a1->getCurHp(), 300);
    EXPECT_EQ(a1->getCurCdTurn(), 0);

    game.harness().advance(1.0);
    EXPECT_NE(dynamic_cast<BattleController*>(game.harness().runningScene()), nullptr);

    // Leaving the battle keeps the DLD mark for the result screen.
    model->endBattle();
    EXPECT_FALSE(model->getIsResume());
    EXPECT_EQ(model->getIsResumeQjj(), c.qjj);
    // Outside a resumed battle a hand card is taken as it is.
    EXPECT_TRUE(model->resumeHandCard(a1, own));
}

// Modes 1 to 5 map to battle types 1, 2, 7, 12 and 15. They are not the same numbering, so a mode
// cannot be used as a type.
INSTANTIATE_TEST_SUITE_P(Modes, BattleResumeTest,
                         ::testing::Values(ResumeCase{"CampaignLevel", 1, 1, 101, 3, 1, false},
                                           ResumeCase{"Nightmare", 2, 5, 77, 0, 2, false},
                                           ResumeCase{"TowerPass", 3, 12, 0, 0, 7, false},
                                           ResumeCase{"Dld", 4, 3, 88, 0, 12, true},
                                           ResumeCase{"Nanban", 5, 4, 0, 0, 15, false},
                                           ResumeCase{"UnknownModeKeepsTheType", 9, 1, 1, 1, 5, false}),
                         eng::test::RowName{});

TEST_F(BattleModelTest, AResumedCampaignLevelOfThreeBecomesTwoStars)
{
    post(commandName(kCmdBattleResume), resumeBody(1, 1, 101, 3));
    StageModel* stages = StageModel::sharedStageModel();
    EXPECT_EQ(stages->getCurStage()->getStageId(), 1);
    EXPECT_EQ(stages->getCurLevel()->getLevelId(), 101);
    // Stage 1 and level 101 are taken as sent, but the third int is translated: 3 becomes two
    // stars and status 4.
    EXPECT_EQ(stages->getCurLevel()->getLevelStar(), 2);
    EXPECT_EQ(stages->getCurLevel()->getLevelStatus(), 4);
}

TEST_F(BattleModelTest, AResumedNightmareFightNamesItsMonster)
{
    post(commandName(kCmdBattleResume), resumeBody(2, 5, 77, 0));
    StageModel* stages = StageModel::sharedStageModel();
    // The first int goes to the nightmare stage here, not to the campaign's current stage, and the
    // second names the monster.
    EXPECT_EQ(stages->getCurNightmareStage()->getStageId(), 5);
    EXPECT_EQ(stages->getCurMonsterId(), 77);
}

TEST_F(BattleModelTest, AResumedTowerPassBecomesTheTowersFightWithThePassBefore)
{
    post(commandName(kCmdBattleResume), resumeBody(3, 2, 0, 0));
    MusouModel* tower = MusouModel::sharedMusouModel();
    ASSERT_NE(tower->getFightTowerPass(), nullptr);
    EXPECT_EQ(tower->getFightTowerPass()->getPassId(), 2);
    // The pass being fought is 2, so the current pass is set to the one before it, 2 - 1 = 1.
    EXPECT_EQ(tower->getCurTowerPassId(), 1);
    ASSERT_NE(tower->getFightTower(), nullptr);
    EXPECT_EQ(tower->getFightTower(), ConfigDataModel::shareConfigDataModel()->getTowerData(1));
    EXPECT_EQ(tower->getFightOccupyPos(), 0);
}

TEST_F(BattleModelTest, AResumedTowerPassMissingFromTheConfigurationLeavesTheTowerAsItWas)
{
    MusouModel* tower = MusouModel::sharedMusouModel();
    // A planted value that the failed lookup must leave alone. The battle type changes to the
    // tower's all the same.
    tower->setCurTowerPassId(5);
    post(commandName(kCmdBattleResume), resumeBody(3, 99999, 0, 0));
    EXPECT_EQ(tower->getCurTowerPassId(), 5);
    EXPECT_EQ(tower->getFightTowerPass(), nullptr);
    EXPECT_EQ(model->getBattleType(), BattleModel::kBattleTypeTowerPass);
}

TEST_F(BattleModelTest, AResumedDldAndDefenceFightNameTheirEntryAndMonster)
{
    post(commandName(kCmdBattleResume), resumeBody(4, 3, 88, 0));
    DldInfo* entry = MusouModel::sharedMusouModel()->getCurDldInfo();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getId(), 3);
    EXPECT_EQ(entry->getMonsterId(), 88);
    // Clears the resumed state, so the next resume in this test does not build on the first.
    model->endBattle();
    post(commandName(kCmdBattleResume), resumeBody(5, 41, 0, 0));
    // In mode 5 the monster is the first int, whereas mode 4 puts the entry first and the monster
    // second.
    EXPECT_EQ(NanbanModel::sharedNanbanModel()->getMonsterId(), 41);
}

TEST_F(BattleModelTest, AResumeCutInsideItsListsKeepsTheEntriesBeforeAndStillOpens)
{
    eng::SceneRunner::shared().start(MainGameController::create());
    game.harness().step();
    model->setBattleType(5);
    // The own hand list counts two cards; the second is cut in its cool-down.
    post(commandName(kCmdBattleResume),
         Body().raw(battleStart()).i32(7).i32(1500).i16(0).i16(2).str("a2").i32(1).str("a1").i16(0));
    Player* own = model->getBattle()->getDownPlayer();
    // The i16(0) after "a1" supplies two of the four bytes its cool-down needs, so that entry is
    // dropped. The list and the dictionary must agree on holding a2 alone.
    EXPECT_EQ(own->getResumeHandCardList()->size(), 1u);
    EXPECT_NE(own->getResumeHandCardDict()->get<BattleResumeCard>("a2"), nullptr);
    EXPECT_EQ(own->getResumeHandCardDict()->get<BattleResumeCard>("a1"), nullptr);
    EXPECT_TRUE(model->getBattle()->getUpPlayer()->getResumeHandCardList()->empty());
    // The body ends before the mode byte, so no mode is applied and the type set above remains.
    EXPECT_EQ(model->getBattleType(), 5);
    game.harness().advance(1.0);
    EXPECT_NE(dynamic_cast<BattleController*>(game.harness().runningScene()), nullptr);
}

// Columns: name, body, whether it was read whole, the fields read.
struct SpEffectCase {
    const char* name;
    std::string body;
    bool whole;
    std::string id;
    int buffId;
    int addAttack;
    int addHp;
};
void PrintTo(const SpEffectCase& c, std::ostream* os)
{
    *os << c.name;
}

class BattleSPEffectTest : public ::testing::TestWithParam<SpEffectCase> {};

TEST_P(BattleSPEffectTest, ReadsItsFieldsAndKeepsThoseBeforeACut)
{
    const SpEffectCase& c = GetParam();
    // The reference keeps the text alive while initWithData() reads it through a raw pointer.
    eng::Ref<eng::Text> body = eng::Text::create(c.body);
    BattleSPEffect* effect = BattleSPEffect::create();
    EXPECT_EQ(effect->initWithData(body.get()), c.whole);
    EXPECT_EQ(effect->getPlayerCardId()->str(), c.id);
    EXPECT_EQ(effect->getBuffId(), c.buffId);
    EXPECT_EQ(effect->getAddAttack(), c.addAttack);
    EXPECT_EQ(effect->getAddHp(), c.addHp);
}

// Fields are stored as they are read: with one byte left where the last int needs four, the id, 7
// and 20 are kept, the hit points stay 0 and the call returns false.
INSTANTIATE_TEST_SUITE_P(
    Bodies, BattleSPEffectTest,
    ::testing::Values(SpEffectCase{"Whole", Body().str("a1").i32(7).i32(20).i32(-35), true, "a1", 7, 20, -35},
                      SpEffectCase{"CutInItsHitPoints", Body().str("a1").i32(7).i32(20).u8(1), false, "a1", 7, 20, 0},
                      SpEffectCase{"Empty", "", false, "", 0, 0, 0}),
    eng::test::RowName{});

}  // namespace
