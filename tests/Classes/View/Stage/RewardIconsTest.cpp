// The reward screen's icons and its level-up panel, on the real layout in a
// running main scene: a tap on a card's head opens the card's detail, on a
// fragment or a reward box their preview, on other icons nothing, and no
// icon answers while the level-up panel is up; the panel shows the old and
// new values of the role's level and the level missions.
#include <gtest/gtest.h>

#include <string>

#include "View/Card/CardDetailLayer.h"
#include "View/Card/CardHeadNode.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "View/Stage/BaseShowNode.h"
#include "View/Stage/BattleRewardLayer.h"
#include "engine/core/List.h"
#include "engine/draw/Particles.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/ScrollView.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/LevelExpData.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Reward.h"
#include "models/Shop/VipData.h"
#include "models/TradeData.h"
#include "models/TrophyReward.h"
#include "models/TrophyRewardData.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

// These tests need no login: SetUp starts a bare main scene and installs a fresh role in the main
// game model. A reward popup is then built from the real layout and added to the scene, and the
// harness feeds it taps. What a tap opens is found on the main scene by tag, while the level-up
// tests call the panel directly and read its labels. Role, configuration and friend model are the
// shared state the popup draws on, so the tests fill them before it opens.
class RewardScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = MainGameController::create();
        eng::SceneRunner::shared().start(main);
        game.harness().step();
        role = Player::create();
        role->setQuindleSuperIO(true);
        MainGameModel::sharedMainGameModel()->setPlayer(role);
    }
    /// A claim's popup with one reward of `type` and `item`, opened.
    BattleRewardLayer* popupOf(int type, int item)
    {
        auto* screen = eng::LayoutReader().readAs<BattleRewardLayer>("battleRewardLayer.ccbi");
        // Added under the popup tag, by which the tap test later checks that the popup is still
        // up.
        main->add(screen, BaseController::kRewardPopupZ, BaseController::kRewardPopupTag);
        Reward* reward = Reward::create();
        reward->setRewardType(type);
        reward->setItemId(item);
        reward->setCount(1);
        eng::List* rewards = eng::List::create();
        rewards->push(reward);
        screen->show4StageReward(rewards);
        game.harness().advance(0.2);
        return screen;
    }
    /// The icon the list shows for its only reward.
    static eng::Node* iconOf(BattleRewardLayer* screen)
    {
        // A card reward appears as a CardHeadNode and the other kinds as a BaseShowNode. Other
        // children are passed over, and null is returned if neither type is found.
        for (eng::Node* child : screen->rewardList()->container()->children()) {
            if (dynamic_cast<CardHeadNode*>(child) != nullptr || dynamic_cast<BaseShowNode*>(child) != nullptr)
                return child;
        }
        return nullptr;
    }
    void tap(const eng::Node* node) { game.harness().step(game.harness().tapNode(node)); }
    void tapOutside() { game.harness().step(game.harness().tap(10, 10)); }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
    Player* role = nullptr;
};

// Columns: the reward; what a tap on its icon opens (tag on the main
// scene, 0 for nothing) and the class found there.
struct IconRow {
    std::string name;
    int type;
    int item;
    int openedTag;
    // Called only for the tag that equals openedTag, so a row that expects nothing can leave it
    // null.
    bool (*isExpected)(eng::Node*);
};

// Turns a type check into a plain function, whose address can be stored in a table row.
template <class T>
bool is(eng::Node* node)
{
    return dynamic_cast<T*>(node) != nullptr;
}

class RewardIconTap : public RewardScreen, public ::testing::WithParamInterface<IconRow> {};

TEST_P(RewardIconTap, OpensWhatTheRewardIsAndNotUnderTheLevelupPanel)
{
    const IconRow& row = GetParam();
    BattleRewardLayer* screen = popupOf(row.type, row.item);
    eng::Node* icon = iconOf(screen);
    ASSERT_NE(icon, nullptr);
    // A card's icon is no BaseShowNode, so its row skips these checks;
    // ACardRewardIsTheCardBookHeadOfItsConfigurationRow covers it.
    if (auto* shown = dynamic_cast<BaseShowNode*>(icon)) {
        EXPECT_EQ(shown->getType(), row.type);
        EXPECT_EQ(shown->getRewardData()->getItemId(), row.item);
    }
    tap(icon);
    // Both tags are looked at in each row, so a tap that opens the wrong kind of view fails as
    // well as one that opens nothing.
    for (int tag : {BaseController::kCardDetailTag, BaseController::kAlertTag}) {
        eng::Node* opened = main->childByTag(tag);
        if (tag == row.openedTag) {
            ASSERT_NE(opened, nullptr);
            EXPECT_TRUE(row.isExpected(opened));
            if (tag == BaseController::kAlertTag) EXPECT_EQ(opened->zOrder(), BaseController::kAlertZ);
            // Taken off the scene so that the second half starts clear: the later null checks
            // would otherwise find this view.
            main->remove(opened);
        } else {
            EXPECT_EQ(opened, nullptr) << "tag " << tag;
        }
    }
    // The tap stayed on the list: the popup is still up.
    EXPECT_EQ(main->childByTag(BaseController::kRewardPopupTag), screen);

    // With the level-up panel up the same tap opens nothing.
    role->setIsLevelUp(true);
    // With the role's level-up flag set, a tap beside the icons brings up the panel. The flag is
    // used up by this, as the check below shows.
    tapOutside();
    ASSERT_TRUE(screen->isLevelupShown());
    EXPECT_FALSE(role->getIsLevelUp());
    // The same icon that was tapped above, still in the list, so only the panel can account for a
    // different outcome.
    tap(icon);
    EXPECT_EQ(main->childByTag(BaseController::kCardDetailTag), nullptr);
    EXPECT_EQ(main->childByTag(BaseController::kAlertTag), nullptr);
}

// The two rows of type 13 differ in the item alone and must both open the preview. A tag of 0
// matches neither tag in the loop, so the skill book row requires both to be absent.
INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardIconTap,
    ::testing::Values(IconRow{"cardOpensItsDetail", 4, 1001, BaseController::kCardDetailTag, &is<CardDetailLayer>},
                      IconRow{"anyFourStarFragment", 13, 10001, BaseController::kAlertTag, &is<PreviewInfoLayer>},
                      IconRow{"cardFragment", 13, 1001, BaseController::kAlertTag, &is<PreviewInfoLayer>},
                      IconRow{"rewardBox", 14, 1, BaseController::kAlertTag, &is<PreviewInfoLayer>},
                      IconRow{"skillBookOpensNothing", 15, 1, 0, nullptr}),
    eng::test::RowName());

TEST_F(RewardScreen, ACardRewardIsTheCardBookHeadOfItsConfigurationRow)
{
    BattleRewardLayer* screen = popupOf(4, 1001);
    auto* head = dynamic_cast<CardHeadNode*>(iconOf(screen));
    ASSERT_NE(head, nullptr);
    // The head must point at the shared configuration row for 1001, not at a copy of it.
    EXPECT_EQ(head->getCardData(), ConfigDataModel::shareConfigDataModel()->getCardData(1001));
    EXPECT_EQ(head->getEventType(), CardHeadNode::kTapCardData);
    EXPECT_FALSE(head->getIsMaskInBook());
}

// --- the level-up panel ---------------------------------------------------------------

/// A level mission with goal `level`; `rows` keeps its row alive, as the
/// configuration tables do for the real ones.
TrophyReward* levelMission(int level, eng::List* rows)
{
    TrophyRewardData* data = TrophyRewardData::create();
    data->setSmallType(1);
    data->setValueY(level);
    // The list takes the row before the mission refers to it, so `rows` has to live as long as the
    // mission is in use.
    rows->push(data);
    TrophyReward* mission = TrophyReward::create();
    mission->setData(data);
    return mission;
}

// Columns: the level-mission goals held; whether the mission rows show.
struct MissionRow {
    std::string name;
    std::vector<int> goals;
    bool shown;
};

class LevelupPanel : public RewardScreen, public ::testing::WithParamInterface<MissionRow> {};

TEST_P(LevelupPanel, ShowsTheOldAndNewValuesOfTheLevel)
{
    const MissionRow& row = GetParam();
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // Reaching level 6 makes the panel compare the rows of levels 5 and 6, which is why those two
    // are filled in below.
    role->setLevel(6);
    role->setVipLevel(1);
    LevelExpData* before = config->getLevelExpData(5);
    LevelExpData* after = config->getLevelExpData(6);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    before->setCardInGroup(4);
    after->setCardInGroup(5);
    before->setActionCnt(30);
    after->setActionCnt(32);
    // Equal on both levels, unlike the other values set here, to show that a line without a change
    // is hidden.
    before->setFriendCnt(10);
    after->setFriendCnt(10);
    before->setHp(1200);
    after->setHp(1250);
    VipData* vip = config->getVipData(1);
    ASSERT_NE(vip, nullptr);
    // Added to the action count of both levels: 30 + 5 gives the 35 and 32 + 5 the 37 expected
    // below.
    vip->setActivePoint(5);
    eng::List* missions = FriendModel::sharedFriendModel()->getLevelMessionList();
    // The mission list belongs to a shared model, so it is emptied to leave only the row's goals
    // in it.
    missions->clear();
    // Holds the mission data until the test ends, which covers the whole time the panel reads it.
    eng::Ref<eng::List> rows(eng::List::create());
    for (int goal : row.goals) missions->push(levelMission(goal, rows.get()));

    BattleRewardLayer* screen = popupOf(1, 0);
    // Recorded before the panel is shown, because the menu may be moved by it.
    const eng::Point menuAt = screen->_levelupMenuNode->position();
    screen->showLevelup();
    EXPECT_FALSE(screen->_rewardNode->isVisible());
    EXPECT_TRUE(screen->_levelupNode->isVisible());
    ASSERT_EQ(screen->_particleNode->children().size(), 1u);
    EXPECT_NE(dynamic_cast<eng::Particles*>(screen->_particleNode->children().front()), nullptr);
    EXPECT_EQ(screen->_i0n1->text(), "Lv.5");
    EXPECT_EQ(screen->_i0n2->text(), "Lv.6");
    EXPECT_EQ(screen->_i1n1->text(), "4");
    EXPECT_EQ(screen->_i1n2->text(), "5");
    EXPECT_EQ(screen->_i3n1->text(), "35");
    EXPECT_EQ(screen->_i3n2->text(), "37");
    EXPECT_TRUE(screen->_levelupN2->isVisible());
    EXPECT_FALSE(screen->_levelupN3->isVisible()) << "the friend count did not change";
    EXPECT_EQ(screen->_i5n1->text(), "1200");
    EXPECT_EQ(screen->_i5n2->text(), "1250");
    const TradeData* oldTrade = config->getTradeData(5);
    // The trade line depends on the table having an entry for level 5, so the expectation follows
    // the table instead of assuming one.
    EXPECT_EQ(screen->_levelupN1->isVisible(), oldTrade != nullptr);
    if (oldTrade != nullptr) EXPECT_EQ(screen->_i2n1->text(), std::to_string(oldTrade->getGain()));
    EXPECT_EQ(screen->_levelupN4->isVisible(), row.shown);
    if (row.shown) {
        EXPECT_EQ(screen->_i6->text(), "Lv.6");
        // The next goal is the smallest one above the level and not the next in the list: with 3,
        // 6, 12, 10 at level 6 it is 10, though 12 comes first.
        EXPECT_EQ(screen->_i7->text(), "Lv.10");
        EXPECT_EQ(screen->_levelupMenuNode->position(), menuAt);
    } else {
        // Without the mission lines the menu is moved by 10 along y from its recorded place.
        EXPECT_EQ(screen->_levelupMenuNode->position(), menuAt + eng::Point(0, 10));
    }
}

// The mission lines need both a goal equal to the new level and a later one. At level 6 the goals
// 3 and 10 lack the first, 3 and 6 lack the second, and in both cases the lines stay hidden.
INSTANTIATE_TEST_SUITE_P(Missions, LevelupPanel,
                         ::testing::Values(MissionRow{"oneAtTheLevelAndOneLeft", {3, 6, 12, 10}, true},
                                           MissionRow{"noneAtTheLevel", {3, 10}, false},
                                           MissionRow{"noneLeftAfterIt", {3, 6}, false}),
                         eng::test::RowName());

}  // namespace
