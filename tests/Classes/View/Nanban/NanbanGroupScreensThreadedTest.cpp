// The Nanban group screens with their real layouts in a session logged in
// against the fake game server: the group grid's and the battle grid's
// touches (ten fighting, a dead card, a place of the battle grid), the way
// from the entry screen's group button to the group screen, the card
// chooser's order, cap and skill-book limit, the chooser's changes reaching
// the save, and leaving without changes, which saves nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Card/CardHeadNode.h"
#include "View/Card/SelectDiyLayer.h"
#include "View/Card/SelectUnitNode.h"
#include "View/Nanban/NanbanAlternativeGroupNode.h"
#include "View/Nanban/NanbanCardChooseLayer.h"
#include "View/Nanban/NanbanCardGroupNode.h"
#include "View/Nanban/NanbanConfigLayer.h"
#include "View/Nanban/NanbanGotoDefenseLayer.h"
#include "View/Nanban/NanbanLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/CardSkillData.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillData.h"
#include "models/MainGameModel.h"
#include "models/Nanban/NanbanCardGroup.h"
#include "models/NanbanModel.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/Records.h"
#include "util/ScreenText.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::arriveAt;
using eng::test::Body;
using eng::test::CardRow;
using eng::test::mainScene;

// The default card of cards(). The chooser test mixes it with the other two to check the order by
// star.
constexpr int kFiveStars = 1001;
constexpr int kFourStars = 1004;
constexpr int kThreeStars = 1014;

NanbanModel* nanban()
{
    return NanbanModel::sharedNanbanModel();
}

// The group lives in the shared model, so the fixture, the group screen and the chooser all work
// on this one object.
NanbanCardGroup* group()
{
    return nanban()->getNanbanCardGroup();
}

std::string alertInfo(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

// The ids count from 1 while the grids count places from 0: in a group filled in order, place 11
// holds "pc-12".
std::vector<CardRow> cards(int n, int cardId = kFiveStars)
{
    std::vector<CardRow> rows;
    for (int k = 1; k <= n; ++k) {
        CardRow row;
        row.playerCardId = "pc-" + std::to_string(k);
        row.cardId = cardId;
        rows.push_back(row);
    }
    return rows;
}

// The cast is unchecked, so the list must hold nothing but cards.
std::vector<std::string> idsOf(eng::List* list)
{
    std::vector<std::string> ids;
    for (eng::Object* card : *list) ids.push_back(static_cast<Card*>(card)->getPlayerCardId()->str());
    return ids;
}

// Both ends are included: range(9, 13) gives the five ids "pc-9" to "pc-13". With `from` above
// `to` the result is empty.
std::vector<std::string> range(int from, int to)
{
    std::vector<std::string> ids;
    for (int k = from; k <= to; ++k) ids.push_back("pc-" + std::to_string(k));
    return ids;
}

// An empty place gives false as well, so a test that cares about the difference checks headAt()
// for null separately. The mark appears on fighting cards and on dead ones.
bool markShown(CardHeadNode* head)
{
    return head != nullptr && head->_mask != nullptr && head->_mask->isVisible();
}

// Fixture for the group screens. A test logs in with its own cards through enter(), fills the
// group in the model and then opens a screen, which builds its grids from that model. The login is
// not in SetUp because the card rows differ between tests.
class NanbanGroupScreens : public ::testing::Test {
protected:
    // A failed ASSERT leaves just this helper, so the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void enter(const std::vector<CardRow>& rows)
    {
        ASSERT_TRUE(game.enterGame(eng::test::RoleRow(), rows));
        game.harness().advance(0.5);
    }
    Player* player() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    // Returns the role's own object, the same one that fillGroup() lists, so a value set on it
    // shows in the group too.
    Card* card(const std::string& id) const { return player()->getCardDict()->get<Card>(id); }

    /// The group of `ids`, the first `battle` fighting, with full Nanban HP.
    void fillGroup(const std::vector<std::string>& ids, int battle, int saved)
    {
        NanbanCardGroup* cards = group();
        for (const std::string& id : ids) {
            Card* own = card(id);
            // Gives the card its starting Nanban values. A test that wants another HP, such as 0
            // or 77, therefore sets it after fillGroup().
            own->initNanbanData();
            cards->getCardList()->push(own);
            // Enters the card's skills into the group's count for limited books. Skills added to
            // the card later would not be counted, so giveSkills() has to run first.
            cards->doLimitSkillList(own);
        }
        cards->setTotalCount(static_cast<short>(ids.size()));
        cards->setBattleCount(battle);
        // Needs the card list and the battle count set above: with 12 cards and a count of 10, the
        // first ten fight and the last two are alternates.
        cards->rebuildBattleList();
        // Comes last, when lists and counts are complete. A group filled this way counts as
        // unchanged, and leaving the screen then asks no question.
        cards->initOriginalCard();
        // With 1 the group is already saved and its cards are fixed; with 0 the title bar offers
        // the way to the chooser.
        nanban()->setIfHaveSaveCards(saved);
    }
    /// Gives card `id` one skill of each of `books`.
    void giveSkills(const std::string& id, const std::vector<int>& books)
    {
        // One skill object per entry, so {30, 30} gives the card two skills of the same book.
        for (int book : books) {
            SkillData* data = SkillData::create();
            data->setBookId(book);
            CardSkillData* skill = CardSkillData::create();
            skill->setSkillData(data);
            card(id)->getSkillList()->push(skill);
        }
    }

    // Changes from the current layer to the named one and steps the game until it has arrived.
    // Returns null if the current layer is not a BaseLayer, so callers check the result before
    // using it.
    template <class T>
    T* open(const char* name, const char* ccbi, const char* what)
    {
        auto* screen = dynamic_cast<BaseLayer*>(mainScene()->getCurLayer());
        if (screen == nullptr) return nullptr;
        screen->changeLayerWithAction(name, ccbi);
        return arriveAt<T>(game.harness(), what);
    }
    NanbanConfigLayer* openConfig()
    {
        return open<NanbanConfigLayer>("NanbanConfigLayer", "nanbanConfigLayer.ccbi", "the Nanban group screen");
    }
    NanbanCardChooseLayer* arriveAtChooser()
    {
        return arriveAt<NanbanCardChooseLayer>(game.harness(), "the Nanban card chooser");
    }

    // Looks the box up by its tag on the main scene; null means that no alert is open.
    AlertBoxLayer* alert() const
    {
        return dynamic_cast<AlertBoxLayer*>(mainScene()->childByTag(BaseController::kAlertTag));
    }
    // No box gives an empty string, which lets a table row write "" for a step without an alert.
    std::string alertText() const { return alert() != nullptr ? alert()->infoText() : ""; }
    // Harmless without a box: the time still advances and nothing is pressed. The limit test
    // relies on this and calls it after each tap.
    void closeAlert()
    {
        if (AlertBoxLayer* box = alert()) box->onClickCancel(nullptr);
        game.harness().advance(0.5);
    }
    void pressAlertOk()
    {
        // Goes through the box's real menu item, so the wiring from button to handler is tested
        // along with the answer.
        eng::MenuItem* ok = eng::test::alertOk();
        ASSERT_NE(ok, nullptr);
        ok->activate();
        game.harness().advance(0.5);
    }
    std::vector<std::string> sent(short command)
    {
        // Flushes first, so that an empty list means that no request was sent, not that one is
        // still waiting.
        EXPECT_TRUE(game.flushRequests());
        std::vector<std::string> bodies;
        for (const auto& request : game.requestsOf(command)) bodies.push_back(request.body);
        return bodies;
    }
    /// The save body of `battle` and `ids`.
    std::string saveBody(int battle, const std::vector<std::string>& ids) const
    {
        Body body;
        // Player id, number of fighting cards, number of all cards, then the ids. The fighting
        // cards lead the list, so the first `battle` ids are the ones that fight.
        body.str(player()->getPlayerId()->str()).i32(battle).i16(static_cast<short>(ids.size()));
        for (const std::string& id : ids) body.str(id);
        return body.bytes();
    }

    /// Taps the chooser's row of card `id` (on the first page).
    void tapCard(NanbanCardChooseLayer* screen, const std::string& id)
    {
        // The chooser sorts its rows, so the row number is looked up in its current list instead
        // of being taken from the id.
        const std::vector<std::string> listed = idsOf(screen->getTempCardList());
        const auto at = std::find(listed.begin(), listed.end(), id);
        ASSERT_NE(at, listed.end()) << id;
        ASSERT_TRUE(eng::test::tapPickerRowBar(game.harness(), screen, static_cast<int>(at - listed.begin()))) << id;
    }
    static SelectUnitNode* rowAt(NanbanCardChooseLayer* screen, int idx)
    {
        // The chooser's table has several parts, and the tag picks the current one. A row that is
        // not on screen has no cell and gives null, as does a cell without a row node.
        eng::TableView* table = screen->getTableView()->tableWithTag(TripleTableView::kCurTableTag);
        eng::TableCell* cell = table != nullptr ? table->visibleCell(idx) : nullptr;
        return cell != nullptr ? dynamic_cast<SelectUnitNode*>(cell->childByTag(123)) : nullptr;
    }

    eng::test::GameSession game;
};

// --- the layouts --------------------------------------------------------------------

TEST_F(NanbanGroupScreens, EveryLayoutReadsIntoItsClassWithEveryMemberAndSelectorBound)
{
    ASSERT_NO_FATAL_FAILURE(enter(cards(3)));
    fillGroup({"pc-1", "pc-2"}, 1, 0);
    // Remembers where the log stood, so that messages from the login cannot fail the test, only
    // those written while the layouts are read.
    const std::size_t before = eng::Log::shared().lines().size();
    for (const char* file : {"nanbanConfigLayer.ccbi", "nanbanCardGroupNode.ccbi", "nanbanAlternativeGroupNode.ccbi",
                             "nanbanCardChooseLayer.ccbi"}) {
        eng::Ref<eng::Node> root = eng::LayoutReader().read(file);
        ASSERT_NE(root.get(), nullptr) << file;
    }
    const auto lines = eng::Log::shared().lines();
    for (std::size_t k = before; k < lines.size(); ++k) {
        // A bad binding does not stop the reading, so a non-null root alone would not prove
        // enough. Lines tagged "layout" or "ccb" count as failures.
        EXPECT_FALSE(lines[k].tagged && (lines[k].tag == "layout" || lines[k].tag == "ccb")) << lines[k].message;
    }
    auto* grid = eng::LayoutReader().readAs<NanbanAlternativeGroupNode>("nanbanAlternativeGroupNode.ccbi");
    ASSERT_NE(grid, nullptr);
    // A missing place would leave a null pointer in the array, and the grid would meet it later
    // when it puts heads there.
    for (eng::Node* place : grid->_card) ASSERT_NE(place, nullptr);
    ASSERT_NE(grid->_allCardNode, nullptr);
    EXPECT_EQ(grid->_allCardNode->zOrder(), NanbanAlternativeGroupNode::kBackgroundZ);
}

// --- the entry screen's group button -----------------------------------------------

TEST_F(NanbanGroupScreens, TheGroupButtonOpensTheGroupScreenWithTheGroupRead)
{
    ASSERT_NO_FATAL_FAILURE(enter(cards(3)));
    auto* entry = open<NanbanLayer>("NanbanLayer", "nanbanLayer.ccbi", "the Nanban entry");
    ASSERT_NE(entry, nullptr);
    // The button only asks the server. The group screen opens once the answer below has been
    // delivered.
    entry->configLineup(nullptr);
    EXPECT_EQ(sent(kCmdNanbanGroup).size(), 1u);
    // One fighting card out of two listed: "pc-2" fights and "pc-3" is the alternate. "pc-1"
    // belongs to the role but not to the group.
    game.server().push(kCmdNanbanGroup,
                       Body().i32(1).i16(2).str("pc-2").i32(500).i32(90).str("pc-3").i32(400).i32(80).i16(0).bytes());
    ASSERT_TRUE(game.deliver());
    NanbanConfigLayer* screen = arriveAt<NanbanConfigLayer>(game.harness(), "the Nanban group screen");
    ASSERT_NE(screen, nullptr);
    TitleLayer* bar = mainScene()->getTitleLayer();
    EXPECT_EQ(bar->_titleLabel->text(), ScreenText::text("title_nanban"));
    EXPECT_EQ(bar->_rightMenuItemLabel->text(), ScreenText::text("nanban_go_defense"));
    // A saved group keeps its cards: no way to the chooser.
    EXPECT_FALSE(bar->_leftMenu->isVisible());
    ASSERT_NE(screen->getCardGroupNode(), nullptr);
    ASSERT_NE(screen->getAlternativeGroupNode(), nullptr);
    EXPECT_EQ(idsOf(screen->getCardGroupNode()->getCardHeadGroupList()), (std::vector<std::string>{"pc-2"}));
    EXPECT_NE(screen->getCardGroupNode()->_tableCard[0]->children().size(), 0u);
    EXPECT_TRUE(screen->getCardGroupNode()->_tableCard[1]->children().empty());
    // The alternative grid shows the whole group, fighting cards included and marked. Its third
    // place is empty because the group has two cards, although the role owns three.
    EXPECT_TRUE(markShown(screen->getAlternativeGroupNode()->headAt(0)));
    EXPECT_FALSE(markShown(screen->getAlternativeGroupNode()->headAt(1)));
    EXPECT_EQ(screen->getAlternativeGroupNode()->headAt(2), nullptr);
}

TEST_F(NanbanGroupScreens, ABattleIdTheRoleDoesNotOwnIsNotCountedNorSavedAsFighting)
{
    ASSERT_NO_FATAL_FAILURE(enter(cards(3)));
    auto* entry = open<NanbanLayer>("NanbanLayer", "nanbanLayer.ccbi", "the Nanban entry");
    ASSERT_NE(entry, nullptr);
    entry->configLineup(nullptr);
    // The record claims two fighting cards, and the second id is not among the role's three cards.
    game.server().push(kCmdNanbanGroup,
                       Body().i32(2).i16(2).str("pc-1").i32(500).i32(90).str("gone").i32(1).i32(1).i16(0).bytes());
    ASSERT_TRUE(game.deliver());
    NanbanConfigLayer* screen = arriveAt<NanbanConfigLayer>(game.harness(), "the Nanban group screen");
    ASSERT_NE(screen, nullptr);
    // The record said two fight, but "gone" was skipped: one card fights.
    EXPECT_EQ(group()->getBattleCount(), 1);
    EXPECT_EQ(screen->getCardGroupNode()->getCardHeadGroupList()->size(), 1u);
    // Skipping the card counts as a change, so leaving asks to save although the player touched
    // nothing.
    screen->onClickRight();
    EXPECT_EQ(alertText(), alertInfo("alert_nanban_14"));
    ASSERT_NO_FATAL_FAILURE(pressAlertOk());
    // The missing card is absent from both numbers and from the id list: one fights, one is
    // listed.
    EXPECT_EQ(sent(kCmdNanbanSaveGroup), (std::vector<std::string>{saveBody(1, {"pc-1"})}));
}

// --- the grids ----------------------------------------------------------------------

TEST_F(NanbanGroupScreens, WithTenFightingAnAlternateStaysOutAndAFightingCardLeaves)
{
    ASSERT_NO_FATAL_FAILURE(enter(cards(12)));
    // Ten fighting cards fill the battle grid, which leaves "pc-11" and "pc-12" as alternates.
    fillGroup(range(1, 12), 10, 1);
    NanbanConfigLayer* screen = openConfig();
    ASSERT_NE(screen, nullptr);
    NanbanAlternativeGroupNode* grid = screen->getAlternativeGroupNode();
    NanbanCardGroupNode* battle = screen->getCardGroupNode();
    ASSERT_EQ(battle->getCardHeadGroupList()->size(), 10u);
    // Place 11 is "pc-12". With the battle grid full the touch changes neither the count nor the
    // mark.
    grid->clickTheCard(11);
    EXPECT_EQ(group()->getBattleCount(), 10);
    EXPECT_FALSE(markShown(grid->headAt(11)));
    EXPECT_EQ(battle->getCardHeadGroupList()->size(), 10u);

    // The same touch on a fighting card takes it out: place 2 is "pc-3", and the count goes from
    // 10 to 9.
    grid->clickTheCard(2);
    EXPECT_EQ(group()->getBattleCount(), 9);
    EXPECT_FALSE(markShown(grid->headAt(2)));
    EXPECT_EQ(battle->getCardHeadGroupList()->size(), 9u);
    EXPECT_EQ(idsOf(group()->getCardBattleList()),
              (std::vector<std::string>{"pc-1", "pc-2", "pc-4", "pc-5", "pc-6", "pc-7", "pc-8", "pc-9", "pc-10"}));
    // The cards behind the gap move up, so the place that empties is the last one, not the one of
    // the card that left.
    EXPECT_TRUE(battle->_tableCard[9]->children().empty());
    // Now there is room: the alternate joins at the end.
    grid->clickTheCard(11);
    EXPECT_EQ(group()->getBattleCount(), 10);
    EXPECT_TRUE(markShown(grid->headAt(11)));
    // A joining card goes to the end of the battle list, behind "pc-10", and not to its place in
    // the group's order.
    EXPECT_EQ(idsOf(battle->getCardHeadGroupList()).back(), "pc-12");
}

TEST_F(NanbanGroupScreens, ADeadCardIsLabelledAndMarkedAndCannotFight)
{
    ASSERT_NO_FATAL_FAILURE(enter(cards(3)));
    fillGroup({"pc-1", "pc-2", "pc-3"}, 1, 1);
    // After fillGroup(), which would restore the HP, and before the screen opens, since the grid
    // labels its cards while it is built.
    card("pc-3")->setNanbanHp(0);
    NanbanConfigLayer* screen = openConfig();
    ASSERT_NE(screen, nullptr);
    NanbanAlternativeGroupNode* grid = screen->getAlternativeGroupNode();
    auto* label = dynamic_cast<eng::TextLabel*>(grid->_card[2]->childByTag(NanbanAlternativeGroupNode::kDeadLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), ScreenText::text("nanban_dead"));
    EXPECT_EQ(label->color(), (eng::Rgb{255, 0, 0}));
    // The dead card is marked although it does not fight, while "pc-2", a living alternate, has
    // neither mark nor label.
    EXPECT_TRUE(markShown(grid->headAt(2)));
    EXPECT_EQ(grid->_card[1]->childByTag(NanbanAlternativeGroupNode::kDeadLabelTag), nullptr);
    EXPECT_FALSE(markShown(grid->headAt(1)));

    grid->clickTheCard(2);
    EXPECT_EQ(alertText(), alertInfo("alert_notice_nanban_7"));
    // The refusal leaves both the count and the battle list as they were.
    EXPECT_EQ(group()->getBattleCount(), 1);
    EXPECT_EQ(idsOf(group()->getCardBattleList()), (std::vector<std::string>{"pc-1"}));
}

TEST_F(NanbanGroupScreens, TheBattleGridsThirdPlaceOfFiveTakesOutTheFourthCard)
{
    ASSERT_NO_FATAL_FAILURE(enter(cards(6)));
    fillGroup(range(1, 6), 5, 1);
    NanbanConfigLayer* screen = openConfig();
    ASSERT_NE(screen, nullptr);
    NanbanCardGroupNode* battle = screen->getCardGroupNode();
    NanbanAlternativeGroupNode* grid = screen->getAlternativeGroupNode();
    ASSERT_TRUE(markShown(grid->headAt(3)));
    // Place 3 as its layout button sends it.
    eng::Menu* menu = nullptr;
    for (eng::Node* child : battle->children())
        if (auto* found = dynamic_cast<eng::Menu*>(child)) menu = found;
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->children().size(), 4u);
    // Item 3 of the menu is the fourth place and holds "pc-4". Going through the item also checks
    // that the layout sends the right place number.
    dynamic_cast<eng::MenuItem*>(menu->children()[3])->activate();
    EXPECT_EQ(group()->getBattleCount(), 4);
    // The group remembers the card that was taken out, and the other grid must lose exactly that
    // card's mark.
    EXPECT_EQ(group()->getRemoveCardFromeBattle(), card("pc-4"));
    EXPECT_EQ(idsOf(battle->getCardHeadGroupList()), (std::vector<std::string>{"pc-1", "pc-2", "pc-3", "pc-5"}));
    // "pc-5" has moved up to place 3, so place 4 is empty now. The alternative grid keeps its
    // order, where place 4 is still "pc-5" and still marked.
    EXPECT_TRUE(battle->_tableCard[4]->children().empty());
    EXPECT_FALSE(markShown(grid->headAt(3)));
    EXPECT_TRUE(markShown(grid->headAt(4)));
    // Places past the battle cards do nothing.
    battle->clickTheCard(4);
    EXPECT_EQ(group()->getBattleCount(), 4);
}

// --- leaving the group screen -------------------------------------------------------

struct LeaveRow {
    std::string name;
    bool byMenu;          ///< the drop-down (props) instead of the right button (defence)
    bool toggle;          ///< the first card leaves the battle list first
    bool confirm;         ///< OK on the save question, else Cancel
    int answer;           ///< the save's result byte; -1 no answer
    bool saved;           ///< a save went out
    std::size_t onwards;  ///< requests of the next view
};

// Each row runs in a session of its own, so the requests counted belong to that row alone.
class NanbanLeaveTest : public NanbanGroupScreens, public ::testing::WithParamInterface<LeaveRow> {};

// Leaves the group screen by one of its two ways. An unchanged group goes on at once; a changed
// one asks first, and then the answer to the question and the server's result decide whether the
// next view is requested.
TEST_P(NanbanLeaveTest, SavesOnlyAChangedGroupAndThenGoesOn)
{
    const LeaveRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(cards(3)));
    fillGroup({"pc-1", "pc-2", "pc-3"}, 2, 1);
    NanbanConfigLayer* screen = openConfig();
    ASSERT_NE(screen, nullptr);
    // Place 0 is "pc-1", one of the two fighting cards, so "pc-2" is left fighting alone.
    if (row.toggle) screen->getAlternativeGroupNode()->clickTheCard(0);
    if (row.byMenu) {
        screen->menuDelegate(0);
    } else {
        screen->onClickRight();
    }
    if (row.toggle) {
        EXPECT_EQ(alertText(), alertInfo("alert_nanban_14"));
        if (row.confirm) {
            ASSERT_NO_FATAL_FAILURE(pressAlertOk());
        } else {
            closeAlert();
        }
    } else {
        // An unchanged group must not bring up the save question.
        EXPECT_EQ(alert(), nullptr);
    }
    // Pushed after the question was confirmed, because the next view's request depends on this
    // result: 1 leads on, 0 does not.
    if (row.answer >= 0) {
        game.server().push(kCmdNanbanSaveGroup, Body().u8(row.answer).bytes());
        ASSERT_TRUE(game.deliver());
    }
    // "pc-2" still fights and therefore leads; "pc-1" and "pc-3" follow in group order. Had "pc-1"
    // stayed first, the count of 1 would name the wrong fighter.
    const std::vector<std::string> saves = {saveBody(1, {"pc-2", "pc-1", "pc-3"})};
    EXPECT_EQ(sent(kCmdNanbanSaveGroup), row.saved ? saves : std::vector<std::string>{});
    EXPECT_EQ(sent(row.byMenu ? kCmdNanbanProps : kCmdNanbanDefense).size(), row.onwards);
    // The next view opens on its own answer, which is not pushed here, so the group screen still
    // shows even in the rows that went on.
    EXPECT_NE(eng::test::shown<NanbanConfigLayer>(), nullptr);
}

// Cancel drops the save but not the way on: the last row sends no save and still requests the
// props. Just the refused save keeps the player here.
INSTANTIATE_TEST_SUITE_P(Leaving, NanbanLeaveTest,
                         ::testing::Values(LeaveRow{"unchangedToTheDefence", false, false, false, -1, false, 1},
                                           LeaveRow{"unchangedToTheProps", true, false, false, -1, false, 1},
                                           LeaveRow{"changedIsSavedThenGoesOn", false, true, true, 1, true, 1},
                                           LeaveRow{"changedAndRefusedStays", false, true, true, 0, true, 0},
                                           LeaveRow{"changedButNotSavedGoesOn", true, true, false, -1, false, 1}),
                         eng::test::RowName());

TEST_F(NanbanGroupScreens, ABattleCardTheChooserDroppedLeavesTheBattleListBeforeTheSave)
{
    ASSERT_NO_FATAL_FAILURE(enter(cards(13)));
    // Twelve cards of thirteen, eight of them fighting and the group not saved yet, so the chooser
    // can be reached and "pc-13" is free to join.
    fillGroup(range(1, 12), 8, 0);
    // What the server last sent for a card that stays.
    card("pc-4")->setNanbanHp(77);
    NanbanConfigLayer* screen = openConfig();
    ASSERT_NE(screen, nullptr);
    TitleLayer* bar = mainScene()->getTitleLayer();
    EXPECT_TRUE(bar->_leftMenu->isVisible());
    EXPECT_EQ(bar->_leftMenuItemLabel->text(), ScreenText::text("nanban_choose_card"));
    screen->onClickLeft();
    NanbanCardChooseLayer* chooser = arriveAtChooser();
    ASSERT_NE(chooser, nullptr);
    // The chooser starts with the group chosen, so this tap takes "pc-3" out and the next one adds
    // "pc-13": 12 - 1 + 1 = 12.
    ASSERT_NO_FATAL_FAILURE(tapCard(chooser, "pc-3"));
    ASSERT_NO_FATAL_FAILURE(tapCard(chooser, "pc-13"));
    EXPECT_EQ(chooser->getChosenList()->size(), 12u);
    // The right button takes the choice over into the group; until then the taps change only the
    // chooser's own list.
    chooser->onClickRight();
    screen = arriveAt<NanbanConfigLayer>(game.harness(), "the Nanban group screen again");
    ASSERT_NE(screen, nullptr);
    // One of the eight fighting cards was dropped. The new card joins as an alternate, so seven
    // fight while the total stays at 12.
    EXPECT_EQ(group()->getBattleCount(), 7);
    EXPECT_EQ(group()->getTotalCount(), 12);
    std::vector<std::string> stored = {"pc-1", "pc-2", "pc-4", "pc-5", "pc-6", "pc-7", "pc-8"};
    EXPECT_EQ(idsOf(group()->getCardBattleList()), stored);
    EXPECT_EQ(screen->getCardGroupNode()->getCardHeadGroupList()->size(), 7u);
    // The dropped card lost its Nanban values, the one that stayed kept
    // the server's, the new one starts from its own HP.
    EXPECT_EQ(card("pc-3")->getNanbanHp(), 0);
    EXPECT_EQ(card("pc-4")->getNanbanHp(), 77);
    EXPECT_EQ(card("pc-13")->getNanbanHp(), card("pc-13")->getHp());

    screen->onClickRight();
    // An unsaved group brings up another question than a saved one, which asks with
    // "alert_nanban_14". Asking alone must not alter the battle count.
    EXPECT_EQ(alertText(), alertInfo("alert_nanban_15"));
    EXPECT_EQ(group()->getBattleCount(), 7);
    ASSERT_NO_FATAL_FAILURE(pressAlertOk());
    // The seven fighting cards come first, then the alternates "pc-9" to "pc-12" and the new
    // "pc-13", twelve ids in all.
    for (const std::string& id : range(9, 13)) stored.push_back(id);
    EXPECT_EQ(sent(kCmdNanbanSaveGroup), (std::vector<std::string>{saveBody(7, stored)}));
    // The defence is requested when the save has been answered, not when it is sent.
    EXPECT_TRUE(sent(kCmdNanbanDefense).empty());
    game.server().push(kCmdNanbanSaveGroup, Body().u8(1).bytes());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(sent(kCmdNanbanDefense).size(), 1u);
    EXPECT_EQ(nanban()->getIfHaveSaveCards(), 1);
}

TEST_F(NanbanGroupScreens, ASaveAfterARefusedAutomaticSaveStillLeadsOn)
{
    ASSERT_NO_FATAL_FAILURE(enter(cards(3)));
    fillGroup({"pc-1", "pc-2", "pc-3"}, 2, 1);
    // The automatic save of a group read with dead battle cards was refused.
    nanban()->setPostCardGroupType(1);
    NanbanConfigLayer* screen = openConfig();
    ASSERT_NE(screen, nullptr);
    // Place 1 of the battle grid is "pc-2", so the save names "pc-1" as the one fighter and lists
    // the other two behind it.
    screen->getCardGroupNode()->clickTheCard(1);
    screen->onClickRight();
    ASSERT_NO_FATAL_FAILURE(pressAlertOk());
    game.server().push(kCmdNanbanSaveGroup, Body().u8(1).bytes());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(sent(kCmdNanbanSaveGroup), (std::vector<std::string>{saveBody(1, {"pc-1", "pc-2", "pc-3"})}));
    EXPECT_EQ(sent(kCmdNanbanDefense).size(), 1u);
}

// --- the card chooser ---------------------------------------------------------------

TEST_F(NanbanGroupScreens, TheChooserListsTheGroupFirstThenByStarAndMarksOnlyItsOwnWay)
{
    std::vector<CardRow> rows = {eng::test::cardRow("pc-1", kThreeStars, 0), eng::test::cardRow("pc-2", kFiveStars, 0),
                                 eng::test::cardRow("pc-3", kFourStars, 0, 1),
                                 eng::test::cardRow("pc-4", kThreeStars, 0), eng::test::cardRow("pc-5", kFiveStars, 0)};
    ASSERT_NO_FATAL_FAILURE(enter(rows));
    // The members are the two three-star cards, which would come last by star, so finding them on
    // top shows that membership goes before the stars.
    fillGroup({"pc-4", "pc-1"}, 1, 0);
    NanbanConfigLayer* screen = openConfig();
    ASSERT_NE(screen, nullptr);
    screen->onClickLeft();
    NanbanCardChooseLayer* chooser = arriveAtChooser();
    ASSERT_NE(chooser, nullptr);
    const std::vector<std::string> listed = idsOf(chooser->getTempCardList());
    ASSERT_EQ(listed.size(), 5u);
    // Members first; then the two five-star cards (equal in every key), then the four-star one.
    EXPECT_TRUE(chooser->isGroupMember(card(listed[0])));
    EXPECT_TRUE(chooser->isGroupMember(card(listed[1])));
    // Compared as a set, because two cards that are equal in every key have no fixed order between
    // them.
    EXPECT_EQ((std::set<std::string>{listed[2], listed[3]}), (std::set<std::string>{"pc-2", "pc-5"}));
    EXPECT_EQ(listed[4], "pc-3");
    TitleLayer* bar = mainScene()->getTitleLayer();
    EXPECT_EQ(bar->_titleLabel->text(), ScreenText::text("nanban_config_defense"));
    EXPECT_EQ(bar->_rightMenuItemLabel->text(), ScreenText::text("menu_5"));
    EXPECT_EQ(bar->_leftInfoLabel->text(), ScreenText::text("left_info_1") + "2");
    for (int k = 0; k < 5; ++k) {
        SelectUnitNode* row = rowAt(chooser, k);
        ASSERT_NE(row, nullptr);
        const bool member = k < 2;
        // Selection and lock icon both follow membership here. "pc-3" is locked itself and shows
        // no icon, while the unlocked "pc-1" does.
        EXPECT_EQ(row->getSelected()->isVisible(), member) << k;
        EXPECT_EQ(row->_lockIcon->isVisible(), member) << k;
    }
    // The card's own lock and team states are its own.
    EXPECT_TRUE(card("pc-3")->getIsLock());
    EXPECT_FALSE(card("pc-1")->getIsLock());
    // Return leaves the group and its cards' values as they were.
    ASSERT_NO_FATAL_FAILURE(tapCard(chooser, "pc-1"));
    EXPECT_EQ(bar->_leftInfoLabel->text(), ScreenText::text("left_info_1") + "1");
    // Leaves without the right button, so the choice is dropped: "pc-1" is still in the group and
    // keeps its Nanban HP.
    chooser->changeLayerWithAction("NanbanConfigLayer", "nanbanConfigLayer.ccbi");
    ASSERT_NE(arriveAt<NanbanConfigLayer>(game.harness(), "the group screen after Return"), nullptr);
    EXPECT_EQ(idsOf(group()->getCardList()), (std::vector<std::string>{"pc-4", "pc-1"}));
    EXPECT_GT(card("pc-1")->getNanbanHp(), 0);
}

TEST_F(NanbanGroupScreens, AfterTheCardFilterTheGroupLeadsInGroupOrder)
{
    ASSERT_NO_FATAL_FAILURE(enter(cards(5)));
    fillGroup({"pc-4", "pc-1"}, 1, 0);
    NanbanConfigLayer* screen = openConfig();
    ASSERT_NE(screen, nullptr);
    screen->onClickLeft();
    NanbanCardChooseLayer* chooser = arriveAtChooser();
    ASSERT_NE(chooser, nullptr);
    // The drop-down opens the card filter.
    chooser->menuDelegate(0);
    game.harness().advance(0.5);
    bool filterOpen = false;
    // The filter is looked for among the children of the running scene, not inside the chooser.
    for (eng::Node* child : eng::SceneRunner::shared().runningScene()->children())
        filterOpen = filterOpen || dynamic_cast<SelectDiyLayer*>(child) != nullptr;
    EXPECT_TRUE(filterOpen);
    // The filter left out the group's cards and listed two others.
    eng::List* listed = chooser->getTempCardList();
    // Plays the filter's part by writing its result into the chooser's list before selectDone()
    // reports that it is finished.
    listed->clear();
    listed->push(card("pc-5"));
    listed->push(card("pc-2"));
    chooser->selectDone();
    // The members are put back in front in group order, "pc-4" before "pc-1", and the filter's two
    // cards keep their order behind them.
    EXPECT_EQ(idsOf(chooser->getTempCardList()), (std::vector<std::string>{"pc-4", "pc-1", "pc-5", "pc-2"}));
    eng::TableView* table = chooser->getTableView()->tableWithTag(TripleTableView::kCurTableTag);
    ASSERT_NE(table, nullptr);
    // Two members and two filtered cards; the table must have been reloaded, or it would still
    // have five rows.
    EXPECT_EQ(table->cellCount(), 4);
    for (int k = 0; k < 4; ++k) {
        ASSERT_NE(rowAt(chooser, k), nullptr);
        EXPECT_EQ(rowAt(chooser, k)->_lockIcon->isVisible(), k < 2) << k;
        EXPECT_EQ(rowAt(chooser, k)->getSelected()->isVisible(), k < 2) << k;
    }
}

struct LimitRow {
    std::string name;
    std::vector<std::pair<std::string, std::vector<int>>> skills;  ///< books of each card's skills
    std::vector<std::string> inGroup;
    std::vector<std::string> taps;    ///< in order
    // Runs parallel to `taps`, so both lists must have the same length.
    std::vector<std::string> alerts;  ///< alert key after each tap, "" none
    std::vector<std::string> chosen;  ///< the chosen list at the end
};

// Each row logs in again, so skills given to a card do not reach the next row.
class NanbanLimitTest : public NanbanGroupScreens, public ::testing::WithParamInterface<LimitRow> {};

TEST_P(NanbanLimitTest, CountsEverySkillOfALimitedBookAndCapsTheGroupAtFifteen)
{
    const LimitRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(cards(16)));
    // Before fillGroup(), which counts the limited books of the cards it lists.
    for (const auto& [id, books] : row.skills) giveSkills(id, books);
    fillGroup(row.inGroup, 0, 0);
    NanbanConfigLayer* screen = openConfig();
    ASSERT_NE(screen, nullptr);
    screen->onClickLeft();
    NanbanCardChooseLayer* chooser = arriveAtChooser();
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(row.taps.size(), row.alerts.size());
    for (std::size_t k = 0; k < row.taps.size(); ++k) {
        // A tap on a chosen card takes it out and a tap on another tries to add it, so the same id
        // may appear twice in `taps`.
        ASSERT_NO_FATAL_FAILURE(tapCard(chooser, row.taps[k]));
        EXPECT_EQ(alertText(), row.alerts[k].empty() ? "" : alertInfo(row.alerts[k].c_str())) << row.taps[k];
        // A box left open would be read again after the next tap and pass for its alert.
        closeAlert();
    }
    // The order is part of the check: members that stayed come first, then the cards in the order
    // of their successful taps.
    EXPECT_EQ(idsOf(chooser->getChosenList()), row.chosen);
}

// Two skills of a limited book fit and a third does not. In the second row "pc-1" brings one of
// book 30, so "pc-2" would make 1 + 2 = 3 and is refused, while "pc-3" makes 2 and fits. In the
// third, "pc-2" alone uses both; once it leaves the count is 0, and "pc-1" and "pc-3" fit. The
// last row has no skills at all, so the sixteenth card fails on the group's size.
INSTANTIATE_TEST_SUITE_P(
    Limits, NanbanLimitTest,
    ::testing::Values(LimitRow{"aThirdOfBook49IsRefusedUntilOneLeaves",
                               {{"pc-1", {49}}, {"pc-2", {49}}, {"pc-3", {49}}},
                               {"pc-1", "pc-2"},
                               {"pc-3", "pc-1", "pc-3"},
                               {"alert_notice_nanban_5", "", ""},
                               {"pc-2", "pc-3"}},
                      LimitRow{"twoBook30SkillsOnOneCardCountTwice",
                               {{"pc-1", {30}}, {"pc-2", {30, 30}}, {"pc-3", {30}}},
                               {"pc-1"},
                               {"pc-2", "pc-3"},
                               {"alert_notice_nanban_5", ""},
                               {"pc-1", "pc-3"}},
                      LimitRow{"removingTheTwoBook30CardFreesBoth",
                               {{"pc-1", {30}}, {"pc-2", {30, 30}}, {"pc-3", {30}}},
                               {"pc-2"},
                               {"pc-1", "pc-2", "pc-1", "pc-3"},
                               {"alert_notice_nanban_5", "", "", ""},
                               {"pc-1", "pc-3"}},
                      LimitRow{"aSixteenthCardIsRefused", {}, range(1, 15), {"pc-16"}, {"card_7"}, range(1, 15)}),
    eng::test::RowName());

}  // namespace
