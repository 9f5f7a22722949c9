// The trophy screen's three pages, its claims, its reward popup and its
// daily description popup, and the invitation screen, on their real
// layouts in a session logged in against the fake game server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Social/MyInvitationLayer.h"
#include "View/Social/SocialFriendUnitNode.h"
#include "View/Social/SocialLayer.h"
#include "View/Social/TrophyInfoLayer.h"
#include "View/Social/TrophyListLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Reward.h"
#include "models/Social/ActiveReward.h"
#include "models/TrophyReward.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

using eng::test::Body;

/// One daily task in the task form.
void task(Body& body, int id, int progress, int goal, const std::string& name)
{
    // The calls append in wire order, so moving one shifts every field after it. The progress
    // comes second while the goal follows the two texts and another number, so the two are not
    // neighbours.
    body.i32(id).i32(progress).u8(0).str(name).str("Win battles").i32(2).i32(goal).i32(1).str("");
}

class TrophyScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so no test works on a
        // session that never logged in.
        ASSERT_TRUE(game.enterGame());
        // Waits until the game has sent this command after entering, so a test does not start in
        // the middle of the login traffic.
        ASSERT_TRUE(game.waitForCommand(270));
        game.harness().advance(0.5);
    }

    MainGameController* main() const { return MainGameController::sharedMainGameController(); }
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    FriendModel* model() const { return FriendModel::sharedFriendModel(); }

    // Switches by class name and layout file from the current screen, then waits 0.7 seconds for
    // the switch to finish. Gives null if there is no current BaseLayer or if the new screen is
    // not a T, so callers assert on the result before using it.
    template <typename T>
    T* open(const char* name, const char* file)
    {
        auto* current = dynamic_cast<BaseLayer*>(main()->getCurLayer());
        if (current == nullptr) return nullptr;
        current->changeLayerWithAction(name, file);
        game.harness().advance(0.7);
        return dynamic_cast<T*>(main()->getCurLayer());
    }

    // Sends a message the game did not ask for and delivers it. Replies to the game's own requests
    // are set up with server().answer instead.
    [[nodiscard]] bool push(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }

    /// Trophy 3 past its goal (kind 3 at 25 of 20), level mission 4 reached
    /// (kind 1 at 10), and two daily tasks, the second one done.
    [[nodiscard]] bool loadGoals()
    {
        Body daily;
        // The double backslash puts a backslash and the letter n on the wire, not a line break;
        // the popup converts them later. The 3 is the daily points so far, and the 2 is the number
        // of tasks that follow.
        daily.str("Finish tasks\\nfor points.").i32(3).i16(2);
        // Task 11 stands at 1 of 3 and task 12 at 2 of 2. The finished one is sent last, so seeing
        // it first on the page proves the sorting.
        task(daily, 11, 1, 3, "Three wins");
        task(daily, 12, 2, 2, "Two wins");
        // After the two counts come pairs of kind and value: kind 3 at 25, then kind 1 at 10. If
        // the first push fails, the second is not sent.
        return push(300, Body().i16(0).i16(2).i32(3).i32(25).i32(1).i32(10)) && push(306, daily);
    }

    TrophyListLayer* openPage(int page)
    {
        // The page is passed through the model and not as an argument, so it must be set before
        // the screen opens.
        model()->setTrophyType(page);
        return open<TrophyListLayer>("TrophyListLayer", "trophyListLayer.ccbi");
    }

    // Gives null for a null table, for an index with no visible cell, and for a row of another
    // class, so one null check in the test covers all three.
    template <typename Row = SocialFriendUnitNode>
    static Row* rowAt(eng::TableView* table, int idx)
    {
        eng::TableCell* cell = table != nullptr ? table->visibleCell(idx) : nullptr;
        return cell != nullptr ? dynamic_cast<Row*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    }

    // Flushes first, so requests still waiting are counted. The count is a running total: one
    // claim followed by an ignored touch still gives 1.
    std::size_t sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command).size();
    }

    // An empty string means no alert is open, which lets a test check for its absence with the
    // same call.
    std::string alertText() const
    {
        auto* alert = dynamic_cast<AlertBoxLayer*>(main()->childByTag(BaseController::kAlertTag));
        return alert != nullptr ? alert->infoText() : std::string();
    }

    // The test framework builds a new fixture for each test, so each one logs in again and shares
    // no session with the others.
    eng::test::GameSession game;
};

// --- the three pages ------------------------------------------------------------------

// Columns: the page, its title key, the rows shown, then the first row's
// name and progress line (the progress capped at the goal).
struct PageRow {
    std::string name;
    int page;
    // A text key, not the title itself; the test looks it up and compares the result with the
    // bar's title.
    const char* titleKey;
    std::size_t rows;
    std::string firstName;
    std::string firstProgress;
};

class TrophyPages : public TrophyScreensTest, public ::testing::WithParamInterface<PageRow> {};

TEST_P(TrophyPages, ListTheirGoalsClaimableFirstAndClearTheirFlag)
{
    const PageRow& row = GetParam();
    ASSERT_TRUE(loadGoals());
    // All three flags start set, so the checks at the end can tell the one that opening the page
    // clears from the two it must leave alone.
    me()->setHasTrophyReward(true);
    me()->setHasLevelReward(true);
    me()->setHasTrophyDailyReward(true);
    TrophyListLayer* screen = openPage(row.page);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextValue::of(ScreenTitle::bar()->getTitle()), ScreenText::text(row.titleKey));
    ASSERT_EQ(screen->getRows()->size(), row.rows);
    auto* first = rowAt(screen->getTableView(), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->_nameLabel->text(), row.firstName);
    EXPECT_EQ(first->_proLabel->text(), row.firstProgress);
    // The status mark shows that a row can be claimed. The first row has it and the second does
    // not, which confirms the order.
    EXPECT_TRUE(first->_status->isVisible());
    auto* second = rowAt(screen->getTableView(), 1);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->_status->isVisible());
    // Each flag is expected to survive unless its own page was opened. For page 1 the daily flag
    // is false, and the level and trophy flags stay true.
    EXPECT_EQ(me()->getHasTrophyDailyReward(), row.page != TrophyListLayer::kDailyPage);
    EXPECT_EQ(me()->getHasLevelReward(), row.page != TrophyListLayer::kLevelMissionPage);
    EXPECT_EQ(me()->getHasTrophyReward(), row.page != 2);
}

// The trophy row shows the cap at work: the server reported 25 for a goal of 20, and the line
// reads 20/20. On the daily page task 12 comes before task 11, although it was sent second.
INSTANTIATE_TEST_SUITE_P(
    Rows, TrophyPages,
    ::testing::Values(PageRow{"daily", 1, kTitleRewardMessionDaily, 2, "Two wins", "Win battles 2/2"},
                      PageRow{"trophies", 2, kTitleRewardMession, 3, "Collector", "Achieve: Collector. 20/20"},
                      PageRow{"levelMissions", 3, kTitleRewardLevel, 2, "Level 10", "Achieve: Level 10. 10/10"}),
    eng::test::RowName());

// Columns: where the screen was opened from, then the Return target.
struct ReturnRow {
    std::string name;
    bool fromAllRewards;
    bool fromHome;
    std::string target;
};

class TrophyReturns : public TrophyScreensTest, public ::testing::WithParamInterface<ReturnRow> {};

TEST_P(TrophyReturns, ReturnWhereTheScreenWasOpenedFrom)
{
    const ReturnRow& row = GetParam();
    // Both flags are set before the screen opens, because the Return target is chosen on opening.
    model()->setIsFromAllRewardList(row.fromAllRewards);
    MainGameModel::sharedMainGameModel()->setIsFromHome(row.fromHome);
    ASSERT_NE(openPage(2), nullptr);
    EXPECT_EQ(TextValue::of(ScreenTitle::bar()->getLayerName()), row.target);
    // Opening the screen uses up this flag, so a later visit from elsewhere does not return to the
    // reward list by mistake.
    EXPECT_FALSE(model()->getIsFromAllRewardList());
}

// The first row sets both flags, which shows that the reward list takes precedence over home. With
// neither set, Return leads to the social page.
INSTANTIATE_TEST_SUITE_P(Rows, TrophyReturns,
                         ::testing::Values(ReturnRow{"allRewards", true, true, "AllRewardLayer"},
                                           ReturnRow{"home", false, true, "HomeLayer"},
                                           ReturnRow{"social", false, false, "SocialLayer"}),
                         eng::test::RowName());

// --- claims ---------------------------------------------------------------------------

// Columns: the page, the command of its claims, the id of its first
// (claimable) row, then the ids shown after the granted claim.
struct TouchRow {
    std::string name;
    int page;
    short command;
    int claimed;
    // The whole list of ids is compared, so a claim that removed the wrong row or changed the
    // order would fail.
    std::vector<int> after;
};

class TrophyTouches : public TrophyScreensTest, public ::testing::WithParamInterface<TouchRow> {};

// Handles both kinds of row, since the daily page holds ActiveReward objects and the others
// TrophyReward. An object of neither class adds no id, and the order is that of the list.
std::vector<int> idsOf(eng::List* rows)
{
    std::vector<int> ids;
    for (eng::Object* o : *rows) {
        if (auto* t = dynamic_cast<ActiveReward*>(o)) ids.push_back(t->getTrophyId());
        if (auto* t = dynamic_cast<TrophyReward*>(o)) ids.push_back(t->getTrophyId());
    }
    return ids;
}

TEST_P(TrophyTouches, AClaimableRowIsClaimedAndAnotherSendsNothing)
{
    const TouchRow& row = GetParam();
    ASSERT_TRUE(loadGoals());
    TrophyListLayer* screen = openPage(row.page);
    ASSERT_NE(screen, nullptr);
    eng::TableView* table = screen->getTableView();
    // Row 1 cannot be claimed. It is touched first, before an answer is set up, so a request
    // caused by it would be seen on its own.
    screen->tableCellTouched(table, table->visibleCell(1));
    EXPECT_EQ(sent(row.command), 0u);
    // The answer must be in place before the touch that sends the claim. A byte of 1 grants it,
    // and the refusal tests send 0.
    game.server().answer(row.command, Body().u8(1));
    screen->tableCellTouched(table, table->visibleCell(0));
    ASSERT_TRUE(game.flushRequests());
    const auto claims = game.requestsOf(row.command);
    ASSERT_EQ(claims.size(), 1u);
    // The claim is compared byte for byte: the string "p-1", then the id of the touched row.
    EXPECT_EQ(claims[0].body, Body().str("p-1").i32(row.claimed).bytes());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(idsOf(screen->getRows()), row.after);
    // The table must be reloaded along with its data, or it would keep a cell for a row that is
    // gone.
    EXPECT_EQ(table->cellCount(), static_cast<int>(row.after.size()));
}

// Daily claims have their own command, 308, while trophies and level missions share 301. After the
// claim the daily page keeps 11, the trophies keep 1 and 6, and the level missions keep 5.
INSTANTIATE_TEST_SUITE_P(Rows, TrophyTouches,
                         ::testing::Values(TouchRow{"daily", 1, 308, 12, {11}}, TouchRow{"trophies", 2, 301, 3, {1, 6}},
                                           TouchRow{"levelMissions", 3, 301, 4, {5}}),
                         eng::test::RowName());

TEST_F(TrophyScreensTest, AClaimedDailyTaskCountsItsPointOnTheBarAtOnce)
{
    ASSERT_TRUE(loadGoals());
    TrophyListLayer* screen = openPage(TrophyListLayer::kDailyPage);
    ASSERT_NE(screen, nullptr);
    TitleLayer* bar = ScreenTitle::bar();
    const std::string points = ScreenText::text(kTextInfo205);
    // The caption is the looked-up text followed by the points, which start at the 3 sent by
    // loadGoals.
    EXPECT_EQ(bar->_leftInfoLabel->text(), points + "3");
    EXPECT_EQ(bar->_rightMenuItemLabel->text(), ScreenText::text(kTextInfo204));
    game.server().answer(308, Body().u8(1));
    screen->tableCellTouched(screen->getTableView(), screen->getTableView()->visibleCell(0));
    ASSERT_TRUE(game.deliver());
    // The granted claim raises the points from 3 to 4 in the model, and the bar shows the new
    // number without the page being opened again.
    EXPECT_EQ(model()->getDailyTrophyProgress(), 4);
    EXPECT_EQ(bar->_leftInfoLabel->text(), points + "4");
    // No request for a fresh daily list went out, so the new total was counted on the client.
    EXPECT_EQ(sent(306), 0u);
}

TEST_F(TrophyScreensTest, ARefusedDailyClaimKeepsTheTaskAndThePoints)
{
    ASSERT_TRUE(loadGoals());
    TrophyListLayer* screen = openPage(TrophyListLayer::kDailyPage);
    ASSERT_NE(screen, nullptr);
    game.server().answer(308, Body().u8(0));
    screen->tableCellTouched(screen->getTableView(), screen->getTableView()->visibleCell(0));
    ASSERT_TRUE(game.deliver());
    // Both tasks remain in their old order, with the claimable one still first, so the player can
    // try again.
    EXPECT_EQ(idsOf(screen->getRows()), (std::vector<int>{12, 11}));
    EXPECT_EQ(model()->getDailyTrophyProgress(), 3);
}

TEST_F(TrophyScreensTest, GrantedRewardsShowUnderThePagesTitle)
{
    // No goals are loaded here; the test needs just the open page, because the popup takes its
    // title from it.
    ASSERT_NE(openPage(3), nullptr);
    eng::List* rewards = eng::List::create();
    Reward* gold = Reward::create();
    gold->setRewardType(2);
    gold->setCount(40);
    rewards->push(gold);
    // The rewards arrive as a notification carrying the list, without a claim being sent, so this
    // checks the popup alone.
    eng::Notifications::shared().post(kPostRewardList, rewards);
    auto* popup = dynamic_cast<BattleRewardLayer*>(main()->childByTag(BaseController::kRewardPopupTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_titleLabel1->text(), ScreenText::text(kTitleRewardLevel));
}

// --- the daily description ----------------------------------------------------------------

TEST_F(TrophyScreensTest, TheDailyDescriptionBreaksItsLinesAndATouchClosesIt)
{
    ASSERT_TRUE(loadGoals());
    TrophyListLayer* screen = openPage(TrophyListLayer::kDailyPage);
    ASSERT_NE(screen, nullptr);
    screen->onClickRight();
    eng::Scene* scene = eng::SceneRunner::shared().runningScene();
    TrophyInfoLayer* popup = nullptr;
    // The popup is found by its class among the children of the running scene, and the same walk
    // confirms below that it has gone.
    for (eng::Node* child : scene->children()) {
        if (auto* found = dynamic_cast<TrophyInfoLayer*>(child)) popup = found;
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_infoLabel->text(), "Finish tasks\nfor points.");
    // By 0.2 seconds the opening must be over, with the popup at full scale and the mask at 160.
    game.harness().advance(0.2);
    EXPECT_FLOAT_EQ(popup->_mainNode->scale(), 1.0f);
    EXPECT_EQ(popup->_mask->opacity(), 160);
    // The touch is null, so closing cannot depend on where the player touched. The result true
    // claims the touch for the popup.
    EXPECT_TRUE(popup->ccTouchBegan(nullptr));
    game.harness().advance(0.2);
    for (eng::Node* child : scene->children()) EXPECT_EQ(dynamic_cast<TrophyInfoLayer*>(child), nullptr);
}

TEST(TrophyInfoText, EveryBackslashNBecomesALineBreak)
{
    // In the source "\\n" stands for two characters, a backslash and an n. Two such pairs in a row
    // give two line breaks, and so an empty line.
    EXPECT_EQ(TrophyInfoLayer::withLineBreaks("a\\nb\\n\\nc"), "a\nb\n\nc");
    // A backslash at the very end has no letter after it and is kept as it is.
    EXPECT_EQ(TrophyInfoLayer::withLineBreaks("ends with \\"), "ends with \\");
    // Only the letter n after a backslash is converted, so other pairs such as this one pass
    // through unchanged.
    EXPECT_EQ(TrophyInfoLayer::withLineBreaks("\\t stays"), "\\t stays");
}

TEST_F(TrophyScreensTest, OnlyTheDailyPageHasTheDescriptionButton)
{
    TrophyListLayer* screen = openPage(2);
    ASSERT_NE(screen, nullptr);
    // A null caption is how a screen tells the title bar to hide the right button.
    EXPECT_EQ(screen->textRightMenuItemLabel(), nullptr);
    // Calls the handler anyway, to show that the page itself refuses to open the popup and does
    // not rely on the button being hidden.
    screen->onClickRight();
    for (eng::Node* child : eng::SceneRunner::shared().runningScene()->children()) {
        EXPECT_EQ(dynamic_cast<TrophyInfoLayer*>(child), nullptr);
    }
}

// --- the invitation screen ------------------------------------------------------------------

class InvitationScreenTest : public TrophyScreensTest {
protected:
    /// The social page, the invitation answer (two invited, the first
    /// achievement reached), and the screen it opens.
    MyInvitationLayer* openFromSocial()
    {
        // The social page must be open first, because the answer pushed below is what brings up
        // the invitation screen; no switch is requested here.
        main()->changeLayerToSocial();
        game.harness().advance(0.7);
        if (!push(310, Body().i32(2).i16(1).i32(1).i32(2).u8(0))) return nullptr;
        game.harness().advance(0.7);
        return dynamic_cast<MyInvitationLayer*>(main()->getCurLayer());
    }
};

TEST_F(InvitationScreenTest, TheInvitationAnswerOpensTheScreenWithTheRolesLines)
{
    // Set beforehand, so the check below can show that opening the screen clears it.
    me()->setHasApplyTrophyReward(true);
    MyInvitationLayer* screen = openFromSocial();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_playerLvLabel->text(), std::to_string(me()->getLevel()));
    EXPECT_EQ(screen->_playerNameLabel->text(), TextValue::of(me()->getPlayerName()));
    EXPECT_EQ(screen->_playerIdLabel->text(), TextValue::of(me()->getSearchId()));
    // This is the number of invited friends, the first field of the pushed answer.
    EXPECT_EQ(screen->_cntLabel->text(), "2");
    EXPECT_EQ(screen->_serverNameLabel->text().front(), '[');
    EXPECT_EQ(screen->_idTextLabel->text(), "Invite code:");
    EXPECT_EQ(TextValue::of(ScreenTitle::bar()->getLayerName()), "SocialLayer");
    EXPECT_FALSE(me()->getHasApplyTrophyReward());
    // Only the current step is listed; the next one appears once this one has been claimed.
    ASSERT_EQ(screen->getRows()->size(), 1u);
    auto* row = rowAt(screen->getTableView(), 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->_nameLabel->text(), "Invite 1 friends");
    // The progress is capped at the goal: two friends were invited, but the first step needs one,
    // so the line reads 1/1.
    EXPECT_EQ(row->_proLabel->text(), "Invite 1 friends who reach level 10. 1/1");
    EXPECT_TRUE(row->_status->isVisible());
}

TEST_F(InvitationScreenTest, AGrantedClaimShowsTheNextStepAndAlerts)
{
    MyInvitationLayer* screen = openFromSocial();
    ASSERT_NE(screen, nullptr);
    game.server().answer(312, Body().u8(1));
    screen->tableCellTouched(screen->getTableView(), screen->getTableView()->visibleCell(0));
    ASSERT_TRUE(game.flushRequests());
    const auto claims = game.requestsOf(312);
    ASSERT_EQ(claims.size(), 1u);
    // The claim carries "p-1" and the id 1 of the step being claimed.
    EXPECT_EQ(claims[0].body, Body().str("p-1").i32(1).bytes());
    ASSERT_TRUE(game.deliver());
    // The expected alert is looked up by its key in the same configuration, so a reworded text
    // does not break the test.
    EXPECT_EQ(alertText(), ConfigDataModel::shareConfigDataModel()->getAlertInfo("alert_info_27"));
    ASSERT_EQ(screen->getRows()->size(), 1u);
    // The row is looked up again after the claim, because the table now shows a different step.
    auto* row = rowAt(screen->getTableView(), 0);
    ASSERT_NE(row, nullptr);
    // The next step asks for 3 friends and two are invited, so its status mark is hidden and it
    // cannot be claimed yet.
    EXPECT_EQ(row->_nameLabel->text(), "Invite 3 friends");
    EXPECT_FALSE(row->_status->isVisible());
    // Not claimable: touching it sends nothing.
    screen->tableCellTouched(screen->getTableView(), screen->getTableView()->visibleCell(0));
    // The total still stands at the one claim made earlier, so the second touch sent nothing.
    EXPECT_EQ(sent(312), 1u);
}

TEST_F(InvitationScreenTest, ARefusedClaimKeepsTheStep)
{
    MyInvitationLayer* screen = openFromSocial();
    ASSERT_NE(screen, nullptr);
    game.server().answer(312, Body().u8(0));
    screen->tableCellTouched(screen->getTableView(), screen->getTableView()->visibleCell(0));
    ASSERT_TRUE(game.deliver());
    // A refusal shows no alert, which alertText reports as an empty string.
    EXPECT_EQ(alertText(), "");
    // The same step stays on the page, so it can be claimed again later.
    EXPECT_EQ(rowAt(screen->getTableView(), 0)->_nameLabel->text(), "Invite 1 friends");
}

}  // namespace
