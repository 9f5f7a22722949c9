// The guide layout tool read from its layout: the collapsed panel, a drag
// that lays a rectangle out with the tutorial overlay's geometry and shows
// its numbers, a flat drag, the panel's two places, and the set button's
// player values.
#include <gtest/gtest.h>

#include "View/GMLayer.h"
#include "View/GuideLayer.h"
#include "engine/draw/NineSlice.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Menu.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/StageModel.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/Widgets.h"
#include "support/game/GameTestEnv.h"

namespace {

class GMLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tool is added to a running scene that has already stepped once. The scene owns it
        // from then on, and `tool` is just a plain pointer to it.
        eng::Scene* scene = eng::Scene::create();
        eng::SceneRunner::shared().start(scene);
        h.step(1);
        tool = eng::LayoutReader().readAs<GMLayer>("gMLayer.ccbi");
        ASSERT_NE(tool, nullptr);
        scene->add(tool);
    }
    void open()
    {
        // Fires the button's handler by its selector name, as the layout binds it. A failed
        // assertion here leaves this helper only, not the test that called it.
        ASSERT_TRUE(eng::test::fireSelector(tool, "onClickShow"));
        h.step(1);
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    GMLayer* tool = nullptr;
};

TEST_F(GMLayerTest, StartsCollapsedWithItsBoxesAndTakesNoTouch)
{
    EXPECT_EQ(tool->getPanelMode(), 1);
    // The collapsed state is a set of things that hold together: mode 1, mask and main panel
    // hidden, the small second panel shown, and no touch registered.
    EXPECT_TRUE(tool->getSetterMode());
    EXPECT_FALSE(tool->_mask->isVisible());
    EXPECT_FALSE(tool->_mainNode->isVisible());
    EXPECT_TRUE(tool->_mainNode2->isVisible());
    EXPECT_FALSE(tool->isTouchRegistered());
    EXPECT_EQ(tool->touchPriority(), GMLayer::kTouchPriority);
    EXPECT_EQ(tool->_alertMenu1->priority(), GMLayer::kControlPriority);
    EXPECT_EQ(tool->_alertMenu2->priority(), GMLayer::kControlPriority);
    // The four boxes share one setup. Their touch priority equals that of the two menus checked
    // above.
    for (eng::EditBox* box : {tool->getXBox(), tool->getYBox(), tool->getWidthBox(), tool->getHeightBox()}) {
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->contentSize(), eng::Size(100, 20));
        EXPECT_EQ(box->hint(), "0");
        EXPECT_EQ(box->maxLength(), 12);
        EXPECT_EQ(box->inputMode(), eng::EditInputMode::PhoneNumber);
        EXPECT_EQ(box->returnKey(), eng::EditReturnKey::Done);
        EXPECT_EQ(box->touchPriority(), GMLayer::kControlPriority);
    }
    // The first box sits on the first position node of the layout and the last one on the fourth.
    EXPECT_EQ(tool->getXBox()->parent(), tool->_pos1);
    EXPECT_EQ(tool->getHeightBox()->parent(), tool->_pos4);
}

TEST_F(GMLayerTest, ADragLaysTheRectangleOutAsTheOverlayWould)
{
    // Needed before the drag, because the collapsed tool has no touch registered.
    open();
    EXPECT_TRUE(tool->_mask->isVisible());
    EXPECT_TRUE(tool->_mainNode->isVisible());
    EXPECT_FALSE(tool->_mainNode2->isVisible());
    // The drag runs left and down, so its end point is the lower left corner: x 100, y 250. The
    // size is the distance in either direction, 200 - 100 = 100 and 300 - 250 = 50.
    h.step(h.drag({200, 300}, {100, 250}, 3));
    EXPECT_EQ(tool->getXBox()->text(), "100");
    EXPECT_EQ(tool->getYBox()->text(), "250");
    EXPECT_EQ(tool->getWidthBox()->text(), "100");
    EXPECT_EQ(tool->getHeightBox()->text(), "50");
    eng::NineSlice* box = tool->getRectangle();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    // The frame is 20 larger than the rectangle each way, 120 by 70, and sits on its centre: 100 +
    // 50 = 150 and 250 + 25 = 275.
    EXPECT_EQ(box->contentSize(), eng::Size(120, 70));
    EXPECT_EQ(box->position(), eng::Point(150, 275));
    // The full mask gives way to the four pieces; both together would dim the hole as well.
    EXPECT_FALSE(tool->_mask->isVisible());
    const eng::Size win = eng::SceneRunner::shared().windowSize();
    // The pieces in tag order from 101: above the rectangle, below it, left of it and right of it.
    // The left and right ones are only as high as the rectangle, so no two overlap and none covers
    // the hole.
    const eng::Rect expected[] = {{0, 300, win.width, win.height - 300},
                                  {0, 0, win.width, 250},
                                  {0, 250, 100, 50},
                                  {200, 250, win.width - 200, 50}};
    for (int k = 0; k < 4; ++k) {
        auto* piece = dynamic_cast<eng::ColorLayer*>(tool->_drawNode->childByTag(101 + k));
        ASSERT_NE(piece, nullptr) << 101 + k;
        EXPECT_EQ(eng::Rect(piece->position(), piece->contentSize()), expected[k]) << 101 + k;
    }
}

TEST_F(GMLayerTest, AFlatDragTakesThePreviousRectangleAwayAndDrawsNothing)
{
    open();
    h.step(h.drag({200, 300}, {100, 250}, 3));
    // Makes sure there is a previous rectangle, or its absence at the end would prove nothing.
    ASSERT_NE(tool->_drawNode->childByTag(101), nullptr);
    // Both ends lie at y 200, so the height is 0 while the width is still 100. The boxes show
    // these numbers, but the old pieces go and the frame is hidden.
    h.step(h.drag({50, 200}, {150, 200}, 3));
    EXPECT_EQ(tool->getHeightBox()->text(), "0");
    EXPECT_EQ(tool->getWidthBox()->text(), "100");
    for (int tag = 101; tag <= 104; ++tag) EXPECT_EQ(tool->_drawNode->childByTag(tag), nullptr) << tag;
    EXPECT_FALSE(tool->getRectangle()->isVisible());
}

TEST_F(GMLayerTest, ThePanelMovesBetweenTheBottomAndTheTop)
{
    ASSERT_TRUE(eng::test::fireSelector(tool, "onClickChange"));
    EXPECT_EQ(tool->getPanelMode(), 2);
    // In mode 2 both panels move to y 100, so the place is kept when the tool is opened or
    // collapsed. Back in mode 1 the main panel stands at 450.
    EXPECT_FLOAT_EQ(tool->_mainNode->positionY(), 100);
    EXPECT_FLOAT_EQ(tool->_mainNode2->positionY(), 100);
    ASSERT_TRUE(eng::test::fireSelector(tool, "onClickChange"));
    EXPECT_EQ(tool->getPanelMode(), 1);
    EXPECT_FLOAT_EQ(tool->_mainNode->positionY(), 450);
}

TEST_F(GMLayerTest, TheSetButtonWritesTheLevelAndTheHighestLevel)
{
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    open();
    // The button takes the level from the x box and the highest level from the y box; the width
    // and height boxes are left alone here.
    eng::test::typeInto(tool->getXBox(), "12");
    eng::test::typeInto(tool->getYBox(), "105");
    ASSERT_TRUE(eng::test::fireSelector(tool, "onClickReset"));
    EXPECT_EQ(player->getLevel(), 12);
    EXPECT_EQ(player->getMaxLevelId(), 105);
    // Return in a box changed nothing of the player's.
    EXPECT_EQ(tool->getXBox()->text(), "12");
}

TEST_F(GMLayerTest, CloseSetsTheValuesAndCollapsesThePanel)
{
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    open();
    eng::test::typeInto(tool->getXBox(), "30");
    // A zero is written like any other number and is not taken for an empty box.
    eng::test::typeInto(tool->getYBox(), "0");
    // Closing applies the boxes first, as the set button does, and then returns to the collapsed
    // state of the first test.
    ASSERT_TRUE(eng::test::fireSelector(tool, "onClickClose"));
    h.step(1);
    EXPECT_EQ(player->getLevel(), 30);
    EXPECT_EQ(player->getMaxLevelId(), 0);
    EXPECT_FALSE(tool->_mask->isVisible());
    EXPECT_FALSE(tool->_mainNode->isVisible());
    EXPECT_TRUE(tool->_mainNode2->isVisible());
    EXPECT_FALSE(tool->isTouchRegistered());
}

TEST_F(GMLayerTest, WhileOpenItTakesEveryTouch)
{
    open();
    EXPECT_TRUE(tool->isTouchRegistered());
    // An open tool also swallows what it takes, so nothing below it reacts during a drag.
    EXPECT_TRUE(tool->swallowsTouches());
}

}  // namespace
