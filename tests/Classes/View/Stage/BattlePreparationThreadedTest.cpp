// The battle preparation after a real login against the fake game server:
// the card group's heads with their empty and locked slots, the helper
// panel, the bottom bar switched off while the screen is up, the explore's
// rewards opening the reward page, and the action-point purchase road.
#include <gtest/gtest.h>

#include <string>

#include "Classes/View/Stage/LoggedInMainScene.h"
#include "View/AlertBoxLayer.h"
#include "View/BaseLayer.h"
#include "View/Card/CardHeadNode.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Shop/ShopLayer.h"
#include "View/Stage/BattleReadyLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/Stage/CardGroupHeadNode.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/Menu.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/ConfigDataModel.h"
#include "models/LevelExpData.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Reward.h"
#include "models/Social/Friend.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/WaitUntil.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

// The tests put their data into the role, the stage model or the configuration first, then open
// the preparation screen and read its nodes. From there they press its buttons through the
// handlers or post a notification, and check the resulting layer, flags or request. Login and
// screen switching come from LoggedInMainScene; this class adds the card group and the helper that
// the screen displays.
class BattlePreparation : public LoggedInMainScene {
protected:
    /// The role's current group holds its first `count` cards.
    void groupOfFirst(int count) const
    {
        eng::List* cards = me()->getCardGroup()->getCardList();
        cards->clear();
        for (const char* id : {"pc-1", "pc-2", "pc-3"}) {
            // Tested before each push, so a count of 0 leaves the group empty. A count above 3
            // would still give three cards, as only three ids are listed.
            if (static_cast<int>(cards->size()) == count) break;
            // Takes the role's own card objects, which lets the slot test compare by pointer.
            cards->push(me()->getCardDict()->get(id));
        }
    }
    // The card may be null, as for the stranger helper below. Friend id and search id differ on
    // purpose of the checks: the panel has to show "10086", not "f-9".
    static Friend* helperWithCard(Card* card)
    {
        Friend* helper = Friend::create();
        helper->setFriendId(eng::Text::create("f-9"));
        helper->setFriendSearchId(eng::Text::create("10086"));
        helper->setFriendName(eng::Text::create("Zhao Yun"));
        helper->setFriendLV(23);
        helper->setFriendCard(card);
        return helper;
    }
};

// --- the card group's heads -------------------------------------------------------

// Columns: cards in the group, slots the role's level opens; slots from
// `cards` on are empty, slots from `open` on locked.
struct SlotRow {
    std::string name;
    int cards;
    int open;
};

class CardGroupSlots : public BattlePreparation, public ::testing::WithParamInterface<SlotRow> {};

TEST_P(CardGroupSlots, ShowTheGroupThenEmptyGroundsAndLocksPastTheLevel)
{
    const SlotRow& row = GetParam();
    groupOfFirst(row.cards);
    // The number of open slots belongs to the configuration row of the role's level, so the row
    // itself is changed, and this must happen before the screen reads it.
    ConfigDataModel::shareConfigDataModel()->getLevelExpData(me()->getLevel())->setCardInGroup(row.open);
    auto* screen = open<BattleReadyLayer>("BattleReadyLayer", "battleReadyLayer.ccbi");
    ASSERT_NE(screen, nullptr);
    CardGroupHeadNode* heads = screen->cardGroupHeads();
    ASSERT_NE(heads, nullptr);
    EXPECT_EQ(heads->parent(), screen->_cardHeadPlaceholder);
    eng::List* group = me()->getCardGroup()->getCardList();
    for (int slot = 0; slot < CardGroupHeadNode::kSlots; ++slot) {
        // Adds the slot number to a failure message, which would otherwise not tell the loop's
        // rounds apart.
        SCOPED_TRACE(slot);
        CardHeadNode* head = heads->cardHeadAt(slot);
        if (slot < row.cards) {
            ASSERT_NE(head, nullptr);
            EXPECT_EQ(head->getCard(), group->at<Card>(static_cast<std::size_t>(slot)));
            // Each head must sit exactly on the layout node of its slot.
            EXPECT_EQ(head->position(), heads->_cardHead[static_cast<std::size_t>(slot)]->position());
            EXPECT_EQ(head->zOrder(), -1);
        } else {
            EXPECT_EQ(head, nullptr);
        }
        // Empty and locked are separate questions. With 3 cards and 5 open slots, slots 0 to 2
        // hold cards, 3 and 4 are empty but open, and those from 5 on are both empty and locked.
        EXPECT_EQ(heads->isEmptyAt(slot), slot >= row.cards);
        EXPECT_EQ(heads->isLockedAt(slot), slot >= row.open);
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, CardGroupSlots,
                         ::testing::Values(SlotRow{"threeCardsFiveOpen", 3, 5}, SlotRow{"noCardsAllOpen", 0, 10},
                                           SlotRow{"oneCardOneOpen", 1, 1}),
                         eng::test::RowName());

// --- the helper panel and the bottom bar --------------------------------------------

TEST_F(BattlePreparation, TheHelperPanelShowsTheHelpersCardAndTheBottomBarIsOffMeanwhile)
{
    Card* card = dynamic_cast<Card*>(me()->getCardDict()->get("pc-2"));
    // The helper is handed over through the stage model, so it has to be set before the screen
    // opens.
    StageModel::sharedStageModel()->setCurFriend(helperWithCard(card));
    auto* screen = open<BattleReadyLayer>("BattleReadyLayer", "battleReadyLayer.ccbi");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->_infoNode->isVisible());
    // Exactly one child: the helper's card head must be there once and with nothing beside it.
    ASSERT_EQ(screen->_reinforcePlaceholder->children().size(), 1u);
    auto* head = dynamic_cast<CardHeadNode*>(screen->_reinforcePlaceholder->children().front());
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getCard(), card);
    EXPECT_EQ(screen->_playerLvLabel->text(), "23");
    EXPECT_EQ(screen->_playerNameLabel->text(), "Zhao Yun");
    EXPECT_EQ(screen->_playerIdLabel->text(), "10086");
    // The expected turn count is read from the card's configuration, so the test does not depend
    // on the table's value.
    EXPECT_EQ(screen->_cdTurnLabel->text(), std::to_string(card->getCardData()->getCdTurn()));
    BottomBarLayer* bar = main->getBottomBarLayer();
    ASSERT_NE(bar, nullptr);
    // The bar belongs to the main scene and not to this screen, so the same pointer serves to see
    // its menu come back on after the switch to the hub.
    EXPECT_FALSE(bar->_bottomMenu->isEnabled());
    ASSERT_NE(open<BaseLayer>("HomeLayer", "homeLayer.ccbi"), nullptr);
    EXPECT_TRUE(bar->_bottomMenu->isEnabled());
}

TEST_F(BattlePreparation, WithoutAHelperCardThePanelIsHidden)
{
    // With no helper at all, the info panel must be hidden and the card placeholder left without
    // children.
    StageModel::sharedStageModel()->setCurFriend(nullptr);
    auto* screen = open<BattleReadyLayer>("BattleReadyLayer", "battleReadyLayer.ccbi");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->_infoNode->isVisible());
    EXPECT_TRUE(screen->_reinforcePlaceholder->children().empty());
}

TEST_F(BattlePreparation, TheFightButtonOfADungeonEntersTheDungeonOnItsFloorMarker)
{
    BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeNightmare);
    StageModel* stages = StageModel::sharedStageModel();
    // Cleared first, so that finding it true afterwards proves the button set it.
    stages->setIsNeedToResetPlace(false);
    auto* screen = open<BattleReadyLayer>("BattleReadyLayer", "battleReadyLayer.ccbi");
    ASSERT_NE(screen, nullptr);
    screen->onClickRight(nullptr);
    EXPECT_TRUE(stages->getIsNewFriend());
    EXPECT_TRUE(stages->getIsNeedToResetPlace());
    // The battle type lives in a shared model, so it is put back to the ordinary stage type once
    // the checks are done.
    BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeStage);
}

// --- the explore's rewards and the purchase road --------------------------------------

eng::List* silver(int count)
{
    // A list with a single reward of type 1, which the reward page prints as one line, such as
    // "Silver:    40" for a count of 40.
    Reward* r = Reward::create();
    r->setRewardType(1);
    r->setCount(count);
    eng::List* list = eng::List::create();
    list->push(r);
    return list;
}

TEST_F(BattlePreparation, TheExploresRewardsOpenTheRewardPageAndUseUpAStrangerHelper)
{
    Friend* stranger = helperWithCard(nullptr);
    StageModel* stages = StageModel::sharedStageModel();
    // The helper is both in the stranger list and the current friend. The explore's rewards must
    // then take it out of the list, which is what the last check looks for.
    stages->getStrangerList()->push(stranger);
    stages->setCurFriend(stranger);
    ASSERT_NE(open<BattleReadyLayer>("BattleReadyLayer", "battleReadyLayer.ccbi"), nullptr);
    // The reward list travels as the notification's payload; the preparation screen answers by
    // switching to the reward page.
    eng::Notifications::shared().post(kPostRewardList, silver(40));
    game.harness().advance(0.5);
    auto* page = dynamic_cast<BattleRewardLayer*>(main->getCurLayer());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getShowType(), BattleRewardLayer::kShowExplore);
    EXPECT_EQ(page->rewardLines(), (std::vector<std::string>{"Silver:    40"}));
    EXPECT_FALSE(stages->getStrangerList()->contains(stranger));
}

TEST_F(BattlePreparation, APurchasePassesOverTheGrantedPointsAndAFailedOneOffersTheShop)
{
    auto* screen = open<BattleReadyLayer>("BattleReadyLayer", "battleReadyLayer.ccbi");
    ASSERT_NE(screen, nullptr);
    game.server().answer(kCmdBuyActionPoints, Body().u8(0));
    // The alert mode decides what a press on OK means. This one sends the purchase; after the
    // failed answer the mode becomes kAlertOpenShop and the same button leads to the shop.
    screen->setAlertMode(BattleReadyLayer::kAlertBuyActionPoints);
    screen->onClickAlertOK();
    EXPECT_EQ(sent(kCmdBuyActionPoints), std::string(Body().str("p-1")));
    // The skip is armed as soon as the request goes out, before any answer, so a reward notice
    // belonging to the purchase cannot be taken for an explore reward.
    EXPECT_EQ(screen->getRewardSkip(), BattleReadyLayer::kSkipNextReward);
    ASSERT_TRUE(game.deliver());
    ASSERT_NE(alert(), nullptr);
    // The cast gives the address of the delegate base inside the screen, the type of pointer the
    // alert returns.
    EXPECT_EQ(alert()->getDelegate(), static_cast<AlertBoxDelegate*>(screen));
    EXPECT_EQ(screen->getAlertMode(), BattleReadyLayer::kAlertOpenShop);
    // The purchase's grant is no explore reward: the screen stays.
    eng::Notifications::shared().post(kPostRewardList, silver(1));
    game.harness().advance(0.5);
    EXPECT_EQ(main->getCurLayer(), screen);
    // The first reward list has used up the skip: the state moves from kSkipNextReward to
    // kRewardSkipped while the screen stays.
    EXPECT_EQ(screen->getRewardSkip(), BattleReadyLayer::kRewardSkipped);
    // Pressed on the alert itself, so the call has to travel through its delegate to the screen,
    // which then acts on the shop mode.
    alert()->onClickOK(nullptr);
    game.harness().advance(0.7);
    EXPECT_NE(dynamic_cast<ShopLayer*>(main->getCurLayer()), nullptr);
}

}  // namespace
