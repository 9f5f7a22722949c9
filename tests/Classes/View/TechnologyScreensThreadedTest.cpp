// The technology screens of the main scene and the technology model behind
// them, after a real login against the fake game server: the list the main
// scene asks for when it is built (command 250), the list screen the
// scene's technology switch opens, and the level-up on the server (251).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Technology/TechMainLayer.h"
#include "View/Technology/TechUnitNode.h"
#include "View/Technology/TechUpgradeLayer.h"
#include "View/TitleLayer.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/Technology/TechData.h"
#include "models/Technology/Technology.h"
#include "models/TechnologyModel.h"
#include "scenes/ClearController.h"
#include "scenes/MainGameController.h"
#include "support/WaitUntil.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

/// Answer 250 with (roleTechId, techId, level) records.
std::string techList(const std::vector<std::tuple<std::string, int, int>>& techs)
{
    Body b;
    b.i16(static_cast<short>(techs.size()));
    for (const auto& [id, tech, level] : techs) b.str(id).i32(tech).i32(level);
    return b;
}

class TechnologyScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
        MainGameModel::sharedMainGameModel()->getPlayer()->getPlayerAsset()->setTechPoint(340);
    }
    eng::test::Harness& h() { return game.harness(); }
    /// The main scene's build asked for the list; the server answers it now.
    void answerTheList(const std::string& body)
    {
        ASSERT_TRUE(game.waitForCommand(250));
        ASSERT_TRUE(game.server().waitForConnections(1));
        game.server().push(250, body);
        ASSERT_TRUE(game.deliver());
    }
    TechMainLayer* openList()
    {
        h().advance(0.5);
        main->changeLayerToTechnology();
        h().advance(0.7);
        return dynamic_cast<TechMainLayer*>(main->getCurLayer());
    }
    TechUpgradeLayer* openUpgrade(int techIndex)
    {
        TechnologyModel* model = TechnologyModel::sharedTechnologyModel();
        auto* tech = model->getTechList()->at<Technology>(static_cast<std::size_t>(techIndex));
        if (tech == nullptr) return nullptr;
        tech->setTechIdx(techIndex + 1);
        model->setCurTech(tech);
        h().advance(0.5);
        if (auto* screen = dynamic_cast<BaseLayer*>(main->getCurLayer()))
            screen->changeLayerWithAction("TechUpgradeLayer", "techUpgradeLayer.ccbi");
        h().advance(0.7);
        return dynamic_cast<TechUpgradeLayer*>(main->getCurLayer());
    }
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag)); }
    std::vector<std::string> rowNames(TechMainLayer* screen) const
    {
        std::vector<std::string> names;
        for (int idx : screen->tableView()->visibleIndices()) {
            auto* row = dynamic_cast<TechUnitNode*>(screen->tableView()->visibleCell(idx)->childByTag(123));
            names.push_back(row != nullptr ? row->_nameLabel->text() + " " + row->_lvLabel->text() : "?");
        }
        return names;
    }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
};

TEST_F(TechnologyScreensTest, TheMainSceneAsksForTheListOnceAndItsAnswerIsKeptSorted)
{
    ASSERT_TRUE(game.waitForCommand(250));
    EXPECT_EQ(game.requestsOf(250)[0].body, std::string(Body().str("p-1")));
    answerTheList(techList({{"rt-3", 3, 1}, {"rt-1", 1, 4}, {"rt-4", 4, 0}, {"rt-1b", 1, 2}}));
    TechnologyModel* model = TechnologyModel::sharedTechnologyModel();
    std::vector<int> ids;
    for (eng::Object* o : *model->getTechList()) ids.push_back(static_cast<Technology*>(o)->getTechID());
    EXPECT_EQ(ids, (std::vector<int>{1, 1, 3, 4}));
    // The same id twice: both listed, the later one in the dictionary.
    ASSERT_NE(model->getTechDict()->get(1), nullptr);
    EXPECT_EQ(static_cast<Technology*>(model->getTechDict()->get(1))->getRoleTechID()->str(), "rt-1b");
    EXPECT_EQ(model->getTechList()->at<Technology>(0)->getTechData()->getTechName()->str(), "Pair Formation");

    // A new main scene with the list held asks nothing.
    eng::SceneRunner::shared().replaceWithFade(
        ClearController::kFadeSeconds, ClearController::createWithTargetController(ClearController::kMainGame, 0));
    h().advance(1.0);
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(game.requestsOf(250).size(), 1u);
    EXPECT_FALSE(model->lazyTechList());
}

TEST_F(TechnologyScreensTest, ALevelUpAsksForTheListWhenAReachedTechnologyIsMissing)
{
    answerTheList(techList({{"rt-1", 1, 0}}));
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    TechnologyModel* model = TechnologyModel::sharedTechnologyModel();
    me->setLevel(9);  // technology 2 opens at 10
    model->updateTech();
    me->setLevel(12);  // 2 and 3 missing: one request
    model->updateTech();
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(game.requestsOf(250).size(), 2u);
}

TEST_F(TechnologyScreensTest, TheTechnologySwitchOpensTheListWithThePointsAndReloadsOnTheAnswer)
{
    TechMainLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    TitleLayer* title = main->getTitleLayer();
    EXPECT_EQ(title->_titleLabel->text(), "Tech");
    EXPECT_EQ(title->_leftInfoLabel->text(), "Tech points: 340");
    EXPECT_FALSE(title->_rightMenu->isVisible());
    EXPECT_EQ(title->getLayerName()->str(), "HomeLayer");
    EXPECT_TRUE(rowNames(screen).empty());

    answerTheList(techList({{"rt-2", 2, 1}, {"rt-1", 1, 4}}));
    EXPECT_EQ(rowNames(screen), (std::vector<std::string>{"Pair Formation Lv.4", "Triple Formation Lv.1"}));
    auto* first = dynamic_cast<TechUnitNode*>(screen->tableView()->visibleCell(0)->childByTag(123));
    EXPECT_EQ(first->_expLabel->text(), "Next level: 500 tech points");
}

TEST_F(TechnologyScreensTest, ThePointsExplanationHandsTheTutorialOnOnlyAtItsStep)
{
    TechMainLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    GuideModel* guide = GuideModel::sharedGuideModel();
    guide->setSuperIOGuild(0);
    guide->setGuideTag(86);
    screen->onClickLeftInfo();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), "Tech points are won in battles and spent on raising technologies.");
    alert()->onClickOK(nullptr);
    EXPECT_EQ(guide->getGuideTag(), 86);

    h().advance(0.3);
    guide->setGuideTag(TechMainLayer::kExplainGuideTag);
    guide->setIsNextLayerShowNothing(true);
    screen->onClickLeftInfo();
    ASSERT_NE(alert(), nullptr);
    alert()->onClickOK(nullptr);
    EXPECT_EQ(guide->getGuideTag(), TechMainLayer::kAfterExplainGuideTag);
    EXPECT_TRUE(guide->getIsNextLayerShowGuide());
    EXPECT_FALSE(guide->getIsNextLayerShowNothing());
}

TEST_F(TechnologyScreensTest, ALevelUpIsConfirmedSentAndRaisesTheTechnology)
{
    answerTheList(techList({{"rt-1", 1, 2}}));
    TechUpgradeLayer* screen = openUpgrade(0);
    ASSERT_NE(screen, nullptr);
    TitleLayer* title = main->getTitleLayer();
    EXPECT_EQ(title->_titleLabel->text(), "Pair Formation");
    EXPECT_EQ(title->_rightMenuItemLabel->text(), "Level up");
    EXPECT_TRUE(title->_rightMenuItem->isEnabled());
    EXPECT_EQ(title->getLayerName()->str(), "TechMainLayer");
    EXPECT_EQ(screen->_lvNow->text(), "Lv.2");
    EXPECT_EQ(screen->_lvAfter->text(), "Lv.3");
    EXPECT_EQ(screen->_expLabel->text(), "Next level: 300 tech points");

    screen->onClickRight();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), "Spend tech points to raise this technology?");
    game.server().answer(251, Body().u8(1));
    alert()->onClickOK(nullptr);
    ASSERT_TRUE(game.waitForCommand(251));
    EXPECT_EQ(game.requestsOf(251)[0].body, std::string(Body().str("p-1").str("rt-1")));
    ASSERT_TRUE(game.deliver());
    h().advance(0.3);
    EXPECT_EQ(TechnologyModel::sharedTechnologyModel()->getCurTech()->getTechLV(), 3);
    // The dictionary holds the same record: the battle sees the new level.
    EXPECT_EQ(static_cast<Technology*>(TechnologyModel::sharedTechnologyModel()->getTechDict()->get(1))->getTechLV(),
              3);
    EXPECT_EQ(screen->_lvNow->text(), "Lv.3");
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), "Pair Formation reached Lv.3.");
}

TEST_F(TechnologyScreensTest, ARefusedLevelUpChangesNothingAndTheTutorialSkipsTheQuestion)
{
    answerTheList(techList({{"rt-1", 1, 2}}));
    TechUpgradeLayer* screen = openUpgrade(0);
    ASSERT_NE(screen, nullptr);
    eng::Node* overlay = eng::Node::create();
    main->add(overlay, BaseController::kGuideZ, BaseController::kGuideTag);
    game.server().answer(251, Body().u8(0));
    screen->onClickRight();
    EXPECT_EQ(alert(), nullptr);
    ASSERT_TRUE(game.waitForCommand(251));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(TechnologyModel::sharedTechnologyModel()->getCurTech()->getTechLV(), 2);
    EXPECT_EQ(alert(), nullptr);
}

TEST_F(TechnologyScreensTest, AtTheCapTheNextLevelIsHiddenAndTheButtonOff)
{
    // The sample tables put the level cap (constant 101) at 12.
    answerTheList(techList({{"rt-1", 1, 11}, {"rt-2", 2, 12}}));
    TechUpgradeLayer* screen = openUpgrade(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->_lvAfter->isVisible());
    EXPECT_FALSE(screen->_expLabel->isVisible());
    EXPECT_FALSE(main->getTitleLayer()->_rightMenuItem->isEnabled());

    screen = openUpgrade(0);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(main->getTitleLayer()->_rightMenuItem->isEnabled());
    game.server().answer(251, Body().u8(1));
    eng::Node* overlay = eng::Node::create();
    main->add(overlay, BaseController::kGuideZ, BaseController::kGuideTag);
    screen->onClickRight();
    ASSERT_TRUE(game.waitForCommand(251));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(screen->_lvNow->text(), "Lv.12");
    EXPECT_FALSE(screen->_lvAfter->isVisible());
    EXPECT_FALSE(main->getTitleLayer()->_rightMenuItem->isEnabled());
}

}  // namespace
