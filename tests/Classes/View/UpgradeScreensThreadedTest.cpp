// The card growth screens of a logged-in session against the fake game
// server: the merger screen's trade buttons (one merge at a time), its
// title menu and help; the sell screen's filter result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Card/SelectUnitNode.h"
#include "View/Card/SellCardLayer.h"
#include "View/TitleLayer.h"
#include "View/Upgrade/MergerResLayer.h"
#include "View/Upgrade/UpgradeMainLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/SpriteItem.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::Body;
using eng::test::CardRow;

CardRow card(const char* id, int cardId, int createTime, int isLock = 0)
{
    CardRow row;
    row.playerCardId = id;
    row.cardId = cardId;
    row.createTime = createTime;
    row.isLock = isLock;
    return row;
}

class UpgradeScreensTest : public ::testing::Test {
protected:
    [[nodiscard]] bool enter()
    {
        return game.enterGame(eng::test::RoleRow(), {card("pc-1", 1001, 10), card("pc-2", 1002, 20),
                                                     card("pc-3", 1003, 30), card("pc-lock", 1004, 40, 1)});
    }
    MainGameController* main() const { return MainGameController::sharedMainGameController(); }
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    Card* owned(const char* id) const { return me()->getCardDict()->get<Card>(id); }
    template <class T>
    T* current() const
    {
        return dynamic_cast<T*>(main()->getCurLayer());
    }
    void open(const char* name, const char* ccbi)
    {
        auto* screen = dynamic_cast<BaseLayer*>(main()->getCurLayer());
        ASSERT_NE(screen, nullptr);
        screen->changeLayerWithAction(name, ccbi);
        game.harness().advance(1.0);
    }
    std::size_t sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command).size();
    }
    /// The merger screen's button of `tag`, or null.
    static eng::SpriteItem* button(MergerResLayer* screen, int tag)
    {
        std::vector<eng::Node*> open{screen};
        while (!open.empty()) {
            eng::Node* node = open.back();
            open.pop_back();
            auto* item = dynamic_cast<eng::SpriteItem*>(node);
            if (item != nullptr && item->tag() == tag) return item;
            for (eng::Node* child : node->children()) open.push_back(child);
        }
        return nullptr;
    }

    eng::test::GameSession game;
};

// --- the merger screen -------------------------------------------------------------

TEST_F(UpgradeScreensTest, MergerButtonsTradeByTheirTagOneMergeAtATime)
{
    ASSERT_TRUE(enter());
    open("MergerResLayer", "mergerResLayer.ccbi");
    auto* screen = current<MergerResLayer>();
    ASSERT_NE(screen, nullptr);
    for (int tag = 1; tag <= 4; ++tag) EXPECT_NE(button(screen, tag), nullptr) << tag;
    EXPECT_EQ(main()->getTitleLayer()->_titleLabel->text(),
              ConfigDataModel::shareConfigDataModel()->getText("title_one_merger"));

    // The button tagged 2, pressed on the screen.
    eng::SpriteItem* five = button(screen, 2);
    game.harness().step(game.harness().tap(five->parent()->localToWorld(five->position())));
    game.harness().step();
    ASSERT_TRUE(game.waitForCommand(kCmdMergeCards, 1));
    EXPECT_EQ(game.requestsOf(kCmdMergeCards)[0].body, std::string(Body().str("p-1").i16(5).i32(1).i16(1)));
    // Pressed again before the answer (and another trade too): nothing goes.
    screen->doMerger(five);
    screen->doMerger(button(screen, 3));
    EXPECT_EQ(sent(kCmdMergeCards), 1u);

    // The answer trades pc-1 for a new card.
    CardRow fresh = card("pc-new", 1002, 50);
    game.server().push(kCmdMergeCards, Body().u8(1).i16(1).str("pc-1").i16(1).raw(eng::test::cardRecord(fresh)));
    ASSERT_TRUE(game.deliver());
    game.harness().advance(0.3);
    EXPECT_EQ(owned("pc-1"), nullptr);
    EXPECT_NE(owned("pc-new"), nullptr);
    auto* alert = dynamic_cast<AlertBoxLayer*>(main()->childByTag(BaseController::kAlertTag));
    ASSERT_NE(alert, nullptr);
    std::string told = ConfigDataModel::shareConfigDataModel()->getText("alert_merger_1");
    EXPECT_EQ(alert->infoText(), told.replace(told.find("<n>"), 3, "1"));
    // Answered, the next press trades again.
    alert->onClickOK(nullptr);
    screen->doMerger(button(screen, 3));
    ASSERT_EQ(sent(kCmdMergeCards), 2u);
    EXPECT_EQ(game.requestsOf(kCmdMergeCards)[1].body, std::string(Body().str("p-1").i16(100).i32(2).i16(10)));
}

TEST_F(UpgradeScreensTest, MergerTagsNamingNoTradeSendNothing)
{
    ASSERT_TRUE(enter());
    open("MergerResLayer", "mergerResLayer.ccbi");
    auto* screen = current<MergerResLayer>();
    ASSERT_NE(screen, nullptr);
    for (int tag : {0, 5}) {
        eng::Ref<eng::SpriteItem> stray = eng::SpriteItem::create();
        stray->setTag(tag);
        screen->doMerger(stray.get());
    }
    screen->doMerger(nullptr);
    EXPECT_EQ(sent(kCmdMergeCards), 0u);
}

TEST_F(UpgradeScreensTest, MergerTitleMenuLeadsToTheWorkbenchAndHelpIsTheWorkbenchs)
{
    ASSERT_TRUE(enter());
    open("MergerResLayer", "mergerResLayer.ccbi");
    auto* screen = current<MergerResLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->onClickHelp(), 2);
    EXPECT_EQ(screen->textLeftMenuItemLabel(), nullptr);
    EXPECT_EQ(screen->textRightMenuItemLabel(), nullptr);
    EXPECT_EQ(screen->textLeftInfoLabel(), nullptr);
    screen->menuDelegate(7);
    game.harness().advance(1.0);
    EXPECT_NE(current<UpgradeMainLayer>(), nullptr);
}

// --- the sell screen's filter ---------------------------------------------------

TEST_F(UpgradeScreensTest, TheFilteredSellListDropsLockedCardsAndKeepsTheMarks)
{
    ASSERT_TRUE(enter());
    open("SellCardLayer", "sellCardLayer.ccbi");
    auto* screen = current<SellCardLayer>();
    ASSERT_NE(screen, nullptr);
    // Newest first: pc-3 on the first row; marked on its bar.
    game.harness().step(game.harness().tap(200, 365));
    game.harness().step();
    ASSERT_EQ(screen->getSelectedList()->size(), 1u);
    ASSERT_EQ(screen->getSelectedList()->at(0), owned("pc-3"));
    // The filter's result as the dialog leaves it: every card, locked ones
    // too, in its own order, pc-3 hidden.
    eng::List* offered = screen->getCards();
    offered->clear();
    for (const char* id : {"pc-lock", "pc-1", "pc-2"}) offered->push(owned(id));
    TripleTableView* before = screen->getTableView();
    screen->selectDone();
    ASSERT_EQ(offered->size(), 2u);
    EXPECT_EQ(offered->at(0), owned("pc-1"));
    EXPECT_EQ(offered->at(1), owned("pc-2"));
    EXPECT_NE(screen->getTableView(), before);
    game.harness().step();
    // The hidden card stays chosen and counts in the title's total.
    EXPECT_EQ(screen->getSelectedList()->size(), 1u);
    EXPECT_TRUE(main()->getTitleLayer()->_rightMenuItem->isEnabled());
    // The new rows take touches at once.
    game.harness().step(game.harness().tap(200, 365));
    game.harness().step();
    ASSERT_EQ(screen->getSelectedList()->size(), 2u);
    EXPECT_EQ(screen->getSelectedList()->at(1), owned("pc-1"));
}

}  // namespace
