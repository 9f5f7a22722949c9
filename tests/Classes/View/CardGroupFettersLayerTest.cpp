// The card-group fetters popup over a running scene: its rows are a copy of
// the fetters answer 3004 brought when it opened (a later answer leaves it
// as it is), empty texts show as empty labels, and it swallows every touch
// until its close button removes it.
#include <gtest/gtest.h>

#include <string>

#include "View/CardGroup/CardGroupFettersLayer.h"
#include "View/CardGroup/CardGroupFettersNode.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/DeputyModel.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

class CardGroupFettersLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = eng::make<BaseController>();
        eng::SceneRunner::shared().start(scene);
        game.harness().step();
        DeputyModel::sharedDeputyModel();
    }

    /// Answer 3004 as the deputy model reads it.
    static void groupFetters(const std::string& answer)
    {
        eng::Notifications::shared().post(commandName(kCmdCardGroupFetters), eng::Text::create(answer));
    }

    CardGroupFettersLayer* open()
    {
        scene->showCardGroupFetters();
        game.harness().advance(0.2);
        return dynamic_cast<CardGroupFettersLayer*>(scene->childByTag(960));
    }

    CardGroupFettersNode* row(CardGroupFettersLayer* popup, int index)
    {
        eng::TableCell* cell = popup->tableView()->visibleCell(index);
        return cell != nullptr ? dynamic_cast<CardGroupFettersNode*>(cell->childByTag(CardGroupFettersLayer::kRowTag))
                               : nullptr;
    }

    eng::test::GameSession game;
    BaseController* scene = nullptr;
};

TEST_F(CardGroupFettersLayerTest, TheRowsAreTheFettersAsTheyWereWhenItOpened)
{
    groupFetters(
        Body().i16(3).i32(1).str("pc-1").str("Oath").str("Three brothers").i32(0).i32(1).str("pc-2").str("").str(""));
    CardGroupFettersLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->tableView()->cellCount(), 2);
    EXPECT_EQ(popup->tableView()->cellSize(), eng::Size(250, 140));
    EXPECT_EQ(popup->tableView()->position(), eng::Point(0, 60));
    // Filled top-down: the first row above the second.
    EXPECT_GT(popup->tableView()->cellOrigin(0).y, popup->tableView()->cellOrigin(1).y);
    CardGroupFettersNode* first = row(popup, 0);
    CardGroupFettersNode* second = row(popup, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->_fetterName->text(), "Oath");
    EXPECT_EQ(first->_fetterDes->text(), "Three brothers");
    EXPECT_EQ(second->_fetterName->text(), "");
    EXPECT_EQ(second->_fetterDes->text(), "");

    // A later answer for another group leaves the open popup as it was.
    groupFetters(Body().i16(1).i32(1).str("pc-3").str("Tiger").str("Five generals"));
    ASSERT_EQ(DeputyModel::sharedDeputyModel()->getCardGroupDeputyCount(), 1);
    popup->tableView()->reload();
    EXPECT_EQ(popup->tableView()->cellCount(), 2);
    EXPECT_EQ(row(popup, 0)->_fetterName->text(), "Oath");
}

TEST_F(CardGroupFettersLayerTest, TouchesBesideTheRowsReachNothingBeneathUntilItCloses)
{
    int beneath = 0;
    eng::MenuItem* item = eng::MenuItem::create();
    item->setAnchorPoint(eng::Point(0, 0));
    item->setContentSize(eng::Size(320, 480));
    item->setHandler([&beneath](eng::Object*) { ++beneath; });
    eng::Menu* screen = eng::Menu::create(item);
    screen->setPosition(0, 0);
    item->setPosition(0, 0);
    scene->add(screen, 1);

    groupFetters(Body().i16(1).i32(1).str("pc-1").str("Oath").str("o"));
    CardGroupFettersLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    // The one row sits at the top of the 370-high list at y 60.
    eng::TableCell* cell = popup->tableView()->visibleCell(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(cell->localToWorld(eng::Point(0, 140)).y, 430);
    // Beside the one row, below the list, and on the title.
    for (eng::Point at : {eng::Point(300, 300), eng::Point(160, 30), eng::Point(160, 445)}) {
        game.harness().step(game.harness().tap(at.x, at.y));
    }
    EXPECT_EQ(beneath, 0);
    EXPECT_EQ(scene->childByTag(960), popup);

    // The close button removes it; then the same touch reaches the screen.
    game.harness().step(game.harness().tap(285, 445));
    EXPECT_EQ(scene->childByTag(960), nullptr);
    game.harness().step(game.harness().tap(160, 30));
    EXPECT_EQ(beneath, 1);
    screen->detach(true);
}

}  // namespace
