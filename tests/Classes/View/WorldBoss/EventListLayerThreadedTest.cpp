// The daily-event hub of a session logged in against the fake game server:
// the hub's daily button and its level gate, the boss row's text on the
// window's clock, what a row's tap asks for (inside the window, after it,
// during the slide) and the views that switch it to another screen.
#include <gtest/gtest.h>

#include <string>

#include "View/AlertBoxLayer.h"
#include "View/FiveMonster/FiveMonsterMainLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Nanban/NanbanLayer.h"
#include "View/Stage/StageUnitNode.h"
#include "View/WorldBoss/EventListLayer.h"
#include "View/WorldBoss/WorldBossMainLayer.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/NanbanModel.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "support/StepUntil.h"
#include "support/TableTest.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "util/ScreenText.h"

namespace {

using eng::test::arriveAt;
using eng::test::Body;
using eng::test::shown;

constexpr long kNow = 100000;
constexpr int kHour = 3600;

class EventListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        game.harness().advance(0.5);
        MainGameModel::sharedMainGameModel()->getPlayer()->setMaxLevelId(201);
    }

    FriendModel* friends() const { return FriendModel::sharedFriendModel(); }

    /// The window [start, end] held and the server clock at kNow.
    void holdWindow(long start, long end)
    {
        friends()->setBossStartTime(static_cast<int>(start));
        friends()->setBossEndTime(static_cast<int>(end));
        MainGameModel::sharedMainGameModel()->setServerTime(kNow);
    }

    /// The hub's daily button pressed with the window held.
    EventListLayer* openHub(bool settle = true)
    {
        auto* home = shown<HomeLayer>();
        if (home == nullptr) return nullptr;
        home->onClickDaily(nullptr);
        if (!eng::test::stepUntil(game.harness(), [] { return shown<EventListLayer>() != nullptr; })) return nullptr;
        if (settle) game.harness().advance(1.0);
        return shown<EventListLayer>();
    }

    std::string rowDesc(EventListLayer* hub, int idx)
    {
        eng::TableCell* cell = hub->getTableView()->visibleCell(idx);
        auto* row = cell != nullptr ? dynamic_cast<StageUnitNode*>(cell->childByTag(123)) : nullptr;
        return row != nullptr && row->getDescLabel() != nullptr ? row->getDescLabel()->text() : "<no row>";
    }

    eng::test::GameSession game;
};

TEST_F(EventListTest, TheDailyButtonIsLockedUpToLevel200)
{
    MainGameModel::sharedMainGameModel()->getPlayer()->setMaxLevelId(200);
    auto* home = shown<HomeLayer>();
    ASSERT_NE(home, nullptr);
    home->onClickDaily(nullptr);
    game.harness().advance(1.0);
    EXPECT_EQ(shown<HomeLayer>(), home);
    auto* alert = dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->infoText(), ScreenText::text("home_btn_info_5"));
    EXPECT_EQ(shown<EventListLayer>(), nullptr);
    // Nothing was asked: the sentinel heartbeat comes first.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdBossTime).empty());
}

TEST_F(EventListTest, WithoutAWindowTheButtonWaitsFor531ThenSwitches)
{
    auto* home = shown<HomeLayer>();
    ASSERT_NE(home, nullptr);
    home->onClickDaily(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdBossTime));
    game.harness().advance(1.0);
    EXPECT_EQ(shown<HomeLayer>(), home);
    game.server().push(kCmdBossTime, Body().i32(kNow - 60).i32(kNow + kHour));
    ASSERT_TRUE(game.deliver());
    EventListLayer* hub = arriveAt<EventListLayer>(game.harness(), "the event hub");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->getRowCount(), 2);
}

struct RowTextCase {
    std::string name;
    long startIn;  ///< seconds from now to the window's start
    long endIn;    ///< seconds from now to its end
    const char* key;
    const char* mark;
    std::string value;
};

class EventRowTexts : public EventListTest, public ::testing::WithParamInterface<RowTextCase> {};

TEST_P(EventRowTexts, ShowOpenOrTheWholeHoursOrMinutesToTheOpening)
{
    const RowTextCase& c = GetParam();
    holdWindow(kNow + c.startIn, kNow + c.endIn);
    EventListLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    std::string expected = ScreenText::text(c.key);
    if (c.mark != nullptr) expected = expected.replace(expected.find(c.mark), std::string(c.mark).size(), c.value);
    EXPECT_EQ(rowDesc(hub, 0), expected);
    EXPECT_EQ(rowDesc(hub, 1), ScreenText::text("text_info_132"));
}

INSTANTIATE_TEST_SUITE_P(
    Clock, EventRowTexts,
    ::testing::Values(RowTextCase{"twoHours59", 2 * kHour + 59 * 60, 4 * kHour, "text_info_89", "<hour>", "2"},
                      RowTextCase{"minutes59s59", 59 * 60 + 59, 2 * kHour, "text_info_143", "<min>", "59"},
                      RowTextCase{"seconds30", 30, kHour, "text_info_143", "<min>", "0"},
                      RowTextCase{"atStart", 0, kHour, "text_info_133", nullptr, ""}),
    eng::test::RowName());

TEST(EventBossRow, CountsBothEndsOfTheWindowAsOpen)
{
    const std::string open = ScreenText::text("text_info_133");
    EXPECT_EQ(EventListLayer::bossRowDesc(kNow, kNow + kHour, kNow), open);
    EXPECT_EQ(EventListLayer::bossRowDesc(kNow - kHour, kNow, kNow), open);
    EXPECT_NE(EventListLayer::bossRowDesc(kNow - kHour, kNow, kNow + 1), open);
}

struct TapCase {
    std::string name;
    long startIn;
    long endIn;
    bool asks;
};

class EventBossTaps : public EventListTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(EventBossTaps, AskForTheBossOnlyInsideTheWindow)
{
    const TapCase& c = GetParam();
    // lazyBossTime sends 531 for a window that has ended: it must not be
    // what this test counts, so the window's end is held ahead of the clock
    // when the hub opens and the clock then moves.
    holdWindow(kNow + c.startIn, kNow + kHour);
    EventListLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    friends()->setBossEndTime(static_cast<int>(kNow + c.endIn));
    // The clock ran during the slide; the row is touched with no frame
    // between, so the second under test is the one the touch sees.
    MainGameModel::sharedMainGameModel()->setServerTime(kNow);
    hub->tableCellTouched(hub->getTableView(), hub->getTableView()->visibleCell(EventListLayer::kBossRow));
    // The sentinel: the heartbeat it sends follows any boss request.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(game.requestsOf(kCmdBossInfo).size(), c.asks ? 1u : 0u);
    if (c.asks) EXPECT_EQ(game.requestsOf(kCmdBossInfo)[0].body, Body().str("p-1").bytes());
}

INSTANTIATE_TEST_SUITE_P(Window, EventBossTaps,
                         ::testing::Values(TapCase{"atStart", 0, kHour, true}, TapCase{"atEnd", -kHour, 0, true},
                                           TapCase{"oneSecondAfter", -kHour, -1, false},
                                           TapCase{"beforeStart", 30, kHour, false}),
                         eng::test::RowName());

TEST_F(EventListTest, ATapDuringTheEntrySlideDoesNothing)
{
    holdWindow(kNow - 60, kNow + kHour);
    EventListLayer* hub = openHub(false);
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->getIsMoving());
    hub->tableCellTouched(hub->getTableView(), hub->getTableView()->visibleCell(0));
    game.harness().advance(1.0);
    ASSERT_FALSE(hub->getIsMoving());
    ASSERT_TRUE(eng::test::tapCell(game.harness(), hub->getTableView(), 1));
    ASSERT_TRUE(game.waitForCommand(kCmdActivityDungeons));
    EXPECT_EQ(game.requestsOf(kCmdActivityDungeons)[0].body, Body().str("p-1").bytes());
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdBossInfo).empty());
}

TEST_F(EventListTest, TheBossRowOpensTheBossScreenOnTheAnswer)
{
    holdWindow(kNow - 60, kNow + kHour);
    EventListLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(eng::test::tapCell(game.harness(), hub->getTableView(), 0));
    ASSERT_TRUE(game.waitForCommand(kCmdBossInfo));
    game.server().push(kCmdBossInfo, Body().i32(6).str("Lu Bu").str("d").i32(500).i32(1000).i32(0).i32(4).i32(0));
    ASSERT_TRUE(game.deliver());
    EXPECT_NE(arriveAt<WorldBossMainLayer>(game.harness(), "the boss screen"), nullptr);
}

template <class T>
bool isA(eng::Node* screen)
{
    return dynamic_cast<T*>(screen) != nullptr;
}

struct ViewCase {
    std::string name;
    const char* post;
    bool (*opens)(eng::Node*);  ///< the screen switched to, or null when it has no class yet
};

class EventViews : public EventListTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(EventViews, SwitchTheHubToTheirScreen)
{
    const ViewCase& c = GetParam();
    holdWindow(kNow - 60, kNow + kHour);
    EventListLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_FALSE(hub->getIsMoving());
    eng::Notifications::shared().post(c.post);
    EXPECT_TRUE(hub->getIsMoving()) << "the hub slides out";
    hub = nullptr;
    game.harness().advance(2.0);
    EXPECT_EQ(shown<EventListLayer>(), nullptr);
    if (c.opens != nullptr) EXPECT_TRUE(c.opens(eng::test::mainScene()->getCurLayer()));
}

INSTANTIATE_TEST_SUITE_P(Posts, EventViews,
                         ::testing::Values(ViewCase{"arena", kPostArenaView, nullptr},
                                           ViewCase{"nanban", kPostNanbanView, &isA<NanbanLayer>},
                                           ViewCase{"five", kPostFiveView, &isA<FiveMonsterMainLayer>}),
                         eng::test::RowName());

TEST_F(EventListTest, AViewThatTheServerPushesWhileTheHubIsShownOpensTheNanbanScreen)
{
    // Nothing on the road to the hub makes the Nanban model: the hub must,
    // or the pushed view finds no one to read it.
    holdWindow(kNow - 60, kNow + kHour);
    ASSERT_NE(openHub(), nullptr);
    game.server().push(kCmdNanbanBattleResult, Body().i32(3).i32(0).i32(0).i32(50).i32(2).i32(0));
    ASSERT_TRUE(game.deliver());
    EXPECT_NE(arriveAt<NanbanLayer>(game.harness(), "the Nanban screen"), nullptr);
    EXPECT_EQ(NanbanModel::sharedNanbanModel()->getCurrentNum(), 3);
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdNanbanBattleResult).empty()) << "the hub asks the server nothing";
}

}  // namespace
