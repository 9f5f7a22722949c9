// The chapter and level screens of a session logged in against the fake
// game server, read from their real layouts: the chapter rows and their
// locks, the fast start, the chapter-reward row by its rewards' statuses,
// a level chosen with few or many strangers known, the star just won, and
// a granted reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Stage/BattleReadyLayer.h"
#include "View/Stage/ChooseFriendLayer.h"
#include "View/Stage/ChooseLevelLayer.h"
#include "View/Stage/LevelUnitNode.h"
#include "View/Stage/StageLayer.h"
#include "View/Stage/StageUnitNode.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/ConfigDataModel.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/ModelPosts.h"
#include "models/SceneHooks.h"
#include "models/Social/Friend.h"
#include "models/Stage/Level.h"
#include "models/Stage/Stage.h"
#include "models/Stage/StageReward.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/CampaignRecords.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

/// A level record named by the tier it plays next.
Level* level(int id, int status, int star)
{
    Level* l = eng::test::levelRecord(id, status, star);
    l->updateLevel();
    return l;
}

/// A chapter as the answers leave it: name and stars obtainable from its row.
Stage* chapter(int id, int stars, std::vector<Level*> levels, std::vector<int> rewardStatuses = {})
{
    Stage* s = Stage::create();
    s->setStageId(id);
    s->setStageName(eng::Text::create("Chapter " + std::to_string(id)));
    s->setStageStatus(2);
    s->setCurStageStars(stars);
    // The most stars a chapter here can hold, shown after the slash in texts such as 2/9.
    s->setCurStageAllStars(9);
    // The order is kept, and callers pass the newest level first because the screens treat the
    // front of the list as the newest.
    for (Level* l : levels) s->getLevelList()->push(l);
    int tier = 0;
    for (int status : rewardStatuses) {
        StageReward* reward = StageReward::create();
        // Must come before the next statement, which raises tier. The first reward gets id 300 and
        // 3 stars, the second 301 and 6, the third 302 and 9.
        reward->setRewardId(300 + tier);
        reward->setRewardStars(3 * ++tier);
        // In these tests 0 means not earned, 1 claimable and 2 claimed.
        reward->setRewardStatus(status);
        s->getRewardList()->push(reward);
    }
    return s;
}

class CampaignScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // logged-in session and a main scene.
        ASSERT_TRUE(game.enterGame());
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
        model()->setIsFirstInfo(false);
    }

    StageModel* model() const { return StageModel::sharedStageModel(); }
    // One second lets a screen change finish. The star test also relies on it being too short for
    // the star's fade to end.
    void settle() { game.harness().advance(1.0); }

    StageLayer* openChapters()
    {
        main->changeLayerToStage();
        settle();
        // Null when another kind of screen is current, so callers assert the result before using
        // it.
        return dynamic_cast<StageLayer*>(main->getCurLayer());
    }
    ChooseLevelLayer* openLevels(Stage* current)
    {
        // The chapter has to be current before the screen opens, since the level list is built
        // from it.
        model()->setCurStage(current);
        SceneHooks::shared().changeCurLayer("ChooseLevelLayer", "chooseLevelLayer.ccbi", true);
        settle();
        return dynamic_cast<ChooseLevelLayer*>(main->getCurLayer());
    }
    template <class Row, class Screen>
    static Row* rowAt(Screen* screen, int idx)
    {
        // Finds a row only while its cell is on screen. The row node is the cell's child with tag
        // 123; a missing cell or a row of another class gives null.
        eng::TableCell* cell = screen->getTableView()->visibleCell(idx);
        return cell != nullptr ? dynamic_cast<Row*>(cell->childByTag(123)) : nullptr;
    }
    template <class Screen>
    static void touch(Screen* screen, int idx)
    {
        // Calls the table's touch handler directly, with no input event, so the row must be
        // visible.
        screen->tableCellTouched(screen->getTableView(), screen->getTableView()->visibleCell(idx));
    }
    std::string alertText() const
    {
        // An empty string means that no alert is up, which is how the tables below express that
        // none is expected.
        auto* alert = dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag));
        return alert != nullptr ? alert->infoText() : std::string();
    }
    void addStrangers(int n)
    {
        for (int k = 0; k < n; ++k) {
            Friend* one = Friend::create();
            // Ids count up from s0 and the order is kept; a fast start takes the first one as its
            // helper.
            one->setFriendId(eng::Text::create("s" + std::to_string(k)));
            model()->getStrangerList()->push(one);
        }
    }
    /// The requests of `command` once every request sent so far arrived.
    std::size_t sent(short command)
    {
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The count covers the session so far, so a second call includes the
        // earlier requests.
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command).size();
    }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
};

// --- the chapter list -------------------------------------------------------

TEST_F(CampaignScreens, TheChapterListShowsTheFastStartThenEveryChapterWithItsLock)
{
    // Newest first: chapter 2 needs 3 stars, chapter 1 holds 2.
    model()->getStageList()->push(chapter(2, 0, {}));
    model()->getStageList()->push(chapter(1, 2, {level(102, 1, 0), level(101, 4, 2)}));
    // Index 1 is chapter 1, pushed second. Its waiting reward must hide the blinking mark and show
    // the note.
    model()->getStageList()->at<Stage>(1)->setHasNewReward(true);
    NightmareStage* fresh = NightmareStage::create();
    fresh->setStageStatus(NightmareStage::kStatusNew);
    model()->getNightmareStageList()->push(fresh);
    // Hidden first, so finding it visible later proves that opening the chapters turned it on for
    // the new dungeon.
    main->getTitleLayer()->_blinkBtn->setVisible(false);
    StageLayer* screen = openChapters();
    ASSERT_NE(screen, nullptr);
    // The title bar: the chapters' title, the way to the dungeons, blinking
    // for the new one.
    TitleLayer* bar = main->getTitleLayer();
    EXPECT_EQ(bar->getTitle()->str(), ConfigDataModel::shareConfigDataModel()->getText("title_stage"));
    EXPECT_EQ(bar->getSwordMenuDelegate(), screen);
    EXPECT_TRUE(bar->_blinkBtn->isVisible());
    // The one running action is the blinking; a second would mean it had been started twice.
    EXPECT_EQ(bar->_blinkBtn->actionCount(), 1u);
    // The sum over all chapters, 0 + 2. Chapter locks are judged against stars won like these.
    EXPECT_EQ(screen->getStarTotal(), 2);
    // The two chapters plus the fast start in row 0. Row n therefore shows the chapter at list
    // index n - 1.
    EXPECT_EQ(screen->numberOfCellsInTableView(nullptr), 3);
    EXPECT_EQ(std::string(screen->textLeftInfoLabel()), "Stars: 2");
    EXPECT_EQ(screen->onClickHelp(), 3);

    auto* fast = rowAt<StageUnitNode>(screen, 0);
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->_nameLabel->text(), "Fast start");
    // The fast start plays the first level of the first chapter listed.
    EXPECT_EQ(fast->_descLabel->text(), "Next battle: ");
    // The row class is shared with the chapters, so the parts that mean nothing for a fast start
    // must be hidden. The empty name after the colon above comes from chapter 2 holding no levels
    // yet.
    EXPECT_FALSE(fast->_starLabel->isVisible());
    EXPECT_FALSE(fast->_type->isVisible());

    auto* locked = rowAt<StageUnitNode>(screen, 1);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->_nameLabel->text(), "Chapter 2");
    // Chapter 2 needs 3 stars and only 2 are won, so it names the requirement instead of reading
    // as open.
    EXPECT_EQ(locked->_descLabel->text(), "Opens with 3 stars");
    EXPECT_EQ(locked->_starLabel->text(), "0/9");
    EXPECT_TRUE(locked->_type->isVisible()) << "a new chapter blinks";
    EXPECT_FALSE(locked->_noteLabel->isVisible());

    auto* open = rowAt<StageUnitNode>(screen, 2);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->_descLabel->text(), "Open");
    EXPECT_EQ(open->_starLabel->text(), "2/9");
    EXPECT_FALSE(open->_type->isVisible()) << "a waiting reward hides the mark";
    EXPECT_TRUE(open->_noteLabel->isVisible());
    EXPECT_EQ(open->_noteLabel->text(), "Reward waiting");
}

TEST_F(CampaignScreens, AFastStartOnTheLastChapterSaysItCannotBePlayed)
{
    // Chapter 3 is the last one and cannot be entered, even though it holds a level that could be
    // played.
    model()->getStageList()->push(chapter(3, 0, {level(301, 1, 0)}));
    StageLayer* screen = openChapters();
    ASSERT_NE(screen, nullptr);
    auto* fast = rowAt<StageUnitNode>(screen, 0);
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->_descLabel->text(), "This tower cannot be entered yet.");
    // The touch repeats the row's message as an alert and must stop there, with no request for
    // helpers.
    touch(screen, 0);
    EXPECT_EQ(alertText(), "This tower cannot be entered yet.");
    EXPECT_EQ(sent(kCmdHelperList), 0u);
}

// Columns: stars won in chapter 1 and the row touched; then the alert
// shown, the level requests sent and whether the level screen opens.
struct LockRow {
    std::string name;
    int stars;
    // Table rows, not chapter numbers: 0 is the fast start, 1 chapter 3, 2 chapter 2 and 3 chapter
    // 1.
    int touched;
    std::string alert;
    // One only when the chapter is open but its levels are not held yet. A locked chapter and one
    // with levels at hand send nothing.
    std::size_t levelRequests;
    bool levelScreen;
};

class ChapterLocks : public CampaignScreens, public ::testing::WithParamInterface<LockRow> {};

TEST_P(ChapterLocks, AChapterOpensWithTheStarsItRequires)
{
    const LockRow& row = GetParam();
    model()->getStageList()->push(chapter(3, 0, {}));  // the last chapter
    model()->getStageList()->push(chapter(2, 0, {}));
    // The only chapter with a level, so it can open without asking the server. The two above are
    // empty.
    model()->getStageList()->push(chapter(1, row.stars, {level(101, 5, 3)}));
    StageLayer* screen = openChapters();
    ASSERT_NE(screen, nullptr);
    touch(screen, row.touched);
    EXPECT_EQ(alertText(), row.alert);
    EXPECT_EQ(sent(kCmdLevelList), row.levelRequests);
    settle();
    // Where levels were asked for, the screen stays closed: the test delivers no answer, and the
    // touch alone must not open an empty list.
    EXPECT_EQ(dynamic_cast<ChooseLevelLayer*>(main->getCurLayer()) != nullptr, row.levelScreen);
    // Applies to the one row that asks, which touches chapter 2. The request names that chapter,
    // and the touch has already made it current and cleared the fast battle flag.
    if (row.levelRequests == 1) {
        EXPECT_EQ(game.requestsOf(kCmdLevelList).at(0).body, std::string(Body().str("p-1").i32(2)));
        EXPECT_EQ(model()->getCurStage()->getStageId(), 2);
        EXPECT_FALSE(model()->getIsFastBattle());
    }
}

// Chapter 2 opens at exactly 3 stars; with 2 the alert gives the difference, 3 - 2 = 1. The last
// chapter refuses entry even with 9 stars.
INSTANTIATE_TEST_SUITE_P(
    Rows, ChapterLocks,
    ::testing::Values(LockRow{"exactlyTheStarsAsksForItsLevels", 3, 2, "", 1, false},
                      LockRow{"oneStarShort", 2, 2, "Win 1 more stars to open this chapter.", 0, false},
                      LockRow{"heldLevelsOpenAtOnce", 3, 3, "", 0, true},
                      LockRow{"theLastChapter", 9, 1, "This tower cannot be entered yet.", 0, false}),
    eng::test::RowName());

// Columns: strangers known; then whether the battle-ready screen opens at
// once (else the helpers are asked for).
struct FastRow {
    std::string name;
    int strangers;
    // Three strangers are enough to start; with fewer, the helper list is requested first.
    bool readyAtOnce;
};

class FastStart : public CampaignScreens, public ::testing::WithParamInterface<FastRow> {};

TEST_P(FastStart, PlaysTheNewestLevelWithTheFirstStranger)
{
    const FastRow& row = GetParam();
    // Kept in a variable so that the chosen level can be compared by identity. It is the first
    // level of the first chapter, which is the one a fast start plays.
    Level* newest = level(102, 1, 0);
    model()->getStageList()->push(chapter(1, 2, {newest, level(101, 4, 2)}));
    // Done before the touch, which is when the number of known strangers decides the way.
    addStrangers(row.strangers);
    StageLayer* screen = openChapters();
    ASSERT_NE(screen, nullptr);
    touch(screen, 0);
    EXPECT_EQ(sent(kCmdHelperList), row.readyAtOnce ? 0u : 1u);
    settle();
    EXPECT_EQ(dynamic_cast<BattleReadyLayer*>(main->getCurLayer()) != nullptr, row.readyAtOnce);
    // These four hold for both rows: the touch picks the level and marks the fast battle before
    // any helper is known.
    EXPECT_EQ(model()->getCurLevel(), newest);
    EXPECT_TRUE(model()->getIsFastBattle());
    EXPECT_TRUE(model()->getIsFastBattleNeedFriend());
    EXPECT_TRUE(model()->getIsNewFriend());
    if (row.readyAtOnce) {
        // The friend is settled only when the battle can start at once. Stopping on a mismatch
        // protects the next step, which reads through the same pointer.
        ASSERT_EQ(model()->getCurFriend(), model()->getStrangerList()->at<Friend>(0));
        EXPECT_EQ(model()->getCurFriend()->getFriendType(), Friend::kTypeReinforce);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FastStart,
                         ::testing::Values(FastRow{"twoStrangersAskForHelpers", 2, false},
                                           FastRow{"threeStrangersStartAtOnce", 3, true}),
                         eng::test::RowName());

// --- the level list ---------------------------------------------------------

// Columns: the rewards' statuses; then whether the reward row shows, its
// name, description and mark, and what a touch on row 0 does.
struct RewardRowCase {
    std::string name;
    // One status for each reward tier, lowest tier first, as chapter takes them.
    std::vector<int> statuses;
    bool rewardRow;
    std::string rowName;
    std::string desc;
    // Set for a claimable tier, but also once everything is claimed, so the mark alone does not
    // say that a claim is possible.
    bool mark;
    std::string alert;
    bool claims;
};

class RewardRows : public CampaignScreens, public ::testing::WithParamInterface<RewardRowCase> {};

TEST_P(RewardRows, TheRewardRowShowsTheNextTierAndClaimsOnlyWhatMayBeClaimed)
{
    const RewardRowCase& row = GetParam();
    // Two levels, so the table has 2 rows, or 3 when the reward row is put in front of them.
    Stage* one = chapter(1, 6, {level(102, 3, 1), level(101, 5, 3)}, row.statuses);
    model()->getStageList()->push(one);
    ChooseLevelLayer* screen = openLevels(one);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->hasRewardRow(), row.rewardRow);
    EXPECT_EQ(screen->numberOfCellsInTableView(nullptr), row.rewardRow ? 3 : 2);
    auto* first = rowAt<LevelUnitNode>(screen, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->_nameLabel->text(), row.rowName);
    EXPECT_EQ(first->_descLabel->text(), row.desc);
    EXPECT_EQ(first->_type->isVisible(), row.mark);

    // Row 0 is the reward row if there is one, otherwise the newest level. A touch on the level
    // must raise no alert and claim nothing.
    touch(screen, 0);
    EXPECT_EQ(alertText(), row.alert);
    // Counted once and kept, so the body below is read only when exactly one claim was sent.
    const std::size_t claims = sent(kCmdStageStarReward);
    EXPECT_EQ(claims, row.claims ? 1u : 0u);
    if (row.claims && claims == 1) {
        // The claim carries the chapter 1, the reward id 300 and its 3 stars, which are the
        // numbers chapter gave to the first tier.
        EXPECT_EQ(game.requestsOf(kCmdStageStarReward).at(0).body,
                  std::string(Body().str("p-1").i32(1).i32(300).i32(3)));
    }
}

// The row shows the lowest tier not yet claimed, and its number leads the name: {1, 0, 0} shows 1
// and {2, 0, 0} shows 2. With {2, 2, 2} it stays on 3 with no description. The first status
// decides whether the row exists at all, so {0, 1, 1} has none although later tiers are marked
// claimable.
INSTANTIATE_TEST_SUITE_P(
    Statuses, RewardRows,
    ::testing::Values(
        // No reward earned yet: row 0 is the newest level, whose touch asks for helpers.
        RewardRowCase{"noneEarned", {0, 1, 1}, false, "Rebel Camp", "Tier 2 of Rebel Camp.", false, "", false},
        RewardRowCase{
            "firstClaimable", {1, 0, 0}, true, "1Connecting to the server...", "3 stars: silver", true, "", true},
        RewardRowCase{"firstClaimedNextNotEarned",
                      {2, 0, 0},
                      true,
                      "2Connecting to the server...",
                      "6 stars: gold",
                      false,
                      "",
                      false},
        RewardRowCase{"allClaimed",
                      {2, 2, 2},
                      true,
                      "3Connecting to the server...",
                      "",
                      true,
                      "Every star reward of this chapter is claimed.",
                      false}),
    eng::test::RowName());

TEST_F(CampaignScreens, TheTutorialsClaimSendsNothingWithoutAClaimableReward)
{
    Stage* one = chapter(1, 9, {level(101, 5, 3)}, {2, 2, 2});
    model()->getStageList()->push(one);
    // The screen has to be open before the notification is posted, since it is the one that
    // answers the tutorial step with a claim.
    ASSERT_NE(openLevels(one), nullptr);
    eng::Notifications::shared().post(guideStepName(20));
    EXPECT_EQ(sent(kCmdStageStarReward), 0u);
    // Makes the third tier claimable. The same notification must now send one claim, for id 302
    // and 9 stars. The total of 1 also confirms that the first post sent nothing.
    one->getRewardList()->at<StageReward>(2)->setRewardStatus(1);
    eng::Notifications::shared().post(guideStepName(20));
    ASSERT_EQ(sent(kCmdStageStarReward), 1u);
    EXPECT_EQ(game.requestsOf(kCmdStageStarReward).at(0).body, std::string(Body().str("p-1").i32(1).i32(302).i32(9)));
}

TEST_F(CampaignScreens, AClaimedRewardMovesTheRewardRowToTheNextTier)
{
    Stage* one = chapter(1, 6, {level(101, 4, 2)}, {1, 1, 0});
    model()->getStageList()->push(one);
    ChooseLevelLayer* screen = openLevels(one);
    ASSERT_NE(screen, nullptr);
    // Fixes the starting point, so the later move to the second tier cannot pass by having been
    // there from the start.
    ASSERT_EQ(rowAt<LevelUnitNode>(screen, 0)->_nameLabel->text(), "1Connecting to the server...");
    // Queues the server's answer, which reaches the models only with the delivery below. No touch
    // comes first: the answer alone must mark the first reward as claimed.
    game.server().push(kCmdStageStarReward, Body().u8(1).i32(1).u8(1));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(one->getRewardList()->at<StageReward>(0)->getRewardStatus(), 2);
    // The list reloaded: the row shows the second tier, still claimable.
    auto* reward = rowAt<LevelUnitNode>(screen, 0);
    // Looked up again after the reload, because a row pointer from before might belong to a cell
    // that is no longer used.
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->_nameLabel->text(), "2Connecting to the server...");
    EXPECT_EQ(reward->_descLabel->text(), "6 stars: gold");
    EXPECT_TRUE(reward->_type->isVisible());
}

// Columns: strangers known; then whether the helper screen opens at once.
struct LevelTouchRow {
    std::string name;
    int strangers;
    // The same limit of three strangers as the fast start, but here it leads to the helper screen
    // and not straight to the battle.
    bool helpersAtOnce;
};

class LevelTouches : public CampaignScreens, public ::testing::WithParamInterface<LevelTouchRow> {};

TEST_P(LevelTouches, ALevelAsksForHelpersUnlessThreeStrangersAreKnown)
{
    const LevelTouchRow& row = GetParam();
    Level* chosen = level(101, 4, 2);
    Stage* one = chapter(1, 2, {chosen});
    model()->getStageList()->push(one);
    addStrangers(row.strangers);
    ChooseLevelLayer* screen = openLevels(one);
    ASSERT_NE(screen, nullptr);
    touch(screen, 0);
    // The touch records the chosen level and the stage type in both rows, whether or not helpers
    // must be fetched first.
    EXPECT_EQ(model()->getCurLevel(), chosen);
    EXPECT_EQ(model()->getStageType(), 1);
    EXPECT_EQ(sent(kCmdHelperList), row.helpersAtOnce ? 0u : 1u);
    settle();
    // With two strangers the screen stays closed, as no answer to the helper request is delivered.
    EXPECT_EQ(dynamic_cast<ChooseFriendLayer*>(main->getCurLayer()) != nullptr, row.helpersAtOnce);
}

INSTANTIATE_TEST_SUITE_P(Rows, LevelTouches,
                         ::testing::Values(LevelTouchRow{"twoStrangers", 2, false},
                                           LevelTouchRow{"threeStrangers", 3, true}),
                         eng::test::RowName());

TEST_F(CampaignScreens, TheStarJustWonFadesInAndTheDescriptionTurnsToTheNextTier)
{
    Level* won = level(101, 4, 2);
    Stage* one = chapter(1, 3, {level(102, 3, 1), won});
    model()->getStageList()->push(one);
    // Both the level and the flag are set before the screen opens, so the table can find the row
    // that should play the star.
    model()->setPlayStarLevel(won);
    model()->setIsHaveNewStar(true);
    ChooseLevelLayer* screen = openLevels(one);
    ASSERT_NE(screen, nullptr);
    // The chapter has no rewards and so no reward row, which puts the second level in row 1.
    EXPECT_EQ(screen->getStarRow(), 1);
    auto* row1 = rowAt<LevelUnitNode>(screen, 1);
    ASSERT_NE(row1, nullptr);
    // The slide took a second: the star has faded in part of the way.
    EXPECT_TRUE(row1->_star1->isVisible());
    EXPECT_TRUE(row1->_star2->isVisible());
    EXPECT_LT(row1->_star2->opacity(), 255);
    EXPECT_FALSE(row1->_star3->isVisible());
    // The flag stays up while the star is still fading and falls only after the animation, as the
    // check after the next second shows.
    EXPECT_TRUE(model()->getIsHaveNewStar());
    game.harness().advance(1.0);
    EXPECT_EQ(row1->_star2->opacity(), 255);
    EXPECT_FALSE(model()->getIsHaveNewStar());
    // Before the star the text was for the tier just played; it now names the next one and must be
    // fully visible again, not left halfway through its own fade.
    EXPECT_EQ(row1->_descLabel->text(), "Tier 3 of Village Raid.");
    EXPECT_EQ(row1->_descLabel->opacity(), 255);
    // The other row plays nothing.
    auto* row0 = rowAt<LevelUnitNode>(screen, 0);
    ASSERT_NE(row0, nullptr);
    // Level 102 has one star, fully opaque from the start, so the animation is limited to the row
    // that won.
    EXPECT_EQ(row0->_star1->opacity(), 255);
    EXPECT_FALSE(row0->_star2->isVisible());
}

TEST_F(CampaignScreens, AGrantedRewardEndsTheChaptersRewardNoteOnceNothingIsClaimable)
{
    Stage* one = chapter(1, 9, {level(101, 5, 3)}, {2, 1, 0});
    one->setHasNewReward(true);
    model()->getStageList()->push(one);
    ASSERT_NE(openLevels(one), nullptr);
    // The posted list is empty on purpose: the note depends on the chapter's own reward statuses,
    // not on what was granted.
    eng::Notifications::shared().post(kPostRewardList, eng::List::create());
    EXPECT_TRUE(one->getHasNewReward()) << "the second reward is still claimable";
    // The statuses are now {2, 2, 0}. A tier not yet earned does not count as claimable, so the
    // note ends although one reward is still open.
    one->getRewardList()->at<StageReward>(1)->setRewardStatus(2);
    eng::Notifications::shared().post(kPostRewardList, eng::List::create());
    EXPECT_FALSE(one->getHasNewReward());
}

}  // namespace
