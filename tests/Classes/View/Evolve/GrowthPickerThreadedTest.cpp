// The growth card pickers of a logged-in session against the fake game
// server, read from their shipped layouts on the main scene: who is
// offered, the paged rows, the mark and the confirm chains that write the
// growth selection, the sorts, the filter and the deify slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Card/SelectDiyLayer.h"
#include "View/Card/SelectUnitNode.h"
#include "View/Evolve/DeifyCardLayer.h"
#include "View/Evolve/DeifyMaterialCardLayer.h"
#include "View/Evolve/EvilCardLayer.h"
#include "View/Evolve/EvilSameCardLayer.h"
#include "View/Evolve/EvilSameStarLayer.h"
#include "View/Evolve/EvolveCardLayer.h"
#include "View/Evolve/EvolveSameCardLayer.h"
#include "View/Evolve/EvolveSameStarLayer.h"
#include "View/Evolve/GrowthPickerDeifySlots.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/draw/Frame.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/Card/DeifyData.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/UpgradeModel.h"
#include "scenes/MainGameController.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::CardRow;

// Stars of the sample card table: 1001 five, 1004/1007/1008/1011/1013 four,
// 1014 three, 1017/1018 two.
CardRow held(const char* id, int cardId, int level, int status, int createTime = 0, int isLock = 0)
{
    // The arguments after cardId run level, evolve status, create time, lock, so
    // held("name-locked", 1004, 4, 0, 0, 1) is a locked card of level 4 and status 0. Level and
    // status are written afterwards because cardRow takes neither.
    CardRow row = eng::test::cardRow(id, cardId, createTime, isLock);
    row.level = level;
    row.evolveStatus = status;
    return row;
}

// Gives the player card ids in list order, so one comparison checks both membership and sorting. A
// null list reads as an empty one here; a test that must tell the two apart has to look at the
// pointer.
std::vector<std::string> idsOf(eng::List* cards)
{
    std::vector<std::string> ids;
    if (cards == nullptr) return ids;
    for (std::size_t k = 0; k < cards->size(); ++k) ids.push_back(cards->at<Card>(k)->getPlayerCardId()->str());
    return ids;
}

// Holds the session and the steps shared by the picker tests. The selection itself lives in the
// shared UpgradeModel, which outlasts a test, so each test has to go through enter before it sets
// or reads one.
class GrowthPickerTest : public ::testing::Test {
protected:
    // Logs in with a default role and these cards, then clears the growth selection. Selections
    // must therefore be set after this call, because the reset would wipe earlier ones.
    [[nodiscard]] bool enter(const std::vector<CardRow>& cards)
    {
        if (!game.enterGame(eng::test::RoleRow(), cards)) return false;
        UpgradeModel::sharedUpgradeModel()->reset();
        return true;
    }
    // Looks the card up in the player's own dictionary. The tests compare pointers, so an
    // expectation has to name the object the player holds, not an equal copy.
    Card* owned(const char* id) const
    {
        return MainGameModel::sharedMainGameModel()->getPlayer()->getCardDict()->get<Card>(id);
    }
    /// Switches from the current screen to `name` and waits past its slide.
    template <class T>
    T* open(const char* name, const char* ccbi)
    {
        // The switch is started by the screen now shown, so it has to be a BaseLayer. Otherwise
        // the result is null and the caller's ASSERT_NE stops the test.
        auto* screen = dynamic_cast<BaseLayer*>(eng::test::mainScene()->getCurLayer());
        if (screen == nullptr) return nullptr;
        screen->changeLayerWithAction(name, ccbi);
        return eng::test::arriveAt<T>(game.harness(), name);
    }
    /// Confirms on `picker` and waits for the next screen.
    template <class T>
    T* confirm(GrowthPickerLayer* picker, const char* what)
    {
        picker->onClickRight();
        return eng::test::arriveAt<T>(game.harness(), what);
    }
    /// Confirms on `picker` and lets the switch to the stage's main screen run
    /// (the selection is written before the switch starts).
    void leave(GrowthPickerLayer* picker)
    {
        picker->onClickRight();
        game.harness().advance(1.0);
    }
    /// Taps the bar of `card`'s row on the shown page.
    [[nodiscard]] bool tapCard(GrowthPickerLayer* picker, Card* card)
    {
        // The index counts through the whole list and the remainder gives the row within a page:
        // with twenty to a page, index 43 becomes row 3. No page is turned here, so the card's
        // page must already be the shown one.
        const std::size_t at = picker->getCards()->indexOf(card);
        if (at == eng::List::npos) return false;
        return eng::test::tapPickerRowBar(game.harness(), picker,
                                          static_cast<int>(at) % TripleTableView::kUnitsPerPage);
    }
    // The confirm button belongs to the main scene's title bar, not to the picker, so its state is
    // read there.
    bool rightEnabled() const { return eng::test::mainScene()->getTitleLayer()->_rightMenuItem->isEnabled(); }
    static UpgradeModel* model() { return UpgradeModel::sharedUpgradeModel(); }
    AlertBoxLayer* alert() const
    {
        // The alert hangs on the main scene under a fixed tag. Null means that none is open.
        return dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
    }

    eng::test::GameSession game;
};

// --- who the hero pickers offer --------------------------------------------------------

struct HeroRow {
    const char* name;
    const char* screen;
    const char* ccbi;
    // Expected ids in the order shown, not just as a set.
    std::vector<std::string> offered;
    // Key of the alert text, looked up in the config before it is compared.
    const char* emptyAlert;
};

class HeroPickerCandidates : public GrowthPickerTest, public ::testing::WithParamInterface<HeroRow> {
protected:
    // Opens the stage's screen through the common base type, which lets one test body run for the
    // three stages.
    GrowthPickerLayer* openPicker() { return open<GrowthPickerLayer>(GetParam().screen, GetParam().ccbi); }
};

TEST_P(HeroPickerCandidates, OnlyTheStageLevelAndStatusAboveTheStarFloorStarsFirst)
{
    // One roster serves the three stages. Around e10, v15 and d20 stand cards that differ in one
    // respect: a level just below or above, another status, or too few stars. A rule that
    // slackened to "at least level 10" would let e11 in and fail the evolve row.
    ASSERT_TRUE(enter({
        held("e10", 1004, 10, 0),
        held("e9", 1004, 9, 0),
        held("e11", 1004, 11, 0),
        held("e10-s1", 1004, 10, 1),
        held("e10-two", 1017, 10, 0),
        held("e10-three", 1014, 10, 0),
        held("e10-five", 1001, 10, 0),
        held("v15", 1011, 15, 1),
        held("v14", 1011, 14, 1),
        held("v16", 1011, 16, 1),
        held("v15-s0", 1011, 15, 0),
        held("v15-two", 1018, 15, 1),
        held("v15-s2", 1011, 15, 2),
        held("d20", 1001, 20, 2),
        held("d20-four", 1004, 20, 2),
        held("d19", 1001, 19, 2),
        held("d21", 1001, 21, 2),
        held("d20-s1", 1001, 20, 1),
    }));
    GrowthPickerLayer* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    // For evolve the three fits come out with five, four and three stars, although they were
    // entered as four, three, five.
    EXPECT_EQ(idsOf(picker->getCards()), GetParam().offered);
    EXPECT_EQ(alert(), nullptr);
    EXPECT_FALSE(picker->_noListLabel->isVisible());
    // Opening the picker marks no card when the model has no hero, so there is nothing to confirm
    // yet.
    EXPECT_FALSE(rightEnabled());
    EXPECT_EQ(eng::test::mainScene()->getTitleLayer()->_titleLabel->text(),
              ConfigDataModel::shareConfigDataModel()->getText("title_upgrade_hero"));
}

TEST_P(HeroPickerCandidates, AnEmptyListAlertsAndKeepsTheNoListLabel)
{
    // Neither card suits a stage: "two" has the evolve level and status but two stars, and "low"
    // has five stars but level 1.
    ASSERT_TRUE(enter({held("two", 1017, 10, 0), held("low", 1001, 1, 0)}));
    GrowthPickerLayer* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->getCards()->empty());
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), ConfigDataModel::shareConfigDataModel()->getAlertInfo(GetParam().emptyAlert));
    // If the lookup handed back the key for a missing text, the comparison above would still hold.
    // This one makes sure a real text is shown.
    EXPECT_NE(alert()->infoText(), GetParam().emptyAlert);
    EXPECT_TRUE(picker->_noListLabel->isVisible());
}

// The star floor differs by stage. Evolve takes the three-star e10-three and drops the two-star
// e10-two, evil drops the two-star v15-two, and deify drops even d20-four, whose level and status
// match d20. Evil and deify share one alert for an empty list.
INSTANTIATE_TEST_SUITE_P(
    Stages, HeroPickerCandidates,
    ::testing::Values(
        HeroRow{"evolve", "EvolveCardLayer", "evolveCardLayer.ccbi", {"e10-five", "e10", "e10-three"}, "alert_info_98"},
        HeroRow{"evil", "EvilCardLayer", "evilCardLayer.ccbi", {"v15"}, "alert_info_99"},
        HeroRow{"deify", "DeifyCardLayer", "deifyCardLayer.ccbi", {"d20"}, "alert_info_99"}),
    eng::test::RowName());

// --- the paged rows and the mark -------------------------------------------------------

TEST_F(GrowthPickerTest, FortyFiveCandidatesMakePagesOfTwentyTwentyAndFive)
{
    std::vector<CardRow> cards;
    std::vector<std::string> names;
    // The names are finished before the next loop takes c_str(), since a growing vector may move
    // its strings and leave earlier pointers dangling.
    for (int k = 0; k < 45; ++k) names.push_back("c-" + std::to_string(100 + k));
    for (const std::string& name : names) cards.push_back(held(name.c_str(), 1004, 10, 0));
    ASSERT_TRUE(enter(cards));
    auto* picker = open<EvolveCardLayer>("EvolveCardLayer", "evolveCardLayer.ccbi");
    ASSERT_NE(picker, nullptr);
    TripleTableView* view = picker->getTableView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->pageTotal(), 3);
    // Asks the picker, as the table's data source, how many rows it gives the table under this
    // tag. The tag names a position around the shown page, so the same tag stands for other cards
    // after a page turn.
    auto rowsOf = [&](int tag) { return picker->numberOfCellsInTableView(view->tableWithTag(tag)); };
    EXPECT_EQ(rowsOf(TripleTableView::kCurTableTag), 20);
    EXPECT_EQ(rowsOf(TripleTableView::kNextTableTag), 20);

    // Time has to pass after each turn so that the slide ends before the tables are read. Page 2
    // is full again, and page 3 keeps the 5 cards left from 45 - 2 * 20.
    view->nextpage();
    game.harness().advance(0.5);
    EXPECT_EQ(rowsOf(TripleTableView::kCurTableTag), 20);
    view->nextpage();
    game.harness().advance(0.5);
    ASSERT_EQ(picker->currentPage(), 3);
    eng::TableView* centre = view->tableWithTag(TripleTableView::kCurTableTag);
    ASSERT_EQ(rowsOf(TripleTableView::kCurTableTag), 5);
    EXPECT_EQ(rowsOf(TripleTableView::kNextTableTag), 0);
    ASSERT_EQ(centre->visibleIndices().size(), 5u);
    for (int idx : centre->visibleIndices()) {
        auto* row = dynamic_cast<SelectUnitNode*>(centre->visibleCell(idx)->childByTag(CardPickerLayer::kRowTag));
        ASSERT_NE(row, nullptr);
        // Two full pages come before this one, so row idx shows card 40 + idx: row 0 is card 40
        // and row 4 is card 44, the last. Forgetting the page offset would show cards 0 to 4
        // again.
        EXPECT_EQ(row->getTheCard(), picker->getCards()->at<Card>(40 + static_cast<std::size_t>(idx))) << idx;
    }
}

TEST_F(GrowthPickerTest, TouchingTheChosenRowAgainUnchoosesIt)
{
    ASSERT_TRUE(enter({held("a", 1004, 10, 0), held("b", 1007, 10, 0)}));
    auto* picker = open<EvolveCardLayer>("EvolveCardLayer", "evolveCardLayer.ccbi");
    ASSERT_NE(picker, nullptr);
    Card* first = picker->getCards()->at<Card>(0);
    ASSERT_TRUE(eng::test::tapPickerRowBar(game.harness(), picker, 0));
    // A choice shows in three places that must agree: the chosen card, the confirm button and the
    // mark on the row.
    EXPECT_EQ(picker->getChosenCard(), first);
    EXPECT_TRUE(rightEnabled());
    EXPECT_TRUE(picker->rowOf(first)->getSelected()->isVisible());

    // The same row is touched again, so this is a toggle and not a second choice. All three signs
    // have to go back.
    ASSERT_TRUE(eng::test::tapPickerRowBar(game.harness(), picker, 0));
    EXPECT_EQ(picker->getChosenCard(), nullptr);
    EXPECT_FALSE(rightEnabled());
    EXPECT_FALSE(picker->rowOf(first)->getSelected()->isVisible());
    // Nothing chosen: the confirm writes nothing and stays.
    picker->onClickRight();
    game.harness().advance(1.0);
    // enter reset the model, so a hero here could only come from the confirm. The picker must also
    // still be the same object, which shows that no switch began.
    EXPECT_EQ(model()->getHero(), nullptr);
    EXPECT_EQ(eng::test::shown<EvolveCardLayer>(), picker);
}

TEST_F(GrowthPickerTest, TheModelsHeroComesMarkedAndFirst)
{
    ASSERT_TRUE(enter({held("five", 1001, 10, 0), held("four", 1004, 10, 0)}));
    // Set before the picker opens, because the picker takes its initial mark from the model at
    // that point.
    model()->setHero(owned("four"));
    auto* picker = open<EvolveCardLayer>("EvolveCardLayer", "evolveCardLayer.ccbi");
    ASSERT_NE(picker, nullptr);
    // By stars "five" would lead. The marked card goes in front of the sort, so the player sees
    // the present choice at once.
    EXPECT_EQ(idsOf(picker->getCards()), (std::vector<std::string>{"four", "five"}));
    EXPECT_EQ(picker->getChosenCard(), owned("four"));
    EXPECT_TRUE(picker->rowOf(owned("four"))->getSelected()->isVisible());
    EXPECT_FALSE(picker->rowOf(owned("five"))->getSelected()->isVisible());
}

// --- sorts of the same-star pickers ----------------------------------------------------

struct SortRow {
    const char* name;
    // Entry passed to menuDelegate: 0 sorts by cool-down, 1 by level, 2 by create time.
    int menuIndex;
    std::vector<std::string> order;
};

class SameStarSorts : public GrowthPickerTest, public ::testing::WithParamInterface<SortRow> {};

TEST_P(SameStarSorts, OrderTheListWithCardIdTies)
{
    // 1001 has cool-down 4, 1004 and 1007 have 3, 1014 has 2.
    ASSERT_TRUE(enter({held("mid", 1007, 3, 0, 20), held("old-b", 1004, 5, 0, 10), held("old-a", 1007, 1, 0, 10),
                       held("new", 1014, 5, 0, 40), held("cd", 1001, 2, 0, 30)}));
    // In play the same-name confirm writes this list. Setting it by hand lets the picker open on
    // its own, with an input order that matches none of the three expected ones.
    eng::List* sameStar = eng::List::create();
    for (const char* id : {"mid", "old-b", "old-a", "new", "cd"}) sameStar->push(owned(id));
    model()->setCardListSameStar(sameStar);
    auto* picker = open<EvolveSameStarLayer>("EvolveSameStarLayer", "evolveSameStarLayer.ccbi");
    ASSERT_NE(picker, nullptr);
    picker->menuDelegate(GetParam().menuIndex);
    EXPECT_EQ(idsOf(picker->getCards()), GetParam().order);
}

// Ties are part of each expected order. Entry 0 puts cool-down 4 first, then the three cards with
// 3, with 1004 ahead of the two 1007s. Entry 1 puts 1004 ahead of 1014 at level 5. Entry 2 goes
// the other way: at create time 10 the 1007 card old-a comes before the 1004 card old-b.
INSTANTIATE_TEST_SUITE_P(Menu, SameStarSorts,
                         ::testing::Values(SortRow{"cdTurnsDown", 0, {"cd", "old-b", "mid", "old-a", "new"}},
                                           SortRow{"levelDown", 1, {"old-b", "new", "mid", "cd", "old-a"}},
                                           SortRow{"oldestFirst", 2, {"old-a", "old-b", "mid", "cd", "new"}}),
                         eng::test::RowName());

TEST_F(GrowthPickerTest, SameStarOpensByLevelWithTheLevelEntryCurrentAndKeepsTheMarkFirst)
{
    ASSERT_TRUE(enter({held("lv1", 1004, 1, 0, 5), held("lv9", 1007, 9, 0, 50), held("lv4", 1008, 4, 0, 1)}));
    eng::List* sameStar = eng::List::create();
    for (const char* id : {"lv1", "lv9", "lv4"}) sameStar->push(owned(id));
    model()->setCardListSameStar(sameStar);
    // The earlier same-star choice is what the picker marks when it opens.
    model()->setSameStarHero(owned("lv4"));
    auto* picker = open<EvilSameStarLayer>("EvilSameStarLayer", "evilSameStarLayer.ccbi");
    ASSERT_NE(picker, nullptr);
    // After the mark the levels fall from 9 to 1. No entry has been picked yet, so this is the
    // order the screen opens with.
    EXPECT_EQ(idsOf(picker->getCards()), (std::vector<std::string>{"lv4", "lv9", "lv1"}));
    EXPECT_EQ(eng::test::mainScene()->getTitleLayer()->_buttonLabel->text(),
              ConfigDataModel::shareConfigDataModel()->getText("title_menu_lv"));
    // Sorting by create time swaps the other two, 5 before 50, while lv4 stays in front. The
    // re-sort must not drop the choice either, so confirming remains possible without a tap.
    picker->menuDelegate(2);
    EXPECT_EQ(idsOf(picker->getCards()), (std::vector<std::string>{"lv4", "lv1", "lv9"}));
    EXPECT_TRUE(rightEnabled());
}

// --- the hero filter -------------------------------------------------------------------

TEST_F(GrowthPickerTest, TheFilterNeverPassesARuleBreaker)
{
    // Two cards fit the evolve stage. Of the rest, "two" lacks stars, "lv11" is one level over,
    // "evolved" has the wrong status, and "lv15" is a hero for the evil stage.
    ASSERT_TRUE(enter({held("ok-4", 1004, 10, 0), held("ok-3", 1014, 10, 0), held("two", 1017, 10, 0),
                       held("lv11", 1004, 11, 0), held("evolved", 1004, 10, 1), held("lv15", 1011, 15, 1)}));
    auto* picker = open<EvolveCardLayer>("EvolveCardLayer", "evolveCardLayer.ccbi");
    ASSERT_NE(picker, nullptr);
    // On a hero picker entry 1 opens the filter dialog, whereas on the same-star pickers the same
    // index sorts by level.
    picker->menuDelegate(1);
    game.harness().step();
    SelectDiyLayer* dialog = nullptr;
    // The dialog is a child of the main scene rather than of the picker, so it is searched for
    // there by type.
    for (eng::Node* child : eng::test::mainScene()->children()) {
        if (auto* found = dynamic_cast<SelectDiyLayer*>(child)) dialog = found;
    }
    ASSERT_NE(dialog, nullptr);
    // The dialog's own pass refills the list from every owned card.
    dialog->updateInfo();
    EXPECT_EQ(idsOf(picker->getCards()), (std::vector<std::string>{"ok-4", "ok-3"}));

    // Whatever it hands back, only the stage's heroes stay, the mark first.
    eng::List* out = picker->getCards();
    // This empties the picker's own list in place, and the ids pushed next play the part of a
    // dialog result full of cards that break the rules.
    out->clear();
    for (const char* id : {"two", "lv11", "ok-3", "evolved", "lv15", "ok-4"}) out->push(owned(id));
    picker->selectDone();
    // The two fits keep the order they were handed back in: ok-3 stays ahead of ok-4 despite
    // having fewer stars. No card is marked here, so nothing is moved to the front.
    EXPECT_EQ(idsOf(picker->getCards()), (std::vector<std::string>{"ok-3", "ok-4"}));
    // The table must follow the pruned list. A count of 6 would mean rows for cards that have been
    // taken out.
    EXPECT_EQ(picker->numberOfCellsInTableView(picker->getTableView()->tableWithTag(TripleTableView::kCurTableTag)), 2);
}

// --- the confirm chains and the same-name swaps ----------------------------------------

TEST_F(GrowthPickerTest, EvolveChainWritesTheSelectionAndAnEarlierSameNameReturnsToSameStar)
{
    // Around the four-star hero: three more 1004 cards, one of them locked, an unevolved four-star
    // card of another name, an evolved one, and a five-star card.
    ASSERT_TRUE(enter({held("hero", 1004, 10, 0), held("name-a", 1004, 1, 0), held("name-b", 1004, 2, 0),
                       held("star-c", 1007, 3, 0), held("star-evolved", 1008, 3, 1),
                       held("name-locked", 1004, 4, 0, 0, 1), held("five", 1001, 3, 0)}));
    // The row backgrounds, so the grey one can be told from the plain one.
    eng::test::LayoutFolder art;
    art.writeFile("rows.png", eng::test::pngBytes(20, 20));
    // Both names get the same picture, so the rows can be told apart by frame name alone. The
    // frames are shared beyond this test and have to be removed at its end.
    for (const char* name : {"changhengtiao.png", "changhengtiaohui.png"})
        eng::SpriteFrames::shared().add(eng::Frame::create("rows.png", eng::Rect(0, 0, 20, 20)), name);
    // With the hero already in the model the picker opens with it marked, so it can be confirmed
    // without a tap.
    model()->setHero(owned("hero"));
    auto* heroes = open<EvolveCardLayer>("EvolveCardLayer", "evolveCardLayer.ccbi");
    ASSERT_NE(heroes, nullptr);
    auto* names = confirm<EvolveSameCardLayer>(heroes, "the evolve same-name picker");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(model()->getHero(), owned("hero"));
    // Confirming the hero builds both material lists, leaving the hero out. The first holds the
    // other 1004 cards. The second holds the unevolved four-star cards, same-name ones included,
    // so star-evolved and the five-star card are missing from it.
    EXPECT_EQ(idsOf(model()->getCardList2()), (std::vector<std::string>{"name-a", "name-b", "name-locked"}));
    EXPECT_EQ(idsOf(model()->getCardListSameStar()),
              (std::vector<std::string>{"name-a", "name-b", "star-c", "name-locked"}));
    // Level descending; the locked card is grey and cannot be chosen.
    EXPECT_EQ(idsOf(names->getCards()), (std::vector<std::string>{"name-locked", "name-b", "name-a"}));
    EXPECT_EQ(names->rowOf(owned("name-locked"))->_bg->frameName(), "changhengtiaohui.png");
    EXPECT_EQ(names->rowOf(owned("name-a"))->_bg->frameName(), "changhengtiao.png");
    // The tap itself must land, hence the assertion. It is the picker that refuses the locked
    // card, as the null choice shows.
    ASSERT_TRUE(tapCard(names, owned("name-locked")));
    EXPECT_EQ(names->getChosenCard(), nullptr);

    ASSERT_TRUE(tapCard(names, owned("name-a")));
    auto* stars = confirm<EvolveSameStarLayer>(names, "the evolve same-star picker");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(model()->getSameNameHero(), owned("name-a"));
    // name-a now fills the same-name slot, so it leaves the same-star list; otherwise one card
    // could be used twice.
    EXPECT_EQ(idsOf(model()->getCardListSameStar()), (std::vector<std::string>{"name-b", "star-c", "name-locked"}));
    ASSERT_TRUE(tapCard(stars, owned("name-b")));
    leave(stars);
    EXPECT_EQ(model()->getSameStarHero(), owned("name-b"));

    // Back on the same-name picker: the same-star card chosen as same-name
    // clears that slot, and the earlier same-name card is a same-star one again.
    auto* again = open<EvolveSameCardLayer>("EvolveSameCardLayer", "evolveSameCardLayer.ccbi");
    ASSERT_NE(again, nullptr);
    // The screen was opened afresh, so the mark comes from the model and not from the earlier
    // picker.
    EXPECT_EQ(again->getChosenCard(), owned("name-a"));
    ASSERT_TRUE(tapCard(again, owned("name-b")));
    ASSERT_NE(confirm<EvolveSameStarLayer>(again, "the evolve same-star picker"), nullptr);
    EXPECT_EQ(model()->getSameNameHero(), owned("name-b"));
    // name-b moved from the same-star slot to the same-name slot. Keeping it in both would spend a
    // single card for two materials.
    EXPECT_EQ(model()->getSameStarHero(), nullptr);
    // name-b is gone from the list and name-a, free again, is added at the end instead of at its
    // former place.
    EXPECT_EQ(idsOf(model()->getCardListSameStar()), (std::vector<std::string>{"star-c", "name-locked", "name-a"}));
    for (const char* name : {"changhengtiao.png", "changhengtiaohui.png"}) eng::SpriteFrames::shared().remove(name);
}

TEST_F(GrowthPickerTest, EvilChainKeepsAnEarlierSameNameOutOfSameStar)
{
    // The evil hero has status 1, and its same-name materials need that status too. plain-1011
    // shares the card id but has status 0.
    ASSERT_TRUE(enter({held("hero", 1011, 15, 1), held("name-x", 1011, 3, 1), held("name-y", 1011, 2, 1),
                       held("plain-1011", 1011, 1, 0), held("star-c", 1007, 3, 0)}));
    model()->setHero(owned("hero"));
    auto* heroes = open<EvilCardLayer>("EvilCardLayer", "evilCardLayer.ccbi");
    ASSERT_NE(heroes, nullptr);
    auto* names = confirm<EvilSameCardLayer>(heroes, "the evil same-name picker");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(idsOf(model()->getCardList2()), (std::vector<std::string>{"name-x", "name-y"}));
    // Same-star materials are unevolved, so plain-1011 counts here and not as a same-name card.
    // Unlike in the evolve chain, the two lists share no card.
    EXPECT_EQ(idsOf(model()->getCardListSameStar()), (std::vector<std::string>{"plain-1011", "star-c"}));
    ASSERT_TRUE(tapCard(names, owned("name-x")));
    auto* stars = confirm<EvilSameStarLayer>(names, "the evil same-star picker");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(model()->getSameNameHero(), owned("name-x"));
    // Written straight to the model, since the question is what the next same-name confirm does
    // with an existing same-star choice.
    model()->setSameStarHero(owned("star-c"));

    auto* again = open<EvilSameCardLayer>("EvilSameCardLayer", "evilSameCardLayer.ccbi");
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(tapCard(again, owned("name-y")));
    ASSERT_NE(confirm<EvilSameStarLayer>(again, "the evil same-star picker"), nullptr);
    EXPECT_EQ(model()->getSameNameHero(), owned("name-y"));
    // star-c is not the card being swapped, so its slot survives. name-x is released but has
    // status 1, so it does not join the unevolved list as name-a did in the evolve chain.
    EXPECT_EQ(model()->getSameStarHero(), owned("star-c"));
    EXPECT_EQ(idsOf(model()->getCardListSameStar()), (std::vector<std::string>{"plain-1011", "star-c"}));
}

// --- deify -----------------------------------------------------------------------------

class DeifyPickerTest : public GrowthPickerTest {
protected:
    /// Hero 1001's recipe: pairs one and two both plain 1004, three plain
    /// 1008, four evolved 1011, five plain 1013.
    static void recipe()
    {
        DeifyData* row = DeifyData::create();
        row->setDeifyCardId(1001);
        row->setNeedCardOneId(1004);
        row->setNeedCardTwoId(1004);
        row->setNeedCardThreeId(1008);
        row->setNeedCardFourId(1011);
        // Slot four alone asks for an evolved card, so the phase is set for this pair and left as
        // created for the others.
        row->setNeedCardFourPhase(1);
        row->setNeedCardFiveId(1013);
        // Stored under the hero's card id, the key by which the recipe is looked up.
        ConfigDataModel::shareConfigDataModel()->getDeifyDict()->set(1001, row);
    }
    [[nodiscard]] bool enterDeify()
    {
        // For the plain 1004 slots there are three usable cards, plus a locked one and an evolved
        // one, both of level 1, which would win on level if they counted. No 1008 is owned, so
        // slot three has no candidate.
        if (!enter({held("hero", 1001, 20, 2), held("m5", 1004, 5, 0), held("m3", 1004, 3, 0),
                    held("m3-late", 1004, 3, 0), held("m-locked", 1004, 1, 0, 0, 1), held("evolved-1004", 1004, 1, 1),
                    held("m11", 1011, 7, 1), held("m13", 1013, 2, 0)}))
            return false;
        recipe();
        return true;
    }
    /// Chooses the hero on the deify hero picker and confirms.
    [[nodiscard]] bool chooseHero()
    {
        auto* heroes = open<DeifyCardLayer>("DeifyCardLayer", "deifyCardLayer.ccbi");
        if (heroes == nullptr || !tapCard(heroes, owned("hero"))) return false;
        leave(heroes);
        return true;
    }
    DeifyMaterialCardLayer* openMaterials(int type)
    {
        // The picker serves every slot and learns which one from the model, so the type has to be
        // set before the screen opens.
        model()->setDeifyMaterialType(type);
        return open<DeifyMaterialCardLayer>("DeifyMaterialCardLayer", "deifyMaterialCardLayer.ccbi");
    }
};

TEST_F(DeifyPickerTest, TheHeroConfirmFillsEachSlotWithTheLowestLevelFit)
{
    ASSERT_TRUE(enterDeify());
    // m13 is also the same-name hero here, and slot five must receive it all the same.
    model()->setSameNameHero(owned("m13"));
    ASSERT_TRUE(chooseHero());
    EXPECT_EQ(model()->getHero(), owned("hero"));
    ASSERT_NE(model()->getDeifyData(), nullptr);
    EXPECT_EQ(model()->getDeifyData()->getDeifyCardId(), 1001);
    // Level 3 beats level 5, and the first of two level-3 cards stays.
    EXPECT_EQ(GrowthPickerDeifySlots::slot(1), owned("m3"));
    // Slot two wants the same plain 1004 as slot one. It stays empty although m3-late and m5 are
    // free.
    EXPECT_EQ(GrowthPickerDeifySlots::slot(2), nullptr);
    EXPECT_EQ(GrowthPickerDeifySlots::slot(3), nullptr);
    EXPECT_EQ(GrowthPickerDeifySlots::slot(4), owned("m11"));
    EXPECT_EQ(GrowthPickerDeifySlots::slot(5), owned("m13"));
    // The list gathers the usable cards for the whole recipe in roster order, each once, even
    // though 1004 is asked for twice. The locked card and the evolved 1004 are left out.
    EXPECT_EQ(idsOf(model()->getDeifyMaterialCardList()),
              (std::vector<std::string>{"m5", "m3", "m3-late", "m11", "m13"}));
}

TEST_F(DeifyPickerTest, TheMaterialPickerLeavesOutCardsOtherSlotsHold)
{
    ASSERT_TRUE(enterDeify());
    ASSERT_TRUE(chooseHero());
    auto* second = openMaterials(2);
    ASSERT_NE(second, nullptr);
    // m3 is in slot one: offering it here would send one card twice.
    EXPECT_EQ(idsOf(second->getCards()), (std::vector<std::string>{"m3-late", "m5"}));
    // Slot two is still empty, so no row is marked and the confirm stays off.
    EXPECT_EQ(second->getChosenCard(), nullptr);
    EXPECT_FALSE(rightEnabled());
    EXPECT_FALSE(second->_noListLabel->isVisible());
    ASSERT_TRUE(tapCard(second, owned("m5")));
    leave(second);
    EXPECT_EQ(GrowthPickerDeifySlots::slot(2), owned("m5"));

    auto* first = openMaterials(1);
    ASSERT_NE(first, nullptr);
    // A slot's own card is still offered to it, marked, so m3 shows here. m5 has gone because slot
    // two took it a moment ago.
    EXPECT_EQ(idsOf(first->getCards()), (std::vector<std::string>{"m3", "m3-late"}));
    EXPECT_EQ(first->getChosenCard(), owned("m3"));
    EXPECT_TRUE(rightEnabled());
}

TEST_F(DeifyPickerTest, AnEmptySlotListNamesTheCardAndStatusItNeeds)
{
    ASSERT_TRUE(enterDeify());
    ASSERT_TRUE(chooseHero());
    auto* third = openMaterials(3);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->getCards()->empty());
    ASSERT_TRUE(third->_noListLabel->isVisible());
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // The expected text is built from the same template by filling in two markers of three
    // characters each, which is the 3 passed to replace. If a marker were missing, find would give
    // npos and replace would throw, failing the test.
    std::string expected = config->getText("notice_deify_1");
    expected.replace(expected.find("<s>"), 3, config->getText("card_state_1"));
    expected.replace(expected.find("<n>"), 3, config->getCardData(1008)->getName1()->str());
    EXPECT_EQ(third->_noListLabel->text(), expected);
    // Unlike a hero picker with no candidates, an empty slot is explained by the label alone.
    EXPECT_EQ(alert(), nullptr);
}

TEST_F(DeifyPickerTest, AHeroWithoutARecipeFillsNoSlotAndForgetsAnEarlierRecipe)
{
    // The hero meets the deify stage's level, status and stars, so it can be chosen; what it lacks
    // is a recipe, as the one added below is for 1001.
    ASSERT_TRUE(enter({held("hero", 1002, 20, 2), held("m3", 1004, 3, 0)}));
    recipe();
    // Leftovers of an earlier hero: its recipe and a card in slot one. The confirm has to clear
    // both, or the new hero would go on with the other hero's materials.
    model()->setDeifyData(ConfigDataModel::shareConfigDataModel()->getDeifyData(1001));
    model()->setDeifyHeroOne(owned("m3"));
    auto* heroes = open<DeifyCardLayer>("DeifyCardLayer", "deifyCardLayer.ccbi");
    ASSERT_NE(heroes, nullptr);
    ASSERT_TRUE(tapCard(heroes, owned("hero")));
    leave(heroes);
    EXPECT_EQ(model()->getDeifyData(), nullptr);
    for (int type = 1; type <= GrowthPickerDeifySlots::kSlotCount; ++type)
        EXPECT_EQ(GrowthPickerDeifySlots::slot(type), nullptr) << type;
    EXPECT_TRUE(model()->getDeifyMaterialCardList()->empty());
}

}  // namespace
