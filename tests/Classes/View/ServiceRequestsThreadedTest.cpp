// The requests the screens and models of the later subsystems send for the
// session side, against the fake game server after a real login: their
// bytes on the wire and what their answers change.
#include <gtest/gtest.h>

#include <string>

#include "View/AlertBoxLayer.h"
#include "View/CardGroup/CardGroupConfigLayer.h"
#include "View/Home/ShareSnsLayer.h"
#include "View/WorldBoss/WorldBossMainLayer.h"
#include "engine/core/Int.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "models/CardGroupModel.h"
#include "models/FriendModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "scenes/MainGameController.h"
#include "support/WaitUntil.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

// Each test gets its own logged-in session. A test prepares the server's answer if it needs one,
// triggers the send, checks the request, and then delivers the answer.
class ServiceRequestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests can take a logged-in
        // player and a main scene for granted.
        ASSERT_TRUE(game.enterGame());
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
    }
    /// The `k`-th request (from 0) of `command` the server got.
    eng::test::ReceivedRequest request(short command, std::size_t k = 0)
    {
        // The request may arrive some time after the call that sent it, so this waits until more
        // than k have come in. For k = 1 that means at least two.
        EXPECT_TRUE(eng::test::waitUntil([&] { return game.requestsOf(command).size() > k; }));
        const auto requests = game.requestsOf(command);
        // After a timeout an empty request is returned instead of indexing past the end, and the
        // caller's body comparison then fails as well.
        return requests.size() > k ? requests[k] : eng::test::ReceivedRequest();
    }
    // Looks the alert up anew on each call, by tag and class, and gives null when none is open.
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(main->childByTag(1001)); }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
};

TEST_F(ServiceRequestsTest, TheWorldBossIsAskedForAndItsAnswerOpensTheBossScreen)
{
    // The answer is set before the request goes out. Its fields are read in this order: id, two
    // strings, current and full hit points, reset time, rank and enhancement.
    game.server().answer(532, Body().i32(12).str("Dong Zhuo").str("Tyrant").i32(5000).i32(9000).i32(777).i32(3).i32(2));
    FriendModel::sharedFriendModel()->bossInfo();
    const auto sent = this->request(532);
    EXPECT_EQ(sent.body, std::string(Body().str("p-1")));
    // The answer reaches the model through this call, so the getters are read only afterwards.
    ASSERT_TRUE(game.deliver());
    FriendModel* friends = FriendModel::sharedFriendModel();
    EXPECT_EQ(friends->getBossID(), 12);
    EXPECT_EQ(friends->getBossName()->str(), "Dong Zhuo");
    EXPECT_EQ(friends->getBossCurHp(), 5000);
    EXPECT_EQ(friends->getBossHp(), 9000);
    EXPECT_EQ(friends->getBossMyResetTime(), 777);
    EXPECT_EQ(friends->getBossRank(), 3);
    EXPECT_EQ(friends->getBossMyEnhance(), 2);
    // Gives the boss screen a second of game time to become the current layer.
    game.harness().advance(1.0);
    EXPECT_NE(dynamic_cast<WorldBossMainLayer*>(main->getCurLayer()), nullptr);
    EXPECT_TRUE(main->getIsBottomWillShow());
}

TEST_F(ServiceRequestsTest, TheCardGroupEditorSavesTheEditedGroupAndRefusesAnEmptyOne)
{
    auto* editor = eng::LayoutReader().readAs<CardGroupConfigLayer>("cardGroupConfigLayer.ccbi");
    ASSERT_NE(editor, nullptr);
    CardGroupModel* groups = CardGroupModel::sharedCardGroupModel();
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    groups->setCurCardGroupId(1);
    // Empties the list of the group just made current, so the first save has nothing to send and
    // must raise the alert.
    groups->getCurGroupCardList()->clear();
    editor->processSaveData();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->_infoLabel->text(), "The card group is empty.");

    // pc-2 goes in before pc-1 so that the check below can tell list order from sorted order.
    groups->getCurGroupCardList()->push(me->getCardDict()->get("pc-2"));
    groups->getCurGroupCardList()->push(me->getCardDict()->get("pc-1"));
    editor->processSaveData();
    // Takes the first request of this command. Had the refused empty save sent one, it would be
    // found here instead.
    const auto sent = this->request(103);
    // On the wire: player id, group id 1 as 32 bits, a 16-bit count of 2, then the two card ids.
    EXPECT_EQ(sent.body, std::string(Body().str("p-1").i32(1).i16(2).str("pc-2").str("pc-1")));
}

TEST_F(ServiceRequestsTest, AFinishedShareClaimsItsRewardAndAGrantedRewardCountsIt)
{
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    me->setIsOpenShare(true);
    me->setQuindleSuperIO(true);
    // The 2 passed here comes back as the last field of the reward request.
    main->showSnsBox(eng::Int::create(2));
    auto* box = dynamic_cast<ShareSnsLayer*>(main->childByTag(991));
    ASSERT_NE(box, nullptr);
    // The count stands at 1 while the share is open and drops to 0 only once the reward has been
    // granted.
    EXPECT_EQ(me->getSysCntType2(), 1);
    EXPECT_TRUE(MainGameModel::sharedMainGameModel()->getIsShareReward());
    game.server().answer(38, Body().u8(1));
    // Posting the notification by hand plays the part of a finished share, so no sharing service
    // is involved.
    eng::Notifications::shared().post("sns0");
    const auto sent = this->request(38);
    EXPECT_EQ(sent.body, std::string(Body().str("p-1").i32(2)));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(me->getSysCntType2(), 0);
    EXPECT_EQ(box->getState(), ShareSnsLayer::kStateRewarded);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->_infoLabel->text(), "Thanks for sharing! Your reward has been sent.");
    EXPECT_TRUE(eng::Notifications::shared().wasPosted(kPostShareRewarded));
    // Closing the alert closes the box.
    alert()->onClickOK(nullptr);
    // The box is looked for only after one more step, which lets the closing take effect.
    game.harness().step();
    EXPECT_EQ(main->childByTag(991), nullptr);
    EXPECT_FALSE(MainGameModel::sharedMainGameModel()->getIsShareReward());
}

TEST_F(ServiceRequestsTest, AWonTeachingBattleSendsTheNewProgress)
{
    GuideModel* guide = GuideModel::sharedGuideModel();
    guide->setTeachStep(2);
    // With this flag set, the win moves the step from 2 to 3, and 3 is what the request carries.
    guide->setIsNextLevel(true);
    guide->teachBattleWin();
    const auto sent = this->request(246);
    EXPECT_EQ(sent.body, std::string(Body().str("p-1").i32(3)));
    // The last lesson stays the last.
    guide->teachBattleWin();
    // Index 1 picks the second request. It repeats 3, so the second win neither advances the step
    // nor suppresses the send.
    EXPECT_EQ(request(246, 1).body, std::string(Body().str("p-1").i32(3)));
}

}  // namespace
