// The battle page names the place fought: a won tower occupation names the
// tower and the position now held, a lost tower, tower-pass or DLD fight
// what was fought; and the friend who helped is used up for the period.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/Stage/BattleRewardLayer.h"
#include "engine/core/List.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/FriendModel.h"
#include "models/Musou/DldInfo.h"
#include "models/Musou/MusouPlayer.h"
#include "models/Musou/TowerData.h"
#include "models/Musou/TowerPassData.h"
#include "models/MusouModel.h"
#include "models/Social/Friend.h"
#include "models/StageModel.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

// Shows the battle reward page for a chosen battle type and result, then reads back the place
// labels it made and the friend records it changed. The singleton models carry the input: SetUp()
// registers a tower and a pass with MusouModel, each test adds its own holder, position, entry or
// current friend, and battlePage() writes the type and result into BattleModel. All of that has to
// be in place before the page is shown, because show4Battle() receives nothing but a show mode.
// The tests then inspect the page that battlePage() returns, or the friend lists.
class RewardPlaces : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = MainGameController::create();
        eng::SceneRunner::shared().start(main);
        game.harness().step();
        tower->setTowerName(eng::Text::create("Hulao Gate"));
        // The tower and the pass are registered for every test, not just the tower rows. A page
        // that printed a name belonging to another battle type would therefore show an extra label
        // and fail the comparison.
        pass->setPassName(eng::Text::create("Third Pass"));
        // The model holds configuration rows without owning them.
        MusouModel* towers = MusouModel::sharedMusouModel();
        towers->setFightTower(tower.get());
        towers->setFightTowerPass(pass.get());
    }
    BattleRewardLayer* battlePage(int battleType, int result)
    {
        // Type and result go into BattleModel before the page exists. A later change would leave
        // show4Battle() working from the previous battle.
        BattleModel::shareBattleModel()->setBattleType(battleType);
        BattleModel::shareBattleModel()->getBattle()->setBattleResult(result);
        auto* screen = eng::LayoutReader().readAs<BattleRewardLayer>("battleRewardLayer.ccbi");
        main->add(screen);
        // Only kBattleTypeTowerPlayer is shown in the occupation mode; the other types used here
        // go through the ordinary stage mode, tower-pass and DLD fights included.
        screen->show4Battle(battleType == BattleModel::kBattleTypeTowerPlayer ? BattleRewardLayer::kShowTowerOccupy
                                                                              : BattleRewardLayer::kShowStage);
        return screen;
    }
    /// The texts of the place labels, top one first.
    static std::vector<std::string> places(BattleRewardLayer* screen)
    {
        std::vector<std::string> out;
        // Labels are collected in the child order of _rewardNode; their heights are not compared.
        for (eng::Node* child : screen->_rewardNode->children()) {
            auto* label = dynamic_cast<eng::TextLabel*>(child);
            // A place label is a direct child text label at x exactly 110. The title label is
            // excluded by identity, so it stays out even if it shares that x.
            if (label != nullptr && label != screen->_titleLabel1 && label->positionX() == 110)
                out.push_back(label->text());
        }
        return out;
    }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
    // These references keep both rows alive while the page reads them through the model.
    eng::Ref<TowerData> tower{TowerData::create()};
    eng::Ref<TowerPassData> pass{TowerPassData::create()};
};

// Columns: battle type and result, the set-up, the place labels, and the
// panel's height.
struct PlaceRow {
    std::string name;
    int battleType;
    // 1 is a won battle. The other value used is 2, a lost one, for which _masterNode is expected
    // to be visible.
    int result;
    // May be null, as in the tower-pass row, which needs nothing beyond SetUp(). It runs after
    // SetUp() and before the page is built.
    std::function<void()> setUp;
    std::vector<std::string> labels;
    float panelHeight;
};

class BattlePlace : public RewardPlaces, public ::testing::WithParamInterface<PlaceRow> {};

TEST_P(BattlePlace, NamesWhatWasFought)
{
    const PlaceRow& row = GetParam();
    if (row.setUp) row.setUp();
    BattleRewardLayer* screen = battlePage(row.battleType, row.result);
    // The whole list is compared, so a surplus label, a missing one or a changed order fails.
    EXPECT_EQ(places(screen), row.labels);
    EXPECT_EQ(screen->_rewardBg->contentSize().height, row.panelHeight);
    EXPECT_EQ(screen->_masterNode->isVisible(), row.result != 1);
}

// The two occupation rows share type 8 and differ in the result. Won with position 2, the second
// label is text_info_40 and the panel is 110 high; lost, the second label is the holder's name in
// brackets and the panel is 340 high.
INSTANTIATE_TEST_SUITE_P(Types, BattlePlace,
                         ::testing::Values(PlaceRow{"towerOccupyWon",
                                                    8,
                                                    1,
                                                    [] { MusouModel::sharedMusouModel()->setFightOccupyPos(2); },
                                                    {"[Hulao Gate]", "text_info_40"},
                                                    110},
                                           PlaceRow{
                                               "towerPassLost", 7, 2, nullptr, {"[Hulao Gate]", "[Third Pass]"}, 340},
                                           PlaceRow{"towerOccupyLost",
                                                    8,
                                                    2,
                                                    [] {
                                                        MusouPlayer* holder = MusouPlayer::create();
                                                        holder->setPlayerName(eng::Text::create("Lu Bu"));
                                                        MusouModel::sharedMusouModel()->setFightPlayer(holder);
                                                    },
                                                    {"[Hulao Gate]", "[Lu Bu]"},
                                                    340},
                                           PlaceRow{"dldLost",
                                                    12,
                                                    2,
                                                    [] {
                                                        DldInfo* entry = DldInfo::create();
                                                        entry->setNameTw(eng::Text::create("Yellow Turbans"));
                                                        MusouModel::sharedMusouModel()->setCurDldInfo(entry);
                                                    },
                                                    {"[Yellow Turbans]"},
                                                    340}),
                         eng::test::RowName());

// Two usable friends are listed and only one is the current helper, so the test also fails if the
// page marks the whole list as used.
TEST_F(RewardPlaces, AFriendWhoHelpedCannotHelpAgainThisPeriod)
{
    Friend* helper = Friend::create();
    helper->setFriendId(eng::Text::create("f-9"));
    helper->setIsUseAble(true);
    Friend* other = Friend::create();
    other->setFriendId(eng::Text::create("f-10"));
    other->setIsUseAble(true);
    FriendModel::sharedFriendModel()->getFriendList()->push(helper);
    FriendModel::sharedFriendModel()->getFriendList()->push(other);
    StageModel* stages = StageModel::sharedStageModel();
    // The page learns who helped from StageModel alone, so the helper has to be set before
    // battlePage().
    stages->setCurFriend(helper);
    // The period started now: used friends stay out of the helper list.
    (void)stages->getFriendStatusRestTime();
    battlePage(BattleModel::kBattleTypeStage, 1);
    EXPECT_FALSE(helper->getIsUseAble());
    EXPECT_TRUE(other->getIsUseAble());
    // FriendModel's list received both records; StageModel's list is the one for choosing a
    // helper, and it leaves out the friend just used.
    EXPECT_FALSE(stages->getFriendList()->contains(helper));
    EXPECT_TRUE(stages->getFriendList()->contains(other));
}

// The helper here shares the id "f-9" with a listed friend but is a separate object. Matching by
// id alone would wrongly use up the friend.
TEST_F(RewardPlaces, AStrangerWhoHelpedChangesNoFriend)
{
    Friend* friendRow = Friend::create();
    friendRow->setFriendId(eng::Text::create("f-9"));
    friendRow->setIsUseAble(true);
    FriendModel::sharedFriendModel()->getFriendList()->push(friendRow);
    // A stranger record with the same id is not the friend's record.
    Friend* stranger = Friend::create();
    stranger->setFriendId(eng::Text::create("f-9"));
    StageModel::sharedStageModel()->setCurFriend(stranger);
    battlePage(BattleModel::kBattleTypeStage, 1);
    EXPECT_TRUE(friendRow->getIsUseAble());
}

}  // namespace
