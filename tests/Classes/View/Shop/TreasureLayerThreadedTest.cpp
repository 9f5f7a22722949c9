// The treasure screen in a session logged in as "p-1" against the fake game
// server: a tap on a row's icon shows the box's description and sends
// nothing, a tap elsewhere opens one box (52) at once; a box of count 3
// goes down to none; a card box shows the reward card screen under marker
// 10010, any other the reward popup; Return by where the list was opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Shop/CardLuckydrawNormalLayer.h"
#include "View/Shop/TreasureLayer.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "models/FriendModel.h"
#include "models/ShopModel.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/Widgets.h"
#include "tests/Classes/View/Shop/GoodsScreensSession.h"

namespace {

using eng::test::Body;
using eng::test::listOf;

// One box as the treasure list message carries it; the order of the calls is the wire order. Name
// and description are derived from the id, so a test can tell the rows apart. `type` 2 is a card
// box, and the default 1 an ordinary one.
std::string treasureBody(const std::string& id, int cnt, int type = 1)
{
    return Body().str(id).str("Box " + id).str("Holds something for " + id).i32(1).i32(cnt).str("info").u8(type);
}

// Tests hand the screen a list of boxes, tap rows or icons through the touch dispatcher, and
// deliver the server's answers by hand. Between a tap and its answer the state therefore stands
// still and can be checked. The shared shop model holds the list and the reward marks that both
// the screen and the tests read.
class Treasures : public eng::test::GoodsScreensSession {
protected:
    void SetUp() override
    {
        GoodsScreensSession::SetUp();
        // Needs the player made by the base SetUp. With this flag set Return leads to the shop or
        // the reward list; the TreasureBack cases override it.
        MainGameModel::sharedMainGameModel()->getPlayer()->setQuindleSuperIO(true);
    }
    // The list is delivered before the screen is opened, so the screen finds its boxes in the
    // model.
    TreasureLayer* openList(const std::vector<std::string>& boxes)
    {
        deliver(kCmdTreasureList, listOf(boxes));
        return open<TreasureLayer>("TreasureLayer", "treasureLayer.ccbi");
    }
    /// A tap through the touch dispatcher on row `idx`, away from its icon.
    void tapRow(TreasureLayer* screen, int idx)
    {
        ASSERT_TRUE(eng::test::tapCell(game.harness(), screen->table(), idx));
    }
    /// A tap through the touch dispatcher on row `idx`'s icon.
    void tapIcon(TreasureLayer* screen, int idx)
    {
        ShopNode* row = rowAt(screen->table(), idx);
        ASSERT_NE(row, nullptr);
        eng::Sprite* icon = row->getIconSprite();
        // The icon's position is relative to its parent, so the parent converts it to the world
        // point where the tap has to land.
        const eng::Point at = icon->parent()->localToWorld(icon->position());
        eng::test::Harness& h = game.harness();
        h.step(h.tap(at));
    }
    std::string badgeAt(TreasureLayer* screen, int idx)
    {
        ShopNode* row = rowAt(screen->table(), idx);
        return row != nullptr ? row->_buyCountLabel->text() : std::string("<none>");
    }
    static ShopModel* shop() { return ShopModel::sharedShopModel(); }
};

TEST_F(Treasures, ABoxOfThreeOpensThreeTimesAndThenLeavesTheList)
{
    TreasureLayer* screen = openList({treasureBody("rb-1", 3), treasureBody("rb-2", 1)});
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getRowCount(), 2);
    EXPECT_EQ(badgeAt(screen, 0), "3");
    // `left` is the count expected after each answer: 2, 1, then 0. At 0 the badge isn't read,
    // because the box is gone and row 0 already belongs to rb-2.
    for (int left = 2; left >= 0; --left) {
        tapRow(screen, 0);
        EXPECT_EQ(alert(), nullptr) << "an opening asks nothing";
        deliver(kCmdOpenTreasure, Body().u8(1));
        if (left > 0) EXPECT_EQ(badgeAt(screen, 0), std::to_string(left));
    }
    const auto openings = sent(kCmdOpenTreasure);
    ASSERT_EQ(openings.size(), 3u);
    // The three requests are identical: each names the player and the box, and none carries a
    // count.
    for (const auto& opening : openings) EXPECT_EQ(opening.body, std::string(Body().str("p-1").str("rb-1")));
    EXPECT_EQ(screen->getRowCount(), 1);
    EXPECT_EQ(screen->table()->cellCount(), 1);
    EXPECT_EQ(nameAt(screen->table(), 0), "Box rb-2");
}

TEST_F(Treasures, ARefusedOpeningChangesNothing)
{
    TreasureLayer* screen = openList({treasureBody("rb-1", 1)});
    ASSERT_NE(screen, nullptr);
    tapRow(screen, 0);
    // A leading 0 refuses the opening. The box had a count of 1, so taking it off wrongly would
    // empty both the screen's rows and the model's list.
    deliver(kCmdOpenTreasure, Body().u8(0));
    EXPECT_EQ(screen->getRowCount(), 1);
    EXPECT_EQ(shop()->getTreasureList()->size(), 1u);
}

TEST_F(Treasures, TheIconShowsTheDescriptionAndSendsNothing)
{
    TreasureLayer* screen = openList({treasureBody("rb-1", 2), treasureBody("rb-2", 1)});
    ASSERT_NE(screen, nullptr);
    tapIcon(screen, 1);
    EXPECT_EQ(alertText(), textOf("text_info_95") + "Holds something for rb-2");
    // The icon tap does choose the box, even though it opens nothing.
    EXPECT_EQ(screen->getCurTreasure()->getRoleRewardBoxId()->str(), "rb-2");
    // Closes the description alert before the next row is tapped.
    confirm();
    // The sentinel: a tap beside the icon opens the other box, and it is the only opening.
    tapRow(screen, 0);
    const auto openings = sent(kCmdOpenTreasure);
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0].body, std::string(Body().str("p-1").str("rb-1")));
}

TEST_F(Treasures, RowsWaitForTheSlide)
{
    // The screen is opened step by step instead of with openList, to catch it at the first moment
    // it is shown, while it still slides in.
    deliver(kCmdTreasureList, listOf({treasureBody("rb-1", 2)}));
    auto* hub = dynamic_cast<BaseLayer*>(main->getCurLayer());
    ASSERT_NE(hub, nullptr);
    hub->changeLayerWithAction("TreasureLayer", "treasureLayer.ccbi");
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [] { return eng::test::shown<TreasureLayer>() != nullptr; }));
    auto* screen = eng::test::shown<TreasureLayer>();
    ASSERT_TRUE(screen->getIsMoving());
    touchRow(screen, 0);
    // A touch during the slide is dropped completely: no box is even chosen.
    EXPECT_EQ(screen->getCurTreasure(), nullptr);
    game.harness().advance(0.8);
    tapRow(screen, 0);
    // One request in total proves both that the later tap worked and that the early touch sent
    // nothing.
    EXPECT_EQ(sent(kCmdOpenTreasure).size(), 1u);
}

// --- the rewards: a table ---------------------------------------------------

struct BoxRow {
    std::string name;
    int type;
    // Whether the reward is a card shown on its own screen; otherwise the popup is expected.
    bool card;
};

class TreasureRewards : public Treasures, public ::testing::WithParamInterface<BoxRow> {};

TEST_P(TreasureRewards, ACardBoxShowsTheRewardCardOtherBoxesThePopup)
{
    const BoxRow& row = GetParam();
    TreasureLayer* screen = openList({treasureBody("rb-1", 2, row.type)});
    ASSERT_NE(screen, nullptr);
    // Zeroed so that the marker can be seen to change for a card box and to stay 0 for the other.
    shop()->setShopItemSeqId(0);
    tapRow(screen, 0);
    deliver(kCmdOpenTreasure, Body().u8(1));
    deliver(kCmdRewardList, eng::test::oneReward(row.card ? kCard : kSilver, 1005, 300));
    game.harness().advance(0.8);
    // Exactly one of the two displays appears, so each case also checks that the other one stays
    // away.
    EXPECT_EQ(eng::test::shown<CardLuckydrawNormalLayer>() != nullptr, row.card);
    EXPECT_EQ(main->childByTag(BaseController::kRewardPopupTag) != nullptr, !row.card);
    EXPECT_EQ(shop()->getShopItemSeqId(), row.card ? TreasureLayer::kCardSourceMarker : 0);
    if (row.card) EXPECT_EQ(shop()->getRewardCardDataId(), 1005);
}

INSTANTIATE_TEST_SUITE_P(ByBox, TreasureRewards,
                         ::testing::Values(BoxRow{"CardBox", 2, true}, BoxRow{"ItemBox", 1, false}),
                         eng::test::RowName());

TEST_F(Treasures, RewardsBeforeAnyTouchAreIgnored)
{
    // A card box with a card reward would bring up the card screen after a tap. No row is touched
    // here, so the same message must leave the treasure screen in place.
    TreasureLayer* screen = openList({treasureBody("rb-1", 2, 2)});
    ASSERT_NE(screen, nullptr);
    deliver(kCmdRewardList, eng::test::oneReward(kCard, 1005));
    game.harness().advance(0.8);
    EXPECT_EQ(eng::test::shown<TreasureLayer>(), screen);
    EXPECT_EQ(main->childByTag(BaseController::kRewardPopupTag), nullptr);
}

// --- Return: a table ------------------------------------------------------------

struct BackRow {
    std::string name;
    // Value for the player flag that SetUp sets to true; false sends Return home whatever the
    // other mark says.
    bool pastShopStep;
    bool fromAllRewards;
    std::string back;
};

class TreasureBack : public Treasures, public ::testing::WithParamInterface<BackRow> {};

TEST_P(TreasureBack, ReturnLeadsWhereTheListWasOpened)
{
    const BackRow& row = GetParam();
    // Both marks are set before the list is opened, since the way back is checked as soon as the
    // screen is shown.
    MainGameModel::sharedMainGameModel()->getPlayer()->setQuindleSuperIO(row.pastShopStep);
    FriendModel::sharedFriendModel()->setIsFromAllRewardList(row.fromAllRewards);
    ASSERT_NE(openList({treasureBody("rb-1", 1)}), nullptr);
    EXPECT_EQ(backTarget(), row.back);
    EXPECT_EQ(titleBar()->getTitle()->str(), textOf("title_treasure"));
    EXPECT_EQ(titleBar()->getSwordMenuDelegate(), nullptr);
    // The mark holds while the screen is shown and is spent by Return when it decided the way back.
    EXPECT_EQ(FriendModel::sharedFriendModel()->getIsFromAllRewardList(), row.fromAllRewards);
    titleBar()->onClickReturn(nullptr);
    // The mark is cleared only in the AllRewards case, where both values are true. In
    // HomeEvenFromAllRewards the player flag decided the way back, so the mark stays true after
    // Return.
    EXPECT_EQ(FriendModel::sharedFriendModel()->getIsFromAllRewardList(), row.fromAllRewards && !row.pastShopStep);
}

// All four combinations of the two flags: the player flag is looked at first, and only when it is
// set does the reward mark choose between the reward list and the shop.
INSTANTIATE_TEST_SUITE_P(ByOrigin, TreasureBack,
                         ::testing::Values(BackRow{"Home", false, false, "HomeLayer"},
                                           BackRow{"HomeEvenFromAllRewards", false, true, "HomeLayer"},
                                           BackRow{"AllRewards", true, true, "AllRewardLayer"},
                                           BackRow{"Shop", true, false, "ShopLayer"}),
                         eng::test::RowName());

}  // namespace
