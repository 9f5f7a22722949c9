// The reward screen: its reward lines and icons, the battle page after a
// win and a loss, and where a tap on the page leads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/FriendBoxLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Musou/DLDLayer.h"
#include "View/Nanban/NanbanLayer.h"
#include "View/Stage/BattleReadyLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "engine/ui/ScrollView.h"
#include "models/BattleModel.h"
#include "models/PlayerReward.h"
#include "models/Reward.h"
#include "models/StageModel.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

// Opens the reward screen inside a running main scene, fills it through one of its show methods
// and reads back lines, icons, labels and visibility. The popup forms take a list of rewards built
// by the helpers here, while the battle page draws on the result, rewards and place names held in
// shared models and settings, so those are set before show4Battle. The exit tests go on to let the
// entry finish, tap the page and look at which screen the main scene then holds.
Reward* reward(int type, int itemId, int count)
{
    Reward* r = Reward::create();
    r->setRewardType(type);
    r->setItemId(itemId);
    r->setCount(count);
    return r;
}

// Keeps the order of the arguments, which matters because the icons are expected in that same
// order.
eng::List* rewards(std::initializer_list<Reward*> items)
{
    eng::List* list = eng::List::create();
    for (Reward* r : items) list->push(r);
    return list;
}

class BattleRewardLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = MainGameController::create();
        eng::SceneRunner::shared().start(main);
        // One frame runs so that the main scene is active before a test swaps its current screen.
        game.harness().step();
    }
    /// The reward page as the current screen of the main scene.
    BattleRewardLayer* page()
    {
        auto* screen = eng::LayoutReader().readAs<BattleRewardLayer>("battleRewardLayer.ccbi");
        // The three steps belong together: take the old screen out, put the new one in, and record
        // it as current. Without the last one getCurLayer would still name the removed screen, and
        // the exit tests would compare the wrong node.
        main->remove(main->getCurLayer());
        main->add(screen);
        main->setCurLayer(screen);
        return screen;
    }
    // The inner call makes the touch input and step feeds it to the scene.
    void tap() { game.harness().step(game.harness().tap(10, 10)); }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
};

TEST_F(BattleRewardLayerTest, RewardLinesComeInTypeOrderAndIconsInRowsOfThree)
{
    BattleRewardLayer* screen = page();
    // The input is mixed on purpose. Types 5, 1 and 2 become text lines in that fixed order, and
    // the single type 5 reward yields two lines of 120. Types 4, 16, 15 and 21 become icons in the
    // order given. Type 99 appears in neither list.
    screen->show4StageReward(rewards({reward(4, 1001, 1), reward(2, 0, 50), reward(5, 0, 120), reward(1, 0, 30),
                                      reward(16, 7, 1), reward(99, 0, 5), reward(15, 3, 1), reward(21, 0, 4)}));
    EXPECT_EQ(screen->rewardLines(), (std::vector<std::string>{"Experience:    120", "Equipment experience:    120",
                                                               "Silver:    30", "Gold:    50"}));
    EXPECT_EQ(screen->rewardIcons(), (std::vector<int>{4, 16, 15, 21}));
    // Four lines push the icons 100 points down; the fourth icon starts row two.
    std::vector<eng::Point> iconSpots;
    for (eng::Node* child : screen->rewardList()->container()->children()) {
        if (dynamic_cast<eng::TextLabel*>(child) == nullptr && child->positionY() < 200)
            iconSpots.push_back(child->position());
    }
    // Each icon adds two nodes, so icon n starts at index 2n: 0 is the first, 2 the second and 6
    // the fourth. Columns are 80 points apart, and the fourth icon drops 80 points, from 130 to
    // 50. The assertion guards the read at index 6.
    ASSERT_GE(iconSpots.size(), 8u);  // each icon over its frame
    EXPECT_EQ(iconSpots[0], eng::Point(30, 130));
    EXPECT_EQ(iconSpots[2], eng::Point(110, 130));
    EXPECT_EQ(iconSpots[6], eng::Point(30, 50));
    EXPECT_EQ(screen->getShowType(), BattleRewardLayer::kShowPopup);
    EXPECT_EQ(screen->_titleLabel1->text(), "Reward stage");
}

TEST_F(BattleRewardLayerTest, AWonBattleListsTheRewardsOfEveryGrantedPlayer)
{
    Battle* battle = BattleModel::shareBattleModel()->getBattle();
    // Result 1 is a win, 2 a loss. It is written to the shared battle before the page is filled
    // from it.
    battle->setBattleResult(1);
    PlayerReward* granted = PlayerReward::create();
    // Rewards are nested: the battle lists players, and each player entry has a reward list of its
    // own. The page must flatten both levels.
    granted->getRewardList()->push(reward(1, 0, 300));
    battle->getRewardList()->push(granted);
    BattleRewardLayer* screen = page();
    screen->show4Battle(BattleRewardLayer::kShowStage);
    EXPECT_EQ(screen->_titleLabel1->text(), "Reward battle");
    EXPECT_EQ(screen->rewardLines(), (std::vector<std::string>{"Silver:    300"}));
    // The shortcuts node is for a lost battle only; the next test expects it to be visible.
    EXPECT_FALSE(screen->_masterNode->isVisible());
    EXPECT_FALSE(screen->rewardList()->isTouchEnabled());
}

TEST_F(BattleRewardLayerTest, ALostBattleNamesThePlaceFoughtAndOffersTheShortcuts)
{
    BattleModel::shareBattleModel()->getBattle()->setBattleResult(2);
    BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeStage);
    StageModel::sharedStageModel()->getCurStage()->setStageName(eng::Text::create("Red Cliffs"));
    // The two place names come from different sources: the chapter from the current stage in the
    // model, the level from this saved setting.
    eng::Settings::shared().setString("cur_level_name", "Fire Ships");
    BattleRewardLayer* screen = page();
    screen->show4Battle(BattleRewardLayer::kShowStage);
    EXPECT_EQ(screen->_titleLabel1->text(), "Reward battle fail");
    std::vector<std::string> places;
    for (eng::Node* child : screen->_rewardNode->children()) {
        auto* label = dynamic_cast<eng::TextLabel*>(child);
        // rfind with position 0 tests whether the text starts with a bracket. That picks the place
        // labels out of the other children, in the order they were added.
        if (label != nullptr && label->text().rfind('[', 0) == 0) places.push_back(label->text());
    }
    EXPECT_EQ(places, (std::vector<std::string>{"[Red Cliffs]", "[Fire Ships]"}));
    EXPECT_TRUE(screen->_masterNode->isVisible());
    EXPECT_EQ(screen->_rewardBg->contentSize(), eng::Size(260, 340));
}

// Columns: the show type, the set-up before the tap, and the screen the
// main scene shows after it (null: the reward screen is simply gone).
struct ExitRow {
    std::string name;
    int showType;
    // May be null, in which case the row needs nothing beyond a won battle. It runs before the
    // page is created.
    std::function<void()> setUp;
    std::function<bool(eng::Node*)> next;
};

// Gives a test for one screen class. A null node yields false, so a main scene without a current
// screen fails the row instead of crashing it.
template <class T>
std::function<bool(eng::Node*)> is()
{
    return [](eng::Node* n) { return dynamic_cast<T*>(n) != nullptr; };
}

class RewardExit : public BattleRewardLayerTest, public ::testing::WithParamInterface<ExitRow> {};

TEST_P(RewardExit, ATapLeadsToTheNextScreenOfTheRoad)
{
    const ExitRow& row = GetParam();
    BattleModel::shareBattleModel()->getBattle()->setBattleResult(1);
    if (row.setUp) row.setUp();
    BattleRewardLayer* screen = page();
    screen->show4Battle(row.showType);
    game.harness().advance(0.5);  // the entry ends
    tap();
    game.harness().advance(1.0);
    // This also holds when there is no current screen at all, so the row's own check below is what
    // pins the destination.
    EXPECT_EQ(dynamic_cast<BattleRewardLayer*>(main->getCurLayer()), nullptr);
    if (row.next) EXPECT_TRUE(row.next(main->getCurLayer()));
}

// Show type 1 has two ways out: a current friend with a card leads to the friend box, otherwise
// the road goes home. The row without a helper counts on the session starting with no such friend.
INSTANTIATE_TEST_SUITE_P(ShowTypes, RewardExit,
                         ::testing::Values(ExitRow{"stageWithAHelperCard", 1,
                                                   [] {
                                                       Friend* helper = Friend::create();
                                                       helper->setFriendCard(Card::create());
                                                       StageModel::sharedStageModel()->setCurFriend(helper);
                                                   },
                                                   is<FriendBoxLayer>()},
                                           ExitRow{"stageWithoutAHelper", 1, nullptr, is<HomeLayer>()},
                                           ExitRow{"hub", 2, nullptr, is<HomeLayer>()},
                                           ExitRow{"explore", 5, nullptr, is<BattleReadyLayer>()},
                                           ExitRow{"dld", 12, nullptr, is<DLDLayer>()},
                                           ExitRow{"nanban", 15, nullptr, is<NanbanLayer>()}),
                         eng::test::RowName());

TEST_F(BattleRewardLayerTest, ADragIsNoTapAndAPopupTapClosesIt)
{
    BattleRewardLayer* screen = eng::LayoutReader().readAs<BattleRewardLayer>("battleRewardLayer.ccbi");
    // Added beside the current screen, not in its place, and found again by tag 990.
    main->add(screen, 980, 990);
    screen->show4VipReward(rewards({reward(2, 0, 10)}));
    game.harness().advance(0.2);
    // A vertical move of 20 points counts as a drag and leaves the popup open. The next gesture
    // moves 19 points, which still counts as a tap and closes it.
    game.harness().step(game.harness().drag({10, 10}, {10, 30}, 2));
    EXPECT_EQ(main->childByTag(990), screen);
    game.harness().step(game.harness().drag({10, 10}, {10, 29}, 2));
    game.harness().advance(0.2);
    EXPECT_EQ(main->childByTag(990), nullptr);
}

}  // namespace
