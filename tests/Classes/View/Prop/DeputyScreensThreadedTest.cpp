// The deputy list and the deputy picker of a logged-in session against the
// fake game server, read from their shipped layouts on the main scene: who
// is listed and in what order, the deputy marks, the two-card cap, the
// confirm that sends 3003 only for a changed choice, and what a success
// and a refusal leave behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Card/SelectUnitNode.h"
#include "View/Prop/DeputyCardLayer.h"
#include "View/Prop/DeputyLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/SpriteItem.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/DeputyModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/MainGameController.h"
#include "support/StepUntil.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::Body;
using eng::test::CardRow;

// Builds a card the player owns. By default it is unlocked and has creation time 0, so a test
// names just the values that matter to its sorting or filtering.
CardRow held(const char* id, int cardId, int level, int createTime = 0, int isLock = 0)
{
    CardRow row = eng::test::cardRow(id, cardId, createTime, isLock);
    row.level = level;
    return row;
}

// Turns a card list into the ids in their shown order, so that one comparison checks both
// membership and order. A null list reads as an empty one.
std::vector<std::string> idsOf(eng::List* cards)
{
    std::vector<std::string> ids;
    if (cards == nullptr) return ids;
    for (std::size_t k = 0; k < cards->size(); ++k) ids.push_back(cards->at<Card>(k)->getPlayerCardId()->str());
    return ids;
}

/// One entry of the deputy view: the card and its deputies.
struct Held {
    const char* card;
    std::vector<const char*> deputies;
};

// Writes the server's answer: a 16-bit number of entries, then for each entry the card id, a
// 16-bit number of deputies and their ids. The entry main with deputies b and a becomes 1, main,
// 2, b, a.
std::string deputyView(const std::vector<Held>& entries)
{
    Body body;
    body.i16(static_cast<short>(entries.size()));
    for (const Held& entry : entries) {
        body.str(entry.card).i16(static_cast<short>(entry.deputies.size()));
        for (const char* id : entry.deputies) body.str(id);
    }
    return body.bytes();
}

// The helpers follow the player's path: log in with some cards, receive the deputy view, open the
// list, tap a card and go on to the picker. Those that open a screen return null when a step
// fails, so a test checks the pointer first. Cards are compared by pointer, since the screens show
// the player's own card objects.
class DeputyScreensTest : public ::testing::Test {
protected:
    /// Enters with `cards`, answers the deputy view with `entries`, opens the list.
    DeputyLayer* enterList(const std::vector<CardRow>& cards, const std::vector<Held>& entries)
    {
        if (!game.enterGame(eng::test::RoleRow(), cards)) return nullptr;
        // The view is requested and answered before the screen opens, because the list is built
        // from what the deputy model has stored on the cards by then.
        const std::string sent = game.ask(kCmdDeputyList, deputyView(entries),
                                          [] { DeputyModel::sharedDeputyModel()->requestDeputyList(); });
        if (sent == "<no answer>") return nullptr;
        return open<DeputyLayer>("DeputyLayer", "deputyLayer.ccbi");
    }
    /// The list, then the picker for `card`.
    DeputyCardLayer* enterPicker(const std::vector<CardRow>& cards, const std::vector<Held>& entries, const char* card)
    {
        DeputyLayer* list = enterList(cards, entries);
        if (list == nullptr) return nullptr;
        // The row is looked up in the list as shown, since the screen sorts its cards and the
        // order passed in says nothing about the position.
        const std::size_t at = list->getCards()->indexOf(owned(card));
        if (at == eng::List::npos || !eng::test::tapPickerRowBar(game.harness(), list, static_cast<int>(at)))
            return nullptr;
        // The right button goes on with the card that was just tapped, so the tap has to come
        // first.
        list->onClickRight();
        return eng::test::arriveAt<DeputyCardLayer>(game.harness(), "DeputyCardLayer");
    }
    template <class T>
    T* open(const char* name, const char* ccbi)
    {
        // The change of screen is asked of the layer now showing, and the new one is returned once
        // it has arrived. A current layer of another type gives null.
        auto* screen = dynamic_cast<BaseLayer*>(eng::test::mainScene()->getCurLayer());
        if (screen == nullptr) return nullptr;
        screen->changeLayerWithAction(name, ccbi);
        return eng::test::arriveAt<T>(game.harness(), name);
    }
    static Card* owned(const char* id)
    {
        return MainGameModel::sharedMainGameModel()->getPlayer()->getCardDict()->get<Card>(id);
    }
    [[nodiscard]] bool tapCard(CardPickerLayer* picker, const char* id)
    {
        // The index counts through the whole list, while the bars are numbered within a page. The
        // remainder turns one into the other, so the first card of a second page is bar 0. The
        // page is not turned here.
        const std::size_t at = picker->getCards()->indexOf(owned(id));
        if (at == eng::List::npos) return false;
        return eng::test::tapPickerRowBar(game.harness(), picker,
                                          static_cast<int>(at) % TripleTableView::kUnitsPerPage);
    }
    AlertBoxLayer* alert() const
    {
        // Null means that no alert is showing, which the tests use both before an alert and after
        // it has been dismissed.
        return dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
    }
    std::string alertText(const char* key) const { return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key); }
    // The right button belongs to the main scene's title bar and not to the list, so its state is
    // read there.
    bool rightEnabled() const { return eng::test::mainScene()->getTitleLayer()->_rightMenuItem->isEnabled(); }

    eng::test::GameSession game;
};

// --- the deputy list ---------------------------------------------------------------------

TEST_F(DeputyScreensTest, TheListShowsTheViewsCardsLowestLevelFirstWithTheirDeputyMarks)
{
    // Five cards are owned but the view has two entries. The list must hold just those two,
    // leaving out the deputies and the free card, and put level 10 before level 30.
    DeputyLayer* list = enterList({held("m-hi", 1001, 30), held("m-lo", 1004, 10), held("d-1", 1007, 5),
                                   held("d-2", 1008, 5), held("free", 1011, 1)},
                                  {{"m-hi", {"d-1", "d-2"}}, {"m-lo", {}}});
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(idsOf(list->getCards()), (std::vector<std::string>{"m-lo", "m-hi"}));
    EXPECT_FALSE(list->_noListLabel->isVisible());
    // The right button stays off until a card is chosen. The tap further down turns it on.
    EXPECT_FALSE(rightEnabled());
    EXPECT_EQ(eng::test::mainScene()->getTitleLayer()->_titleLabel->text(),
              ConfigDataModel::shareConfigDataModel()->getEvolveList()->at<eng::Text>(9)->str());
    SelectUnitNode* two = list->rowOf(owned("m-hi"));
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(two->_deputyOne->isVisible());
    EXPECT_TRUE(two->_deputyTwo->isVisible());

    ASSERT_TRUE(tapCard(list, "m-hi"));
    EXPECT_EQ(list->getChosenCard(), owned("m-hi"));
    EXPECT_TRUE(rightEnabled());
    list->onClickRight();
    ASSERT_NE(eng::test::arriveAt<DeputyCardLayer>(game.harness(), "DeputyCardLayer"), nullptr);
    // The chosen card reaches the picker through the shared deputy model, so it must be set there
    // by the time the picker has arrived.
    EXPECT_EQ(DeputyModel::sharedDeputyModel()->getDeifyCard(), owned("m-hi"));
}

TEST_F(DeputyScreensTest, AnEmptyViewShowsTheNoListLabelAndTheRightButtonStaysOff)
{
    // The player owns a card, so the list is empty because of the view and not for want of cards.
    DeputyLayer* list = enterList({held("a", 1001, 1)}, {});
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->getCards()->empty());
    EXPECT_TRUE(list->_noListLabel->isVisible());
    // The handler is called directly, past the disabled button. With nothing chosen it must do
    // nothing, and the full second that follows gives a mistaken change of screen time to show.
    list->onClickRight();
    game.harness().advance(1.0);
    EXPECT_EQ(eng::test::shown<DeputyLayer>(), list);
}

struct SortRow {
    const char* name;
    int menu;
    std::vector<std::string> expected;
};

class DeputyListSorts : public DeputyScreensTest, public ::testing::WithParamInterface<SortRow> {};

TEST_P(DeputyListSorts, TheTitleMenuSortsTheListAndKeepsTheChoiceFirst)
{
    // The levels are 20, 10 and 30 and the creation times 30, 10 and 20, so the two sorts give
    // different orders.
    DeputyLayer* list = enterList({held("t30", 1004, 20, 30), held("t10", 1001, 10, 10), held("t20", 1007, 30, 20)},
                                  {{"t30", {}}, {"t10", {}}, {"t20", {}}});
    ASSERT_NE(list, nullptr);
    list->menuDelegate(GetParam().menu);
    EXPECT_EQ(idsOf(list->getCards()), GetParam().expected);

    // Neither sort puts t30 first by itself, so finding it at the top after the second sort shows
    // that the chosen card is moved to the front.
    ASSERT_TRUE(tapCard(list, "t30"));
    list->menuDelegate(GetParam().menu);
    EXPECT_EQ(list->getCards()->at<Card>(0), owned("t30"));
}

// The level sort of the menu runs from the highest down, against the lowest-first order in which
// the list opens. The creation sort puts the smallest time first.
INSTANTIATE_TEST_SUITE_P(Menu, DeputyListSorts,
                         ::testing::Values(SortRow{"level", 1, {"t20", "t30", "t10"}},
                                           SortRow{"oldestFirst", 2, {"t10", "t20", "t30"}}),
                         eng::test::RowName());

TEST_F(DeputyScreensTest, TheCoolDownSortPutsTheLongestFirstTiesByCardId)
{
    // Cool-down turns of the sample card table: 1001 four, 1004 and 1007 three.
    DeputyLayer* list =
        enterList({held("a", 1007, 1), held("b", 1001, 1), held("c", 1004, 1)}, {{"a", {}}, {"b", {}}, {"c", {}}});
    ASSERT_NE(list, nullptr);
    list->menuDelegate(0);
    EXPECT_EQ(idsOf(list->getCards()), (std::vector<std::string>{"b", "c", "a"}));
}

// --- the deputy picker -------------------------------------------------------------------

TEST_F(DeputyScreensTest, TwoLockedDeputiesComeFirstAndMarkedAndOtherLockedCardsStayOut)
{
    // The last argument of a row is the lock. Two deputies and one unrelated card are locked: the
    // deputies must be listed all the same, so that they can be taken off, while the unrelated
    // card and the main card itself stay out.
    DeputyCardLayer* picker = enterPicker({held("main", 1001, 30), held("low", 1004, 1), held("d-a", 1007, 9, 0, 1),
                                           held("d-b", 1008, 8, 0, 1), held("locked", 1011, 2, 0, 1)},
                                          {{"main", {"d-a", "d-b"}}}, "main");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(idsOf(picker->getCards()), (std::vector<std::string>{"d-a", "d-b", "low"}));
    EXPECT_EQ(idsOf(picker->getChooseCardList()), (std::vector<std::string>{"d-a", "d-b"}));
    // The candidates are the cards that could be added, so the present deputies are listed and
    // chosen but not counted among them.
    EXPECT_EQ(idsOf(picker->getCandidates()), (std::vector<std::string>{"low"}));
    EXPECT_TRUE(picker->rowOf(owned("d-a"))->getSelected()->isVisible());
    EXPECT_TRUE(picker->rowOf(owned("d-b"))->getSelected()->isVisible());
    EXPECT_FALSE(picker->rowOf(owned("low"))->getSelected()->isVisible());
    EXPECT_EQ(eng::test::mainScene()->getTitleLayer()->_titleLabel->text(),
              ConfigDataModel::shareConfigDataModel()->getText("title_upgrade_card"));
}

TEST_F(DeputyScreensTest, UnlockedDeputiesMoveToTheFrontAndAreListedOnce)
{
    // Unlocked deputies would also pass as ordinary candidates, so this guards against listing
    // them twice. They lead in the view's order, d-b before d-a, even though card a has the lowest
    // level.
    DeputyCardLayer* picker =
        enterPicker({held("main", 1001, 30), held("a", 1004, 1), held("d-b", 1007, 9), held("d-a", 1008, 5)},
                    {{"main", {"d-b", "d-a"}}}, "main");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(idsOf(picker->getCards()), (std::vector<std::string>{"d-b", "d-a", "a"}));
}

TEST_F(DeputyScreensTest, UnchoosingBothDeputiesSendsAnEmptyChoice)
{
    DeputyCardLayer* picker =
        enterPicker({held("main", 1001, 30), held("d-a", 1007, 9, 0, 1), held("d-b", 1008, 8, 0, 1)},
                    {{"main", {"d-a", "d-b"}}}, "main");
    ASSERT_NE(picker, nullptr);
    // A tap on a chosen card takes it out of the choice, and the lock on these deputies does not
    // prevent that.
    ASSERT_TRUE(tapCard(picker, "d-a"));
    ASSERT_TRUE(tapCard(picker, "d-b"));
    EXPECT_TRUE(picker->getChooseCardList()->empty());
    EXPECT_EQ(std::string(picker->textLeftInfoLabel()),
              ConfigDataModel::shareConfigDataModel()->getText("left_info_1") + "0");
    const std::string sent = game.ask(kCmdSetDeputies, Body().u8(1).bytes(), [picker] { picker->onClickRight(); });
    // An empty choice is still a change and must be sent: the player's id, the main card and a
    // count of 0 with no ids after it.
    EXPECT_EQ(sent, Body().str("p-1").str("main").i16(0).bytes());
}

TEST_F(DeputyScreensTest, AnUnchangedConfirmReturnsWithoutARequest)
{
    DeputyCardLayer* picker =
        enterPicker({held("main", 1001, 30), held("d-a", 1007, 9), held("b", 1008, 8)}, {{"main", {"d-a"}}}, "main");
    ASSERT_NE(picker, nullptr);
    // The first tap adds card b and the second removes it, leaving the choice as it was on
    // opening. The confirm has to compare the choice itself and not whether something was tapped.
    ASSERT_TRUE(tapCard(picker, "b"));
    ASSERT_TRUE(tapCard(picker, "b"));
    picker->onClickRight();
    ASSERT_NE(eng::test::arriveAt<DeputyLayer>(game.harness(), "DeputyLayer"), nullptr);
    // A heartbeat answered after the confirm proves no 3003 went before it.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdSetDeputies).empty());
}

TEST_F(DeputyScreensTest, AThirdChoiceAlertsAndChangesNothing)
{
    DeputyCardLayer* picker = enterPicker(
        {held("main", 1001, 30), held("a", 1004, 1), held("b", 1007, 2), held("c", 1008, 3)}, {{"main", {}}}, "main");
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(tapCard(picker, "a"));
    ASSERT_TRUE(tapCard(picker, "b"));
    // Two cards are within the limit. Checking here shows that the alert below comes from the
    // third tap.
    EXPECT_EQ(alert(), nullptr);
    ASSERT_TRUE(tapCard(picker, "c"));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), alertText("deputy_alert_1"));
    // If the text lookup handed back its own key, the check above would pass with no real text
    // behind it. This one rules that out.
    EXPECT_NE(alert()->infoText(), "deputy_alert_1");
    EXPECT_EQ(idsOf(picker->getChooseCardList()), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(picker->rowOf(owned("c"))->getSelected()->isVisible());
}

TEST_F(DeputyScreensTest, ARefusalAlertsAndGivesTheListItsTouchesBack)
{
    DeputyCardLayer* picker =
        enterPicker({held("main", 1001, 30), held("a", 1004, 1), held("b", 1007, 2)}, {{"main", {}}}, "main");
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(tapCard(picker, "a"));
    // A first byte of 0 in the answer is the refusal, and 1 is the success. The request carries
    // the count 1 and then the one chosen id.
    const std::string sent = game.ask(kCmdSetDeputies, Body().u8(0).bytes(), [picker] { picker->onClickRight(); });
    EXPECT_EQ(sent, Body().str("p-1").str("main").i16(1).str("a").bytes());
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), ConfigDataModel::shareConfigDataModel()->getText("deputy_alert_3"));
    ASSERT_NE(eng::test::alertOk(), nullptr);
    // Half a second lets the alert finish appearing before its button is tapped.
    game.harness().advance(0.5);
    game.harness().step(game.harness().tapNode(eng::test::alertOk()));
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [this] { return alert() == nullptr; }));
    // The same picker object must still be showing, so the choice made before the refusal is still
    // in it. The next tap adds b to a instead of starting again.
    EXPECT_EQ(eng::test::shown<DeputyCardLayer>(), picker);
    // The list answers taps again: the player may choose once more.
    EXPECT_TRUE(picker->getTableView()->tableWithTag(TripleTableView::kCurTableTag)->isTouchEnabled());
    EXPECT_TRUE(picker->isTouchEnabled());
    ASSERT_TRUE(tapCard(picker, "b"));
    EXPECT_EQ(idsOf(picker->getChooseCardList()), (std::vector<std::string>{"a", "b"}));
}

TEST_F(DeputyScreensTest, ASuccessAlertsAsksForTheViewAndOkReturnsToTheList)
{
    DeputyCardLayer* picker =
        enterPicker({held("main", 1001, 30), held("a", 1004, 1), held("b", 1007, 2)}, {{"main", {}}}, "main");
    ASSERT_NE(picker, nullptr);
    // Card b is tapped before card a on purpose. The request must list them in the order of
    // tapping, not in the order of the list.
    ASSERT_TRUE(tapCard(picker, "b"));
    ASSERT_TRUE(tapCard(picker, "a"));
    // Both answers are prepared before the confirm, because a success makes the game ask for the
    // deputy view by itself, with no further action from the test.
    game.server().clearScript();
    game.server().answer(kCmdSetDeputies, Body().u8(1).bytes());
    game.server().answer(kCmdDeputyList, deputyView({{"main", {"b", "a"}}}));
    picker->onClickRight();
    ASSERT_TRUE(game.waitForCommand(kCmdSetDeputies));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(game.requestsOf(kCmdSetDeputies).back().body,
              Body().str("p-1").str("main").i16(2).str("b").str("a").bytes());
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), alertText("deputy_alert_2"));
    // The first view request was sent while the list was being opened, so it takes a second one to
    // prove that the success asked again.
    ASSERT_TRUE(game.waitForCommand(kCmdDeputyList, 2));
    ASSERT_TRUE(game.deliver());
    // The fresh view is already stored on the card while the alert is still up, so the list that
    // OK opens can show the new deputies at once.
    EXPECT_EQ(idsOf(owned("main")->getDeputyCardList()), (std::vector<std::string>{"b", "a"}));

    ASSERT_NE(eng::test::alertOk(), nullptr);
    game.harness().advance(0.5);
    game.harness().step(game.harness().tapNode(eng::test::alertOk()));
    DeputyLayer* list = eng::test::arriveAt<DeputyLayer>(game.harness(), "DeputyLayer");
    ASSERT_NE(list, nullptr);
    // The view now has a single entry, so the list has a single row, and the second deputy mark on
    // it shows that both new deputies arrived.
    EXPECT_EQ(idsOf(list->getCards()), (std::vector<std::string>{"main"}));
    EXPECT_TRUE(list->rowOf(owned("main"))->_deputyTwo->isVisible());
}

}  // namespace
