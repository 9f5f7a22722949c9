// The tower index, the tower list and the ready screen in a session against
// the fake game server, with real layouts on the stepped clock: the index's
// two rows and what they send, the list's rows newest first with what a
// touch on each does by the tower's state, the buy-points and DLD entries,
// the ready screen's texts and its refusal of a last tower, and the main
// scene's pages that bring the list and the positions back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Home/HomeLayer.h"
#include "View/Musou/DLDLayer.h"
#include "View/Musou/DLDPointLayer.h"
#include "View/Musou/MusouNpcNode.h"
#include "View/Musou/MusouReadyLayer.h"
#include "View/ScreenTitle.h"
#include "View/Stage/StageUnitNode.h"
#include "View/TitleLayer.h"
#include "engine/core/Geometry.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/SceneRunner.h"
#include "models/Musou/Tower.h"
#include "models/SceneTarget.h"
#include "scenes/ClearController.h"
#include "scenes/MusouController.h"
#include "support/TableTest.h"
#include "tests/Classes/View/Musou/MusouListSession.h"

namespace {

using eng::test::Body;
using eng::test::MusouListSession;

// Body writes its fields one after another, so their order and widths are part of the message:
// changing one shifts everything read after it. The pushed and the answered DLD list in these
// tests both use this one body.
std::string dldList()
{
    return Body().i32(0).i16(1).i32(1).str("Beast").i32(901).i32(21).i32(1).str("desc").i32(1).i32(1).str("tw");
}

// --- the index ------------------------------------------------------------------

TEST_F(MusouListSession, TheIndexShowsTheTowerAndTheDldRowsWithHelpTwenty)
{
    // openIndex() also steps the clock 0.8 seconds past the slide, so the table is at rest when
    // its cells are read.
    MusouIndexLayer* index = openIndex();
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->onClickHelp(), 20);
    EXPECT_EQ(index->textRightMenuItemLabel(), nullptr);
    // This has to stop the test on failure, because the loop below takes cells 0 and 1 without a
    // null check.
    ASSERT_EQ(index->table()->cellCount(), 2);
    const std::vector<std::string> names = {textOf("title_musou"), textOf("title_dld")};
    const std::vector<std::string> descs = {textOf("text_info_200"), textOf("text_info_201")};
    for (int i = 0; i < 2; ++i) {
        // The row is found by its tag inside the cell. A missing child or one of another class
        // gives null here and fails with the row's number.
        auto* row = dynamic_cast<StageUnitNode*>(index->table()->visibleCell(i)->childByTag(ScreenList::kRowTag));
        ASSERT_NE(row, nullptr) << "row " << i;
        EXPECT_EQ(row->_nameLabel->text(), names[i]);
        EXPECT_EQ(row->_descLabel->text(), descs[i]);
    }
}

// reachList() sets the server's answer before it touches the row, then steps until the list is
// shown, so one call covers the request, the answer and the change of screen.
TEST_F(MusouListSession, TheTowerRowSends450AndItsAnswerOpensTheList)
{
    MusouListLayer* list = reachList(towerList(22));
    ASSERT_NE(list, nullptr);
    // sent() flushes the client's requests before it reads the server's record, so the count does
    // not depend on timing.
    const auto asked = sent(kCmdTowerList);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, std::string(Body().str("p-1")));
    // The 22 comes from the answer's last-pass field, which shows that the body reached the model
    // as well as the screen.
    EXPECT_EQ(MusouModel::sharedMusouModel()->getCurTowerPassId(), 22);
}

// Columns: whether the model already has a DLD list, how many 464 the row
// sends before the DLD screen shows.
struct DldRowCase {
    std::string name;
    bool listThere;
    // The type matches vector::size(), so the comparison below does not mix signed and unsigned
    // values.
    std::size_t fetches;
};

class MusouIndexDldRow : public MusouListSession, public ::testing::WithParamInterface<DldRowCase> {};

TEST_P(MusouIndexDldRow, OpensTheDldListFetchingItOnlyWhenMissing)
{
    const DldRowCase& row = GetParam();
    MusouIndexLayer* index = openIndex();
    ASSERT_NE(index, nullptr);
    // The list has to be in the model before the touch under test. It is pushed without a request,
    // so it adds nothing to the 464 count.
    if (row.listThere) {
        // A list arriving while the index is shown opens it too; come back.
        game.server().push(kCmdDldList, dldList());
        ASSERT_TRUE(game.deliver());
        ASSERT_NE(eng::test::arriveAt<DLDLayer>(game.harness(), "the DLD list"), nullptr);
        // The push led away from the first index, so its pointer is replaced by the index opened
        // now, and the touch below goes to the screen in view.
        index = openIndex();
        ASSERT_NE(index, nullptr);
    }
    // The answer is set before the touch that asks for it. In the other case none is set, as the
    // row is expected to work from the model.
    if (!row.listThere) game.server().answer(kCmdDldList, dldList());
    touchRow(index, index->table(), MusouIndexLayer::kDldRow);
    ASSERT_NE(eng::test::arriveAt<DLDLayer>(game.harness(), "the DLD list"), nullptr);
    // Missing gives one request and AlreadyThere gives none, though both end on the same screen.
    EXPECT_EQ(sent(kCmdDldList).size(), row.fetches);
    EXPECT_TRUE(sent(kCmdTowerList).empty());
}

INSTANTIATE_TEST_SUITE_P(DldList, MusouIndexDldRow,
                         ::testing::Values(DldRowCase{"Missing", false, 1}, DldRowCase{"AlreadyThere", true, 0}),
                         eng::test::RowName());

// This test changes the screen by hand, because openIndex() would step past the slide it needs to
// catch.
TEST_F(MusouListSession, AnIndexTouchWhileTheScreenSlidesIsIgnored)
{
    auto* home = dynamic_cast<BaseLayer*>(main->getCurLayer());
    ASSERT_NE(home, nullptr);
    home->changeLayerWithAction("MusouIndexLayer", "musouIndexLayer.ccbi");
    // Stepping stops as soon as the index is the shown screen, which is while it still slides.
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [] { return eng::test::shown<MusouIndexLayer>() != nullptr; }));
    MusouIndexLayer* index = eng::test::shown<MusouIndexLayer>();
    // Guards the test itself: had the slide already ended, the next touch would be an ordinary one
    // and would prove nothing about ignoring.
    ASSERT_TRUE(index->getIsMoving());
    touchRow(index, index->table(), MusouIndexLayer::kTowerRow);
    game.harness().advance(1.0);
    touchRow(index, index->table(), MusouIndexLayer::kDldRow);  // the sentinel: a touch after the slide
    // Waiting for the second touch's 464 gives a definite point at which to look. The tower touch
    // came earlier, so a 450 from it would have gone out first, and its absence below is no matter
    // of waiting too briefly.
    ASSERT_TRUE(eng::test::stepUntil(game.harness(),
                                     [&] { return game.flushRequests() && !game.requestsOf(kCmdDldList).empty(); }));
    EXPECT_TRUE(game.requestsOf(kCmdTowerList).empty());
}

// --- the tower list -------------------------------------------------------------

TEST_F(MusouListSession, RowsAreTheReachedTowersNewestFirstWithKingStatusAndHeldPosition)
{
    // The count 2 is followed by two pairs of tower id and king name, the second name being empty.
    // Then come the last pass 31, the held tower 2 and the held position 3, in the same order as
    // towerList() writes them.
    const std::string body =
        Body().i16(2).i32(1).str("King One").i32(2).str("").i32(31).i32(2).u8(3);  // towers 1, 2 passed, 3 open
    MusouListLayer* list = reachList(body);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->textRightMenuItemLabel(), nullptr);
    // Four towers are configured but three rows are expected: the one after the open tower gets no
    // row.
    ASSERT_EQ(list->table()->cellCount(), 3);
    struct Shown {
        int towerId;
        std::string king;
        bool grey;
        bool posIcon;
    };
    // Tower 3 has no king entry and tower 2 has an empty name, and both show the same grey
    // placeholder. The position icon belongs to tower 2 alone, the tower named as held in the
    // body.
    const std::vector<Shown> rows = {
        {3, textOf("text_info_53"), true, false},
        {2, textOf("text_info_53"), true, true},
        {1, "King One", false, false},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* node = dynamic_cast<MusouNpcNode*>(
            list->table()->visibleCell(static_cast<int>(i))->childByTag(ScreenList::kRowTag));
        ASSERT_NE(node, nullptr) << "row " << i;
        EXPECT_EQ(node->_nameLabel->text(), "Tower " + std::to_string(rows[i].towerId));
        EXPECT_EQ(node->_playerNameLabel->text(), rows[i].king);
        // The comparison works both ways: the placeholder must have exactly this grey, and a real
        // king's name must not have it.
        EXPECT_EQ(node->_playerNameLabel->color() == (eng::Rgb{193, 203, 198}), rows[i].grey) << "row " << i;
        EXPECT_EQ(node->_posIcon->isVisible(), rows[i].posIcon) << "row " << i;
    }
}

TEST_F(MusouListSession, AListOfLockedTowersShowsNoRow)
{
    // The model is filled directly, without a request, so that the statuses can be changed before
    // a list screen reads them.
    MusouModel::sharedMusouModel()->processTowerList(eng::Text::create(towerList(0)));
    // Every status is overwritten after the body is processed, so the test does not depend on what
    // a last pass of 0 would unlock.
    for (std::size_t i = 0; i < MusouModel::sharedMusouModel()->getTowerInfoList()->size(); ++i)
        MusouModel::sharedMusouModel()->getTowerInfoList()->at<Tower>(i)->setTowerStatus(Tower::kLocked);
    // Opened by name, not through the index row, whose 450 answer would process a tower list again
    // and could replace the statuses set above.
    MusouListLayer* list = open<MusouListLayer>("MusouListLayer", "musouListLayer.ccbi");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->table()->cellCount(), 0);
}

// Columns: the tower touched (after pass 22: towers 1 and 2 passed, 3 open),
// whether it asks for the positions (474) or opens the ready screen.
struct TouchCase {
    std::string name;
    int towerId;
    bool asksPositions;
};

class MusouListTouch : public MusouListSession, public ::testing::WithParamInterface<TouchCase> {};

// Both kinds of touch choose the tower in the model at once. They differ in the request, the next
// screen and what becomes of the position to fight for.
TEST_P(MusouListTouch, APassedTowerAsksForItsPositionsAndAnOpenOneGetsReady)
{
    const TouchCase& row = GetParam();
    MusouListLayer* list = reachList(towerList(22));
    ASSERT_NE(list, nullptr);
    MusouModel* model = MusouModel::sharedMusouModel();
    // A non-zero value set beforehand makes the difference visible: the passed tower's path must
    // leave the 2 alone and the open tower's path must reset it to 0.
    model->setFightOccupyPos(2);
    if (row.asksPositions) game.server().answer(kCmdTowerOccupyInfo, eng::test::positionsBody({{"p-9", 2}}, 0));
    // rowOfTower() looks the index up because rows run newest first: tower 3 is row 0 and tower 1
    // is row 2. An unlocated tower gives -1.
    touchRow(list, list->table(), rowOfTower(list, row.towerId));
    // Read straight after the touch with no clock step between, so the choice must be made by the
    // touch itself and not by the server's answer.
    ASSERT_NE(model->getChooseTower(), nullptr);
    EXPECT_EQ(model->getChooseTower()->getTowerId(), row.towerId);
    ASSERT_NE(model->getFightTower(), nullptr);
    EXPECT_EQ(model->getFightTower()->getTowerId(), row.towerId);
    if (row.asksPositions) {
        ASSERT_NE(eng::test::arriveAt<MusouPlayerLayer>(game.harness(), "the positions"), nullptr);
        const auto asked = sent(kCmdTowerOccupyInfo);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].body, std::string(Body().str("p-1").i32(row.towerId)));
        // The answer names one holder, so one entry is expected; the free positions add none to
        // the dictionary.
        EXPECT_EQ(model->getMusouPlayerDict()->size(), 1u);
        EXPECT_EQ(model->getFightOccupyPos(), 2);
    } else {
        ASSERT_NE(eng::test::arriveAt<MusouReadyLayer>(game.harness(), "the ready screen"), nullptr);
        EXPECT_TRUE(sent(kCmdTowerOccupyInfo).empty());
        EXPECT_EQ(model->getFightOccupyPos(), 0);
    }
}

// Towers 1 and 2 cover the passed state on two different rows, and tower 3 is the single open one
// after pass 22.
INSTANTIATE_TEST_SUITE_P(ByState, MusouListTouch,
                         ::testing::Values(TouchCase{"PassedTowerOne", 1, true}, TouchCase{"PassedTowerTwo", 2, true},
                                           TouchCase{"OpenTowerThree", 3, false}),
                         eng::test::RowName());

TEST_F(MusouListSession, ACutPositionsAnswerLeavesTheListShown)
{
    MusouListLayer* list = reachList(towerList(22));
    ASSERT_NE(list, nullptr);
    std::string cut = eng::test::positionsBody({{"p-9", 2}}, 0);
    // Ten bytes are taken off the end, so the message still arrives but its fields run out before
    // the last one is read.
    cut.resize(cut.size() - 10);
    game.server().answer(kCmdTowerOccupyInfo, cut);
    touchRow(list, list->table(), rowOfTower(list, 1));
    ASSERT_TRUE(game.deliver());
    // One second is longer than the 0.8 that open() allows for a slide, so a wrongly started
    // change of screen would have finished by now.
    game.harness().advance(1.0);
    // Comparing the pointer also rules out a new list screen having replaced the old one.
    EXPECT_EQ(eng::test::shown<MusouListLayer>(), list);
}

TEST_F(MusouListSession, TheLeftInfoShowsThePointsAndOpensTheBuyDialogReturningHere)
{
    // SetUp gives 3 points; a different number shows that the label follows the value set here. It
    // is set before the list opens.
    points(4);
    MusouListLayer* list = reachList(towerList(22));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(std::string(list->textLeftInfoLabel()), textOf("text_info_51") + "4");
    // A leftover count from an earlier purchase: the entry must clear it, so that the dialog
    // starts at 0 and not at 6.
    MusouModel::sharedMusouModel()->setNeedBFCnt(6);
    list->onClickLeftInfo();
    auto* dialog = eng::test::arriveAt<DLDPointLayer>(game.harness(), "the buy dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(MusouModel::sharedMusouModel()->getBuyPointType(), 2);
    EXPECT_EQ(MusouModel::sharedMusouModel()->getNeedBFCnt(), 0);
    EXPECT_EQ(dialog->getVal(), "0");
}

TEST_F(MusouListSession, TheDldEntryOpensTheListAtOnceWhenItIsThere)
{
    MusouListLayer* list = reachList(towerList(22));
    ASSERT_NE(list, nullptr);
    game.server().push(kCmdDldList, dldList());
    ASSERT_TRUE(game.deliver());  // "got54" while the list is shown opens the DLD list
    ASSERT_NE(eng::test::arriveAt<DLDLayer>(game.harness(), "the DLD list"), nullptr);
    // The push has already shown the DLD screen once. The list is opened again so that the menu
    // entry is tested on its own, with the DLD list now in the model.
    list = open<MusouListLayer>("MusouListLayer", "musouListLayer.ccbi");
    ASSERT_NE(list, nullptr);
    list->menuDelegate(MusouListLayer::kDldEntry);
    ASSERT_NE(eng::test::arriveAt<DLDLayer>(game.harness(), "the DLD list"), nullptr);
    // Neither the push nor the menu entry may ask for the list, so the count over the whole
    // session is zero.
    EXPECT_TRUE(sent(kCmdDldList).empty());
}

// --- the ready screen -----------------------------------------------------------

TEST_F(MusouListSession, TheReadyScreenShowsTheTowerAndRefusesALastTower)
{
    MusouListLayer* list = reachList(towerList(22));
    ASSERT_NE(list, nullptr);
    // Tower 3 is marked as last in the configuration before its row is touched, so the ready
    // screen is built with the mark in place.
    ConfigDataModel::shareConfigDataModel()->getTowerData(3)->setIsLast(1);
    touchRow(list, list->table(), rowOfTower(list, 3));
    auto* ready = eng::test::arriveAt<MusouReadyLayer>(game.harness(), "the ready screen");
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->_towerNameLabel->text(), "Tower 3");
    EXPECT_EQ(ready->_bossNameLabel->text(), "Boss 3");
    EXPECT_EQ(ready->_infoLabel->text(), "About tower 3");
    EXPECT_EQ(std::string(ready->textRightMenuItemLabel()), textOf("menu_29"));
    std::string next = textOf("text_info_43");
    // With last pass 22 the next one is 23. The mark must be in the configured text: if find()
    // returned npos, replace() would throw std::out_of_range.
    next.replace(next.find("<towerPass>"), std::string("<towerPass>").size(), "23");
    EXPECT_EQ(std::string(ready->textLeftInfoLabel()), next);
    ready->onClickRight();
    EXPECT_EQ(alertText(), alertOf("alert_info_45"));
    // The alert is closed first, then the clock runs on, so a change of scene started by the
    // confirmation would show in the check below.
    confirm();
    game.harness().advance(1.0);
    EXPECT_EQ(eng::test::shown<MusouReadyLayer>(), ready);
}

// The same path as the refusal test but without the last mark, so the right button must raise no
// alert and change the scene.
TEST_F(MusouListSession, TheReadyScreenOpensTheTowerScene)
{
    MusouListLayer* list = reachList(towerList(22));
    ASSERT_NE(list, nullptr);
    touchRow(list, list->table(), rowOfTower(list, 3));
    auto* ready = eng::test::arriveAt<MusouReadyLayer>(game.harness(), "the ready screen");
    ASSERT_NE(ready, nullptr);
    ready->onClickRight();
    EXPECT_EQ(alert(), nullptr);
    // The scene change takes some clock steps; the controller's shared pointer becoming non-null
    // is the sign that it has arrived.
    ASSERT_TRUE(
        eng::test::stepUntil(game.harness(), [] { return MusouController::sharedMusouController() != nullptr; }));
    // Zero means that the fight is for the tower itself; taking a position stores that position's
    // number here.
    EXPECT_EQ(MusouModel::sharedMusouModel()->getFightOccupyPos(), 0);
}

// --- the pages the tower scene returns to ----------------------------------------

// Columns: the main scene's page, the screen it shows.
struct PageCase {
    std::string name;
    int page;
    bool positions;
};

class MusouReturnPage : public MusouListSession, public ::testing::WithParamInterface<PageCase> {};

// No list or positions screen is opened beforehand. All that the pages show must come from the
// model prepared here.
TEST_P(MusouReturnPage, RebuildsTheScreenFromTheModel)
{
    MusouModel* model = MusouModel::sharedMusouModel();
    model->processTowerList(eng::Text::create(towerList(22)));
    // The order matters: processing the list fills the dictionary this tower is taken from, and
    // the next line reads the chosen tower.
    model->setChooseTower(model->getTowerInfoDict()->get<Tower>(2));
    model->setFightTower(model->getChooseTower()->getTowerData());
    ASSERT_TRUE(model->processMusouPlayer(eng::Text::create(eng::test::positionsBody({{"p-9", 1}}, 0))));
    // The tower scene's back button: the main scene again, on the page.
    eng::SceneRunner::shared().replaceWithFade(
        ClearController::kFadeSeconds,
        ClearController::createWithTargetController(SceneTarget::kMainGame, GetParam().page));
    if (GetParam().positions) {
        auto* screen = eng::test::arriveAt<MusouPlayerLayer>(game.harness(), "the positions");
        ASSERT_NE(screen, nullptr);
        // One holder but three rows: free positions have rows too.
        EXPECT_EQ(screen->_playerNode->children().size(), 3u);
        EXPECT_EQ(screen->_infoLabel->text(), "About tower 2");
    } else {
        auto* screen = eng::test::arriveAt<MusouListLayer>(game.harness(), "the tower list");
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->table()->cellCount(), 3);
    }
}

// Both pages start from the same model state, so the page number alone decides which screen
// appears.
INSTANTIATE_TEST_SUITE_P(Pages, MusouReturnPage,
                         ::testing::Values(PageCase{"TowerList", MainGameController::kPageMusouList, false},
                                           PageCase{"Positions", MainGameController::kPageMusouPlayer, true}),
                         eng::test::RowName());

TEST_F(MusouListSession, ReturnFromTheIndexLeadsToTheHub)
{
    MusouIndexLayer* index = openIndex();
    ASSERT_NE(index, nullptr);
    // The return button belongs to the shared title bar and not to the index, so it is fetched
    // separately and checked before use.
    TitleLayer* bar = ScreenTitle::bar();
    ASSERT_NE(bar, nullptr);
    bar->onClickReturn(nullptr);
    EXPECT_NE(eng::test::arriveAt<HomeLayer>(game.harness(), "the hub"), nullptr);
}

}  // namespace
