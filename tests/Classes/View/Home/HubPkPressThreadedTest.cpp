// The hub's PK press once the PK levels are open, against the fake game
// server: the own information and the opponents are asked for, and the
// opponents' answer opens the solo PK screen with them held.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "View/Pk/PkSoloLayer.h"
#include "models/PkModel.h"
#include "models/Social/Friend.h"
#include "net/Command.h"
#include "support/game/Body.h"
#include "support/game/PkRecords.h"

namespace {

using eng::test::Body;

using HubPkPress = eng::test::HubTest;

TEST_F(HubPkPress, TheOpponentsAnswerOpensTheSoloScreen)
{
    me()->setMaxLevelId(205);
    HomeLayer* screen = reloadHub();
    ASSERT_NE(screen, nullptr);
    game.server().answer(kCmdPkMyInfo, Body().i32(45).i32(12).i32(3).i32(5).i32(0));
    game.server().answer(kCmdSoloList,
                         eng::test::listOf({eng::test::pkOpponentRow("b", 9), eng::test::pkOpponentRow("a", 2)}));
    game.server().answer(kCmdMyRobInfo, Body().i32(800).i32(6).i32(5).i32(0));
    game.server().answer(kCmdRobList, eng::test::listOf({}));

    screen->onClickPk(nullptr);
    ASSERT_NE(eng::test::arriveAt<PkSoloLayer>(game.harness(), "the solo PK screen"), nullptr);
    EXPECT_EQ(game.requestsOf(kCmdPkMyInfo)[0].body, Body().str("p-1").bytes());
    EXPECT_EQ(game.requestsOf(kCmdSoloList)[0].body, Body().str("p-1").bytes());
    PkModel* pk = PkModel::sharedPkModel();
    EXPECT_EQ(pk->getTargetType(), PkModel::kTargetFromHub);
    EXPECT_EQ(pk->getMyRank(), 45);
    ASSERT_EQ(pk->getSoloList()->size(), 2u);
    EXPECT_EQ(pk->getSoloList()->at<Friend>(0)->getFriendId()->str(), "a");
}

}  // namespace
