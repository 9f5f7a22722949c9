// The dungeon list and detail screens after a real login against the fake
// game server: which dungeons the two lists show and how an activity row
// counts down to its window, the detail's reset, sync and sweep rules with
// the requests they send, their answers, and the difficulty tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Stage/LoggedInMainScene.h"
#include "View/AlertBoxLayer.h"
#include "View/Dungeon/NightmareStageLayer.h"
#include "View/Dungeon/StageActiveLayer.h"
#include "View/Dungeon/StageInfoLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/Stage/ChooseFriendLayer.h"
#include "View/Stage/StageUnitNode.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/storage/Settings.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/Dungeon/Floor.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Shop/VipData.h"
#include "models/Social/Friend.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "util/GameConstants.h"

namespace {

using eng::test::Body;

// Server time that SetUp installs after the login. The activity tests give each window as an
// offset from this value, so the expected countdown follows from the row's `opensIn` alone.
constexpr long kNow = 1767261600;
constexpr int kVip = 3;
constexpr int kGroup = 1;
/// A save line: floor 1, one enemy left.
constexpr const char* kOneEnemyLeft = "1 0 0 3 4 1 2 1 301 1 1 1 ";

// The new dungeon belongs to no list, so the caller pushes it where the screen under test looks.
// `type` is the difficulty, 1 to 3, and all dungeons share kGroup so that the difficulty tabs can
// find each other's dungeon. The floors are blank; their number supplies the total, as in "1/3"
// with the default of three.
NightmareStage* dungeon(int id, int type, int status = NightmareStage::kStatusEntered, int floors = 3)
{
    NightmareStage* d = NightmareStage::create();
    d->setStageId(id);
    d->setStageName(eng::Text::create("dungeon " + std::to_string(id)));
    d->setStageFbType(type);
    d->setStageFbGroup(kGroup);
    d->setStageStatus(status);
    for (int f = 1; f <= floors; ++f) d->getFloorList()->push(Floor::create());
    return d;
}

std::string text(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

std::string alertText(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

// Replaces the first occurrence only, and returns the text unchanged when the mark does not occur.
// With "a<cnt>b", "<cnt>" and "2", the mark is found at 1, so the result is "a" + "2" + the rest
// from 6, giving "a2b".
std::string replaced(const std::string& in, const std::string& mark, const std::string& by)
{
    const std::size_t at = in.find(mark);
    return at == std::string::npos ? in : in.substr(0, at) + by + in.substr(at + mark.size());
}

// Reset, sync and sweep requests are all compared with this one layout: the string, then the
// dungeon id as 32 bits.
std::string dungeonRequest(int stageId)
{
    return Body().str("p-1").i32(stageId);
}

// Each test fills StageModel first and opens a screen second, because the screens are opened by
// name and get their dungeon from the model. Clicks are then made by calling the screen's
// handlers, and the outcome is read from the model, the title bar, the alerts on the main scene
// and the requests that were sent.
class DungeonScreens : public LoggedInMainScene {
protected:
    // The login of the base class has to come first, since the player, tables and stage model
    // changed below belong to the session it starts. A failed ASSERT here keeps the test body from
    // running, so tests use `vip` without checking it.
    void SetUp() override
    {
        LoggedInMainScene::SetUp();
        stages = StageModel::sharedStageModel();
        stages->setIsFirstInfo(false);
        me()->setVipLevel(kVip);
        vip = ConfigDataModel::shareConfigDataModel()->getVipData(kVip);
        ASSERT_NE(vip, nullptr);
        MainGameModel::sharedMainGameModel()->setServerTime(kNow);
    }

    /// The rows' dungeon ids of a list screen.
    static std::vector<int> rowIds(DungeonListLayer* list)
    {
        std::vector<int> ids;
        // The cast is unchecked, so it relies on the list holding NightmareStage objects and
        // nothing else.
        for (eng::Object* o : *list->getRows()) ids.push_back(static_cast<NightmareStage*>(o)->getStageId());
        return ids;
    }
    /// The row widget of row `idx`, built as the list builds it.
    static StageUnitNode* row(DungeonListLayer* list, int idx)
    {
        // Asks the list for the cell directly instead of searching the drawn table, so the row
        // need not be on screen. The result is null when there is no cell, or when the child
        // tagged 123 is not a StageUnitNode.
        eng::TableCell* cell = list->tableCellAtIndex(list->getTableView(), idx);
        return cell != nullptr ? dynamic_cast<StageUnitNode*>(cell->childByTag(123)) : nullptr;
    }
    /// The detail screen of `shown`, opened from a nightmare list.
    StageInfoLayer* detailOf(NightmareStage* shown)
    {
        // All three model changes must come before open, which is told nothing about the dungeon.
        // Each call pushes `shown`, so a test must not also push that dungeon itself, or the list
        // would hold it twice.
        stages->getNightmareStageList()->push(shown);
        stages->setCurNightmareStage(shown);
        stages->setStageType(StageModel::kStageTypeNightmare);
        return open<StageInfoLayer>("StageInfoLayer", "stageInfoLayer.ccbi");
    }
    /// Stores `line` as the saved state of `saved`.
    void storeSave(NightmareStage* saved, const std::string& line)
    {
        // fbSaveKey takes no dungeon, so the one to save for is made current first. It stays
        // current afterwards, which a test has to undo if it wants to see the selection change.
        stages->setCurNightmareStage(saved);
        eng::Settings::shared().setString(stages->fbSaveKey(), line);
    }
    /// The newest alert box's message, or "<none>".
    std::string topAlert() const
    {
        std::string shown = "<none>";
        for (eng::Node* child : main->children()) {
            if (child->tag() != BaseController::kAlertTag) continue;
            if (auto* box = dynamic_cast<AlertBoxLayer*>(child); box != nullptr && !box->isAnswered())
                shown = box->infoText();
        }
        return shown;
    }
    void closeAlerts()
    {
        // Cancels each alert box whatever its tag, unlike topAlert, which looks only at those with
        // kAlertTag. The short advance afterwards gives the boxes time to close.
        for (eng::Node* child : main->children()) {
            if (auto* box = dynamic_cast<AlertBoxLayer*>(child)) box->onClickCancel(nullptr);
        }
        game.harness().advance(0.3);
    }
    // The enter button is the right item of the title bar. The answer is also false when the bar
    // or the item does not exist.
    bool enterEnabled() const
    {
        TitleLayer* bar = main->getTitleLayer();
        return bar != nullptr && bar->_rightMenuItem != nullptr && bar->_rightMenuItem->isEnabled();
    }
    /// Requests of `command` so far, once every earlier request has arrived.
    std::size_t requestsOf(short command)
    {
        // Without the flush, a request still on its way would not be counted. The count runs from
        // the start of the session, so tests that expect earlier requests of the same command take
        // it before and after the click and compare.
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command).size();
    }

    StageModel* stages = nullptr;
    // The table row of the player's own VIP level. Setting its reset allowance in a test changes
    // the limit the screens apply, so this is done before a screen opens.
    VipData* vip = nullptr;
};

// --- the lists ------------------------------------------------------------------

TEST_F(DungeonScreens, TheNightmareListShowsOnlyTheMiddleDifficultyInListOrder)
{
    eng::List* all = stages->getNightmareStageList();
    // The types are 1, 2, 3 and 2, so only 12 and 14 should get a row, in the order they were
    // pushed.
    for (NightmareStage* d : {dungeon(11, 1), dungeon(12, 2), dungeon(13, 3), dungeon(14, 2)}) all->push(d);
    stages->setBackBtnType(StageModel::kBackToChapters);
    auto* list = open<NightmareStageLayer>("NightmareStageLayer", "nightmareStageLayer.ccbi");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rowIds(list), (std::vector<int>{12, 14}));
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTableView()), 2);
    EXPECT_EQ(stages->getStageType(), StageModel::kStageTypeNightmare);
    TitleLayer* bar = main->getTitleLayer();
    EXPECT_EQ(bar->getLayerName()->str(), "StageLayer");
    EXPECT_EQ(bar->getButtonLayerName()->str(), "StageLayer");
    EXPECT_EQ(bar->getButtonName()->str(), text(kButtonNormal));

    // Row 1 of the screen is dungeon 14, which sits at index 3 of the full list. The tap therefore
    // also proves that the row index is applied to the filtered rows; on the full list it would
    // pick dungeon 12.
    ASSERT_TRUE(eng::test::tapCell(game.harness(), list->getTableView(), 1));
    game.harness().advance(0.7);
    EXPECT_EQ(stages->getCurNightmareStage()->getStageId(), 14);
    EXPECT_NE(dynamic_cast<StageInfoLayer*>(main->getCurLayer()), nullptr);
}

TEST_F(DungeonScreens, TheNightmareListAskedFromTheHubReturnsToTheHubWithoutATopButton)
{
    stages->getNightmareStageList()->push(dungeon(12, 2));
    // With this value the title bar leads back to HomeLayer and gets no button name, while
    // kBackToChapters in the test above gives StageLayer and a captioned button.
    stages->setBackBtnType(2);
    ASSERT_NE(open<NightmareStageLayer>("NightmareStageLayer", "nightmareStageLayer.ccbi"), nullptr);
    TitleLayer* bar = main->getTitleLayer();
    EXPECT_EQ(bar->getLayerName()->str(), "HomeLayer");
    EXPECT_EQ(bar->getButtonName(), nullptr);
}

// Columns: the dungeon's status, free reset, resets used and the floor
// saved; then the row's description.
struct RowTextRow {
    std::string name;
    int status;
    bool resetAble;
    int resetsUsed;
    // "floor" is a marker of this table for the floor text built in the test; other values are
    // keys of the config texts.
    std::string desc;
};

class DungeonRowTexts : public DungeonScreens, public ::testing::WithParamInterface<RowTextRow> {};

TEST_P(DungeonRowTexts, SayTheFloorReachedOrWhetherTheDungeonMayBeReset)
{
    const RowTextRow& r = GetParam();
    vip->setFbResetCnt(2);
    NightmareStage* d = dungeon(12, 2, r.status);
    d->setIsResetAble(r.resetAble);
    d->setResetCount(r.resetsUsed);
    stages->getNightmareStageList()->push(d);
    // The dungeon must be current before fbSaveKey is asked for on the next line. The saved line
    // starts with floor 2, which with the three floors of `dungeon` gives the "2/3" expected
    // below.
    stages->setCurNightmareStage(d);
    eng::Settings::shared().setString(stages->fbSaveKey(), "2 0 0 3 4 0 ");
    auto* list = open<NightmareStageLayer>("NightmareStageLayer", "nightmareStageLayer.ccbi");
    ASSERT_NE(list, nullptr);
    StageUnitNode* shown = row(list, 0);
    ASSERT_NE(shown, nullptr);
    const std::string floor = text(kTextInfo23) + " 2/3";
    EXPECT_EQ(shown->getDescLabel()->text(), r.desc == "floor" ? floor : text(r.desc.c_str()));
    EXPECT_EQ(shown->getType()->isVisible(), r.status == NightmareStage::kStatusNew);
    EXPECT_EQ(shown->_nameLabel->text(), "dungeon 12");
}

// The allowance is fixed at 2 in the test. The entered row has used both resets and still shows
// its floor, so resets matter only once a dungeon is cleared. Among the cleared rows a free reset
// wins even with 2 of 2 used; without one, 1 of 2 used leaves a paid reset and 2 of 2 leaves none.
INSTANTIATE_TEST_SUITE_P(Rows, DungeonRowTexts,
                         ::testing::Values(RowTextRow{"newShowsTheFloor", 1, true, 0, "floor"},
                                           RowTextRow{"enteredShowsTheFloor", 2, false, 2, "floor"},
                                           RowTextRow{"clearedWithAFreeReset", 3, true, 2, "text_info_15"},
                                           RowTextRow{"clearedWithResetsLeft", 3, false, 1, "text_info_16"},
                                           RowTextRow{"clearedWithoutResets", 3, false, 2, "text_info_17"}),
                         eng::test::RowName());

// Columns: seconds until the window opens (negative: open since), then the
// row's description: the text of `key` with `mark` replaced by `value` (no
// key: the filler's own).
struct WindowRow {
    std::string name;
    // Added to kNow to give the start; the window ends 7200 seconds after that. With -60 it opened
    // a minute ago and has 7140 seconds to run.
    long opensIn;
    const char* key;
    const char* mark;
    const char* value;
};

class ActivityWindows : public DungeonScreens, public ::testing::WithParamInterface<WindowRow> {};

TEST_P(ActivityWindows, CountDownToTheWindowAndOnlyAnOpenOneLeadsIn)
{
    const WindowRow& r = GetParam();
    NightmareStage* d = dungeon(21, 2, NightmareStage::kStatusNew);
    d->setStartTime(kNow + r.opensIn);
    d->setEndTime(kNow + r.opensIn + 7200);
    // A dungeon of type 1, there to show that the activity list filters by difficulty too: only 21
    // gets a row.
    stages->getStageActiveList()->push(dungeon(22, 1));
    stages->getStageActiveList()->push(d);
    storeSave(d, kOneEnemyLeft);
    auto* list = open<StageActiveLayer>("StageActiveLayer", "stageActiveLayer.ccbi");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rowIds(list), (std::vector<int>{21}));
    EXPECT_EQ(stages->getStageType(), StageModel::kStageTypeActivity);
    EXPECT_EQ(main->getTitleLayer()->getLayerName()->str(), "EventListLayer");
    StageUnitNode* shown = row(list, 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->getType()->isVisible()) << "no new mark on an activity row";
    EXPECT_EQ(shown->getDescLabel()->text(),
              r.key == nullptr ? text(kTextInfo23) + " 1/3" : replaced(text(r.key), r.mark, r.value));

    // storeSave left dungeon 21 current, which would hide whether the click selected it. With
    // dungeon 99 current instead, a refused click leaves 99 and an accepted one changes it to 21.
    stages->setCurNightmareStage(dungeon(99, 2));
    list->chooseRow(0);
    game.harness().advance(0.7);
    const bool open = r.opensIn <= 0;
    EXPECT_EQ(stages->getCurNightmareStage()->getStageId(), open ? 21 : 99);
    EXPECT_EQ(dynamic_cast<StageInfoLayer*>(main->getCurLayer()) != nullptr, open);
}

// The text changes from minutes to hours at exactly 7200 seconds, and both round down: 7199 / 60
// gives 119 minutes, 7200 / 3600 gives 2 hours, and 18059 / 3600 gives 5 hours. The open row has
// no key, so the floor of the saved line is expected instead.
INSTANTIATE_TEST_SUITE_P(Windows, ActivityWindows,
                         ::testing::Values(WindowRow{"ninetyMinutes", 90 * 60, kTextInfo143, "<min>", "90"},
                                           WindowRow{"justUnderTwoHours", 2 * 3600 - 1, kTextInfo143, "<min>", "119"},
                                           WindowRow{"twoHours", 2 * 3600, kTextInfo89, "<hour>", "2"},
                                           WindowRow{"fiveHours", 5 * 3600 + 59, kTextInfo89, "<hour>", "5"},
                                           WindowRow{"open", -60, nullptr, nullptr, nullptr}),
                         eng::test::RowName());

// --- the detail: reset --------------------------------------------------------------

// Columns: resets used, resets the VIP level allows, free reset; then
// the price asked (0: none, sent at once; -1: the limit alert) and the
// count after the answer.
struct ResetRow {
    std::string name;
    int used;
    int allowed;
    bool free;
    int price;
    int usedAfter;
};

// The price alert's text with its mark filled in, for comparison with topAlert.
std::string priceText(int price)
{
    return replaced(alertText(kAlertInfo22), "<price>", std::to_string(price));
}

class DungeonResetRules : public DungeonScreens, public ::testing::WithParamInterface<ResetRow> {};

// One left click has three outcomes: a free reset is sent at once, a paid one asks for its price
// first, and a spent allowance only shows an alert. The free flag is looked at before the limit,
// as the row with 2 of 2 used and a free reset shows.
TEST_P(DungeonResetRules, FreeWhileResettableElsePaidUpToTheVipLimit)
{
    const ResetRow& r = GetParam();
    vip->setFbResetCnt(r.allowed);
    NightmareStage* d = dungeon(12, 2, NightmareStage::kStatusCleared);
    d->setResetCount(r.used);
    d->setIsResetAble(r.free);
    auto* screen = detailOf(d);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(enterEnabled()) << "a cleared dungeon cannot be entered";
    const std::string caption = main->getTitleLayer()->_leftMenuItemLabel->text();
    EXPECT_EQ(caption, text(r.free ? kMenu15 : kMenu13));

    // At the limit the click must end in the alert, so this branch checks that no reset was sent
    // and returns before the part that waits for a request.
    if (r.price < 0) {
        screen->onClickLeft();
        game.harness().advance(0.3);
        EXPECT_EQ(topAlert(), alertText(kAlertInfo30));
        EXPECT_EQ(screen->getAlertMode(), StageInfoLayer::kAlertResetLimit);
        EXPECT_EQ(std::string(screen->textAlertLeftMenuItemLabel()), text(kMenu18));
        EXPECT_EQ(requestsOf(kCmdResetDungeon), 0u);
        return;
    }
    // The callback makes the clicks that send the request, `ask` answers with the byte 1 for
    // success, and the request's body comes back for comparison. A paid reset needs the second
    // click on OK inside the callback, since its first click only opens the alert.
    const std::string sent = game.ask(kCmdResetDungeon, Body().u8(1), [&] {
        screen->onClickLeft();
        if (r.price > 0) {
            game.harness().advance(0.3);
            // The price follows from the purchase about to be made, not from the resets already
            // used: with 0 used it is purchase 1 at 50, with 3 used it is purchase 4 at 100.
            EXPECT_EQ(topAlert(), priceText(r.price));
            EXPECT_EQ(screen->getAlertMode(), StageInfoLayer::kAlertPaidReset);
            EXPECT_EQ(screen->textAlertLeftMenuItemLabel(), nullptr);
            screen->onClickAlertOK();
        }
    });
    EXPECT_EQ(sent, dungeonRequest(12));
    // A paid reset adds one, so 3 used becomes 4. A free one leaves the count as it was, so 2
    // stays 2.
    EXPECT_EQ(d->getResetCount(), r.usedAfter);
    EXPECT_FALSE(d->getIsResetAble());
    // The reset also marks the dungeon as synced. It is entered again with its saved line emptied,
    // and without the mark the enter button would ask for a sync first, as DungeonSyncRule shows.
    EXPECT_TRUE(d->getIsSyned());
    EXPECT_EQ(d->getStageStatus(), NightmareStage::kStatusEntered);
    EXPECT_TRUE(enterEnabled());
    EXPECT_EQ(topAlert(), alertText(kAlertInfo19));
    EXPECT_EQ(eng::Settings::shared().getString(stages->fbSaveKey(), "<none>"), "");
}

// Price group 2 of the sample tables: purchases 1-3 cost 50, 4-10 cost 100.
INSTANTIATE_TEST_SUITE_P(Resets, DungeonResetRules,
                         ::testing::Values(ResetRow{"limitReached", 2, 2, false, -1, 2},
                                           ResetRow{"freeAtTheLimit", 2, 2, true, 0, 2},
                                           ResetRow{"firstPaid", 0, 2, false, 50, 1},
                                           ResetRow{"fourthPaid", 3, 5, false, 100, 4}),
                         eng::test::RowName());

TEST_F(DungeonScreens, ARefusedResetChangesNothing)
{
    vip->setFbResetCnt(2);
    NightmareStage* d = dungeon(12, 2, NightmareStage::kStatusCleared);
    d->setIsResetAble(true);
    auto* screen = detailOf(d);
    ASSERT_NE(screen, nullptr);
    // The answer byte 0 means refused. The request still goes out, but the free reset is not used
    // up, the dungeon stays cleared and no alert appears.
    EXPECT_EQ(game.ask(kCmdResetDungeon, Body().u8(0), [&] { screen->onClickLeft(); }), dungeonRequest(12));
    EXPECT_TRUE(d->getIsResetAble());
    EXPECT_EQ(d->getStageStatus(), NightmareStage::kStatusCleared);
    EXPECT_EQ(topAlert(), "<none>");
}

// --- the detail: enter and sync ------------------------------------------------------

// Columns: status, enemies left, just synced; then whether a sync is asked
// for first.
struct SyncRuleRow {
    std::string name;
    int status;
    int enemiesLeft;
    bool synced;
    bool asksSync;
};

class DungeonSyncRule : public DungeonScreens, public ::testing::WithParamInterface<SyncRuleRow> {};

TEST_P(DungeonSyncRule, AnEnteredDungeonWithoutItsStateAsksForASyncFirst)
{
    const SyncRuleRow& r = GetParam();
    NightmareStage* d = dungeon(12, 2, r.status);
    d->setIsSyned(r.synced);
    // Needed here although detailOf does the same later, because the save key is taken before the
    // screen opens.
    stages->setCurNightmareStage(d);
    // The saved line holds the enemies left.
    std::string line = "1 0 0 3 4 " + std::to_string(r.enemiesLeft) + " ";
    // The sixth number is the count of enemies, and six numbers follow for each. Two enemies give
    // "1 0 0 3 4 2 " and then "2 1 301 1 1 1 2 2 301 1 1 1 ".
    for (int k = 0; k < r.enemiesLeft; ++k) line += "2 " + std::to_string(k + 1) + " 301 1 1 1 ";
    eng::Settings::shared().setString(stages->fbSaveKey(), line);
    auto* screen = detailOf(d);
    ASSERT_NE(screen, nullptr);
    const std::size_t helpersBefore = requestsOf(kCmdHelperList);
    screen->onClickRight();
    game.harness().advance(0.3);
    if (r.asksSync) {
        EXPECT_EQ(topAlert(), alertText(kAlertInfo80));
        EXPECT_EQ(screen->getAlertMode(), StageInfoLayer::kAlertSync);
        EXPECT_EQ(requestsOf(kCmdHelperList), helpersBefore);
        // The third value of the answer is the number of enemies, and each enemy follows as three
        // 32-bit values. One enemy is left here, so the dungeon can be entered afterwards; the
        // sync button's test sends 0 and ends with a cleared dungeon.
        const std::string sent = game.ask(kCmdSyncDungeon, Body().i16(1).i32(1).i16(1).i32(301).i32(5).i32(1),
                                          [&] { screen->onClickAlertOK(); });
        EXPECT_EQ(sent, dungeonRequest(12));
        game.harness().advance(0.3);
        EXPECT_EQ(topAlert(), alertText(kAlertInfo78));
        EXPECT_TRUE(d->getIsSyned());
        EXPECT_TRUE(enterEnabled());
        return;
    }
    EXPECT_EQ(topAlert(), "<none>");
    EXPECT_EQ(requestsOf(kCmdHelperList), helpersBefore + 1) << "two or fewer strangers: the helpers are asked for";
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeNightmare);
    EXPECT_FALSE(stages->getIsFirstInfo());
}

// A sync is asked for only when three things meet: the dungeon is entered, its saved line holds no
// enemies and it has not just been synced. The first three rows each break one of these
// conditions.
INSTANTIATE_TEST_SUITE_P(States, DungeonSyncRule,
                         ::testing::Values(SyncRuleRow{"newWithNoEnemiesSaved", 1, 0, false, false},
                                           SyncRuleRow{"enteredWithEnemiesLeft", 2, 2, false, false},
                                           SyncRuleRow{"enteredJustSynced", 2, 0, true, false},
                                           SyncRuleRow{"enteredWithNothingLeft", 2, 0, false, true}),
                         eng::test::RowName());

TEST_F(DungeonScreens, TheSyncButtonConfirmsThenSends223)
{
    auto* screen = detailOf(dungeon(12, 2));
    ASSERT_NE(screen, nullptr);
    screen->onClickSyn(nullptr);
    game.harness().advance(0.3);
    // The message differs from the one the enter button shows, but the alert mode is the same, so
    // OK sends the same sync request in both cases.
    EXPECT_EQ(topAlert(), text(kTextInfo67));
    EXPECT_EQ(screen->getAlertMode(), StageInfoLayer::kAlertSync);
    EXPECT_EQ(game.ask(kCmdSyncDungeon, Body().i16(1).i32(1).i16(0), [&] { screen->onClickAlertOK(); }),
              dungeonRequest(12));
    EXPECT_EQ(stages->getCurNightmareStage()->getStageStatus(), NightmareStage::kStatusCleared);
    EXPECT_FALSE(enterEnabled()) << "a sync without enemies leaves nothing to enter";
}

// --- the detail: sweep ------------------------------------------------------------

TEST_F(DungeonScreens, ASweepConfirmedSends227AndItsAnswerClearsTheDungeon)
{
    // Sweeping needs both the dungeon's own flag and a sweep left. Both are set before the screen
    // opens, since the label and button are checked without any further step.
    NightmareStage* d = dungeon(12, 2, NightmareStage::kStatusNew);
    d->setIsStageIsWipeAble(true);
    stages->setWipeCnt(2);
    auto* screen = detailOf(d);
    ASSERT_NE(screen, nullptr);
    const std::string sweeps = replaced(text(kTextInfo198), "<cnt>", "2");
    EXPECT_EQ(screen->_wipeLabel2->text(), sweeps);
    EXPECT_TRUE(screen->_wipeMenu3->isEnabled());
    screen->onClickWipe(nullptr);
    game.harness().advance(0.3);
    EXPECT_EQ(topAlert(), replaced(text(kTextInfo196), "<cnt>", "2"));
    EXPECT_EQ(screen->getAlertMode(), StageInfoLayer::kAlertSweep);
    EXPECT_EQ(game.ask(kCmdSweepDungeon, Body().u8(1), [&] { screen->onClickAlertOK(); }), dungeonRequest(12));
    // The sweep is charged when the answer arrives: 2 becomes 1. The same answer clears the
    // dungeon, so entering and sweeping it again are both switched off.
    EXPECT_EQ(stages->getWipeCnt(), 1);
    EXPECT_EQ(d->getStageStatus(), NightmareStage::kStatusCleared);
    EXPECT_TRUE(d->getIsSyned());
    EXPECT_FALSE(enterEnabled());
    EXPECT_FALSE(screen->_wipeMenu1->isEnabled());
    EXPECT_EQ(screen->_tipLabel->text(), alertText(kAlertInfo20));
    EXPECT_FALSE(screen->_levelLabel->isVisible());
}

TEST_F(DungeonScreens, SweepsRunOutBeforeOrWhileConfirming)
{
    NightmareStage* d = dungeon(12, 2, NightmareStage::kStatusNew);
    d->setIsStageIsWipeAble(true);
    auto* screen = detailOf(d);
    ASSERT_NE(screen, nullptr);
    // No sweep count has been set yet, so the click meets a count of 0 and shows the alert for it
    // instead of the question.
    screen->onClickWipe(nullptr);
    game.harness().advance(0.3);
    EXPECT_EQ(topAlert(), alertText(kAlertInfo126));
    closeAlerts();

    stages->setWipeCnt(1);
    screen->onClickWipe(nullptr);
    stages->setWipeCnt(0);  // used up elsewhere while the alert is open
    // OK checks the count again rather than relying on the check made when the alert opened. With
    // 0 left it shows another alert, and the count of requests below proves that nothing was sent.
    screen->onClickAlertOK();
    game.harness().advance(0.3);
    EXPECT_EQ(topAlert(), text(kTextInfo197));
    EXPECT_EQ(requestsOf(kCmdSweepDungeon), 0u);

    // An answer while none are left keeps the count at 0.
    closeAlerts();
    stages->setWipeCnt(1);
    screen->onClickWipe(nullptr);
    // The count drops to 0 after the request has left but before its answer is handled. Taking one
    // off for the answer must then stop at 0 and not reach -1.
    EXPECT_EQ(game.ask(kCmdSweepDungeon, Body().u8(1),
                       [&] {
                           screen->onClickAlertOK();
                           stages->setWipeCnt(0);
                       }),
              dungeonRequest(12));
    EXPECT_EQ(stages->getWipeCnt(), 0);
}

TEST_F(DungeonScreens, ADungeonThatCannotBeSweptSaysSoAndItsButtonsAreOff)
{
    // `dungeon` leaves the sweep flag unset, which is enough to switch the sweep button off and
    // show the explaining text.
    auto* screen = detailOf(dungeon(12, 2));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_wipeLabel1->text(), text(kTextInfo199));
    EXPECT_FALSE(screen->_wipeMenu2->isEnabled());
}

// --- the detail: information and tabs -------------------------------------------------

TEST_F(DungeonScreens, TheDescriptionBreaksAtItsFirstEscapedLineEndOnly)
{
    NightmareStage* d = dungeon(12, 2);
    // In this literal "\\n" is two characters, a backslash and an n, as the text arrives from the
    // data. Only the first pair becomes a real line end; the second is shown as it is written.
    d->setFbDesc(eng::Text::create("one\\ntwo\\nthree"));
    storeSave(d, kOneEnemyLeft);
    auto* screen = detailOf(d);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_infoLabel->text(), "one\ntwo\\nthree");
    EXPECT_EQ(screen->_nameLabel->text(), "dungeon 12");
    EXPECT_EQ(screen->_levelLabel->text(), "1/3");
    EXPECT_EQ(screen->_tipLabel->text(), alertText(kAlertInfo69));
}

// Columns: the touch's screen x and height above `_contentNode`; then the
// tab it picks (0 none).
struct TabRow {
    std::string name;
    float x;
    float dy;
    int tab;
};

class DifficultyTabs : public DungeonScreens, public ::testing::WithParamInterface<TabRow> {};

TEST_P(DifficultyTabs, BandsAboveAndBelowTheContentNodePickATab)
{
    const TabRow& r = GetParam();
    auto* screen = detailOf(dungeon(12, 2));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->_contentNode, nullptr);
    // The height is given relative to the content node, so the rows hold wherever the layout
    // places that node.
    EXPECT_EQ(screen->tabAt(eng::Point(r.x, screen->_contentNode->position().y + r.dy)), r.tab);
}

// The rows test both edges of three bands, each 64 high with no gap between them: 107 to 44 for
// tab 1, 43 to -20 for tab 2 and -21 to -84 for tab 3. Sideways, 15 and 305 still count while 10
// and 306 do not.
INSTANTIATE_TEST_SUITE_P(Touches, DifficultyTabs,
                         ::testing::Values(TabRow{"topOfTab1", 160, 107, 1}, TabRow{"bottomOfTab1", 160, 44, 1},
                                           TabRow{"topOfTab2", 160, 43, 2}, TabRow{"bottomOfTab2", 160, -20, 2},
                                           TabRow{"topOfTab3", 305, -21, 3}, TabRow{"bottomOfTab3", 15, -84, 3},
                                           TabRow{"aboveTheTabs", 160, 108, 0}, TabRow{"belowTheTabs", 160, -85, 0},
                                           TabRow{"xTenInTab1", 10, 60, 0}, TabRow{"xTenInTab2", 10, 0, 0},
                                           TabRow{"pastTheRight", 306, 0, 0}),
                         eng::test::RowName());

TEST_F(DungeonScreens, ATappedTabShowsTheGroupsDungeonOfThatDifficulty)
{
    NightmareStage* hard = dungeon(13, 3, NightmareStage::kStatusCleared);
    stages->getNightmareStageList()->push(dungeon(11, 1));
    stages->getNightmareStageList()->push(hard);
    // detailOf pushes dungeon 12 last, so the list reads 11, 13, 12. Tab 3 can find dungeon 13
    // only by its group and difficulty, not by its place in the list.
    auto* screen = detailOf(dungeon(12, 2));
    ASSERT_NE(screen, nullptr);
    game.harness().advance(0.5);
    const eng::Point content = screen->_contentNode->position();
    // 50 below the content node lies in the band of tab 3, which runs from -21 to -84. This is a
    // real touch through the harness, so the screen was given half a second to settle first.
    game.harness().tap(160, content.y - 50);
    game.harness().step(2);
    EXPECT_EQ(stages->getCurNightmareStage(), hard);
    EXPECT_TRUE(screen->_yes3->isVisible());
    EXPECT_FALSE(screen->_yes2->isVisible());
    EXPECT_FALSE(screen->_btnNode1->isVisible());
    EXPECT_EQ(screen->_nameLabel->text(), "dungeon 13");
    EXPECT_FALSE(enterEnabled()) << "the hard one is cleared";

    // The height is that of tab 2, but x 10 is left of the tabs, so the hard dungeon must stay
    // selected.
    game.harness().tap(10, content.y);
    game.harness().step(2);
    EXPECT_EQ(stages->getCurNightmareStage(), hard) << "x 10 picks no tab";
    EXPECT_TRUE(screen->_yes3->isVisible());
}

// --- the detail: enter with helpers known, rewards -----------------------------------

TEST_F(DungeonScreens, AnActivityDungeonWithStrangersKnownOpensTheHelperChoiceAsAnActivityBattle)
{
    NightmareStage* d = dungeon(21, 2, NightmareStage::kStatusNew);
    stages->getStageActiveList()->push(d);
    stages->setCurNightmareStage(d);
    stages->setStageType(StageModel::kStageTypeActivity);
    // Three strangers are one more than the two at which the screen still asks the server for
    // helpers. The helper choice can therefore open at once, and the request count below must not
    // change.
    for (const char* id : {"s1", "s2", "s3"}) {
        Friend* stranger = Friend::create();
        stranger->setFriendId(eng::Text::create(id));
        stages->getStrangerList()->push(stranger);
    }
    // Opened directly because detailOf would put the dungeon in the nightmare list and set the
    // nightmare type, and this test is about the activity type reaching the battle.
    auto* screen = open<StageInfoLayer>("StageInfoLayer", "stageInfoLayer.ccbi");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(main->getTitleLayer()->getLayerName()->str(), "StageActiveLayer");
    const std::size_t helpersBefore = requestsOf(kCmdHelperList);
    screen->onClickRight();
    game.harness().advance(0.7);
    EXPECT_NE(dynamic_cast<ChooseFriendLayer*>(main->getCurLayer()), nullptr);
    EXPECT_EQ(stages->getStageType(), StageModel::kStageTypeActivity);
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeActivity);
    EXPECT_EQ(requestsOf(kCmdHelperList), helpersBefore);
}

TEST_F(DungeonScreens, TheGrantedRewardsOpenTheRewardPopupUnderTheDungeonsName)
{
    auto* screen = detailOf(dungeon(12, 2));
    ASSERT_NE(screen, nullptr);
    // Walks the main scene's children anew on each call, so the same lambda serves before and
    // after the post.
    const auto popups = [this] {
        std::vector<BattleRewardLayer*> shown;
        for (eng::Node* child : main->children()) {
            if (auto* popup = dynamic_cast<BattleRewardLayer*>(child)) shown.push_back(popup);
        }
        return shown;
    };
    ASSERT_TRUE(popups().empty());
    // The Ref keeps the list alive until the end of the test, where its address is compared with
    // the one the model holds.
    eng::Ref<eng::List> rewards = eng::List::create();
    // The notification is posted by hand, so no request is needed. The detail screen is opened
    // beforehand, and the popup's title comes from the dungeon that is current at that moment.
    eng::Notifications::shared().post(kPostDungeonRewardList, rewards.get());
    game.harness().advance(0.3);
    ASSERT_EQ(popups().size(), 1u);
    ASSERT_NE(popups().front()->_titleLabel1, nullptr);
    EXPECT_EQ(popups().front()->_titleLabel1->text(), "dungeon 12");
    EXPECT_EQ(stages->getFbRewardList(), rewards.get());
}

}  // namespace
