// The PvP reports in a session logged in against the fake game server: the
// rows of every report kind (solo rank change, rob gains and losses, tower
// posts, tournament, arena stages and stage banners), the title bar's tabs
// and Return by kind, the empty list, and a report chosen, confirmed and
// replayed as a battle of kind 9 on the terrain of its kind.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Battle/BattleLayer.h"
#include "View/Pk/LuckyRankLayer.h"
#include "View/Pk/PkReportUnitNode.h"
#include "View/Pk/PvpReportLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/Clock.h"
#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/BattleModel.h"
#include "models/Pk/PvpReport.h"
#include "models/PkModel.h"
#include "models/Social/Friend.h"
#include "models/Stage/Level.h"
#include "models/Stage/Stage.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/BattleController.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/BattleRecords.h"
#include "support/game/BattleScene.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/PkRecords.h"

namespace {

using eng::test::Body;

/// 2023-11-14 22:15:00 UTC.
constexpr int kFightTime = 1700000100;

/// A report row of answer 404: the common fields against "Foe <id>" (level
/// 33, picture 7, evolve 1, won when `won`), then the kind's own fields.
std::string commonReport(const std::string& id, bool won, const std::string& kindFields)
{
    // The order of these calls is the order in which the report is parsed. The result byte is 1
    // for won and 2 for lost, and the kind's fields follow the time as raw bytes without a length.
    // Id "f1" gives report id "rep-f1" and name "Foe f1".
    return Body()
        .str("rep-" + id)
        .u8(won ? 1 : 2)
        .str(id)
        .str("Foe " + id)
        .i32(33)
        .i32(7)
        .u8(1)
        .i32(kFightTime)
        .raw(kindFields);
}

// Kept apart from gtest's classes so that the parameterised suites and the plain one can share it.
// The order of use is enter(), then keep() for the reports wanted, then open().
class ReportFixture {
public:
    // The clock is shared by the whole process. Resetting the offset in the destructor also covers
    // a test that fails early, so the fixed zone does not leak into later tests.
    ~ReportFixture() { eng::Clock::shared().setUtcOffset(std::nullopt); }
    void enter()
    {
        // With the offset fixed at 0 the expected "22:15:00" holds whatever time zone the machine
        // is in.
        eng::Clock::shared().setUtcOffset(0);
        ASSERT_TRUE(game.enterGame());
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
        game.harness().advance(0.5);
    }
    /// Reads `row` as a report of `type` into the model's list of that kind.
    static void keep(int type, const std::string& row)
    {
        eng::Ref<eng::Text> body = eng::Text::create(row);
        PvpReport* report = PvpReport::create();
        // An arena row is parsed in one call and gets its type set by hand. The other kinds take
        // two calls on the same text: the first reads the common fields and the second continues
        // behind them with the kind's own, so they cannot be swapped.
        if (type == PvpReport::kTypeArena) {
            ASSERT_TRUE(report->initWithArenaReportData(body.get()));
            report->setType(type);
        } else {
            ASSERT_TRUE(report->initWithData(body.get()));
            ASSERT_TRUE(report->initWithTypeData(body.get(), type));
        }
        // Reached after a successful parse; a row that fails returns above and leaves the list as
        // it was.
        PkModel::sharedPkModel()->reportListOf(type)->push(report);
    }
    PvpReportLayer* open(int type)
    {
        // The change below passes nothing but a name and a layout, so the kind has to be in the
        // model before the screen is created.
        PkModel::sharedPkModel()->setReportType(type);
        auto* screen = dynamic_cast<BaseLayer*>(main->getCurLayer());
        if (screen == nullptr) return nullptr;
        screen->changeLayerWithAction("PvpReportLayer", "pvpReportLayer.ccbi");
        game.harness().advance(0.8);
        return current();
    }
    // Null while another kind of screen is current.
    PvpReportLayer* current() const { return dynamic_cast<PvpReportLayer*>(main->getCurLayer()); }
    // Null if the row is not on screen, or if its cell holds no report node under tag 123.
    static PkReportUnitNode* row(PvpReportLayer* screen, int idx)
    {
        eng::TableCell* cell = screen->table()->visibleCell(idx);
        return cell != nullptr ? dynamic_cast<PkReportUnitNode*>(cell->childByTag(123)) : nullptr;
    }
    /// A tap in the middle of row `idx`.
    void tapRow(PvpReportLayer* screen, int idx)
    {
        eng::TableView* table = screen->table();
        eng::TableCell* cell = table->visibleCell(idx);
        ASSERT_NE(cell, nullptr);
        // The cell's position is relative to the table's scrolling container, while a tap takes
        // world coordinates. Converting through the container also accounts for how far the list
        // is scrolled.
        const eng::Rect rect = table->container()->toWorld().apply(eng::Rect(cell->position(), table->cellSize()));
        // The tap goes through the harness as real input, so the table must find the touched row
        // by itself; the step after it leaves a frame for the outcome to appear.
        game.harness().step(game.harness().tap(rect.midX(), rect.midY()));
        game.harness().step();
    }
    // Null when no alert is open, which is how a test sees that a tap asked nothing.
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag)); }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
};

// --- the rows of the common kinds ----------------------------------------------

// The tower's post names are the tower's own texts, not in this table yet:
// their keys show.
// Columns: the kind and its fields; then the mark, the mark's number (none:
// hidden; a rob leaves the layout's empty one) and whether the coin, the
// chip and the mark show.
struct CommonRow {
    std::string name;
    int type;
    bool won;
    // Appended unchanged behind the common fields, so the integers must be in the order in which
    // the kind reads them.
    std::string kindFields;
    // Ignored by the test when markShown is false.
    std::string mark;
    // Having no value and having an empty one differ: std::nullopt expects a hidden label, "" a
    // visible label without text.
    std::optional<std::string> number;
    bool coin;
    bool chip;
    bool markShown;
};

class CommonReportRows : public ReportFixture, public ::testing::TestWithParam<CommonRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(CommonReportRows, ShowTheOpponentTheTimeAndTheOutcomeOfTheirKind)
{
    const CommonRow& want = GetParam();
    // The report has to be in its list before the screen opens and counts its rows.
    keep(want.type, commonReport("f1", want.won, want.kindFields));
    PvpReportLayer* screen = open(want.type);
    ASSERT_NE(screen, nullptr);
    // Fatal, since the checks below read row 0.
    ASSERT_EQ(screen->numberOfCellsInTableView(screen->table()), 1);
    EXPECT_FALSE(screen->_noListLabel->isVisible());
    PkReportUnitNode* shown = row(screen, 0);
    ASSERT_NE(shown, nullptr);
    // The row layout holds three alternative nodes, and a common kind must show this one and hide
    // the other two.
    EXPECT_TRUE(shown->getCommonReportNode()->isVisible());
    EXPECT_FALSE(shown->getArenaReportNode()->isVisible());
    EXPECT_FALSE(shown->getPromoteReportNode()->isVisible());
    EXPECT_EQ(shown->getNameLabel()->text(), "Foe f1");
    EXPECT_EQ(shown->getLevelLabel()->text(), "Lv.33");
    EXPECT_EQ(shown->getTimeLabel()->text(), "11/14   22:15:00");
    EXPECT_EQ(shown->getUpDown()->isVisible(), want.markShown);
    // Compared just when the mark is shown, since the tournament row gives no frame to expect.
    if (want.markShown) EXPECT_EQ(shown->getUpDown()->frameName(), want.mark);
    EXPECT_EQ(shown->getUpDownLabel()->isVisible(), want.number.has_value());
    if (want.number) EXPECT_EQ(shown->getUpDownLabel()->text(), *want.number);
    EXPECT_EQ(shown->getCoin()->isVisible(), want.coin);
    EXPECT_EQ(shown->getChip()->isVisible(), want.chip);
}

// Solo carries the change of rank: -3 is a climb, shown as "up" with "3", 0 keeps the rank without
// a number, and 2 is a fall. Rob carries coin, then chip: a chip of -1 turns the mark down
// although the fight was won with 500 coins. Tower carries the floor, then the post: 3 and 2 have
// texts of their own, another value such as 9 falls back to a third, and a lost fight shows
// "Defence lost" instead.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CommonReportRows,
    ::testing::Values(
        CommonRow{"soloClimbedThree", 2, true, Body().i32(-3), "up.png", "3", false, false, true},
        CommonRow{"soloKept", 2, true, Body().i32(0), "keep.png", std::nullopt, false, false, true},
        CommonRow{"soloFellTwo", 2, false, Body().i32(2), "down.png", "2", false, false, true},
        CommonRow{"robCoinWonChipLost", 3, true, Body().i32(500).i32(-1), "down.png", "", true, true, true},
        CommonRow{"robCoinOnly", 3, true, Body().i32(500).i32(0), "up.png", "", true, false, true},
        CommonRow{"robNothingLost", 3, false, Body().i32(0).i32(0), "down.png", "", false, false, true},
        CommonRow{"towerThirdPost", 4, true, Body().i32(5).i32(3), "up.png", "Tower 5 text_info_41", false, false,
                  true},
        CommonRow{"towerSecondPost", 4, true, Body().i32(5).i32(2), "up.png", "Tower 5 text_info_40", false, false,
                  true},
        CommonRow{"towerOtherPost", 4, true, Body().i32(6).i32(9), "up.png", "Tower 6 text_info_39", false, false,
                  true},
        CommonRow{"towerLost", 4, false, Body().i32(5).i32(3), "down.png", "Defence lost", false, false, true},
        CommonRow{"tournament", 10, true, "", "", std::nullopt, false, false, false}),
    eng::test::RowName());

// --- the arena's rows ------------------------------------------------------------

// Columns: the stage of the fight (0: the banner before the rows of stage
// `banner`); then the round text, or the banner's text.
struct ArenaRow {
    std::string name;
    int stage;
    // Above 0 it decides that the row is a banner, and stage is then not read.
    int banner;
    std::string text;
};

class ArenaReportRows : public ReportFixture, public ::testing::TestWithParam<ArenaRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(ArenaReportRows, ShowTheStageAndRoundOrTheBanner)
{
    const ArenaRow& want = GetParam();
    if (want.banner > 0) {
        // A banner is not parsed from an answer but made by stageSeparator, so it goes straight
        // into the list instead of through keep().
        PkModel::sharedPkModel()->getArenaReportList()->push(PvpReport::stageSeparator(want.banner));
    } else {
        keep(PvpReport::kTypeArena, eng::test::arenaReportRow("a1", want.stage));
    }
    PvpReportLayer* screen = open(PvpReport::kTypeArena);
    ASSERT_NE(screen, nullptr);
    PkReportUnitNode* shown = row(screen, 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->getCommonReportNode()->isVisible());
    // The rank and score labels stay hidden on fights and banners alike. The casts give the list
    // one element type.
    for (eng::Node* hidden :
         {static_cast<eng::Node*>(shown->getRankDisplayLabel()), static_cast<eng::Node*>(shown->getRankValueLabel()),
          static_cast<eng::Node*>(shown->getScroeDisplayLabel()), static_cast<eng::Node*>(shown->getScoreValueLabel())})
        EXPECT_FALSE(hidden->isVisible());
    const bool banner = want.banner > 0;
    EXPECT_EQ(shown->getPromoteReportNode()->isVisible(), banner);
    EXPECT_EQ(shown->getArenaReportNode()->isVisible(), !banner);
    EXPECT_EQ(shown->getHeadPlaceholder()->isVisible(), !banner);
    if (banner) {
        EXPECT_EQ(shown->getResultValueLabel2()->text(), want.text);
        // The banner has a background frame of its own, so a row must set the frame in both cases.
        EXPECT_EQ(shown->getBg()->frameName(), "changhengtiaodantiao1.png");
        // What follows belongs to fights; a banner has no round, opponent or time to compare.
        return;
    }
    EXPECT_EQ(shown->getBg()->frameName(), "changhengtiaodantiao.png");
    EXPECT_EQ(shown->getRoundValueLabel()->text(), want.text);
    EXPECT_EQ(shown->getResultValueLabel1()->text(), "Won");
    EXPECT_EQ(shown->getLevelLabel()->text(), "Lv.33");
    EXPECT_EQ(shown->getTimeValueLabel()->text(), "11/14   22:15:00");
    // Score and rank are still filled in although their labels were found hidden above.
    EXPECT_EQ(shown->getScoreValueLabel()->text(), "150");
    EXPECT_EQ(shown->getRankValueLabel()->text(), "8");
}

// The first stage counts its rounds, while later ones put a stage name behind the colon. Stage 9
// has no name, so the text ends after "Knockout: ". A banner names its own stage and the next: 3
// gives "Last 32" to "Last 16", and 7, the last, has nothing behind "to ".
INSTANTIATE_TEST_SUITE_P(Stages, ArenaReportRows,
                         ::testing::Values(ArenaRow{"firstStageCountsRounds", 1, 0, "Qualifier round 2"},
                                           ArenaRow{"stageThree", 3, 0, "Knockout: Last 32"},
                                           ArenaRow{"stageSixLeadsToTheFinal", 6, 0, "Semi-final: Final"},
                                           ArenaRow{"stageOutsideTheArena", 9, 0, "Knockout: "},
                                           ArenaRow{"bannerOfStageThree", 0, 3, "Promoted from Last 32 to Last 16"},
                                           ArenaRow{"bannerOfTheLastStage", 0, 7, "Promoted from Final to "}),
                         eng::test::RowName());

TEST(PkReportStageNames, AreTheStageTextsOneToSevenAndEmptyOtherwise)
{
    // The names are localised texts, so the static call is made inside an entered session.
    eng::test::GameSession game;
    ASSERT_TRUE(game.enterGame());
    EXPECT_EQ(PkReportUnitNode::getArenaLevel(1), "Qualifier");
    EXPECT_EQ(PkReportUnitNode::getArenaLevel(7), "Final");
    // 0 and 8 lie just outside the valid range, while -1 and 1 << 30 would be far-off or negative
    // indexes; each must give an empty name. The streamed value tells which one failed.
    for (int outside : {0, -1, 8, 1 << 30}) EXPECT_EQ(PkReportUnitNode::getArenaLevel(outside), "") << outside;
}

// --- the screen ---------------------------------------------------------------------

class PvpReportTest : public ReportFixture, public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_F(PvpReportTest, TheLayoutsBindEveryMember)
{
    // Reading the layout fills the members by name. A member that is still null afterwards means
    // that the layout and the class disagree on a name or a type.
    auto* row = eng::LayoutReader().readAs<PkReportUnitNode>("pkReportUnitNode.ccbi");
    ASSERT_NE(row, nullptr);
    // A braced list in a range-for needs a single element type, so pointers to labels, sprites and
    // the like are cast to eng::Node*; the uncast ones already have it.
    for (eng::Node* member : {row->_commonReportNode,
                              row->_arenaReportNode,
                              row->_promoteReportNode,
                              static_cast<eng::Node*>(row->_resultValueLabel1),
                              static_cast<eng::Node*>(row->_resultValueLabel2),
                              static_cast<eng::Node*>(row->_rankValueLabel),
                              static_cast<eng::Node*>(row->_timeValueLabel),
                              static_cast<eng::Node*>(row->_roundValueLabel),
                              static_cast<eng::Node*>(row->_scoreValueLabel),
                              static_cast<eng::Node*>(row->_promoteValueLabel),
                              static_cast<eng::Node*>(row->_nameLabel),
                              static_cast<eng::Node*>(row->_levelLabel),
                              static_cast<eng::Node*>(row->_timeLabel),
                              static_cast<eng::Node*>(row->_upDownLabel),
                              static_cast<eng::Node*>(row->_cardAvatar),
                              static_cast<eng::Node*>(row->_upDown),
                              static_cast<eng::Node*>(row->_coin),
                              static_cast<eng::Node*>(row->_chip),
                              static_cast<eng::Node*>(row->_rankDisplayLabel),
                              static_cast<eng::Node*>(row->_scroeDisplayLabel),
                              row->_headPlaceholder,
                              static_cast<eng::Node*>(row->_bg)})
        EXPECT_NE(member, nullptr);
    // The row's texts are localised.
    EXPECT_EQ(row->_rankDisplayLabel->text(), "Rank");
    // The popup is read the same way, and its title is compared to show that its text was
    // localised as well.
    auto* popup = eng::LayoutReader().readAs<LuckyRankLayer>("luckyRankLayer.ccbi");
    ASSERT_NE(popup, nullptr);
    for (eng::Node* member : {static_cast<eng::Node*>(popup->_title1), static_cast<eng::Node*>(popup->_title2),
                              popup->_t1, popup->_t2, popup->_t3, popup->_t4, popup->_t5})
        EXPECT_NE(member, nullptr);
    EXPECT_EQ(popup->_title1->text(), "Last winners");
}

TEST_F(PvpReportTest, AnEmptyListShowsItsNoticeAndNoRows)
{
    // No report was kept for this kind, so the screen opens on an empty list and must show its
    // notice instead of rows.
    PvpReportLayer* screen = open(PvpReport::kTypeRob);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->_noListLabel->isVisible());
    EXPECT_EQ(screen->_noListLabel->text(), "No battle reports yet");
    EXPECT_EQ(screen->numberOfCellsInTableView(screen->table()), 0);
    EXPECT_EQ(screen->table()->tag(), 195);
    EXPECT_EQ(screen->onClickHelp(), 18);
    EXPECT_EQ(screen->textRightMenuItemLabel(), nullptr);
}

// Columns: the kind shown; then the top button's caption (none: no
// drop-down) and the screen Return leads to.
struct TitleRow {
    std::string name;
    int type;
    // Without a value the kind must have no drop-down at all.
    std::optional<std::string> tab;
    std::string back;
};

class PvpReportTitle : public ReportFixture, public ::testing::TestWithParam<TitleRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(PvpReportTitle, HasTheTabsOfTheCommonKindsAndReturnsByKind)
{
    const TitleRow& want = GetParam();
    PvpReportLayer* screen = open(want.type);
    ASSERT_NE(screen, nullptr);
    TitleLayer* bar = main->getTitleLayer();
    EXPECT_EQ(bar->_titleLabel->text(), "Report");
    EXPECT_EQ(bar->getLayerName()->str(), want.back);
    eng::List* tabs = bar->getButtonList();
    if (!want.tab) {
        // A bar without a drop-down may hold no list or an empty one; both are accepted.
        EXPECT_TRUE(tabs == nullptr || tabs->size() == 0);
        return;
    }
    ASSERT_NE(tabs, nullptr);
    // The number of tabs is the same for each kind tested that has them; the caption tells which
    // one is shown.
    EXPECT_EQ(tabs->size(), 4u);
    EXPECT_EQ(bar->_buttonLabel->text(), *want.tab);
}

// Solo, tower and tournament reports return to the home screen with the tabs. The arena's have no
// tabs and lead back to the sign-up screen.
INSTANTIATE_TEST_SUITE_P(Kinds, PvpReportTitle,
                         ::testing::Values(TitleRow{"solo", 2, "Pk solo", "HomeLayer"},
                                           TitleRow{"tower", 4, "Musou", "HomeLayer"},
                                           TitleRow{"tournament", 10, "Five 1", "HomeLayer"},
                                           TitleRow{"arena", 20, std::nullopt, "ArenaSignUpLayer"}),
                         eng::test::RowName());

TEST_F(PvpReportTest, ATabAsksForItsListUnlessShownAndItsAnswerReloadsTheScreen)
{
    PvpReportLayer* screen = open(PvpReport::kTypeSolo);
    ASSERT_NE(screen, nullptr);
    // Tab 0 is the solo list already on screen, so choosing it must not ask again. The flush makes
    // sure that a request sent by mistake would have arrived.
    screen->menuDelegate(0);
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdPkReportList).empty());

    // Tab 3 stands for kind 10: a tab's index is not the report type, and the request carries the
    // type behind the player id.
    screen->menuDelegate(3);
    ASSERT_TRUE(game.waitForCommand(kCmdPkReportList));
    EXPECT_EQ(game.requestsOf(kCmdPkReportList)[0].body, std::string(Body().str("p-1").i32(10)));
    // The answer repeats the kind in front of its rows, matching the one that was asked for.
    game.server().push(
        kCmdPkReportList,
        Body().i32(10).raw(eng::test::listOf({commonReport("t1", true, ""), commonReport("t2", false, "")})));
    ASSERT_TRUE(game.deliver());
    // The answer leads to a freshly made screen, so the checks from here on use the new pointer;
    // the old one serves just for the comparison of addresses.
    PvpReportLayer* reloaded = eng::test::arriveAt<PvpReportLayer>(game.harness(), "the tournament reports");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, screen);
    EXPECT_EQ(PkModel::sharedPkModel()->getReportType(), 10);
    EXPECT_EQ(reloaded->tempList()->size(), 2u);
    ASSERT_NE(row(reloaded, 1), nullptr);
    EXPECT_EQ(row(reloaded, 1)->getNameLabel()->text(), "Foe t2");
}

TEST_F(PvpReportTest, ABannerIsNotReplayedAndACancelledReplayAsksNothing)
{
    PkModel* pk = PkModel::sharedPkModel();
    // The banner becomes row 0 and the fight row 1, the order in which they are pushed.
    pk->getArenaReportList()->push(PvpReport::stageSeparator(3));
    keep(PvpReport::kTypeArena, eng::test::arenaReportRow("a1", 3));
    PvpReportLayer* screen = open(PvpReport::kTypeArena);
    ASSERT_NE(screen, nullptr);
    // A different battle type is set beforehand, so that a tap on the banner that changed it would
    // be noticed.
    BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeStage);
    ASSERT_NO_FATAL_FAILURE(tapRow(screen, 0));
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(pk->getCurReport(), nullptr);
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeStage);

    // A fight of the list asks first; Cancel keeps the choice and kind 9.
    ASSERT_NO_FATAL_FAILURE(tapRow(screen, 1));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->_infoLabel->text(), "Watch the replay of this battle?");
    // Calls the screen's cancel handler directly instead of pressing the alert's button.
    screen->onClickAlertCancel();
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdPkReplay).empty());
    // The very object of row 1 is the current report: the tap makes the choice before the question
    // is answered, and Cancel does not undo it.
    EXPECT_EQ(pk->getCurReport(), screen->tempList()->at(1));
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeReplay);
}

TEST_F(PvpReportTest, AConfirmedReplayPlaysAsAKindNineBattleOnTheTowersTerrain)
{
    keep(PvpReport::kTypeTower, commonReport("w1", true, Body().i32(5).i32(3)));
    // A campaign choice left over must not reach the replay.
    StageModel* stages = StageModel::sharedStageModel();
    // All three choices are planted so that the null checks after the tap prove that they were
    // cleared.
    stages->setCurFriend(Friend::create());
    stages->setCurLevel(Level::create());
    stages->setCurStage(Stage::create());
    PvpReportLayer* screen = open(PvpReport::kTypeTower);
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapRow(screen, 0));
    PkModel* pk = PkModel::sharedPkModel();
    ASSERT_NE(pk->getCurReport(), nullptr);
    EXPECT_EQ(pk->getCurReport()->getReportId()->str(), "rep-w1");
    // These are already gone after the tap, before OK is pressed.
    EXPECT_EQ(stages->getCurFriend(), nullptr);
    EXPECT_EQ(stages->getCurLevel(), nullptr);
    EXPECT_EQ(stages->getCurStage(), nullptr);
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeReplay);
    eng::MenuItem* ok = eng::test::alertOk();
    ASSERT_NE(ok, nullptr);
    ok->activate();
    // The replay request must have reached the server before the start of the battle is pushed, as
    // the push plays the part of its answer.
    ASSERT_TRUE(game.waitForCommand(kCmdPkReplay));
    EXPECT_EQ(game.requestsOf(kCmdPkReplay)[0].body, std::string(Body().str("p-1").str("rep-w1")));

    // The body is that of a campaign battle, yet the battle type must still be the replay's
    // afterwards: the tap decides the kind, not the start message.
    BattleController* battle = eng::test::pushBattle(game, kCmdBattleStart, eng::test::campaignBattleStart());
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->getBattleLayer(), nullptr);
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeReplay);
    // The terrain is the one expected for a tower report, which shows that the kind of the chosen
    // report reached the battle.
    EXPECT_EQ(battle->getBattleLayer()->_terrain->frameName(), "terrain_02.png");
}

}  // namespace
