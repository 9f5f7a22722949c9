// The card growth screens of a logged-in session against the fake game
// server: the merger screen's trade buttons (one merge at a time), its
// title menu and help; the sell screen's filter result; the food picker's
// figures; the workbench's level-up request, its answer and the feeding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Card/CardDetailLayer.h"
#include "View/Card/SelectDiyLayer.h"
#include "View/Card/SelectUnitNode.h"
#include "View/Card/SellCardLayer.h"
#include "View/TitleLayer.h"
#include "View/Upgrade/MergerResLayer.h"
#include "View/Upgrade/UpgradeCardSelectLayer.h"
#include "View/Upgrade/UpgradeHeroSelectLayer.h"
#include "View/Upgrade/UpgradeMainLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/SpriteItem.h"
#include "models/Card.h"
#include "models/CardLevelupData.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "scenes/MainGameController.h"
#include "support/Layouts.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::Body;
using eng::test::CardRow;

// Cards made here are unlocked unless the fourth argument is given; in this document that happens
// for pc-lock alone.
CardRow card(const char* id, int cardId, int createTime, int isLock = 0)
{
    return eng::test::cardRow(id, cardId, createTime, isLock);
}

// The fixture holds one game session, and the framework builds a new fixture for each test. The
// screens however work on shared models, so tests look cards and models up after logging in and
// set the state they depend on before opening a screen.
class UpgradeScreensTest : public ::testing::Test {
protected:
    // Logs in with three unlocked cards and a locked one, with creation times 10 to 40. The result
    // must be asserted by the caller, since the other helpers assume that a player and a current
    // layer exist.
    [[nodiscard]] bool enter()
    {
        return game.enterGame(eng::test::RoleRow(), {card("pc-1", 1001, 10), card("pc-2", 1002, 20),
                                                     card("pc-3", 1003, 30), card("pc-lock", 1004, 40, 1)});
    }
    MainGameController* main() const { return MainGameController::sharedMainGameController(); }
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    // Searches the player's dictionary afresh on each call, so null is how the tests see that a
    // card has been traded or eaten.
    Card* owned(const char* id) const { return me()->getCardDict()->get<Card>(id); }
    // Gives null when the current layer is of another type. Tests therefore use it both to reach a
    // screen and to prove which screen a click led to.
    template <class T>
    T* current() const
    {
        return dynamic_cast<T*>(main()->getCurLayer());
    }
    // Changes screens through the current layer, as the game does, then runs one second so that
    // the transition is over and the new layer is current. A failed assertion in here ends this
    // helper but not the calling test, which is why callers assert on current() afterwards.
    void open(const char* name, const char* ccbi)
    {
        auto* screen = dynamic_cast<BaseLayer*>(main()->getCurLayer());
        ASSERT_NE(screen, nullptr);
        screen->changeLayerWithAction(name, ccbi);
        game.harness().advance(1.0);
    }
    // Flushes before counting, so that a count of zero means nothing was sent rather than that a
    // request was still queued. The count covers the whole session: after a second merge it is 2,
    // not 1.
    std::size_t sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command).size();
    }
    /// The merger screen's button of `tag`, or null.
    static eng::SpriteItem* button(MergerResLayer* screen, int tag)
    {
        // An explicit stack walks the whole node tree depth first, so the button is found however
        // deeply the layout nests it. A node of another type with the same tag is passed over.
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

    /// A role with hero pc-1 (card 1001, five stars) and seven one-star
    /// foods f-1 ... f-7 (card 1015, experience 50 each).
    [[nodiscard]] bool enterWithFood()
    {
        // The hero is the oldest card with time 10, and the foods follow with 11 to 17, so no two
        // cards share a creation time.
        std::vector<CardRow> cards{card("pc-1", 1001, 10)};
        for (int k = 1; k <= 7; ++k) cards.push_back(card(foodId(k).c_str(), 1015, 10 + k));
        return game.enterGame(eng::test::RoleRow(), cards);
    }
    // Returns a temporary string. Its c_str() is valid up to the end of the full expression, so
    // callers use it inside one call and don't store the pointer.
    static std::string foodId(int k) { return "f-" + std::to_string(k); }
    /// Card 1001's level-up table for these tests: levels 1 to 25, level L
    /// from 2 on cumulating 100 × (L − 2) experience (so 100, 200, 300 for
    /// levels 3 to 5), attack 1000 + 10 L, HP 3000 + 100 L.
    static void levelTable()
    {
        // Replaces the whole entry of card 1001, so values such as the 800 for level 10 can be
        // worked out from the formula instead of depending on the game's own tables. The callers
        // do this before opening the screen that shows the figures.
        eng::Map* levels = eng::Map::create();
        for (int level = 1; level <= 25; ++level) {
            CardLevelupData* row = CardLevelupData::create();
            row->setCardId(1001);
            row->setLevel(level);
            // Levels 1 and 2 both need 0; without the guard level 1 would get −100. Level 10, the
            // hero's cap in these tests, gets 100 × 8 = 800.
            row->setAllExp(level < 2 ? 0 : 100 * (level - 2));
            row->setAttack(1000 + 10 * level);
            row->setHp(3000 + 100 * level);
            levels->set(level, row);
        }
        ConfigDataModel::shareConfigDataModel()->getCardLevelupDict()->set(1001, levels);
    }
    /// The hero and its first `count` foods chosen, as the pickers leave them.
    void choose(int count)
    {
        UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
        // The reset comes first because the loop at the end appends to the model's second card
        // list, and cards left from an earlier selection would otherwise stay in it.
        upgrade->reset();
        upgrade->setHero(owned("pc-1"));
        eng::List* food = eng::List::create();
        for (int k = 1; k <= count; ++k) food->push(owned(foodId(k).c_str()));
        upgrade->setSelectList(food);
        // All seven foods are offered whatever the count, so the picker lists seven rows even
        // after choose(0). The player must have logged in through enterWithFood() for the lookups
        // to find them.
        for (int k = 1; k <= 7; ++k) upgrade->getCardList2()->push(owned(foodId(k).c_str()));
    }

    eng::test::GameSession game;
};

// --- the merger screen -------------------------------------------------------------

TEST_F(UpgradeScreensTest, MergerButtonsTradeByTheirTagOneMergeAtATime)
{
    // Follows one merge through its whole life: a real tap, the request, blocked presses while the
    // answer is due, the answer's effect on the cards, and a new press once it has been handled.
    ASSERT_TRUE(enter());
    open("MergerResLayer", "mergerResLayer.ccbi");
    auto* screen = current<MergerResLayer>();
    ASSERT_NE(screen, nullptr);
    for (int tag = 1; tag <= 4; ++tag) EXPECT_NE(button(screen, tag), nullptr) << tag;
    EXPECT_EQ(main()->getTitleLayer()->_titleLabel->text(),
              ConfigDataModel::shareConfigDataModel()->getText("title_one_merger"));

    // The button tagged 2, pressed on the screen.
    eng::SpriteItem* five = button(screen, 2);
    // A node's position is given in its parent's space, so the parent does the conversion to the
    // world point that the tap needs.
    game.harness().step(game.harness().tap(five->parent()->localToWorld(five->position())));
    game.harness().step();
    ASSERT_TRUE(game.waitForCommand(kCmdMergeCards, 1));
    // The figures after the player's id follow from the tag: tag 2 sends 5, 1 and 1, while tag 3,
    // pressed further down, sends 100, 2 and 10.
    EXPECT_EQ(game.requestsOf(kCmdMergeCards)[0].body, std::string(Body().str("p-1").i16(5).i32(1).i16(1)));
    // Pressed again before the answer (and another trade too): nothing goes.
    screen->doMerger(five);
    // A different trade is tried as well, which shows that the block covers the screen and not
    // just the button already pressed.
    screen->doMerger(button(screen, 3));
    EXPECT_EQ(sent(kCmdMergeCards), 1u);

    // The answer trades pc-1 for a new card.
    CardRow fresh = card("pc-new", 1002, 50);
    // After the success byte come two counted lists: the ids of the cards given up, here one, and
    // the full records of the cards gained, again one.
    game.server().push(kCmdMergeCards, Body().u8(1).i16(1).str("pc-1").i16(1).raw(eng::test::cardRecord(fresh)));
    ASSERT_TRUE(game.deliver());
    game.harness().advance(0.3);
    EXPECT_EQ(owned("pc-1"), nullptr);
    EXPECT_NE(owned("pc-new"), nullptr);
    // The alert hangs on the main controller under a fixed tag, not on the merger screen, so it is
    // looked up there.
    auto* alert = dynamic_cast<AlertBoxLayer*>(main()->childByTag(BaseController::kAlertTag));
    ASSERT_NE(alert, nullptr);
    std::string told = ConfigDataModel::shareConfigDataModel()->getText("alert_merger_1");
    // The text has to contain the three characters of <n>, which are swapped for the number of
    // cards gained, 1. Without them find() would return npos and replace() would throw.
    EXPECT_EQ(alert->infoText(), told.replace(told.find("<n>"), 3, "1"));
    // Answered, the next press trades again.
    alert->onClickOK(nullptr);
    screen->doMerger(button(screen, 3));
    // Asserted rather than expected, because the next line reads the second request and would run
    // past the end if there were just one.
    ASSERT_EQ(sent(kCmdMergeCards), 2u);
    EXPECT_EQ(game.requestsOf(kCmdMergeCards)[1].body, std::string(Body().str("p-1").i16(100).i32(2).i16(10)));
}

TEST_F(UpgradeScreensTest, MergerTagsNamingNoTradeSendNothing)
{
    ASSERT_TRUE(enter());
    open("MergerResLayer", "mergerResLayer.ccbi");
    auto* screen = current<MergerResLayer>();
    ASSERT_NE(screen, nullptr);
    // 0 and 5 lie directly outside the valid tags 1 to 4, so both edges of the range are tried.
    for (int tag : {0, 5}) {
        // The reference holds the item for the length of the loop body, as it has no parent node
        // to keep it.
        eng::Ref<eng::SpriteItem> stray = eng::SpriteItem::create();
        stray->setTag(tag);
        screen->doMerger(stray.get());
    }
    // A press without a sender has no tag to read and must be ignored too.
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
    // The three null labels mean that this screen gives the title bar no button texts and no left
    // info text.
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
    // Removes the locked card from the list in place and builds a new table over the rest. Three
    // cards go in and two come out, still in the given order and not sorted again by time.
    screen->selectDone();
    ASSERT_EQ(offered->size(), 2u);
    EXPECT_EQ(offered->at(0), owned("pc-1"));
    EXPECT_EQ(offered->at(1), owned("pc-2"));
    // The old table is compared by address and not used, since it may no longer exist after the
    // rebuild.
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

// Columns: the picker, its filter dialog's count as it opens (the cards the
// picker lists: the sale leaves the locked card out).
struct FilterEntryRow {
    std::string name;
    const char* screen;
    const char* ccbi;
    std::string listed;
};

// Joins the shared login helpers with a parameter, so one test body runs once for each of the
// three pickers.
class FilterEntries : public UpgradeScreensTest, public ::testing::WithParamInterface<FilterEntryRow> {};

TEST_P(FilterEntries, OpenTheDialogOverThePickersCardsAndRebuildTheRowsOnEachChange)
{
    const FilterEntryRow& row = GetParam();
    ASSERT_TRUE(enter());
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    // The model is filled before any picker opens, as the cases draw on different cards: the hero
    // case counts all four owned cards, locked one included, and the food case the two pushed
    // below.
    upgrade->setCardList(me()->getCardList());
    upgrade->setHero(owned("pc-1"));
    for (const char* id : {"pc-2", "pc-3"}) upgrade->getCardList2()->push(owned(id));
    open(row.screen, row.ccbi);
    auto* screen = dynamic_cast<CardPickerLayer*>(main()->getCurLayer());
    // A cast across to another interface of the same layer. Casting null gives null again, so the
    // one assertion on entry also proves that screen is valid.
    auto* entry = dynamic_cast<TitleMenuDelegate*>(screen);
    ASSERT_NE(entry, nullptr);
    entry->menuDelegate(1);
    game.harness().advance(0.2);
    SelectDiyLayer* dialog = nullptr;
    // The dialog is searched for by type among the controller's children, because it is laid over
    // the picker rather than inside it.
    for (eng::Node* child : main()->children()) {
        if (auto* found = dynamic_cast<SelectDiyLayer*>(child)) dialog = found;
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->zOrder(), SelectDiyLayer::kZOrder);
    // Both sides are brought to the delegate interface before comparing, since the picker layer
    // inherits several bases.
    EXPECT_EQ(dialog->getDelegate(), dynamic_cast<SelectDiyLayerDelegate*>(screen));
    EXPECT_EQ(dialog->_cntLabel->text(), row.listed);
    TripleTableView* before = screen->getTableView();
    // Runs the dialog's handler by its name, the way a layout button is bound. The picker must
    // rebuild its table on this change, without waiting for the dialog to be closed.
    ASSERT_TRUE(eng::test::fireSelector(dialog, "onClickCdBtn"));
    EXPECT_NE(screen->getTableView(), before);
    // The level-up hero stays first whatever the order.
    if (auto* heroes = dynamic_cast<UpgradeHeroSelectLayer*>(screen)) {
        ASSERT_FALSE(heroes->getCards()->empty());
        EXPECT_EQ(heroes->getCards()->at(0), owned("pc-1"));
    }
    // No locked card is offered for sale.
    if (auto* sale = dynamic_cast<SellCardLayer*>(screen)) EXPECT_FALSE(sale->getCards()->contains(owned("pc-lock")));
}

INSTANTIATE_TEST_SUITE_P(
    Pickers, FilterEntries,
    ::testing::Values(FilterEntryRow{"sale", "SellCardLayer", "sellCardLayer.ccbi", "3 cards"},
                      FilterEntryRow{"hero", "UpgradeHeroSelectLayer", "upgradeHeroSelectLayer.ccbi", "4 cards"},
                      FilterEntryRow{"food", "UpgradeCardSelectLayer", "upgradeCardSelectLayer.ccbi", "2 cards"}),
    eng::test::RowName());

// --- the food picker's figures ----------------------------------------------

struct FigureRow {
    std::string name;
    int heroLevel;
    int heroExp;
    int foods;
    int foodExp;  ///< curExp of each food, on top of its 50
    long long silver;
    std::string exp, cost, reached, milestone, missing;
    bool tooDear;
};

class FoodFigures : public UpgradeScreensTest, public ::testing::WithParamInterface<FigureRow> {};

// Worked example: one food gives 50 experience and costs 50 × 25 = 1250. The hero's 100 becomes
// 150, short of level 4's 200, so he stays at 3; the milestone 5 needs 300, so 150 is missing. In
// the cap case two foods of 450 give 900, the total of 1000 passes level 10's 800, and the label
// reads Max with nothing missing.
TEST_P(FoodFigures, FollowTheLevelTableAndTheSilverHeld)
{
    const FigureRow& row = GetParam();
    ASSERT_TRUE(enterWithFood());
    levelTable();
    // Hero, foods and silver are set before the picker opens, because the test touches nothing
    // afterwards: the figures must be right from the opening alone.
    owned("pc-1")->setLevel(row.heroLevel);
    owned("pc-1")->setCurExp(row.heroExp);
    // All seven foods get the extra experience, yet the expected sum counts the chosen ones, so an
    // unchosen food leaking into it would show up.
    for (int k = 1; k <= 7; ++k) owned(foodId(k).c_str())->setCurExp(row.foodExp);
    me()->getPlayerAsset()->setSilver(row.silver);
    choose(row.foods);
    open("UpgradeCardSelectLayer", "upgradeCardSelectLayer.ccbi");
    auto* screen = current<UpgradeCardSelectLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_allExp->text(), row.exp);
    EXPECT_EQ(screen->_needMoney->text(), row.cost);
    EXPECT_EQ(screen->_heroLevel->text(), row.reached);
    std::string hint = ConfigDataModel::shareConfigDataModel()->getText("text_info_13");
    // The placeholder is seven characters long. It is replaced when present, and a text without it
    // is compared unchanged.
    if (hint.find("<level>") != std::string::npos) hint.replace(hint.find("<level>"), 7, row.milestone);
    EXPECT_EQ(screen->_nextExpLabel->text(), hint);
    EXPECT_EQ(screen->_nextExp->text(), row.missing);
    // The limit is strict: a cost of 1250 against 1250 silver passes, against 1249 it is too dear
    // and the cost turns red.
    EXPECT_EQ(screen->getIsNotEnough(), row.tooDear);
    const eng::Rgb colour = row.tooDear ? eng::Rgb{255, 46, 67} : eng::Rgb{119, 82, 49};
    EXPECT_TRUE(screen->_needMoney->color() == colour);
    // The cost also has to reach the shared model, through which it outlives this screen.
    EXPECT_EQ(std::to_string(UpgradeModel::sharedUpgradeModel()->getNeedMoney()), row.cost);
}

// A five-star hero pays constant 19's 25 silver a point.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoodFigures,
    ::testing::Values(FigureRow{"workedExample", 3, 100, 1, 0, 100000, "50", "1250", "3", "5", "150", false},
                      FigureRow{"capShowsMax", 3, 100, 2, 400, 100000, "900", "22500", "Max", "10", "0", false},
                      FigureRow{"costEqualToTheSilverIsAllowed", 3, 100, 1, 0, 1250, "50", "1250", "3", "5", "150",
                                false},
                      FigureRow{"oneSilverShortIsTooDear", 3, 100, 1, 0, 1249, "50", "1250", "3", "5", "150", true}),
    eng::test::RowName());

// --- the food picker's list ------------------------------------------------------

TEST_F(UpgradeScreensTest, FoodRowsToggleOnTheirBarRefuseLockedCardsAndSelectAllMarksThem)
{
    ASSERT_TRUE(enterWithFood());
    // A hero with no food yet, so every mark seen below comes from this test's own taps.
    choose(0);
    open("UpgradeCardSelectLayer", "upgradeCardSelectLayer.ccbi");
    auto* screen = current<UpgradeCardSelectLayer>();
    ASSERT_NE(screen, nullptr);
    TitleLayer* title = main()->getTitleLayer();
    EXPECT_FALSE(title->_leftMenuItem->isEnabled());
    // The panel has risen into its place, over the list.
    EXPECT_FLOAT_EQ(screen->_infoNode->position().y, 0);
    EXPECT_EQ(screen->_infoNode->zOrder(), 2);
    ASSERT_EQ(screen->getCards()->size(), 7u);

    // The card is read from the screen, so the test doesn't depend on how the picker sorts the
    // foods.
    Card* first = screen->cardAt(0);
    game.harness().step(game.harness().tap(200, 365));
    game.harness().step();
    ASSERT_EQ(screen->getChosenFood()->size(), 1u);
    EXPECT_EQ(screen->getChosenFood()->at(0), first);
    EXPECT_TRUE(screen->rowOf(first)->getSelected()->isVisible());
    EXPECT_TRUE(title->_leftMenuItem->isEnabled());
    EXPECT_EQ(screen->_allExp->text(), "50");
    // A second tap on the same bar takes the choice back, and the title item follows the selection
    // down to empty.
    game.harness().step(game.harness().tap(200, 365));
    game.harness().step();
    EXPECT_TRUE(screen->getChosenFood()->empty());
    EXPECT_FALSE(screen->rowOf(first)->getSelected()->isVisible());
    EXPECT_FALSE(title->_leftMenuItem->isEnabled());

    // A locked card is refused.
    Card* second = screen->cardAt(1);
    // Locked after the list was built, so the row is still there to be tapped and the refusal has
    // to be decided at the tap. The point at height 310 is the second row.
    second->setIsLock(true);
    game.harness().step(game.harness().tap(200, 310));
    game.harness().step();
    EXPECT_TRUE(screen->getChosenFood()->empty());
    auto* alert = dynamic_cast<AlertBoxLayer*>(main()->childByTag(BaseController::kAlertTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->infoText(), ConfigDataModel::shareConfigDataModel()->getAlertInfo("text_info_1060"));
    alert->onClickOK(nullptr);
    game.harness().advance(0.3);

    // Select all takes every unlocked low-star card and marks its row.
    screen->onClickLeft();
    game.harness().step();
    // Seven foods less the locked one makes 6, and 6 × 50 gives the 300 shown below.
    EXPECT_EQ(screen->getChosenFood()->size(), 6u);
    EXPECT_FALSE(screen->getChosenFood()->contains(second));
    EXPECT_TRUE(screen->rowOf(first)->getSelected()->isVisible());
    EXPECT_FALSE(screen->rowOf(second)->getSelected()->isVisible());
    EXPECT_TRUE(UpgradeModel::sharedUpgradeModel()->getIsGetAll());
    EXPECT_EQ(screen->_allExp->text(), "300");
    // The same handler works as a switch: called while everything is selected, it clears the
    // selection again.
    screen->onClickLeft();
    game.harness().step();
    EXPECT_TRUE(screen->getChosenFood()->empty());
    EXPECT_FALSE(screen->rowOf(first)->getSelected()->isVisible());
}

TEST_F(UpgradeScreensTest, SelectNoneKeepsAThreeStarFoodChosenBeforeSelectAll)
{
    ASSERT_TRUE(enterWithFood());
    // f-1 becomes a three-star card, chosen by hand.
    owned("f-1")->setCardData(ConfigDataModel::shareConfigDataModel()->getCardData(1014));
    choose(1);
    open("UpgradeCardSelectLayer", "upgradeCardSelectLayer.ccbi");
    auto* screen = current<UpgradeCardSelectLayer>();
    ASSERT_NE(screen, nullptr);
    // Adds the six one-star foods to f-1, giving 7. The second call removes those it would select
    // itself, and a three-star card isn't among them.
    screen->onClickLeft();
    EXPECT_EQ(screen->getChosenFood()->size(), 7u);
    screen->onClickLeft();
    ASSERT_EQ(screen->getChosenFood()->size(), 1u);
    EXPECT_EQ(screen->getChosenFood()->at(0), owned("f-1"));
    EXPECT_FALSE(UpgradeModel::sharedUpgradeModel()->getIsGetAll());
}

// --- the workbench ----------------------------------------------------------------

TEST_F(UpgradeScreensTest, TheLevelUpSendsTheHeroAndAllSevenFoodsInTheirOrder)
{
    ASSERT_TRUE(enterWithFood());
    choose(7);
    open("UpgradeMainLayer", "upgradeMainLayer.ccbi");
    auto* screen = current<UpgradeMainLayer>();
    ASSERT_NE(screen, nullptr);
    // Five slots show food; the sixth and seventh go with the request only.
    for (eng::Sprite* slot : {screen->_card1, screen->_card5}) ASSERT_NE(slot, nullptr);
    // The counter shows every chosen food, not just the five that have a slot.
    EXPECT_EQ(screen->_count->text(), "7");
    screen->onClickRight();
    ASSERT_TRUE(game.waitForCommand(kCmdCardLevelup, 1));
    Body expected;
    // The body is the player's id, the hero's id, a 16-bit count and then that many food ids. The
    // ids must come in the order in which they were chosen.
    expected.str("p-1").str("pc-1").i16(7);
    for (int k = 1; k <= 7; ++k) expected.str(foodId(k));
    EXPECT_EQ(game.requestsOf(kCmdCardLevelup)[0].body, std::string(expected));
}

// The answer acts in two stages: the cards and the model change as soon as it is delivered, while
// the labels keep the old numbers until the feeding has played. The test checks the model first
// and then steps through the animation.
TEST_F(UpgradeScreensTest, TheAnswerRaisesTheHeroEatsTheFoodAndRollsTheNumbersAfterD)
{
    ASSERT_TRUE(enterWithFood());
    levelTable();
    choose(7);
    open("UpgradeMainLayer", "upgradeMainLayer.ccbi");
    auto* screen = current<UpgradeMainLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_lv1->text(), "1");
    game.server().push(kCmdCardLevelup,
                       Body().u8(1).str("pc-1").i32(3400).i32(1040).i16(2).i32(7).i32(8).i32(4).i32(0).i32(350));
    ASSERT_TRUE(game.deliver());
    Card* hero = owned("pc-1");
    EXPECT_EQ(hero->getHp(), 3400);
    EXPECT_EQ(hero->getAttack(), 1040);
    EXPECT_EQ(hero->getLevel(), 4);
    EXPECT_EQ(hero->getCurExp(), 350);
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    // The answer doesn't name the eaten foods; they are taken from the selection held in the
    // model, which is emptied along with the list of offered cards.
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(owned(foodId(k).c_str()), nullptr) << k;
    }
    EXPECT_EQ(me()->getCardList()->size(), 1u);
    EXPECT_TRUE(upgrade->getSelectList()->empty());
    EXPECT_TRUE(upgrade->getCardList2()->empty());
    EXPECT_EQ(upgrade->getHero(), hero);
    EXPECT_FALSE(main()->getTitleLayer()->_leftMenuItem->isEnabled());
    EXPECT_FLOAT_EQ(UpgradeMainLayer::feedSeconds(7), 1.4f);
    // A single food still takes a full second, so the feeding time is not simply proportional to
    // the count.
    EXPECT_FLOAT_EQ(UpgradeMainLayer::feedSeconds(1), 1.0f);
    // Five slots fade while the particles fly; the numbers wait 1.4 s.
    game.harness().advance(0.6);
    EXPECT_EQ(screen->_card1->opacity(), 0);
    EXPECT_EQ(screen->_card5->opacity(), 0);
    // 0.6 + 0.7 = 1.3 seconds, just before the 1.4 at which the numbers start, so the old level
    // and HP must still stand.
    game.harness().advance(0.7);
    EXPECT_EQ(screen->_lv1->text(), "1");
    EXPECT_EQ(screen->_hp1->text(), "300");
    // At 2.5 seconds the roll has ended, and the labels must equal the answer's values exactly.
    game.harness().advance(1.2);
    EXPECT_EQ(screen->_lv1->text(), "4");
    EXPECT_EQ(screen->_att1->text(), "1040");
    EXPECT_EQ(screen->_hp1->text(), "3400");
    // 800 is the experience of level 10, the cap, rather than of the next level.
    EXPECT_EQ(screen->_expLabel->text(), "350/800");
    EXPECT_EQ(screen->_count->text(), "0");
    EXPECT_EQ(screen->_useMoney->text(), "0");
    // The five particle effects use consecutive tags, one for each visible slot, and must have
    // been removed once the feeding is done.
    for (int tag = UpgradeMainLayer::kFirstParticleTag; tag < UpgradeMainLayer::kFirstParticleTag + 5; ++tag) {
        EXPECT_EQ(screen->childByTag(tag), nullptr) << tag;
    }
}

// The hero and the food are handled independently: the unknown id leaves every held hero
// unchanged, but the two selected foods still go. Eight cards less two leaves 6.
TEST_F(UpgradeScreensTest, AnAnswerNamingAnUnheldHeroStillTakesTheEatenFood)
{
    ASSERT_TRUE(enterWithFood());
    choose(2);
    open("UpgradeMainLayer", "upgradeMainLayer.ccbi");
    game.server().push(kCmdCardLevelup, Body().u8(1).str("pc-gone").i32(3400).i32(1040).i16(0).i32(4).i32(0).i32(350));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(owned("f-1"), nullptr);
    EXPECT_EQ(owned("f-2"), nullptr);
    EXPECT_NE(owned("f-3"), nullptr);
    EXPECT_EQ(me()->getCardList()->size(), 6u);
    EXPECT_TRUE(UpgradeModel::sharedUpgradeModel()->getSelectList()->empty());
    EXPECT_EQ(owned("pc-1")->getLevel(), 1);
}

TEST_F(UpgradeScreensTest, ARefusedLevelUpKeepsTheFood)
{
    ASSERT_TRUE(enterWithFood());
    choose(2);
    open("UpgradeMainLayer", "upgradeMainLayer.ccbi");
    // A first byte of 0 means refusal and nothing follows it, so the reader must stop there and
    // leave cards and selection as they were.
    game.server().push(kCmdCardLevelup, Body().u8(0));
    ASSERT_TRUE(game.deliver());
    EXPECT_NE(owned("f-1"), nullptr);
    EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getSelectList()->size(), 2u);
    EXPECT_FALSE(main()->getTitleLayer()->_leftMenuItem->isEnabled());
}

TEST_F(UpgradeScreensTest, ReachingTheCapEndsTheSelectionAndItsOkEmptiesTheWorkbench)
{
    ASSERT_TRUE(enterWithFood());
    levelTable();
    // One level below the cap, so that the answer's level 10 ends this hero's growth.
    owned("pc-1")->setLevel(9);
    choose(1);
    open("UpgradeMainLayer", "upgradeMainLayer.ccbi");
    auto* screen = current<UpgradeMainLayer>();
    ASSERT_NE(screen, nullptr);
    game.server().push(kCmdCardLevelup, Body().u8(1).str("pc-1").i32(4000).i32(1100).i16(0).i32(10).i32(0).i32(900));
    ASSERT_TRUE(game.deliver());
    // Outlasts the one-second feeding of a single food and the roll of the numbers, after which
    // the alert is up.
    game.harness().advance(2.5);
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    // The model drops the hero before the alert is confirmed; the labels and slots are cleared by
    // its OK below.
    EXPECT_EQ(upgrade->getHero(), nullptr);
    auto* alert = dynamic_cast<AlertBoxLayer*>(main()->childByTag(BaseController::kAlertTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->infoText(), ConfigDataModel::shareConfigDataModel()->getAlertInfo("alert_info_7"));
    alert->onClickOK(nullptr);
    game.harness().advance(0.3);
    EXPECT_EQ(screen->_lv1->text(), "0");
    EXPECT_EQ(screen->_hp2->text(), "0");
    EXPECT_EQ(screen->_expLabel->text(), "0(+0)/0");
    EXPECT_FALSE(screen->_card1->isVisible());
    EXPECT_FALSE(screen->_newCard->isEnabled());
    // With no hero chosen, the old hero's place shows the hint to add one again.
    EXPECT_NE(screen->_heroOld->childByTag(UpgradeMainLayer::kAddHintTag), nullptr);
}

TEST_F(UpgradeScreensTest, TheWorkbenchShowsTheHeroNowAndAfterTheFood)
{
    ASSERT_TRUE(enterWithFood());
    levelTable();
    choose(2);
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    // Sets by hand what the food picker would leave in the model. By the table 250 experience
    // would reach level 4, but the workbench has to show the stored level 3, which proves that it
    // doesn't compute the level itself.
    upgrade->setGetExp(250);
    upgrade->setHeroLevel(3);
    open("UpgradeMainLayer", "upgradeMainLayer.ccbi");
    auto* screen = current<UpgradeMainLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_lv1->text(), "1");
    EXPECT_EQ(screen->_lv2->text(), "3");
    // The second column comes from the table row of level 3: 1000 + 10 × 3 = 1030 attack and 3000
    // + 100 × 3 = 3300 HP.
    EXPECT_EQ(screen->_att2->text(), "1030");
    EXPECT_EQ(screen->_hp2->text(), "3300");
    EXPECT_EQ(screen->_expLabel->text(), "0(+250)/800");
    EXPECT_NE(screen->_heroOld->childByTag(UpgradeMainLayer::kFaceTag), nullptr);
    EXPECT_NE(screen->_heroNew->childByTag(UpgradeMainLayer::kFaceTag), nullptr);
    EXPECT_NE(screen->_expBar->childByTag(UpgradeMainLayer::kGreenBarTag), nullptr);
    EXPECT_TRUE(screen->_newCard->isEnabled());
    EXPECT_TRUE(main()->getTitleLayer()->_leftMenuItem->isEnabled());
    // The title menu's one entry opens the merger screen.
    screen->menuDelegate(1);
    game.harness().advance(1.0);
    EXPECT_NE(current<MergerResLayer>(), nullptr);
}

TEST_F(UpgradeScreensTest, FoodSlotsWaitForAHeroAndTheNewFacePreviewsTheFeeding)
{
    ASSERT_TRUE(enterWithFood());
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    upgrade->reset();
    open("UpgradeMainLayer", "upgradeMainLayer.ccbi");
    auto* screen = current<UpgradeMainLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->_heroOld->childByTag(UpgradeMainLayer::kAddHintTag), nullptr);
    EXPECT_FALSE(main()->getTitleLayer()->_leftMenuItem->isEnabled());
    // Without a hero a food slot leads nowhere.
    screen->onClickBtn(nullptr);
    game.harness().advance(1.0);
    // Compared with the same pointer and not just by type, so reopening the workbench would fail
    // as well.
    EXPECT_EQ(current<UpgradeMainLayer>(), screen);

    choose(1);
    upgrade->setHeroLevel(3);
    upgrade->setGetExp(150);
    open("UpgradeMainLayer", "upgradeMainLayer.ccbi");
    // Opening the workbench again makes a new layer, so the pointer from before must be replaced
    // before further use.
    screen = current<UpgradeMainLayer>();
    ASSERT_NE(screen, nullptr);
    screen->onClickHeroNew(nullptr);
    game.harness().step();
    // The detail layer is attached to the running scene itself, above the controller, so it is
    // looked for there.
    auto* detail = dynamic_cast<CardDetailLayer*>(
        eng::SceneRunner::shared().runningScene()->childByTag(BaseController::kCardDetailTag));
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->getCurCard(), nullptr);
    EXPECT_EQ(detail->getCurCard()->getLevel(), 3);
    EXPECT_EQ(detail->getCurCard()->getCurExp(), 150);
    EXPECT_EQ(detail->getCurCard()->getCardId(), 1001);
    // The preview must be a card of its own: raising the owned card to level 3 would change the
    // player's data before the server has agreed.
    EXPECT_NE(detail->getCurCard(), owned("pc-1"));
    // Takes the detail layer down first, so that the next click is tried on the workbench alone.
    detail->detach();
    // With a hero a food slot opens the food picker.
    screen->onClickBtn(nullptr);
    game.harness().advance(1.0);
    EXPECT_NE(current<UpgradeCardSelectLayer>(), nullptr);
}

}  // namespace
