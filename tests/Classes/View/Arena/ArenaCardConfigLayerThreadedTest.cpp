// The arena team screen in a session against the fake game server, opened
// from the sign-up screen's own paths: ticking the whole team up to ten
// cards, one slot's pick, the star rule of each arena kind on confirming,
// the order of the list (the replaced card first, the team first), the card
// filter after which the team leads, the team's lock icons, and every card's
// own lock left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/View/Arena/ArenaSignUpFixture.h"
#include "View/Arena/ArenaCardConfigLayer.h"
#include "View/Arena/ArenaSignUpLayer.h"
#include "View/Card/CardHeadNode.h"
#include "View/Card/SelectDiyLayer.h"
#include "View/Card/SelectUnitNode.h"
#include "View/TitleLayer.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "support/TableTest.h"
#include "support/game/MainScenePages.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::CardRow;

// Only the fields these tests depend on are set; the rest of the row keeps its defaults. Two cards
// may share a config id, as the player card id tells them apart.
CardRow cardOf(const std::string& id, int cardId, int isLock = 0)
{
    CardRow row;
    row.playerCardId = id;
    row.cardId = cardId;
    row.isLock = isLock;
    return row;
}

// ArenaScreens supplies the session, the model access and the screen helpers. It is a second base
// next to gtest's Test, so the helpers can be shared without being a fixture themselves.
class ArenaCardConfigTest : public ::testing::Test, public eng::test::ArenaScreens {
protected:
    /// The sign-up screen, then the team screen for the whole team.
    ArenaCardConfigLayer* openWholeTeam()
    {
        auto* signUp = open<ArenaSignUpLayer>("ArenaSignUpLayer", "arenaSignUpLayer.ccbi");
        // A null is passed on, so that the ASSERT_NE in the test stops it there and the helper
        // needs no fatal assertion of its own.
        if (signUp == nullptr) return nullptr;
        signUp->onClickRight();
        return arrive<ArenaCardConfigLayer>();
    }
    /// The sign-up screen, then the team screen for `slot` as its tap does.
    ArenaCardConfigLayer* openSlot(int slot)
    {
        auto* signUp = open<ArenaSignUpLayer>("ArenaSignUpLayer", "arenaSignUpLayer.ccbi");
        if (signUp == nullptr) return nullptr;
        // The group node turns the slot number into what the sign-up screen's chooseCard expects,
        // so both halves of a real tap are run.
        signUp->chooseCard(signUp->getCardGroupNode()->chooseCard(slot));
        return arrive<ArenaCardConfigLayer>();
    }
    static eng::TableView* table(ArenaCardConfigLayer* screen)
    {
        // The view keeps separate tables for the previous, current and next page; the rows a test
        // taps are in the current one.
        return screen->getTableView()->tableWithTag(TripleTableView::kCurTableTag);
    }
    static SelectUnitNode* rowAt(ArenaCardConfigLayer* screen, int idx)
    {
        // Only a cell that is on view can be found, and the row node sits in it under tag 123. An
        // index without a visible cell gives null.
        eng::TableCell* cell = table(screen)->visibleCell(idx);
        return cell != nullptr ? dynamic_cast<SelectUnitNode*>(cell->childByTag(123)) : nullptr;
    }
    static bool marked(ArenaCardConfigLayer* screen, int idx)
    {
        SelectUnitNode* row = rowAt(screen, idx);
        // A row without a visible cell counts as not marked.
        return row != nullptr && row->getSelected()->isVisible();
    }
    /// The rows whose mark shows, by card id.
    static std::vector<std::string> markedIds(ArenaCardConfigLayer* screen)
    {
        // The ids come in list order from top to bottom, not in the order of ticking, and rows out
        // of view add nothing.
        std::vector<std::string> ids;
        for (int k = 0; k < table(screen)->cellCount(); ++k) {
            if (marked(screen, k)) ids.push_back(rowAt(screen, k)->getTheCard()->getPlayerCardId()->str());
        }
        return ids;
    }
    void tapBar(ArenaCardConfigLayer* screen, int idx)
    {
        // A fatal assertion leaves only this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(eng::test::tapPickerRowBar(game.harness(), screen, idx)) << idx;
    }
    ArenaSignUpLayer* confirmAndReturn(ArenaCardConfigLayer* screen)
    {
        // The right title button commits the selection. Use this only where the commit is expected
        // to pass, since a refused one stays on the team screen.
        screen->onClickRight();
        return arrive<ArenaSignUpLayer>();
    }
};

// --- the whole team ---------------------------------------------------------

TEST_F(ArenaCardConfigTest, TheEleventhTickIsRefusedAndTheSelectionStaysAtTen)
{
    // Twelve cards leave two beyond the limit of ten, so row 10 is an eleventh card that can
    // really be tapped.
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(12, kThreeStars)));
    // The third argument is the arena kind; 1 is the famous arena, whose rule accepts three-star
    // cards.
    setArena(false, 1, 1);
    setTeam({});
    ArenaCardConfigLayer* screen = openWholeTeam();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isSlotMode());
    EXPECT_EQ(main->getTitleLayer()->_titleLabel->text(), text("title_conf_card_group"));
    EXPECT_EQ(main->getTitleLayer()->_rightMenuItemLabel->text(), text("menu_5"));
    for (int k = 0; k < 10; ++k) ASSERT_NO_FATAL_FAILURE(tapBar(screen, k));
    EXPECT_EQ(screen->getSelectedList()->size(), 10u);
    EXPECT_EQ(main->getTitleLayer()->_leftInfoLabel->text(), text("left_info_1") + "10");
    // The tenth tick is still allowed, so no alert may have come up before the next tap.
    EXPECT_EQ(shownAlert(), "");
    ASSERT_NO_FATAL_FAILURE(tapBar(screen, 10));
    EXPECT_EQ(shownAlert(), alertText("card_7"));
    EXPECT_EQ(screen->getSelectedList()->size(), 10u);
    EXPECT_FALSE(marked(screen, 10));
    // Unticking makes room; the team changes only on confirming.
    closeAlerts();
    // Row 0 goes out and row 10 comes in, 10 - 1 + 1, so the size is ten again without another
    // alert.
    ASSERT_NO_FATAL_FAILURE(tapBar(screen, 0));
    ASSERT_NO_FATAL_FAILURE(tapBar(screen, 10));
    EXPECT_EQ(screen->getSelectedList()->size(), 10u);
    EXPECT_TRUE(teamIds().empty());
    // Row 0 was unticked, so the first card of the new team is the one at index 1. The id is read
    // now because confirming leaves this screen.
    const std::string secondListed = idsOf(screen->getTempCardList()).at(1);
    ASSERT_NE(confirmAndReturn(screen), nullptr);
    EXPECT_EQ(teamIds().size(), 10u);
    EXPECT_EQ(teamIds().front(), secondListed);
    // Flushing first makes the check below meaningful: a request that was still on its way would
    // be counted. Confirming changes the team locally and sends no sign-up.
    EXPECT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdArenaSignUp).empty());
}

TEST_F(ArenaCardConfigTest, ATapOnARowsHeadTicksNothing)
{
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(3, kThreeStars)));
    setArena(false, 1, 1);
    setTeam({});
    ArenaCardConfigLayer* screen = openWholeTeam();
    ASSERT_NE(screen, nullptr);
    eng::TableView* list = table(screen);
    eng::TableCell* cell = list->visibleCell(0);
    ASSERT_NE(cell, nullptr);
    // The cell's position is in the container's space and the head's in its parent's, so each is
    // converted to world coordinates on its own before they are combined in the tap.
    const eng::Rect rect = list->container()->toWorld().apply(eng::Rect(cell->position(), list->cellSize()));
    const eng::Point head =
        rowAt(screen, 0)->getHead()->parent()->localToWorld(rowAt(screen, 0)->getHead()->position());
    // Aims at the head's column, a little left of its position, and at the middle height of the
    // row. One frame more than the tap needs lets its effect show.
    stepFrames(game.harness().tap(head.x - 2, rect.midY()) + 1);
    EXPECT_TRUE(screen->getSelectedList()->empty());
    EXPECT_FALSE(marked(screen, 0));
}

// Columns: the arena kind, the cards' config ids in the player's order,
// the team, the mode (slot < 0: whole team, else that slot) and the rows
// ticked; then the alert on confirming ("" when the team is committed) and
// the team afterwards.
struct StarRow {
    std::string name;
    int kind;
    std::vector<int> cardIds;
    std::vector<std::string> team;
    int slot;
    std::vector<int> ticks;
    std::string alert;
    std::vector<std::string> after;
};

// The fixture already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class ArenaCardConfigStars : public ArenaCardConfigTest, public ::testing::WithParamInterface<StarRow> {};

TEST_P(ArenaCardConfigStars, ConfirmingChecksTheArenaKindsStars)
{
    const StarRow& row = GetParam();
    std::vector<CardRow> cards;
    // Player ids follow the order of the config ids: {1014, 1004, 1015} become pc-1, pc-2 and
    // pc-3, which is how the team and the result columns refer to them.
    for (std::size_t k = 0; k < row.cardIds.size(); ++k)
        cards.push_back(cardOf("pc-" + std::to_string(k + 1), row.cardIds[k]));
    ASSERT_NO_FATAL_FAILURE(enter(cards));
    setArena(false, 1, row.kind);
    setTeam(row.team);
    ArenaCardConfigLayer* screen = row.slot < 0 ? openWholeTeam() : openSlot(row.slot);
    ASSERT_NE(screen, nullptr);
    for (int tick : row.ticks) ASSERT_NO_FATAL_FAILURE(tapBar(screen, tick));
    // Pressed directly and not through confirmAndReturn, as half of the rows expect to stay on
    // this screen.
    screen->onClickRight();
    // Time enough for a change of screen. For a refused team the same wait shows that none
    // happens.
    game.harness().advance(0.8);
    if (row.alert.empty()) {
        EXPECT_NE(current<ArenaSignUpLayer>(), nullptr);
        EXPECT_EQ(shownAlert(), "");
    } else {
        // A refusal shows its alert, keeps this same screen current and leaves the layer name
        // null, so no change of screen is pending.
        EXPECT_EQ(shownAlert(), alertText(row.alert.c_str()));
        EXPECT_EQ(current<ArenaCardConfigLayer>(), screen);
        EXPECT_EQ(screen->getLayerName(), nullptr);
    }
    EXPECT_EQ(teamIds(), row.after);
}

// The gold arena checks the whole selection, not just new ticks: the third row ticks nothing and
// is refused for pc-2, the three-star 1014 already in the team. In the last row the higher stars
// are listed first, so rows 0 and 1 are pc-1 and pc-3, and pc-2 is never chosen.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArenaCardConfigStars,
    ::testing::Values(
        // Famous arena, the empty slot 1: the first listed card is the
        // four-star one (stars descending), the second the three-star one.
        StarRow{"famousRefusesAFourStarPick", 1, {1014, 1004, 1015}, {"pc-3"}, 1, {0}, "alert_info_129", {"pc-3"}},
        StarRow{"famousTakesAThreeStarPick", 1, {1014, 1004, 1015}, {"pc-3"}, 1, {1}, "", {"pc-3", "pc-1"}},
        StarRow{"goldRefusesATeamHoldingAThreeStarCard",
                2,
                {1001, 1014, 1002},
                {"pc-1", "pc-2", "pc-3"},
                -1,
                {},
                "alert_info_128",
                {"pc-1", "pc-2", "pc-3"}},
        StarRow{"goldTakesATeamOfFiveStars", 2, {1001, 1014, 1002}, {}, -1, {0, 1}, "", {"pc-1", "pc-3"}}),
    eng::test::RowName());

// --- one slot ---------------------------------------------------------------

TEST_F(ArenaCardConfigTest, OnAFilledSlotTheReplacedCardLeadsAndOneMarkMoves)
{
    // pc-3 and pc-5 share config id 1014. Only pc-3 is in the team, so pc-5 must still be offered:
    // cards are left out by player card id.
    ASSERT_NO_FATAL_FAILURE(enter({cardOf("pc-1", 1019), cardOf("pc-2", 1015), cardOf("pc-3", 1014),
                                   cardOf("pc-4", 1017), cardOf("pc-5", 1014)}));
    setArena(false, 1, 1);
    setTeam({"pc-1", "pc-2", "pc-3"});
    ArenaCardConfigLayer* screen = openSlot(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isSlotMode());
    // Slot 1 is filled, so the index to replace is the slot itself.
    EXPECT_EQ(team()->getReplaceIndex(), 1);
    // The slot's card first, the other team cards left out, the rest by
    // star then card id.
    EXPECT_EQ(idsOf(screen->getTempCardList()), (std::vector<std::string>{"pc-2", "pc-5", "pc-4"}));
    // The screen opens with the slot's present card as the choice, and the last chosen node is
    // already its row. Without that, the first tap would have no old mark to clear.
    EXPECT_EQ(markedIds(screen), std::vector<std::string>{"pc-2"});
    EXPECT_EQ(screen->getLastChooseNode(), rowAt(screen, 0));
    EXPECT_FALSE(main->getTitleLayer()->_leftInfoLabel->isVisible());
    // Row 2 is pc-4. Its mark replaces the one on row 0, since a slot holds one card.
    ASSERT_NO_FATAL_FAILURE(tapBar(screen, 2));
    EXPECT_EQ(markedIds(screen), std::vector<std::string>{"pc-4"});
    EXPECT_EQ(team()->getChooseCard(), card("pc-4"));
    EXPECT_EQ(screen->getLastChooseNode(), rowAt(screen, 2));
    ASSERT_NE(confirmAndReturn(screen), nullptr);
    // The new card takes the old one's place, index 1, and is not put at the end.
    EXPECT_EQ(teamIds(), (std::vector<std::string>{"pc-1", "pc-4", "pc-3"}));
}

TEST_F(ArenaCardConfigTest, UntickingAFilledSlotEmptiesItAndTheCardsAfterMoveUp)
{
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(4, kThreeStars)));
    setArena(false, 1, 1);
    setTeam({"pc-1", "pc-2", "pc-3", "pc-4"});
    ArenaCardConfigLayer* screen = openSlot(1);
    ASSERT_NE(screen, nullptr);
    // Row 0 is the slot's own card, pc-2, marked from the start, so this tap takes the mark away
    // and leaves no chosen card.
    ASSERT_NO_FATAL_FAILURE(tapBar(screen, 0));
    EXPECT_TRUE(markedIds(screen).empty());
    EXPECT_EQ(team()->getChooseCard(), nullptr);
    EXPECT_EQ(screen->getLastChooseNode(), nullptr);
    ASSERT_NE(confirmAndReturn(screen), nullptr);
    // Confirming without a choice removes pc-2. pc-3 moves from index 2 to 1 and pc-4 from 3 to 2,
    // so the team has no gap.
    EXPECT_EQ(teamIds(), (std::vector<std::string>{"pc-1", "pc-3", "pc-4"}));
}

TEST_F(ArenaCardConfigTest, OnAnEmptySlotThePickIsAppended)
{
    ASSERT_NO_FATAL_FAILURE(
        enter({cardOf("pc-1", 1014), cardOf("pc-2", 1019), cardOf("pc-3", 1015), cardOf("pc-4", 1017)}));
    setArena(false, 1, 1);
    setTeam({"pc-3", "pc-1"});
    // Slot 5 lies beyond a team of two. The index becomes 2, the team's size, so that the pick
    // lands directly behind the last card.
    ArenaCardConfigLayer* screen = openSlot(5);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(team()->getReplaceIndex(), 2);
    // Both team cards are left out. pc-2 leads although its config id 1019 is higher than 1017,
    // because stars are compared before ids.
    EXPECT_EQ(idsOf(screen->getTempCardList()), (std::vector<std::string>{"pc-2", "pc-4"}));
    EXPECT_TRUE(markedIds(screen).empty());
    ASSERT_NO_FATAL_FAILURE(tapBar(screen, 1));
    ASSERT_NE(confirmAndReturn(screen), nullptr);
    EXPECT_EQ(teamIds(), (std::vector<std::string>{"pc-3", "pc-1", "pc-4"}));
}

TEST_F(ArenaCardConfigTest, ReturnDropsTheChangesOfTheVisit)
{
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(4, kThreeStars)));
    setArena(false, 1, 1);
    setTeam({"pc-1"});
    ArenaCardConfigLayer* screen = openWholeTeam();
    ASSERT_NE(screen, nullptr);
    // The team card pc-1 leads the list, so row 2 is a new card and the selection grows from one
    // to two.
    ASSERT_NO_FATAL_FAILURE(tapBar(screen, 2));
    EXPECT_EQ(screen->getSelectedList()->size(), 2u);
    // Leaves through the title bar's return button, the way that does not commit.
    main->getTitleLayer()->onClickReturn(nullptr);
    ASSERT_NE(arrive<ArenaSignUpLayer>(), nullptr);
    EXPECT_EQ(teamIds(), std::vector<std::string>{"pc-1"});
}

// --- the list's order, the filter and the locks ------------------------------

TEST_F(ArenaCardConfigTest, TheWholeTeamLeadsTheListAlsoAfterTheFilterLeftItOut)
{
    ASSERT_NO_FATAL_FAILURE(enter({cardOf("pc-1", 1001), cardOf("pc-2", 1002), cardOf("pc-3", 1004),
                                   cardOf("pc-4", 1014), cardOf("pc-5", 1015), cardOf("pc-6", 1019)}));
    setArena(false, 1, 1);
    // The team is given with pc-5 first, the reverse of its star order, so the two lists checked
    // below can tell the orders apart.
    setTeam({"pc-5", "pc-2"});
    ArenaCardConfigLayer* screen = openWholeTeam();
    ASSERT_NE(screen, nullptr);
    // The team first (star, then card id), then the others.
    EXPECT_EQ(idsOf(screen->getTempCardList()),
              (std::vector<std::string>{"pc-2", "pc-5", "pc-1", "pc-3", "pc-4", "pc-6"}));
    EXPECT_EQ(markedIds(screen), (std::vector<std::string>{"pc-2", "pc-5"}));
    // Index 0 opens the filter dialog. It is added to the main scene and not to this screen, so it
    // is searched for by type among the main scene's children.
    screen->menuDelegate(0);
    SelectDiyLayer* dialog = nullptr;
    for (eng::Node* child : main->children()) {
        if (auto* found = dynamic_cast<SelectDiyLayer*>(child)) dialog = found;
    }
    ASSERT_NE(dialog, nullptr);
    // Star classes 1 to 3 off: only the four- and five-star cards pass.
    dialog->onClickStar1(nullptr);
    dialog->onClickStar2(nullptr);
    dialog->onClickStar3(nullptr);
    // pc-5 leads although the filter drops its star class, and pc-2 follows, the order given to
    // setTeam. pc-2 also passes the filter by itself, so its count of one shows that a team card
    // is not listed twice. pc-4 is neither in the team nor passed, and is gone.
    const std::vector<std::string> listed = idsOf(screen->getTempCardList());
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(listed[0], "pc-5");
    EXPECT_EQ(listed[1], "pc-2");
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "pc-2"), 1);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "pc-4"), 0);
    EXPECT_EQ(markedIds(screen), (std::vector<std::string>{"pc-5", "pc-2"}));
}

TEST_F(ArenaCardConfigTest, TheLockIconShowsTheTeamAndNoCardsOwnLockChanges)
{
    // Locks and team are crossed on purpose: pc-1 is locked outside the team and pc-2 is unlocked
    // inside it. An icon that followed the card's own lock would be wrong on both.
    ASSERT_NO_FATAL_FAILURE(
        enter({cardOf("pc-1", 1014, 1), cardOf("pc-2", 1014, 0), cardOf("pc-3", 1015, 1), cardOf("pc-4", 1015, 0)}));
    setArena(false, 1, 1);
    setTeam({"pc-2", "pc-3"});
    std::vector<bool> locksBefore;
    // The flags are stored by position, so comparing them at the end relies on the card list
    // keeping its order.
    for (eng::Object* entry : *me()->getCardList()) locksBefore.push_back(static_cast<Card*>(entry)->getIsLock());
    ArenaCardConfigLayer* screen = openWholeTeam();
    ASSERT_NE(screen, nullptr);
    for (int k = 0; k < table(screen)->cellCount(); ++k) {
        SelectUnitNode* row = rowAt(screen, k);
        ASSERT_NE(row, nullptr);
        const std::string id = row->getTheCard()->getPlayerCardId()->str();
        EXPECT_EQ(row->_lockIcon->isVisible(), id == "pc-2" || id == "pc-3") << id;
    }
    // Ticks, the slot screen and a confirmed change leave the locks alone.
    ASSERT_NO_FATAL_FAILURE(tapBar(screen, 3));
    // The two team cards fill rows 0 and 1, so the tick on row 3 added a card from outside the
    // team. The commit is therefore a real change, after which the locks could have moved.
    ASSERT_NE(confirmAndReturn(screen), nullptr);
    ArenaCardConfigLayer* slot = openSlot(0);
    ASSERT_NE(slot, nullptr);
    // Row 0 is the slot's present card, so row 1 replaces it with another one.
    ASSERT_NO_FATAL_FAILURE(tapBar(slot, 1));
    ASSERT_NE(confirmAndReturn(slot), nullptr);
    std::vector<bool> locksAfter;
    for (eng::Object* entry : *me()->getCardList()) locksAfter.push_back(static_cast<Card*>(entry)->getIsLock());
    EXPECT_EQ(locksAfter, locksBefore);
}

}  // namespace
