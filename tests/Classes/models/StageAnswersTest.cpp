// The campaign records and answers read by the stage model, posted as the
// session posts them: stars from status, the claimed chapter reward (212),
// the helper list's roads (510), the helpers picked from the friends and
// the helpers of a battle lost.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "View/Dungeon/NightmareStageLayer.h"
#include "View/Stage/BattleReadyLayer.h"
#include "View/Stage/ChooseFriendLayer.h"
#include "View/Stage/StageLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneRunner.h"
#include "models/Dungeon/Enemy.h"
#include "models/Dungeon/Floor.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Social/Friend.h"
#include "models/Stage/Level.h"
#include "models/Stage/Stage.h"
#include "models/Stage/StageReward.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/GameTestEnv.h"
#include "support/game/Records.h"

namespace {

using eng::test::Body;

// Checks how campaign answers become records, model state and screen switches, with bodies built
// field by field and no server started. The record tests hand a body straight to a record; the
// others post it under its command name and look at the shared stage and friend models. A post
// changes the models before it returns, but a screen switch takes frames, so tests about screens
// advance the harness before asking for the current layer. The hub's entry has to be stepped
// through first, which the fixture does with this frame count.
constexpr int kHubEntryFrames = 19;

// Listeners have run by the time this returns, which is why RewardClaims can read the rewards
// right after it without stepping a frame.
void post(short command, const std::string& body)
{
    eng::Notifications::shared().post(commandName(command), eng::Text::create(body));
}

// Columns: the status on the wire, then the stars of a chapter and a level.
struct StarRow {
    std::string name;
    int status;
    int stars;
};

class StarFromStatus : public ::testing::TestWithParam<StarRow> {
protected:
    eng::test::GameSession game;
};

// The rows fit a star count of status minus two, held between 0 and 3: status 3 gives 1, 5 gives
// 3, and 0 gives 0 instead of a negative count.
TEST_P(StarFromStatus, ChapterAndLevelReadTheSameStars)
{
    const StarRow& row = GetParam();
    // The status travels as one unsigned byte. Read as signed, 200 would become -56 and earn no
    // star instead of three.
    const auto status = static_cast<unsigned char>(row.status);
    eng::Ref<eng::Text> chapterBody = eng::Text::create(Body().i32(1).u8(status).u8(1).i32(2));
    eng::Ref<Stage> chapter = Stage::create();
    ASSERT_TRUE(chapter->initWithData(chapterBody.get()));
    EXPECT_EQ(chapter->getStageStar(), row.stars);
    EXPECT_EQ(chapter->getStageStatus(), row.status);
    EXPECT_TRUE(chapter->getHasNewReward());
    eng::Ref<eng::Text> levelBody = eng::Text::create(Body().i32(101).u8(status));
    eng::Ref<Level> level = Level::create();
    ASSERT_TRUE(level->initWithData(levelBody.get()));
    EXPECT_EQ(level->getLevelStar(), row.stars);
}

// Status 2 is the highest row without a star and 3 the lowest with one; 6 and 200 check that the
// count stops at three.
INSTANTIATE_TEST_SUITE_P(Statuses, StarFromStatus,
                         ::testing::Values(StarRow{"none", 0, 0}, StarRow{"open", 2, 0}, StarRow{"oneStar", 3, 1},
                                           StarRow{"threeStars", 5, 3}, StarRow{"aboveFive", 6, 3},
                                           StarRow{"farAbove", 200, 3}),
                         eng::test::RowName());

TEST(StageRecords, ACutRecordIsRefusedAndKeepsNothing)
{
    eng::test::GameSession game;
    const std::string whole = Body().i32(7).u8(3).u8(1).i32(2);
    // The record is 4 + 1 + 1 + 4 = 10 bytes long, so the loop tries the lengths 0 to 9, including
    // cuts in the middle of a number.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        eng::Ref<eng::Text> body = eng::Text::create(whole.substr(0, size));
        eng::Ref<Stage> chapter = Stage::create();
        EXPECT_FALSE(chapter->initWithData(body.get())) << size << " bytes";
        // From four bytes on the id 7 is complete in the body, yet it must not be stored: a reader
        // that assigned fields as it went would leave 7 here.
        EXPECT_EQ(chapter->getStageId(), 0);
    }
}

TEST(DungeonRecord, FloorsHoldTheirEnemiesPlaceFirstAndACutRecordIsRefused)
{
    eng::test::GameSession game;
    Body record;
    // The head is 4 + 1 + 1 + 4 + 2 = 12 bytes. Its 3 comes back as the reset count, and the
    // closing 2 is the number of floors that follow.
    record.i32(2).u8(1).u8(1).i32(3).i16(2);
    for (int floor = 1; floor <= 2; ++floor) {
        record.i32(floor).i16(3);
        // Every value tells its position: on floor 2, index 2 has place 22 and id 202, so swapped
        // fields or an enemy on the wrong floor fail the checks below.
        for (int k = 0; k < 3; ++k) record.i32(10 * floor + k).i32(100 * floor + k);  // place, then id
    }
    // These fields follow the floors, so they come out right only if the floors consumed exactly
    // their own bytes. The last byte is the wipe flag.
    record.i32(1).i32(2).u8(0);
    const std::string whole = record;
    eng::Ref<eng::Text> body = eng::Text::create(whole);
    eng::Ref<NightmareStage> dungeon = NightmareStage::create();
    ASSERT_TRUE(dungeon->initWithData(body.get()));
    EXPECT_EQ(dungeon->getStageName()->str(), "Dong Zhuo's Vault");
    EXPECT_EQ(dungeon->getResetCount(), 3);
    EXPECT_EQ(dungeon->getStageFbType(), 2);
    EXPECT_FALSE(dungeon->getIsStageIsWipeAble());
    ASSERT_EQ(dungeon->getFloorList()->size(), 2u);
    auto* second = dungeon->getFloorList()->at<Floor>(1);
    ASSERT_EQ(second->getEnemyList()->size(), 3u);
    auto* enemy = second->getEnemyList()->at<Enemy>(2);
    EXPECT_EQ(enemy->getEnemyPlace(), 22);
    EXPECT_EQ(enemy->getEnemyId(), 202);
    EXPECT_EQ(enemy->getEnemyFloor(), 2);
    EXPECT_EQ(enemy->getEnemyFace(), Enemy::kFaceEnemy);
    // Five bytes end inside the 12-byte head. Twenty end inside the first enemy's place, which
    // starts at 12 + 4 + 2 = 18. The last size drops just the wipe flag from the 81 bytes.
    for (std::size_t size : {std::size_t{5}, std::size_t{20}, whole.size() - 1}) {
        eng::Ref<eng::Text> cut = eng::Text::create(whole.substr(0, size));
        EXPECT_FALSE(NightmareStage::create()->initWithData(cut.get())) << size << " bytes";
    }
}

// Base for the tests that need the hub on screen. SetUp leaves the hub past its entry and a player
// id in place; the derived classes add nothing but their row type.
class StageAnswers : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = MainGameController::create();
        eng::SceneRunner::shared().start(main);
        // The hub's entry ends before a screen may switch.
        game.harness().step(kHubEntryFrames);
        model = StageModel::sharedStageModel();
        // The settings key of the help period ends in the player id, so the id has to be set
        // before a test asks for the period.
        MainGameModel::sharedMainGameModel()->getPlayer()->setPlayerId(eng::Text::create("p-1"));
    }

    // Puts the chapter in the model's stage list, where a claim finds it by this id. The order of
    // the statuses matters: tier n of a claim is entry n - 1 of the reward list.
    Stage* chapterWithRewards(int id, std::vector<int> statuses)
    {
        Stage* chapter = Stage::create();
        chapter->setStageId(id);
        for (int status : statuses) {
            StageReward* reward = StageReward::create();
            reward->setRewardStatus(status);
            chapter->getRewardList()->push(reward);
        }
        model->getStageList()->push(chapter);
        return chapter;
    }
    static Friend* person(const std::string& id)
    {
        Friend* one = Friend::create();
        one->setFriendId(eng::Text::create(id));
        return one;
    }
    // Builds the helper list answer: an i16 count, then for each stranger the person's fields and
    // the record of the lent card. For n = 0 the body is just the two count bytes.
    static std::string helperAnswer(int n)
    {
        Body b;
        b.i16(static_cast<short>(n));
        for (int k = 0; k < n; ++k) {
            eng::test::CardRow card;
            card.playerCardId = "c" + std::to_string(k);
            b.str("s" + std::to_string(k)).str("Stranger").i32(10).i32(1).i32(0).i32(0).str("S").u8(1);
            b.raw(eng::test::cardRecord(card));
        }
        return b;
    }
    // A hub without a current layer gives false, since a dynamic_cast of null is null. Classes
    // derived from T count as T.
    template <class T>
    bool current() const
    {
        return dynamic_cast<T*>(main->getCurLayer()) != nullptr;
    }

    void advance(double seconds) { game.harness().advance(seconds); }

    // Members are built in this order and destroyed in reverse, so the session outlives the
    // screens. The two pointers below are borrowed: SetUp fills them and nothing here frees them.
    eng::test::GameSession game;
    eng::test::GameTestEnv screens;
    MainGameController* main = nullptr;
    StageModel* model = nullptr;
};

// Later tests lean on these defaults: HelperRoads has to clear the first-load flag, and the
// dungeon test has to change the back button type from 1.
TEST_F(StageAnswers, ANewModelStartsTheFirstLoadFromTheChapterScreen)
{
    EXPECT_TRUE(model->getIsFirstInfo());
    EXPECT_EQ(model->getBackBtnType(), 1);
    EXPECT_TRUE(model->getIsFastBattle());
    EXPECT_FALSE(model->getIsFastBattleNeedFriend());
    EXPECT_EQ(model->getWipeCnt(), 0);
    EXPECT_TRUE(model->getStageActiveList()->empty());
}

// Columns: the answer's tier, then the statuses of the three rewards after it.
struct ClaimRow {
    std::string name;
    int result;
    int stageId;
    int tier;
    std::vector<int> after;
};

class RewardClaims : public StageAnswers, public ::testing::WithParamInterface<ClaimRow> {};

// Tiers count from one, so tier 2 turns {1, 1, 0} into {1, 2, 0}. Tier 0 lies before the list and
// tier 4 behind its three rewards; both must leave it alone, as must a refusal or a chapter id
// that is not loaded.
TEST_P(RewardClaims, OnlyAGrantedTierOfALoadedChapterIsClaimed)
{
    const ClaimRow& row = GetParam();
    Stage* chapter = chapterWithRewards(1, {1, 1, 0});
    post(kCmdStageStarReward,
         Body().u8(static_cast<unsigned char>(row.result)).i32(row.stageId).u8(static_cast<unsigned char>(row.tier)));
    std::vector<int> after;
    // Collects all the statuses, not just the claimed one, so that a change to a neighbouring tier
    // fails as well.
    for (eng::Object* r : *chapter->getRewardList()) after.push_back(static_cast<StageReward*>(r)->getRewardStatus());
    EXPECT_EQ(after, row.after);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RewardClaims,
    ::testing::Values(ClaimRow{"firstTier", 1, 1, 1, {2, 1, 0}}, ClaimRow{"secondTier", 1, 1, 2, {1, 2, 0}},
                      ClaimRow{"refused", 0, 1, 1, {1, 1, 0}}, ClaimRow{"tierZero", 1, 1, 0, {1, 1, 0}},
                      ClaimRow{"tierBeyond", 1, 1, 4, {1, 1, 0}}, ClaimRow{"otherChapter", 1, 9, 1, {1, 1, 0}}),
    eng::test::RowName());

// Columns: the fast-start flag, the strangers sent and the friends held;
// then the screen that opens and whether the first stranger helps.
struct HelperRoadRow {
    std::string name;
    bool fastStart;
    int strangers;
    int friends;
    std::string screen;
    bool firstStrangerHelps;
};

class HelperRoads : public StageAnswers, public ::testing::WithParamInterface<HelperRoadRow> {};

// With the fast-start flag the ready screen opens whoever is there. Without it the choice opens as
// soon as there is one stranger or friend, and the ready screen if there is nobody to choose.
TEST_P(HelperRoads, TheHelperListOpensTheNextScreen)
{
    const HelperRoadRow& row = GetParam();
    // While the first load runs, a helper list just ends it and opens no next screen, so the flag
    // must be off here.
    model->setIsFirstInfo(false);
    model->setIsFastBattleNeedFriend(row.fastStart);
    for (int k = 0; k < row.friends; ++k) FriendModel::sharedFriendModel()->getFriendList()->push(person("f"));
    main->changeLayerToStage();
    // Lets the switch to the chapter screen finish before the answer starts another one.
    advance(1.0);
    post(kCmdHelperList, helperAnswer(row.strangers));
    advance(1.0);
    EXPECT_EQ(current<BattleReadyLayer>(), row.screen == "BattleReadyLayer");
    EXPECT_EQ(current<ChooseFriendLayer>(), row.screen == "ChooseFriendLayer");
    // The answer uses the fast start up, so a later helper list would lead to the choice again.
    EXPECT_FALSE(model->getIsFastBattleNeedFriend());
    EXPECT_EQ(model->getStrangerList()->size(), static_cast<std::size_t>(row.strangers));
    if (row.firstStrangerHelps) {
        ASSERT_NE(model->getCurFriend(), nullptr);
        // Three friends are held in this row, and still the stranger at the front of the list is
        // taken.
        EXPECT_EQ(model->getCurFriend(), model->getStrangerList()->at<Friend>(0));
        EXPECT_EQ(model->getCurFriend()->getFriendType(), Friend::kTypeReinforce);
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, HelperRoads,
                         ::testing::Values(HelperRoadRow{"fastStartTakesTheFirstStranger", true, 1, 3,
                                                         "BattleReadyLayer", true},
                                           HelperRoadRow{"fastStartWithNobody", true, 0, 0, "BattleReadyLayer", false},
                                           HelperRoadRow{"nobodyToChoose", false, 0, 0, "BattleReadyLayer", false},
                                           HelperRoadRow{"onlyFriends", false, 0, 2, "ChooseFriendLayer", false},
                                           HelperRoadRow{"strangers", false, 1, 0, "ChooseFriendLayer", false}),
                         eng::test::RowName());

TEST_F(StageAnswers, TheFirstHelperListWithChaptersOnlyEndsTheLoad)
{
    // One blank chapter makes the stage list non-empty. The first-load flag keeps its initial
    // true, which is what sets this case apart from HelperRoads.
    model->getStageList()->push(Stage::create());
    main->changeLayerToStage();
    advance(1.0);
    post(kCmdHelperList, helperAnswer(1));
    advance(1.0);
    EXPECT_FALSE(model->getIsFirstInfo());
    EXPECT_TRUE(current<StageLayer>());
    EXPECT_EQ(model->getStrangerList()->size(), 1u);
}

TEST_F(StageAnswers, ADungeonListAskedFromTheHubOpensTheDungeonScreenAndLeavesTheFirstLoad)
{
    // With the default type 1 the dungeon list would count towards the first load; type 2 gives it
    // a screen of its own.
    model->setBackBtnType(2);
    // A count of zero is a valid answer: the screen opens without a single dungeon.
    post(kCmdNightmareStageList, Body().i16(0));
    advance(1.0);
    EXPECT_TRUE(current<NightmareStageLayer>());
    // The first load's levels alone do not open the chapter screen: the
    // dungeon list did not count for it.
    Stage* chapter = Stage::create();
    model->getStageList()->push(chapter);
    // The level answer carries no chapter id, so its content goes to the current chapter, which
    // has to be set before the post.
    model->setCurStage(chapter);
    post(kCmdLevelList, Body().i16(0).i16(0).i32(0));
    advance(1.0);
    EXPECT_TRUE(current<NightmareStageLayer>());
}

// Columns: usable friends; then how many are offered.
struct PickRow {
    std::string name;
    int usable;
    std::size_t offered;
};

class HelperPicks : public StageAnswers, public ::testing::WithParamInterface<PickRow> {};

TEST_P(HelperPicks, AtMostTwelveFriendsHelpPickedAtRandom)
{
    const PickRow& row = GetParam();
    eng::List* friends = FriendModel::sharedFriendModel()->getFriendList();
    // Two friends beyond the usable ones are marked as used, so the row with 13 holds 15 friends
    // and the used pair must never be offered.
    for (int k = 0; k < row.usable + 2; ++k) {
        Friend* one = person("f" + std::to_string(k));
        one->setIsUseAble(k < row.usable);
        friends->push(one);
    }
    MainGameModel::sharedMainGameModel()->setServerTime(1767261600);
    // The first look stores the period start and returns 0. Both draws then fall in that period; a
    // new one would make the two used friends usable.
    ASSERT_EQ(model->getFriendStatusRestTime(), 0);  // the period starts now
    std::vector<std::vector<std::string>> draws;
    for (unsigned seed : {1u, 2u}) {
        eng::random::srand(seed);
        model->updateFriendList();
        // The size must be the same after the second draw too, so an update replaces the earlier
        // offer and does not add to it.
        ASSERT_EQ(model->getFriendList()->size(), row.offered);
        std::vector<std::string> ids;
        for (eng::Object* o : *model->getFriendList()) ids.push_back(static_cast<Friend*>(o)->getFriendId()->str());
        // A set drops duplicates, so equal sizes mean that the ids all differ.
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "no friend twice";
        for (eng::Object* o : *model->getFriendList()) EXPECT_TRUE(static_cast<Friend*>(o)->getIsUseAble());
        draws.push_back(ids);
    }
    if (row.usable <= 12) {
        // All of them, in the friend model's order.
        std::vector<std::string> inOrder;
        for (int k = 0; k < row.usable; ++k) inOrder.push_back("f" + std::to_string(k));
        EXPECT_EQ(draws[0], inOrder);
        EXPECT_EQ(draws[1], inOrder);
    } else {
        // The draws compare as sequences, so the same twelve friends in another order would count
        // as different too.
        EXPECT_NE(draws[0], draws[1]) << "another seed picks others";
    }
}

// Thirteen and twelve are the two sides of the limit: the first needs a random pick, the second
// takes everybody.
INSTANTIATE_TEST_SUITE_P(Counts, HelperPicks, ::testing::Values(PickRow{"thirteen", 13, 12}, PickRow{"twelve", 12, 12}),
                         eng::test::RowName());

TEST_F(StageAnswers, ANewHelpPeriodMakesEveryFriendUsableAgain)
{
    eng::List* friends = FriendModel::sharedFriendModel()->getFriendList();
    for (int k = 0; k < 3; ++k) {
        Friend* one = person("f" + std::to_string(k));
        one->setIsUseAble(false);
        friends->push(one);
    }
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    session->setServerTime(1767261600);  // 2026-01-01 10:00 UTC
    ASSERT_EQ(model->getFriendStatusRestTime(), 0);
    model->updateFriendList();
    EXPECT_TRUE(model->getFriendList()->empty()) << "all used in this period";
    // 10:00 plus three hours is 13:00, which lies beyond the period boundary at noon.
    session->setServerTime(1767261600 + 3 * 3600);  // past noon
    model->updateFriendList();
    EXPECT_EQ(model->getFriendList()->size(), 3u);
    // Within a running period the call returns the server time. Had the update kept the start at
    // 10:00, the answer would be -1.
    EXPECT_EQ(model->getFriendStatusRestTime(), 1767261600 + 3 * 3600) << "the new period started then";
}

// Columns: whether the helper is a friend; then the lists after the loss.
struct LossRow {
    std::string name;
    bool friendHelper;
};

class LostBattles : public StageAnswers, public ::testing::WithParamInterface<LossRow> {};

TEST_P(LostBattles, TheHelperIsNotOfferedAgainAndNoStarWasWon)
{
    const bool friendHelper = GetParam().friendHelper;
    Friend* stranger = person("s1");
    Friend* other = person("s2");
    model->getStrangerList()->push(stranger);
    model->getStrangerList()->push(other);
    Friend* pal = person("f1");
    FriendModel::sharedFriendModel()->getFriendList()->push(pal);
    FriendModel::sharedFriendModel()->getFriendList()->push(person("f2"));
    // The same object stands in the friend model and in the offer. The offer begins with one entry
    // while the model has two, so its size tells afterwards whether it was rebuilt.
    model->getFriendList()->push(pal);
    model->setCurFriend(friendHelper ? pal : stranger);
    // Makes sure there is a star level to lose, so the null below comes from battleLose.
    ASSERT_NE(model->getPlayStarLevel(), nullptr);
    model->battleLose();
    EXPECT_EQ(model->getPlayStarLevel(), nullptr);
    if (friendHelper) {
        EXPECT_EQ(model->getStrangerList()->size(), 2u);
        EXPECT_EQ(model->getFriendList()->size(), 2u) << "rebuilt from the friend model";
    } else {
        // A stranger is taken out of the list itself; the one who did not help stays.
        ASSERT_EQ(model->getStrangerList()->size(), 1u);
        EXPECT_EQ(model->getStrangerList()->at<Friend>(0), other);
        EXPECT_EQ(model->getFriendList()->size(), 1u) << "not rebuilt";
    }
}

INSTANTIATE_TEST_SUITE_P(Helpers, LostBattles, ::testing::Values(LossRow{"friend", true}, LossRow{"stranger", false}),
                         eng::test::RowName());

}  // namespace
