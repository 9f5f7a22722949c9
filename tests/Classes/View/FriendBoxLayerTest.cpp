// The friend box as it shows a player: the labels and button forms by the
// record's type and points, its place on the main scene (title bar hidden,
// slide entry), its modal touch, and a box without a record or whose
// record is gone.
#include <gtest/gtest.h>

#include <string>

#include "View/FriendBoxLayer.h"
#include "View/TitleLayer.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "models/Social/Friend.h"
#include "models/StageModel.h"
#include "scenes/MainGameController.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"

namespace {

// Puts a running main scene under each test, because the box acts on that scene's title bar. A
// test sets the current player first and then calls read(), as the box takes its record from the
// stage model.
class FriendBoxViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = MainGameController::create();
        eng::SceneRunner::shared().start(main);
        h.step();
        // Shown by hand, so that a later check for a hidden bar can only pass if the box hid it.
        main->getTitleLayer()->setVisible(true);
    }

    Friend* player(int type, int point)
    {
        Friend* record = Friend::create();
        record->setFriendId(eng::Text::create("f-1"));
        record->setFriendName(eng::Text::create("Ma Chao"));
        record->setFriendLV(23);
        record->setFriendPoint(point);
        record->setFriendType(type);
        record->setFriendLastOnlineTime(eng::Text::create("2 h ago"));
        // The stage model keeps the record alive after this function returns. The returned pointer
        // is good only until another current friend is set.
        StageModel::sharedStageModel()->setCurFriend(record);
        return record;
    }

    FriendBoxLayer* read()
    {
        auto* box = eng::LayoutReader().readAs<FriendBoxLayer>("friendBoxLayer.ccbi");
        // Adding the box to the running scene is what makes it enter, hide the bar and start its
        // slide. Null is returned unadded when the layout did not give a FriendBoxLayer.
        if (box != nullptr) main->add(box);
        return box;
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    MainGameController* main = nullptr;
};

// Columns: the record's type and points, then the labels and which button
// form shows (menu 1: the offer with OK and Cancel; menu 2: OK alone).
struct ShowRow {
    std::string name;
    int type;
    int point;
    std::string title;
    std::string cardType;
    bool offer;
    bool maskShown;
};

// Adds only the parameter interface, since the base fixture already is a testing::Test and
// TestWithParam would bring in a second one.
class ShowTable : public FriendBoxViewTest, public ::testing::WithParamInterface<ShowRow> {};

TEST_P(ShowTable, TheBoxShowsThePlayerByTypeAndPoints)
{
    const ShowRow& row = GetParam();
    player(row.type, row.point);
    FriendBoxLayer* box = read();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->_nameLabel->text(), "Ma Chao");
    EXPECT_EQ(box->_lvLabel->text(), "Lv.23");
    EXPECT_EQ(box->_lastLoginLabel->text(), "Last online: 2 h ago");
    EXPECT_EQ(box->_titleLabel->text(), row.title);
    EXPECT_EQ(box->_cardTypeLabel->text(), row.cardType);
    EXPECT_EQ(box->_menu1Node->isVisible(), row.offer);
    EXPECT_EQ(box->_menu2Node->isVisible(), !row.offer);
    EXPECT_EQ(box->_subTitleLabel->isVisible(), row.offer);
    EXPECT_EQ(box->_mask->isVisible(), row.maskShown);
}

// For type 1 the points decide: 1 point brings the offer to befriend, 5 points mean a friend
// already and leave OK alone. The search result, type 2, makes the offer with 0 points and is the
// one row that shows the mask.
INSTANTIATE_TEST_SUITE_P(Rows, ShowTable,
                         ::testing::Values(ShowRow{"reinforcementToBefriend", 1, 1, "You earned 1 friend points",
                                                   "Reinforcement card", true, false},
                                           ShowRow{"reinforcementAlreadyAFriend", 1, 5, "You earned 5 friend points",
                                                   "Friend's card", false, false},
                                           ShowRow{"searchResult", 2, 0, "Player found", "Reinforcement card", true,
                                                   true}),
                         eng::test::RowName());

TEST_F(FriendBoxViewTest, OnTheMainSceneTheBoxHidesTheTitleBarAndSlidesIn)
{
    player(1, 1);
    FriendBoxLayer* box = read();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(main->getTitleLayer()->isVisible());
    // The bar is out of sight, yet its own flag still says visible; the two are separate states
    // and only the first changes here.
    EXPECT_TRUE(main->getTitleLayer()->getIsLayerVisible());
    EXPECT_EQ(main->getTitleLayer()->getSwordMenuDelegate(), nullptr);
    EXPECT_TRUE(box->getIsMoving());
    EXPECT_TRUE(box->isTouchRegistered());
    EXPECT_EQ(box->touchPriority(), FriendBoxLayer::kTouchPriority);
    EXPECT_TRUE(box->swallowsTouches());
    // Claiming the touch and swallowing it together make the box modal: what lies below gets
    // nothing.
    EXPECT_TRUE(box->ccTouchBegan(nullptr));
}

TEST_F(FriendBoxViewTest, WithoutARecordTheBoxShowsNobodyAndOnlyLeadsOn)
{
    StageModel::sharedStageModel()->setCurFriend(nullptr);
    // The box reads these flags to choose where it leads. A fast battle that is no exploration
    // goes to the stage screen, checked at the end.
    StageModel::sharedStageModel()->setIsFastBattle(true);
    StageModel::sharedStageModel()->setIsExplore(false);
    FriendBoxLayer* box = read();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getFriend(), nullptr);
    EXPECT_FALSE(box->_menu1Node->isVisible());
    EXPECT_TRUE(box->_menu2Node->isVisible());
    // Lets the entry slide finish first. Otherwise getIsMoving() below could still be true from
    // the entry and would prove nothing about the click.
    h.advance(0.35);
    eng::Node* send = eng::Node::create();
    // The box tells its buttons apart by the sender's tag, so a bare node with the send tag stands
    // in for the button.
    send->setTag(FriendBoxLayer::kSendTag);
    box->onClickOK(send);  // nobody to send to: the box leads on
    EXPECT_TRUE(box->getIsMoving());
    EXPECT_EQ(box->getCcbi()->str(), "stageLayer.ccbi");
}

TEST_F(FriendBoxViewTest, ARecordThatGoesIsNoLongerRead)
{
    player(2, 0);
    FriendBoxLayer* box = read();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->getFriend(), nullptr);
    StageModel::sharedStageModel()->setCurFriend(nullptr);  // the only holder lets go
    // The record is freed only once a frame has ended, so the step is needed before the box can be
    // seen to have lost it. The box must give null then, not a dangling pointer.
    h.step();
    EXPECT_EQ(box->getFriend(), nullptr);
    h.advance(0.35);
    box->onClickCancel(nullptr);  // leads on as for a battle's player
    EXPECT_EQ(box->getCcbi()->str(), "stageLayer.ccbi");
}

}  // namespace
