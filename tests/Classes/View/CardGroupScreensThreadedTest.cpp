// The card-group screen and its editor after a real login against the fake
// game server: the slot board's locks, taps and drags through the real
// touch dispatcher, the save the drag sends and what the answer does to the
// role's group, the current group reported when the screen goes, and the
// editor's group-size check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Card/CardNode.h"
#include "View/Card/SelectDiyLayer.h"
#include "View/Card/SelectUnitNode.h"
#include "View/CardGroup/CardGroupConfigLayer.h"
#include "View/CardGroup/CardGroupLayer.h"
#include "View/CardGroup/CardGroupNode.h"
#include "engine/core/Map.h"
#include "engine/draw/Frame.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/CardGroupModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/StepUntil.h"
#include "support/TableTest.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::Body;

// Plays the card-group screens against a fake server that records requests and returns prepared
// answers. A test calls enter to log in a role with its cards, queues the answer it needs, moves
// to the screen and acts on it by touch or through its handlers. Requests travel outside the
// test's own steps, so a test waits for a command or flushes before it reads what the server got,
// and calls deliver before it expects the answer to change the role. To show that nothing was
// sent, it flushes first and then finds no request.
std::vector<std::string> ids(std::initializer_list<const char*> list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

// enter has to run before the other helpers: until then main is null, no role is logged in and the
// lock picture is not registered.
class CardGroupScreensTest : public ::testing::Test {
protected:
    // The frame cache outlives the test, so the picture is taken out again for the tests that
    // follow.
    ~CardGroupScreensTest() override { eng::SpriteFrames::shared().remove("suo2.png"); }

    /// Logs in a role of `level` whose group 1 holds cards pc-1 … pc-n.
    void enter(int level, int cards)
    {
        eng::test::RoleRow role;
        role.level = level;
        std::vector<eng::test::CardRow> rows;
        for (int k = 1; k <= cards; ++k) {
            eng::test::CardRow row;
            row.playerCardId = "pc-" + std::to_string(k);
            row.cardId = 1000 + k;
            // Card k has 100 × k HP and 10 × k attack. Three cards give 100 + 200 + 300 = 600 HP
            // and 10 + 20 + 30 = 60 attack, the totals the lock test expects.
            row.hp = 100 * k;
            row.attack = 10 * k;
            rows.push_back(row);
        }
        // A failed ASSERT leaves just this helper, not the test. Callers therefore wrap enter in
        // ASSERT_NO_FATAL_FAILURE, which stops them before they use a null main.
        ASSERT_TRUE(game.enterGame(role, rows));
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
        // Gives the main scene a second of frames before a test asks for its current layer.
        game.harness().advance(1.0);
        // The lock picture, held so that screen switches keep it cached.
        folder.writeFile("locks.png", eng::test::pngBytes(60, 86));
        lockFrame = eng::Frame::create("locks.png", eng::Rect(0, 0, 60, 86));
        eng::SpriteFrames::shared().add(lockFrame.get(), "suo2.png");
    }
    // Looked up on each call, so a test reads the role as the model holds it at that moment.
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    // Asks the current layer to change to another one, waits 0.7 seconds for the switch and
    // returns the layer that is current then. Returns null when the current layer, before or
    // after, is not a BaseLayer.
    BaseLayer* open(const char* name, const char* ccbi)
    {
        auto* shown = dynamic_cast<BaseLayer*>(main->getCurLayer());
        if (shown == nullptr) return nullptr;
        shown->changeLayerWithAction(name, ccbi);
        game.harness().advance(0.7);
        return dynamic_cast<BaseLayer*>(main->getCurLayer());
    }
    // Gives null when the switch ended on some other layer, so tests assert on it before using the
    // screen.
    CardGroupLayer* openGroups()
    {
        return dynamic_cast<CardGroupLayer*>(open("CardGroupLayer", "cardGroupLayer.ccbi"));
    }
    /// A further group `id` of the role holding these cards of the role.
    void addGroup(int id, const std::vector<const char*>& cards)
    {
        CardGroup* group = CardGroup::create();
        group->setCardGroupId(id);
        group->setCardList(eng::List::create());
        // The group shares the role's own card objects, so one card can stand in two groups, as
        // pc-3 does in the tests with a group 3. The ids must be among the cards that enter
        // created.
        for (const char* card : cards) group->getCardList()->push(me()->getCardDict()->get(card));
        me()->getCardGroupDict()->set(id, group);
    }
    static std::vector<std::string> idsOf(const eng::List* cards)
    {
        std::vector<std::string> ids;
        for (eng::Object* entry : *cards) {
            auto* card = dynamic_cast<Card*>(entry);
            // An entry that is no card or has no id shows as "?", so it fails the comparison in
            // its place instead of shortening the list.
            ids.push_back(card != nullptr && card->getPlayerCardId() != nullptr ? card->getPlayerCardId()->str() : "?");
        }
        return ids;
    }
    // Reads the role's current group, which can differ from the board while a save waits for its
    // answer.
    std::vector<std::string> groupIds() const { return idsOf(me()->getCardGroup()->getCardList()); }
    // Reads the order from the card faces on the board, not from the group behind them. Comparing
    // it with groupIds shows which of the two a drag or an answer has changed.
    static std::vector<std::string> boardIds(const CardGroupNode* board)
    {
        std::vector<std::string> ids;
        for (eng::Object* entry : *board->getCardNodeList()) {
            Card* card = static_cast<CardNode*>(entry)->getCard();
            ids.push_back(card != nullptr ? card->getPlayerCardId()->str() : "?");
        }
        return ids;
    }
    // Gives the middle of a slot in world coordinates, as touches need. It goes by the slot's own
    // node, so it works for empty and locked slots too.
    static eng::Point slotCentre(const CardGroupNode* board, int slot)
    {
        return board->localToWorld(board->_tableCard[slot]->rectInParent().center());
    }
    // The harness's tap and drag return how many frames their touches need, and that number can be
    // passed straight in.
    void stepFrames(int frames)
    {
        for (int k = 0; k < frames; ++k) game.harness().step();
    }
    // Gives an empty text when no alert is open, so a test can check for its absence as well as
    // its wording.
    std::string alertText() const
    {
        auto* box = dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag));
        return box != nullptr ? box->infoText() : std::string();
    }
    // Builds the save body these tests expect: the role's id, group 1, the number of cards as 16
    // bits, then the card ids in board order.
    static std::string body103(const std::vector<std::string>& cards)
    {
        Body body;
        body.str("p-1").i32(1).i16(static_cast<short>(cards.size()));
        for (const std::string& card : cards) body.str(card);
        return body;
    }

    eng::test::GameSession game;
    // After the session, which sets the search paths afresh.
    eng::test::LayoutFolder folder;
    eng::Ref<eng::Frame> lockFrame;
    MainGameController* main = nullptr;
};

// Columns: the role's level, its usable slots, where the unlock label
// stands and what it says.
struct LockRow {
    std::string name;
    int level;
    // Slots 0 to usable - 1 are open out of ten, so the slot with this index is the first locked
    // one.
    int usable;
    float labelY;
    std::string label;
};

class CardGroupLocks : public CardGroupScreensTest, public ::testing::WithParamInterface<LockRow> {};

TEST_P(CardGroupLocks, MarkTheSlotsTheLevelDoesNotOpen)
{
    const LockRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(row.level, 3));
    CardGroupLayer* screen = openGroups();
    ASSERT_NE(screen, nullptr);
    CardGroupNode* board = screen->getBoard();
    ASSERT_NE(board, nullptr);
    // Seven open slots leave 3 locks, and four leave 6.
    ASSERT_EQ(board->getLockSprites()->size(), static_cast<std::size_t>(10 - row.usable));
    for (int k = row.usable; k < 10; ++k) {
        // The lock list starts at the first locked slot. With seven open, slot 7 has lock 0 and
        // slot 9 has lock 2.
        auto* lock = board->getLockSprites()->at<eng::Sprite>(static_cast<std::size_t>(k - row.usable));
        EXPECT_EQ(lock->frameName(), "suo2.png");
        EXPECT_EQ(lock->position(), board->getTablePos(k));
    }
    // One label serves the whole row of locks and stands at the first locked slot.
    ASSERT_EQ(board->getLockLabels()->size(), 1u);
    auto* label = board->getLockLabels()->at<eng::TextLabel>(0);
    EXPECT_EQ(label->text(), row.label);
    EXPECT_FLOAT_EQ(label->position().x, board->getTablePos(row.usable).x);
    EXPECT_FLOAT_EQ(label->position().y, row.labelY);
    // chooseCard turns a point into a slot index, or -1 when the slot is locked. The last open
    // slot is empty here, as the group has three cards, and it can still be chosen.
    EXPECT_EQ(board->chooseCard(slotCentre(board, row.usable - 1)), row.usable - 1);
    EXPECT_EQ(board->chooseCard(slotCentre(board, row.usable + 1)), -1);
    // A tap on a locked slot opens nothing.
    stepFrames(game.harness().tap(slotCentre(board, row.usable + 1)));
    EXPECT_EQ(main->getCurLayer(), screen);
    // The layer name is filled when the screen asks to go elsewhere, so null shows that the tap
    // started no change.
    EXPECT_EQ(screen->getLayerName(), nullptr);
    // The totals of the three cards and the role's HP.
    EXPECT_EQ(screen->_cardHpLabel->text(), "600");
    EXPECT_EQ(screen->_cardAttackLabel->text(), "60");
    EXPECT_EQ(screen->_playerHpLabel->text(), std::to_string(me()->getHp()));
}

// Level 16 makes slot 7 the first locked one, with its label at y 15. Level 4 makes it slot 4,
// with the label at y 105. The two rows thus cover both label heights.
INSTANTIATE_TEST_SUITE_P(Cases, CardGroupLocks,
                         ::testing::Values(LockRow{"sevenSlotsLabelTheLowerRow", 16, 7, 15, "Opens at level 20"},
                                           LockRow{"fourSlotsLabelTheUpperRow", 4, 4, 105, "Opens at level 8"}),
                         eng::test::RowName());

// Columns: how far the finger moves before lifting; whether that drags.
struct MoveRow {
    std::string name;
    float dx;
    float dy;
    bool drags;
};

class CardGroupFingerMoves : public CardGroupScreensTest, public ::testing::WithParamInterface<MoveRow> {};

TEST_P(CardGroupFingerMoves, DragOnlyBeyondSixPoints)
{
    const MoveRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(8, 3));
    // Queued before the touch, because lifting the finger after a drag sends the save.
    game.server().answer(103, Body().u8(1));
    CardGroupLayer* screen = openGroups();
    ASSERT_NE(screen, nullptr);
    const eng::Point from = slotCentre(screen->getBoard(), 1);
    stepFrames(game.harness().drag(from, eng::Point(from.x + row.dx, from.y + row.dy), 1));
    if (row.drags) {
        ASSERT_TRUE(game.waitForCommand(103));
        // Seven points do not take the finger out of slot 1, so the order stays the same, yet the
        // drag still sends a save.
        EXPECT_EQ(game.requestsOf(103).front().body, body103(ids({"pc-1", "pc-2", "pc-3"})));
        EXPECT_EQ(screen->getLayerName(), nullptr);
    } else {
        // A tap: the editor opens to replace the slot's card.
        ASSERT_NE(screen->getLayerName(), nullptr);
        EXPECT_EQ(screen->getLayerName()->str(), "CardGroupConfigLayer");
        // The slot index reaches the editor through the shared model.
        EXPECT_EQ(CardGroupModel::sharedCardGroupModel()->getReplaceIndex(), 1);
        // Flushed before looking, so that a save already on its way would be found.
        EXPECT_TRUE(game.flushRequests());
        EXPECT_TRUE(game.requestsOf(103).empty());
    }
}

// A move of 6.5 points is still a tap and one of 7 is a drag. Both outcomes are tried across and
// along the screen, so a check on one axis alone would fail.
INSTANTIATE_TEST_SUITE_P(Cases, CardGroupFingerMoves,
                         ::testing::Values(MoveRow{"sixAcrossIsATap", 6, 0, false},
                                           MoveRow{"sixAndAHalfDownIsATap", 0, -6.5f, false},
                                           MoveRow{"sevenAcrossDrags", 7, 0, true},
                                           MoveRow{"sevenUpDrags", 0, 7, true}),
                         eng::test::RowName());

// Columns: the cards in the group, the slots dragged from and to, the
// order the board shows and the save sends.
struct DragRow {
    std::string name;
    int cards;
    int from;
    // May lie beyond the last card, as long as the slot is open.
    int to;
    std::vector<std::string> order;
};

class CardGroupDrags : public CardGroupScreensTest, public ::testing::WithParamInterface<DragRow> {};

TEST_P(CardGroupDrags, ReorderTheBoardAndSaveOnceTheGroupFollowingTheAnswer)
{
    const DragRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(8, row.cards));
    game.server().answer(103, Body().u8(1));
    CardGroupLayer* screen = openGroups();
    ASSERT_NE(screen, nullptr);
    CardGroupNode* board = screen->getBoard();
    const std::vector<std::string> before = groupIds();
    const eng::Point from = slotCentre(board, row.from);
    const eng::Point to = slotCentre(board, row.to);
    game.harness().touchDown(1, from.x, from.y);
    // Ten points turn the touch into a drag before the finger jumps to the target slot.
    game.harness().touchMove(1, from.x + 10, from.y);
    game.harness().touchMove(1, to.x, to.y);
    stepFrames(3);
    EXPECT_TRUE(screen->isDragging());
    // The board already shows the new order while the finger is down.
    EXPECT_EQ(boardIds(board), row.order);
    // Until the server answers, the role's group is as it was.
    EXPECT_EQ(groupIds(), before);
    game.harness().touchUp(1, to.x, to.y);
    stepFrames(1);
    EXPECT_FALSE(screen->isDragging());
    ASSERT_TRUE(game.waitForCommand(103));
    // The request must carry the order shown during the drag, not the one the group still holds.
    EXPECT_EQ(game.requestsOf(103).front().body, body103(row.order));
    // Hands the server's answer to the game, and the role's group takes the new order from here.
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(groupIds(), row.order);
    EXPECT_EQ(boardIds(screen->getBoard()), row.order);
    // Every face stands in its slot once the moves end.
    game.harness().advance(0.3);
    for (std::size_t k = 0; k < row.order.size(); ++k) {
        auto* face = board->getCardNodeList()->at<CardNode>(k);
        EXPECT_EQ(face->position(), board->getTablePos(static_cast<int>(k))) << k;
        EXPECT_FLOAT_EQ(face->scale(), 1.0f);
    }
    // Flushed before counting, so that a second save from the same drag would be seen.
    EXPECT_TRUE(game.flushRequests());
    EXPECT_EQ(game.requestsOf(103).size(), 1u);
}

// In the first row pc-1 leaves slot 0, the next three cards move up one and pc-1 lands in slot 3,
// ahead of pc-5. In the second, four cards fill slots 0 to 3, so a drop on slot 4 puts pc-1 last
// and leaves no gap.
INSTANTIATE_TEST_SUITE_P(
    Cases, CardGroupDrags,
    ::testing::Values(DragRow{"firstOfFiveToTheFourthSlot", 5, 0, 3, ids({"pc-2", "pc-3", "pc-4", "pc-1", "pc-5"})},
                      DragRow{"beyondTheLastCardGoesLast", 4, 0, 4, ids({"pc-2", "pc-3", "pc-4", "pc-1"})}),
    eng::test::RowName());

TEST_F(CardGroupScreensTest, ARefusedSaveRedrawsTheBoardFromTheUnchangedGroup)
{
    ASSERT_NO_FATAL_FAILURE(enter(8, 5));
    // 0 refuses the save, where the drag tests above answer 1.
    game.server().answer(103, Body().u8(0));
    CardGroupLayer* screen = openGroups();
    ASSERT_NE(screen, nullptr);
    CardGroupNode* board = screen->getBoard();
    const std::vector<std::string> before = groupIds();
    stepFrames(game.harness().drag(slotCentre(board, 0), slotCentre(board, 3), 4));
    // The board runs ahead of the answer, so it has something to take back when the refusal comes.
    EXPECT_EQ(boardIds(board), ids({"pc-2", "pc-3", "pc-4", "pc-1", "pc-5"}));
    ASSERT_TRUE(game.deliver());
    // The refusal leaves the group alone, and the board is redrawn from it.
    EXPECT_EQ(groupIds(), before);
    EXPECT_EQ(boardIds(board), before);
    EXPECT_FALSE(alertText().empty());
    for (std::size_t k = 0; k < before.size(); ++k) {
        // The test adds no wait before this check, unlike the one after an accepted save, so the
        // redraw has to put the faces in their slots without a further move.
        EXPECT_EQ(board->getCardNodeList()->at<CardNode>(k)->position(), board->getTablePos(static_cast<int>(k)));
    }
}

// Columns: the tab pressed, whether the screen then reports it (104) and
// which group is current after leaving.
struct LeaveRow {
    std::string name;
    // Counts from 1, like the group ids, while the tab array starts at 0.
    int tab;
    bool reported;
    int currentAfter;
};

class CardGroupLeaving : public CardGroupScreensTest, public ::testing::WithParamInterface<LeaveRow> {};

TEST_P(CardGroupLeaving, ReportsOnlyAChangedNonEmptyGroup)
{
    const LeaveRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(12, 3));
    // Group 2 is left empty and group 3 gets one card, so leaving can be tried on both kinds
    // beside the opening group 1.
    addGroup(2, {});
    addGroup(3, {"pc-3"});
    CardGroupLayer* screen = openGroups();
    ASSERT_NE(screen, nullptr);
    eng::MenuItem* tab = screen->_cardGroupTabItem[row.tab - 1];
    ASSERT_NE(tab, nullptr);
    screen->onClickGroupTab(tab);
    // The press changes the role and the model at once, before the server has heard of it.
    EXPECT_EQ(me()->getCurCardGroupId(), row.tab);
    EXPECT_EQ(CardGroupModel::sharedCardGroupModel()->getCurCardGroupId(), row.tab);
    // The board follows the pressed tab: three faces for group 1, none for group 2 and one for
    // group 3.
    EXPECT_EQ(screen->getBoard()->getCardNodeList()->size(), me()->getCardGroup()->getCardList()->size());
    // Nothing goes out before the screen does.
    EXPECT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(104).empty());
    // Leaving the screen is what sends the report.
    ASSERT_NE(open("HomeLayer", "homeLayer.ccbi"), nullptr);
    EXPECT_TRUE(game.flushRequests());
    if (row.reported) {
        ASSERT_EQ(game.requestsOf(104).size(), 1u);
        EXPECT_EQ(game.requestsOf(104).front().body, std::string(Body().str("p-1").i32(row.tab)));
    } else {
        EXPECT_TRUE(game.requestsOf(104).empty());
    }
    // An empty group does not stay current: after leaving on tab 2 the role is back in group 1.
    EXPECT_EQ(me()->getCurCardGroupId(), row.currentAfter);
    EXPECT_EQ(me()->getCardGroup()->getCardGroupId(), row.currentAfter);
    // Nothing is left waiting for an answer that never comes.
    game.harness().advance(31.0);
    EXPECT_EQ(alertText(), "");
    // No answer to 104 was queued. A report that waited for one would leave the loading box or an
    // alert behind.
    EXPECT_EQ(main->childByTag(BaseController::kLoadingTag), nullptr);
}

// Group 3 differs from the opening group and has a card, so it is reported and stays current.
// Group 2 is empty and is taken back without a report. Pressing tab 1 changes nothing, so nothing
// is sent.
INSTANTIATE_TEST_SUITE_P(Cases, CardGroupLeaving,
                         ::testing::Values(LeaveRow{"toGroupThree", 3, true, 3},
                                           LeaveRow{"toAnEmptyGroupTakesItBack", 2, false, 1},
                                           LeaveRow{"backToTheOpeningGroup", 1, false, 1}),
                         eng::test::RowName());

TEST_F(CardGroupScreensTest, TabsBeyondTheLevelsGroupCountAreDisabled)
{
    ASSERT_NO_FATAL_FAILURE(enter(8, 3));
    CardGroupLayer* screen = openGroups();
    ASSERT_NE(screen, nullptr);
    for (int k = 0; k < CardGroupLayer::kTabCount; ++k) {
        ASSERT_NE(screen->_cardGroupTabItem[k], nullptr);
        // Level 8 opens two groups, at index 0 and 1. A closed tab is disabled and its label
        // hidden as well.
        EXPECT_EQ(screen->_cardGroupTabItem[k]->isEnabled(), k < 2) << k;
        EXPECT_EQ(screen->_cardGroupTabLabel[k]->isVisible(), k < 2) << k;
    }
    // Black marks the chosen tab, the pale colour an open tab that is not chosen.
    EXPECT_EQ(screen->_cardGroupTabLabel[0]->color(), (eng::Rgb{0, 0, 0}));
    EXPECT_EQ(screen->_cardGroupTabLabel[1]->color(), (eng::Rgb{255, 240, 199}));
}

TEST_F(CardGroupScreensTest, TheFettersButtonAsksForTheShownGroupAndSaysWhenItHasNone)
{
    ASSERT_NO_FATAL_FAILURE(enter(12, 3));
    addGroup(3, {"pc-3"});
    CardGroupLayer* screen = openGroups();
    ASSERT_NE(screen, nullptr);
    // Index 2 is the tab of group 3.
    screen->onClickGroupTab(screen->_cardGroupTabItem[2]);
    // The group has no fetters: an empty answer.
    game.server().answer(3004, Body().i16(0));
    ASSERT_TRUE(eng::test::fireSelector(screen, "showDeputyView"));
    ASSERT_TRUE(game.waitForCommand(3004));
    // The request must name group 3, which is shown, and not group 1, with which the role logged
    // in.
    EXPECT_EQ(game.requestsOf(3004).front().body, std::string(Body().str("p-1").i32(3)));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(alertText(), "This group has no fetters.");
}

TEST_F(CardGroupScreensTest, TheEditorRefusesAMemberBeyondTheGroupSize)
{
    ASSERT_NO_FATAL_FAILURE(enter(8, 7));
    // Five members, as many as level 8 allows.
    eng::List* members = me()->getCardGroup()->getCardList();
    // The two cards leave the group but stay in the role's dictionary, so the editor can still
    // offer them.
    members->removeFirst(me()->getCardDict()->get("pc-6"));
    members->removeFirst(me()->getCardDict()->get("pc-7"));
    CardGroupLayer* groups = openGroups();
    ASSERT_NE(groups, nullptr);
    // Opens the editor without a slot to replace, so it works on the whole group.
    groups->onClickRight(nullptr);
    game.harness().advance(0.7);
    auto* editor = dynamic_cast<CardGroupConfigLayer*>(main->getCurLayer());
    ASSERT_NE(editor, nullptr);
    // The group's five cards first, then the other two.
    eng::List* listed = editor->getTempCardList();
    ASSERT_EQ(listed->size(), 7u);
    eng::TableView* table = editor->getTableView()->tableWithTag(TripleTableView::kCurTableTag);
    ASSERT_NE(table, nullptr);
    // Row 5 is the first card outside the group, after its five members in rows 0 to 4.
    ASSERT_TRUE(eng::test::tapCell(game.harness(), table, 5));
    EXPECT_EQ(alertText(), "The group is full.");
    // The refused tap must leave the working list at its five members.
    EXPECT_EQ(CardGroupModel::sharedCardGroupModel()->getCurGroupCardList()->size(), 5u);
    // Taking one out makes room for the sixth.
    main->removeByTag(BaseController::kAlertTag);
    // Takes out pc-1 and leaves four members. The rows do not move, so row 5 is still pc-6 at the
    // next tap, and it joins at the end of the group.
    ASSERT_TRUE(eng::test::tapCell(game.harness(), table, 0));
    ASSERT_TRUE(eng::test::tapCell(game.harness(), table, 5));
    EXPECT_EQ(idsOf(CardGroupModel::sharedCardGroupModel()->getCurGroupCardList()),
              ids({"pc-2", "pc-3", "pc-4", "pc-5", "pc-6"}));
}

// Columns: the group's cards, the slot tapped, the rows tapped in the
// editor, the card then chosen, and what confirming does: the body of the
// save, or the alert when nothing may be sent.
struct ReplaceRow {
    std::string name;
    std::vector<const char*> group;
    int slot;
    std::vector<int> rowTaps;
    // Blank when no card is chosen at the end of the taps.
    std::string chosen;
    std::vector<std::string> saved;
    // When this is set, the test expects the alert and no save, and the saved column is not read.
    std::string alert;
};

class CardGroupReplacing : public CardGroupScreensTest, public ::testing::WithParamInterface<ReplaceRow> {};

TEST_P(CardGroupReplacing, MarkOneRowAndSaveTheSlotsNewCard)
{
    const ReplaceRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(8, 6));
    eng::List* members = me()->getCardGroup()->getCardList();
    // The group is rebuilt before the screen opens, so that the screen is built from these
    // members. The cleared cards stay in the role's dictionary and can be offered as replacements.
    members->clear();
    for (const char* id : row.group) members->push(me()->getCardDict()->get(id));
    CardGroupLayer* groups = openGroups();
    ASSERT_NE(groups, nullptr);
    // Stands in for a tap on the slot. The finger-move tests cover the way from touch to slot.
    groups->chooseSlot(row.slot);
    game.harness().advance(0.7);
    auto* editor = dynamic_cast<CardGroupConfigLayer*>(main->getCurLayer());
    ASSERT_NE(editor, nullptr);
    // The slot's card leads, marked; the group's others are not listed.
    EXPECT_EQ(idsOf(editor->getTempCardList()).front(), row.group[static_cast<std::size_t>(row.slot)]);
    // The slot's own card starts out chosen, so confirming without a tap would keep it.
    ASSERT_NE(editor->getLastChooseNode(), nullptr);
    EXPECT_TRUE(editor->getLastChooseNode()->getSelected()->isVisible());
    eng::TableView* table = editor->getTableView()->tableWithTag(TripleTableView::kCurTableTag);
    for (int tap : row.rowTaps) ASSERT_TRUE(eng::test::tapCell(game.harness(), table, tap));
    Card* chosen = CardGroupModel::sharedCardGroupModel()->getChooseCard();
    EXPECT_EQ(chosen != nullptr ? chosen->getPlayerCardId()->str() : "", row.chosen);
    // Counts the ticks in the visible rows. Choosing another card must clear the earlier tick, or
    // this would give 2.
    int marked = 0;
    for (int idx : eng::test::visibleCellIndices(table)) {
        auto* shown = dynamic_cast<SelectUnitNode*>(table->visibleCell(idx)->childByTag(CardPickerLayer::kRowTag));
        if (shown != nullptr && shown->getSelected()->isVisible()) ++marked;
    }
    EXPECT_EQ(marked, row.chosen.empty() ? 0 : 1);
    // Confirms the choice, which either sends the save or raises the alert.
    editor->onClickRight(nullptr);
    if (row.alert.empty()) {
        ASSERT_TRUE(game.waitForCommand(103));
        EXPECT_EQ(game.requestsOf(103).front().body, body103(row.saved));
    } else {
        EXPECT_EQ(alertText(), row.alert);
        EXPECT_TRUE(game.flushRequests());
        EXPECT_TRUE(game.requestsOf(103).empty());
    }
}

// In slot 1, row 0 is pc-2 and row 1 is pc-5. One tap on row 1 puts pc-5 in the slot. A second tap
// on it leaves no card chosen, so the slot is dropped and pc-1, pc-3 are saved. With pc-1 as the
// sole member, one tap on row 0 would empty the group, so an alert comes up and nothing is sent.
INSTANTIATE_TEST_SUITE_P(
    Cases, CardGroupReplacing,
    // Listed: the slot's card, then by star pc-5, pc-6 (5 stars), pc-4 (4).
    ::testing::Values(
        ReplaceRow{
            "anotherCardTakesTheSlot", {"pc-1", "pc-2", "pc-3"}, 1, {1}, "pc-5", ids({"pc-1", "pc-5", "pc-3"}), ""},
        ReplaceRow{
            "untickingTheSlotsCardEmptiesTheSlot", {"pc-1", "pc-2", "pc-3"}, 1, {1, 1}, "", ids({"pc-1", "pc-3"}), ""},
        ReplaceRow{"untickingTheOnlyCardIsRefused", {"pc-1"}, 0, {0}, "", {}, "The card group is empty."}),
    eng::test::RowName());

TEST_F(CardGroupScreensTest, TheEditorsFilterRebuildsTheListFromTheListedCards)
{
    ASSERT_NO_FATAL_FAILURE(enter(8, 4));
    CardGroupLayer* groups = openGroups();
    ASSERT_NE(groups, nullptr);
    groups->onClickRight(nullptr);
    game.harness().advance(0.7);
    auto* editor = dynamic_cast<CardGroupConfigLayer*>(main->getCurLayer());
    ASSERT_NE(editor, nullptr);
    // Opens the filter dialog from the editor's menu.
    editor->menuDelegate(1);
    game.harness().advance(0.2);
    SelectDiyLayer* dialog = nullptr;
    // The dialog is a direct child of the main scene, not of the editor, so it is searched for
    // there.
    for (eng::Node* child : main->children()) {
        if (auto* found = dynamic_cast<SelectDiyLayer*>(child)) dialog = found;
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDelegate(), editor);
    // The four listed cards are counted as they stand, since opening the dialog filters nothing.
    EXPECT_EQ(dialog->_cntLabel->text(), "4 cards");
    // Card 1004 is the only four-star card.
    ASSERT_TRUE(eng::test::fireSelector(dialog, "onClickStar5"));
    // Turning five stars off removes pc-1, pc-2 and pc-3 from the list the editor shows.
    EXPECT_EQ(idsOf(editor->getTempCardList()), ids({"pc-4"}));
    EXPECT_EQ(dialog->_cntLabel->text(), "1 cards");
    eng::TableView* table = editor->getTableView()->tableWithTag(TripleTableView::kCurTableTag);
    ASSERT_NE(table, nullptr);
    // One visible row shows that the editor reloaded its table when the dialog told it of the
    // change.
    EXPECT_EQ(eng::test::visibleCellIndices(table), (std::vector<int>{0}));
    // The full list keeps its four cards. The dialog filters from it, so switching the star on
    // again can bring the others back.
    EXPECT_EQ(editor->getAllCards()->size(), 4u);
}

}  // namespace
