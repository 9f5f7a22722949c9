// The arena reports screen and its rows in a session against the fake game
// server: a row's result, round and stage, score, rank and hours, a stage
// without a name leaving the round as it was, the pages, and a tapped row
// offering its replay: the battle kind and the campaign's choice set at the
// tap, the replay (406) asked for only on OK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Arena/ArenaSignUpFixture.h"
#include "View/AlertBoxLayer.h"
#include "View/Arena/ArenaReportLayer.h"
#include "View/Arena/ArenaReportNode.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Arena/ArenaReport.h"
#include "models/BattleModel.h"
#include "models/Stage/Stage.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::Body;

// Builds a report by way of its wire form, so initWithData() is exercised too. The order in the
// body is round, score, rank, stage, result, start and end. Score and rank are derived from the
// round: round 3 gives score 103 and rank 5. The id isn't part of this body and is set separately.
ArenaReport* report(int round, int level, int isWin, int start, int end, const std::string& id = "")
{
    ArenaReport* made = ArenaReport::create();
    eng::Ref<eng::Text> body =
        eng::Text::create(Body().i32(round).i32(100 + round).i32(round + 2).i32(level).i32(isWin).i32(start).i32(end));
    EXPECT_TRUE(made->initWithData(body.get()));
    made->setReportId(eng::Text::create(id));
    return made;
}

class ArenaReportTest : public ::testing::Test, public eng::test::ArenaScreens {
protected:
    // The list must be filled before the screen opens, as the screen pages what the model holds.
    // Row index k - 1 carries the id "rep-k", so index 1 is "rep-2".
    ArenaReportLayer* openWith(int n)
    {
        eng::List* held = arena()->getArenaReports();
        held->clear();
        // k % 6 keeps the stage within 0 to 5, the ones that have a name, and k % 2 makes the odd
        // reports wins.
        for (int k = 1; k <= n; ++k) held->push(report(k, k % 6, k % 2, 8, 10, "rep-" + std::to_string(k)));
        return open<ArenaReportLayer>("ArenaReportLayer", "arenaReportLayer.ccbi");
    }
    // Looks the table up anew on each call, so that after a page change the caller gets the
    // current page's table and not an old pointer.
    static eng::TableView* table(ArenaReportLayer* screen)
    {
        return screen->pagedList()->tableWithTag(TripleTableView::kCurTableTag);
    }
    // Taps the middle of a row at its place on the screen. It can fail fatally, so callers wrap it
    // in ASSERT_NO_FATAL_FAILURE; otherwise they would carry on after a missing row.
    void tapRow(ArenaReportLayer* screen, int idx)
    {
        eng::TableView* list = table(screen);
        eng::TableCell* cell = list->visibleCell(idx);
        ASSERT_NE(cell, nullptr);
        // The cell's position is relative to the table's scrolled container, so the rectangle goes
        // through the container's transform before its middle is a point that can be tapped.
        const eng::Rect rect = list->container()->toWorld().apply(eng::Rect(cell->position(), list->cellSize()));
        stepFrames(game.harness().tap(rect.midX(), rect.midY()) + 1);
    }
};

// Columns: the report's stage, result and hours; then the result text key,
// the round label (from "<round>|<stage>"; "kept" when unchanged) and the
// hours' text.
struct RowCase {
    std::string name;
    int level;
    int isWin;
    int start, end;
    std::string winKey;
    std::string round;
    std::string hours;
};

class ArenaReportRows : public ArenaReportTest, public ::testing::WithParamInterface<RowCase> {};

// Reads one row node from its layout and fills it without the screen around it.
TEST_P(ArenaReportRows, ShowTheResultRoundAndHours)
{
    const RowCase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(1, kThreeStars)));
    // Replaces the wording by a bare pattern, so the expected label can be written out, such as
    // "3|" and the stage's name.
    setText("text_info_228", "<round>|<stage>");
    auto* node = eng::LayoutReader().readAs<ArenaReportNode>(ArenaReportNode::kLayout);
    ASSERT_NE(node, nullptr);
    // The label and the promote node are put into a state that differs from the expected one.
    // Otherwise a label left alone, or a node already hidden, would look the same as one the code
    // had set.
    node->_roundLabel->setText("kept");
    node->_promoteNode->setVisible(true);
    node->initWithData(report(3, row.level, row.isWin, row.start, row.end));
    EXPECT_TRUE(node->_reportNode->isVisible());
    EXPECT_FALSE(node->_promoteNode->isVisible());
    EXPECT_EQ(node->_winLabel->text(), text(row.winKey.c_str()));
    // The text keys count stages from 1 and the report from 0, so stage 0 uses text_info_stage_1
    // and stage 5 uses text_info_stage_6.
    const std::string round = row.round == "kept" ? row.round : "3|" + text(("text_info_stage_" + row.round).c_str());
    EXPECT_EQ(node->_roundLabel->text(), round);
    EXPECT_EQ(node->_scoreLabel->text(), "103");
    EXPECT_EQ(node->_rankLabel->text(), "5");
    EXPECT_EQ(node->_timeLabel->text(), row.hours);
}

// Only a result of exactly 1 is a win, so 2 reads as a loss. Stages 6 and -1 lie just outside the
// named range of 0 to 5. Hours aren't padded: 9 gives "9:00".
INSTANTIATE_TEST_SUITE_P(
    Cases, ArenaReportRows,
    ::testing::Values(RowCase{"wonInTheFirstStage", 0, 1, 20, 22, "text_info_229", "1", "20:00 - 22:00"},
                      RowCase{"lostInTheLastNamedStage", 5, 0, 9, 11, "text_info_230", "6", "9:00 - 11:00"},
                      RowCase{"aWinOtherThanOneIsALoss", 2, 2, 0, 1, "text_info_230", "3", "0:00 - 1:00"},
                      RowCase{"stageSixKeepsTheRound", 6, 1, 20, 22, "text_info_229", "kept", "20:00 - 22:00"},
                      RowCase{"aNegativeStageKeepsTheRound", -1, 1, 20, 22, "text_info_229", "kept", "20:00 - 22:00"}),
    eng::test::RowName());

// 45 reports at 20 to a page make pages of 20, 20 and 5. Paging through them must not send a
// request, since the model already holds them all.
TEST_F(ArenaReportTest, PagesTheReportsHeldAndAsksForNoMore)
{
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(1, kThreeStars)));
    ArenaReportLayer* screen = openWith(45);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(main->getTitleLayer()->_titleLabel->text(), text("title_guild_arena_report"));
    EXPECT_EQ(screen->total(), 45);
    EXPECT_EQ(table(screen)->cellCount(), 20);
    for (int page : {2, 3}) {
        screen->pagedList()->nextpage();
        // nextpage() is followed by replaceView() here, and then by time for the change to finish,
        // before the page count is read.
        screen->pagedList()->replaceView();
        game.harness().advance(0.4);
        EXPECT_EQ(screen->pagedList()->getPageCount(), page);
    }
    EXPECT_EQ(table(screen)->cellCount(), 5);
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdArenaReportRows).empty());
    EXPECT_TRUE(game.requestsOf(kCmdArenaChartsPage).empty());
}

TEST_F(ArenaReportTest, ATappedRowOffersTheReplayWhichOnlyOkAsksFor)
{
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(1, kThreeStars)));
    ArenaReportLayer* screen = openWith(3);
    ASSERT_NE(screen, nullptr);
    StageModel* campaign = StageModel::sharedStageModel();
    // A stage and another battle type are set beforehand, so that the cleared stage and the replay
    // type below can only come from the tap.
    campaign->setCurStage(Stage::create());
    BattleModel::shareBattleModel()->setBattleType(1);
    ASSERT_NO_FATAL_FAILURE(tapRow(screen, 1));
    ASSERT_NE(screen->selectedReport(), nullptr);
    EXPECT_EQ(screen->selectedReport()->getReportId()->str(), "rep-2");
    EXPECT_EQ(shownAlert(), alertText("alert_info_61"));
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeReplay);
    EXPECT_EQ(campaign->getCurStage(), nullptr);
    EXPECT_EQ(campaign->getCurLevel(), nullptr);
    EXPECT_EQ(campaign->getCurFriend(), nullptr);
    // Cancel: nothing goes out, and what the tap set stays set.
    auto* box = dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag));
    ASSERT_NE(box, nullptr);
    box->onClickCancel(nullptr);
    // Flushed first, so that the empty list means that nothing was sent and not that it is still
    // under way.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdPkReplay).empty());
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeReplay);
    game.harness().advance(0.5);
    ASSERT_NO_FATAL_FAILURE(tapRow(screen, 2));
    // Answers on the screen itself and not through the box. The screen must use the report of the
    // latest tap, row 2 and so "rep-3", and not the cancelled "rep-2".
    screen->onClickAlertOK();
    ASSERT_TRUE(game.waitForCommand(kCmdPkReplay));
    EXPECT_EQ(game.requestsOf(kCmdPkReplay).front().body, std::string(Body().str("p-1").str("rep-3")));
}

}  // namespace
