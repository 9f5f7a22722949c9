// The all-rewards page of a session against the fake game server: each
// row's mark from the role's flags, the request a row sends, the screen its
// answer opens (with the way back to this page), and the share row.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "HubFixture.h"
#include "View/Home/AllRewardLayer.h"
#include "View/Home/EventRewardLayer.h"
#include "View/Home/ShareSnsLayer.h"
#include "View/ScreenList.h"
#include "View/Shop/FragmentLayer.h"
#include "View/Shop/TreasureLayer.h"
#include "View/Social/RewardListLayer.h"
#include "View/Social/SocialUnitNode.h"
#include "View/Social/TrophyListLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/FriendModel.h"
#include "models/ModelPosts.h"
#include "net/Command.h"
#include "scenes/MainGameController.h"
#include "support/game/Body.h"

namespace {

using eng::test::Body;

// Adds to the hub fixture what the page's tests share: opening the page, reaching one row's node,
// and a known starting state for the role.
class AllRewardPageTest : public eng::test::HubTest {
protected:
    // Callers check the result for null before they use the page.
    AllRewardLayer* openPage()
    {
        hub()->changeLayerWithAction("AllRewardLayer", "allRewardLayer.ccbi");
        return eng::test::arriveAt<AllRewardLayer>(game.harness(), "the all-rewards page");
    }
    // Gives the row's node, or null when the cell is not there or holds something else. It moves
    // the table as a side effect, because visibleCell() is asked only after the row has been
    // scrolled into view.
    static SocialUnitNode* row(AllRewardLayer* page, int idx)
    {
        eng::TableView* table = page->getTableView();
        table->setOffset(table->offsetShowing(idx));
        eng::TableCell* cell = table->visibleCell(idx);
        return cell != nullptr ? dynamic_cast<SocialUnitNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    }
    // Resets the six flags and three share counters, so that a mark or count on the page comes
    // only from what the test sets afterwards. The tests call it before they open the page.
    void clearFlags()
    {
        me()->setHasRewardSign(false);
        me()->setHasReward(false);
        me()->setHasTrophyDailyReward(false);
        me()->setHasTrophyReward(false);
        me()->setHasLevelReward(false);
        me()->setHasEventReward(false);
        me()->setSysCntType1(0);
        me()->setSysCntType2(0);
        me()->setSysCntType3(0);
    }
};

// Columns: the role flag set (null: none), then the one row that shows its
// "new" mark (-1: none).
struct MarkRow {
    std::string name;
    // A pointer to the Player setter, so one test body can serve all six flags.
    void (Player::*flag)(bool);
    // The value -1 equals no row index, so the comparison in the loop then expects every row to be
    // unmarked.
    int marked;
};

void PrintTo(const MarkRow& row, std::ostream* out)
{
    *out << row.name;
}

class AllRewardMarks : public AllRewardPageTest, public ::testing::WithParamInterface<MarkRow> {};

// Sets at most one flag, opens the page and walks through all its rows, so a flag that also marked
// a neighbouring row would fail as well.
TEST_P(AllRewardMarks, EachFlagMarksItsOwnRowOnly)
{
    const MarkRow& param = GetParam();
    clearFlags();
    // Set before the page is opened, since the rows are built from the flags.
    if (param.flag != nullptr) (me()->*param.flag)(true);
    AllRewardLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->numberOfCellsInTableView(page->getTableView()), AllRewardLayer::kRowCount);
    for (int k = 0; k < AllRewardLayer::kRowCount; ++k) {
        SocialUnitNode* shown = row(page, k);
        ASSERT_NE(shown, nullptr) << "row " << k;
        // For signIn this is true only at k == kSign; in every other row both the label and its
        // background must be hidden.
        EXPECT_EQ(shown->_textNewLabel->isVisible(), k == param.marked) << "row " << k;
        EXPECT_EQ(shown->_textNewBg->isVisible(), k == param.marked) << "row " << k;
        // clearFlags() put the share counters at zero, so even the share row shows no count.
        EXPECT_FALSE(shown->_buyCountLabel->isVisible()) << "row " << k;
    }
}

// Pairs each setter with the row it must mark. The first entry sets nothing and guards against a
// mark that is shown regardless of the flags.
INSTANTIATE_TEST_SUITE_P(
    Rows, AllRewardMarks,
    ::testing::Values(MarkRow{"none", nullptr, -1}, MarkRow{"signIn", &Player::setHasRewardSign, AllRewardLayer::kSign},
                      MarkRow{"socialReward", &Player::setHasReward, AllRewardLayer::kSocialReward},
                      MarkRow{"dailyMission", &Player::setHasTrophyDailyReward, AllRewardLayer::kDailyMission},
                      MarkRow{"mission", &Player::setHasTrophyReward, AllRewardLayer::kMission},
                      MarkRow{"levelReward", &Player::setHasLevelReward, AllRewardLayer::kLevelReward},
                      MarkRow{"eventReward", &Player::setHasEventReward, AllRewardLayer::kEventReward}),
    [](const ::testing::TestParamInfo<MarkRow>& info) { return info.param.name; });

// Columns: the row touched, the request it sends and the answer scripted
// for it, then whether the screen it opens came (checked by `arrived`).
struct RouteRow {
    std::string name;
    int row;
    short command;
    std::string answer;
    // Asked again while frames are stepped, until it is true or the wait gives up.
    std::function<bool()> arrived;
};

void PrintTo(const RouteRow& row, std::ostream* out)
{
    *out << row.name;
}

// The lambda captures nothing and looks the screen up on each call, so it can be made while the
// table is built, before there is a session.
template <class T>
std::function<bool()> opens()
{
    return [] { return eng::test::shown<T>() != nullptr; };
}

class AllRewardRoutes : public AllRewardPageTest, public ::testing::WithParamInterface<RouteRow> {};

// Follows one row from the touch to its request, the answer and the opened screen, then checks who
// holds the way back to this page. That depends on the screen, hence the three branches at the
// end.
TEST_P(AllRewardRoutes, ARowAsksForItsListAndTheAnswerOpensItsScreen)
{
    const RouteRow& param = GetParam();
    AllRewardLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    game.server().answer(param.command, param.answer);
    // Cleared first, so that a true value found later can only come from this touch.
    FriendModel::sharedFriendModel()->setIsFromAllRewardList(false);
    page->touchRow(param.row);
    ASSERT_TRUE(game.waitForCommand(param.command));
    // The wait above is asserted, so there is a first request to index. Its body is the one string
    // and nothing after it.
    EXPECT_EQ(game.requestsOf(param.command)[0].body, Body().str("p-1").bytes());
    ASSERT_TRUE(game.deliver());
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), param.arrived)) << "no screen for row " << param.row;
    // The screen is already there, but it gets time to finish sliding in before the Return button
    // is tapped.
    game.harness().advance(1.0);
    // The rewards screen takes the flag over on load; the mailbox and the
    // trophies read it for their Return and clear it; the others read it on Return.
    if (auto* events = eng::test::shown<EventRewardLayer>()) {
        // Looks at the screen's own copy, because this screen has taken the flag over from the
        // model.
        EXPECT_TRUE(events->getIsFromAllReward());
    } else if (eng::test::shown<RewardListLayer>() != nullptr || eng::test::shown<TrophyListLayer>() != nullptr) {
        // The model's flag is already cleared here, so only a real Return can show that the way
        // back was remembered.
        EXPECT_FALSE(FriendModel::sharedFriendModel()->getIsFromAllRewardList());
        TitleLayer* title = MainGameController::sharedMainGameController()->getTitleLayer();
        ASSERT_NE(title, nullptr);
        // Guards the front() call below, which must not be made on an empty list.
        ASSERT_FALSE(title->_backMenu->children().empty());
        game.harness().step(game.harness().tapNode(title->_backMenu->children().front()));
        EXPECT_TRUE(eng::test::stepUntil(game.harness(), [] { return eng::test::shown<AllRewardLayer>() != nullptr; }))
            << "Return leads back to the all-rewards page";
    } else {
        // Reached by the treasure and fragment rows, whose screens leave the flag set in the model
        // until Return.
        EXPECT_TRUE(FriendModel::sharedFriendModel()->getIsFromAllRewardList());
    }
}

// Empty lists are enough, as the screen must open whatever the answer holds. Both mission rows
// open the same layer, so the command and its answer are what tell them apart.
INSTANTIATE_TEST_SUITE_P(Rows, AllRewardRoutes,
                         ::testing::Values(RouteRow{"socialRewards", AllRewardLayer::kSocialReward,
                                                    kCmdFriendRewardList, Body().i16(0), opens<RewardListLayer>()},
                                           RouteRow{"dailyMissions", AllRewardLayer::kDailyMission, kCmdDailyTrophyList,
                                                    Body().str("today").i32(0).i16(0), opens<TrophyListLayer>()},
                                           RouteRow{"missions", AllRewardLayer::kMission, kCmdTrophyList,
                                                    Body().i16(0).i16(0), opens<TrophyListLayer>()},
                                           RouteRow{"eventRewards", AllRewardLayer::kEventReward, kCmdEventRewardList,
                                                    Body().i16(0), opens<EventRewardLayer>()},
                                           RouteRow{"treasures", AllRewardLayer::kTreasure, kCmdTreasureList,
                                                    Body().i16(0), opens<TreasureLayer>()},
                                           RouteRow{"fragments", AllRewardLayer::kFragment, kCmdFragmentList,
                                                    Body().i16(0), opens<FragmentLayer>()}),
                         [](const ::testing::TestParamInfo<RouteRow>& info) { return info.param.name; });

// Columns: the three pending-share counters, then the kind the share box
// opens for.
struct ShareRow {
    std::string name;
    // Owed shares of kinds 1, 2 and 3, in that order.
    int counts[3];
    // The lowest kind whose counter is above zero; 0 means that no box may open.
    int kind;
};

void PrintTo(const ShareRow& row, std::ostream* out)
{
    *out << row.name;
}

class AllRewardShares : public AllRewardPageTest, public ::testing::WithParamInterface<ShareRow> {};

// The row shows the sum of the three counters, while the touch picks just one kind. With {0, 2, 3}
// the row shows 5 and the box opens for kind 2.
TEST_P(AllRewardShares, TheShareRowCountsTheOwedSharesAndOpensTheFirstOwedKind)
{
    const ShareRow& param = GetParam();
    clearFlags();
    me()->setQuindleSuperIO(true);
    me()->setSysCntType1(param.counts[0]);
    me()->setSysCntType2(param.counts[1]);
    me()->setSysCntType3(param.counts[2]);
    AllRewardLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    const int total = param.counts[0] + param.counts[1] + param.counts[2];
    EXPECT_EQ(page->getSysTotal(), total);
    SocialUnitNode* shares = row(page, AllRewardLayer::kShare);
    ASSERT_NE(shares, nullptr);
    EXPECT_EQ(shares->_buyCountLabel->isVisible(), total > 0);
    EXPECT_FALSE(shares->_textNewLabel->isVisible());
    page->touchRow(AllRewardLayer::kShare);
    // The box is a child of the main scene found by its tag, not a current layer. The cast gives
    // null when none was opened, which the first branch below expects.
    auto* box = dynamic_cast<ShareSnsLayer*>(eng::test::mainScene()->childByTag(BaseController::kSnsTag));
    // With nothing owed the touch ends in an alert, and the test stops here because there is no
    // count left to lower.
    if (param.kind == 0) {
        EXPECT_EQ(box, nullptr);
        EXPECT_EQ(alertText(), "There is nothing to share yet.");
        return;
    }
    EXPECT_EQ(shares->_buyCountLabel->text(), std::to_string(total));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getKind(), param.kind);
    // A granted share lowers the count on the row.
    me()->setSysCntType1(0);
    // The counters become 0, 0 and 1, so the total must be 1 whatever the case started with. In
    // the last case it falls from 4.
    me()->setSysCntType2(0);
    me()->setSysCntType3(1);
    // The page counts again on this post. The label is read through the same node as before, so
    // the row has to be updated in place.
    eng::Notifications::shared().post(kPostShareRewarded);
    EXPECT_EQ(page->getSysTotal(), 1);
    EXPECT_EQ(shares->_buyCountLabel->text(), "1");
}

// The first row covers the empty case; the others take away one lower kind at a time, so each kind
// gets its turn as the first one owed.
INSTANTIATE_TEST_SUITE_P(Rows, AllRewardShares,
                         ::testing::Values(ShareRow{"nothingOwed", {0, 0, 0}, 0},
                                           ShareRow{"kindOneFirst", {1, 2, 3}, 1},
                                           ShareRow{"kindTwoBeforeThree", {0, 2, 3}, 2},
                                           ShareRow{"kindThreeLast", {0, 0, 4}, 3}),
                         [](const ::testing::TestParamInfo<ShareRow>& info) { return info.param.name; });

TEST_F(AllRewardPageTest, TheSignInRowOpensTheSignInBoard)
{
    AllRewardLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    // Signed in today, in case the state is asked for again.
    game.server().answer(kCmdSignState, Body().i32(1).u8(1).u8(0));
    page->touchRow(AllRewardLayer::kSign);
    // The board is a popup on the main scene, so it is looked for by its tag and not as the
    // current screen.
    EXPECT_TRUE(eng::test::stepUntil(
        game.harness(), [] { return eng::test::mainScene()->childByTag(BaseController::kSignPopupTag) != nullptr; }));
}

TEST_F(AllRewardPageTest, ASignInRebuildsTheRowsFromTheFlags)
{
    clearFlags();
    AllRewardLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    // Set only after the page was built without marks, so the mark can appear only if the post
    // makes the page read the flags again.
    me()->setHasRewardSign(true);
    eng::Notifications::shared().post(kPostSignedIn);
    // Fetched after the post, because rebuilding the rows may replace a node taken earlier.
    SocialUnitNode* sign = row(page, AllRewardLayer::kSign);
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->_textNewLabel->isVisible());
}

}  // namespace
