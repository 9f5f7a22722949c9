// The card list for equipment of a logged-in session against the fake game
// server, read from its shipped layouts on the main scene: which cards it
// offers to put a piece on or take it off, the four slots of a row, the
// sorts, and how answers 142 and 148 keep the model's pieces and the
// cards' worn lists in step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Prop/PropCardListLayer.h"
#include "View/Prop/PropCardUnitNode.h"
#include "View/Prop/PropMyPropListLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Prop/Equip.h"
#include "models/Prop/EquipData.h"
#include "models/PropModel.h"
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

// Pieces of the sample equipment table: 201 and 202 weapons, 203 armour,
// 204 treasure, 205 mount.
struct Piece {
    // The text the tests use to find a piece in the model and to compare worn lists. A piece on a
    // card and the model's piece are two objects that share this id.
    const char* id;
    int equipId;
    // Becomes the record's last byte and comes back as getIsLock(), which openFor() uses to choose
    // between putting on and taking off.
    bool worn;
};

// Both the equipment list answer and the copies made by wear() come from this one layout, so a
// change to the field order reaches the model's pieces and the cards' copies together.
std::string pieceRecord(const Piece& piece)
{
    return Body().str(piece.id).i32(piece.equipId).i32(1).i32(0).i32(0).u8(piece.worn ? 1 : 0).bytes();
}

// The 16-bit count goes ahead of the records, so an empty vector still gives a valid answer, a
// bare zero count.
std::string equipList(const std::vector<Piece>& pieces)
{
    Body body;
    body.i16(static_cast<short>(pieces.size()));
    for (const Piece& piece : pieces) body.raw(pieceRecord(piece));
    return body.bytes();
}

// A null list reads as no ids, so a screen without a card list fails its comparison instead of
// crashing the test.
std::vector<std::string> idsOf(eng::List* cards)
{
    std::vector<std::string> ids;
    if (cards == nullptr) return ids;
    for (std::size_t k = 0; k < cards->size(); ++k) ids.push_back(cards->at<Card>(k)->getPlayerCardId()->str());
    return ids;
}

// Keeps the order of the card's list, so comparing the result also checks where a newly worn piece
// was added.
std::vector<std::string> wornBy(Card* card)
{
    std::vector<std::string> ids;
    for (eng::Object* object : *card->getEquipList())
        ids.push_back(static_cast<Equip*>(object)->getRoleEquipId()->str());
    return ids;
}

// Tests call enter() first, because the other helpers look things up in the logged-in player and
// the model. They then call wear() for pieces already on a card, openFor() to reach the screen,
// tapCard() to choose and confirm() to send. wear() comes before openFor(), so the screen opens
// with the worn lists complete.
class PropCardListTest : public ::testing::Test {
protected:
    /// Enters with `cards`, reads the equipment list `pieces` (answer 140).
    [[nodiscard]] bool enter(const std::vector<CardRow>& cards, const std::vector<Piece>& pieces)
    {
        if (!game.enterGame(eng::test::RoleRow(), cards)) return false;
        PropModel::sharedPropModel()->setType(PropModel::kTypeMyEquipment);
        // ask() returns the body of the request that was sent. The text "<no answer>" marks
        // failure, so an empty body still counts as success.
        return game.ask(kCmdEquipList, equipList(pieces), [] { PropModel::sharedPropModel()->equipList(); }) !=
               "<no answer>";
    }
    /// `card` wears its own copy of `piece`, as the card list delivers it.
    static void wear(const char* card, const Piece& piece)
    {
        // The card gets an object of its own rather than the model's piece. That is what lets the
        // tests see whether an answer updates both the card's list and the model's flag.
        eng::Ref<eng::Text> body = eng::Text::create(pieceRecord(piece));
        eng::Ref<Equip> copy = Equip::create();
        ASSERT_TRUE(copy->initWithData(body.get()));
        owned(card)->getEquipList()->push(copy.get());
    }
    // Returns the model's own object, or null for an unknown id. Comparing it by pointer with
    // slotPiece() shows that a row holds the model's piece and not the card's copy.
    static Equip* modelPiece(const char* id)
    {
        for (eng::Object* object : *PropModel::sharedPropModel()->getMyEquipList()) {
            auto* piece = static_cast<Equip*>(object);
            if (piece->getRoleEquipId()->str() == id) return piece;
        }
        return nullptr;
    }
    /// Carries `piece` to the card list as the equipment list's right button does.
    PropCardListLayer* openFor(const char* piece)
    {
        Equip* carried = modelPiece(piece);
        if (carried == nullptr) return nullptr;
        // The carried piece and the direction are set before the layer changes, because the screen
        // arrives with its cards already picked by them: a worn piece lists just its wearer, a
        // free one offers the cards to put it on.
        PropModel::sharedPropModel()->setCurEquip(carried);
        PropModel::sharedPropModel()->setIsForOff(carried->getIsLock());
        auto* screen = dynamic_cast<BaseLayer*>(eng::test::mainScene()->getCurLayer());
        if (screen == nullptr) return nullptr;
        screen->changeLayerWithAction("PropCardListLayer", "propCardListLayer.ccbi");
        return eng::test::arriveAt<PropCardListLayer>(game.harness(), "PropCardListLayer");
    }
    static Card* owned(const char* id)
    {
        return MainGameModel::sharedMainGameModel()->getPlayer()->getCardDict()->get<Card>(id);
    }
    /// Taps the bar of `card`'s row on the shown page.
    [[nodiscard]] bool tapCard(PropCardListLayer* screen, const char* id)
    {
        constexpr float kRowBarX = 200;
        // The index counts through the whole list, while the table shows one page. With n units to
        // a page, the card at n + 2 becomes row 2, which is the right row only while its page is
        // the one shown. A card that is not listed gives npos, and the next check turns it away
        // before idx is used.
        const std::size_t at = screen->getCards()->indexOf(owned(id));
        eng::TableView* table = screen->getTableView()->tableWithTag(TripleTableView::kCurTableTag);
        const int idx = static_cast<int>(at) % TripleTableView::kUnitsPerPage;
        if (at == eng::List::npos || table == nullptr || idx >= table->cellCount()) return false;
        // The row is scrolled into view first, since visibleCell() can return null for a row that
        // is not on show.
        table->setOffset(table->offsetShowing(idx));
        eng::TableCell* cell = table->visibleCell(idx);
        if (cell == nullptr) return false;
        // The cell's position is relative to the table's container, so it is converted to world
        // coordinates before its middle is used as the touch height.
        const eng::Rect rect = table->container()->toWorld().apply(eng::Rect(cell->position(), table->cellSize()));
        game.harness().step(game.harness().tap(kRowBarX, rect.midY()));
        game.harness().step();
        return true;
    }
    // Checked separately from confirm(), which calls the screen's handler directly and so would
    // send even with the button disabled.
    bool rightEnabled() const { return eng::test::mainScene()->getTitleLayer()->_rightMenuItem->isEnabled(); }
    AlertBoxLayer* alert() const
    {
        return dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
    }
    /// Confirms and delivers `result` as the answer to `command`; the request's body.
    std::string confirm(PropCardListLayer* screen, short command, int result)
    {
        // The answer is a single byte, 1 for accepted and 0 for refused. The handler runs inside
        // ask(), so the request it sends is the one captured and answered.
        return game.ask(command, Body().u8(static_cast<unsigned char>(result)).bytes(),
                        [screen] { screen->onClickRight(); });
    }
    /// The alert's OK, then the equipment list.
    [[nodiscard]] bool okBackToTheList()
    {
        // Without an alert this reports false at once, so a null node is never tapped.
        if (eng::test::alertOk() == nullptr) return false;
        game.harness().advance(0.5);
        game.harness().step(game.harness().tapNode(eng::test::alertOk()));
        return eng::test::stepUntil(game.harness(), [] { return eng::test::shown<PropMyPropListLayer>() != nullptr; });
    }

    // GoogleTest builds a new fixture for each test, so each test logs in with its own session.
    eng::test::GameSession game;
};

// The defaults let tests that do not depend on creation time or lock leave both out.
CardRow card(const char* id, int cardId, int createTime = 0, int isLock = 0)
{
    return eng::test::cardRow(id, cardId, createTime, isLock);
}

TEST_F(PropCardListTest, AWeaponOnACardWearingOneUnwearsTheOldAndLeavesOneWeapon)
{
    // Both blades are weapons and compete for slot 1, while the seal is a treasure and must stay
    // on. The seal is worn by the card only and is not in the model's equipment list.
    const Piece oldBlade{"e-old", 201, true};
    ASSERT_TRUE(enter({card("hero", 1001), card("other", 1004)}, {oldBlade, {"e-new", 202, false}}));
    wear("hero", oldBlade);
    wear("hero", {"e-seal", 204, true});
    PropCardListLayer* screen = openFor("e-new");
    ASSERT_NE(screen, nullptr);
    // A card that already wears a weapon is still offered, and no card is chosen on arrival, so
    // the button starts disabled.
    EXPECT_EQ(idsOf(screen->getCards()).size(), 2u);
    EXPECT_FALSE(rightEnabled());
    ASSERT_TRUE(tapCard(screen, "hero"));
    EXPECT_EQ(screen->getChosenCard(), owned("hero"));
    EXPECT_TRUE(rightEnabled());

    // The request names the card and the new piece but not the old blade, and the answer is one
    // byte. Which piece comes off is therefore worked out on the client.
    EXPECT_EQ(confirm(screen, kCmdEquipOn, 1), Body().str("p-1").str("hero").str("e-new").bytes());
    // The list was e-old, e-seal. The old weapon is removed and the new one is added at the end,
    // giving e-seal, e-new.
    EXPECT_EQ(wornBy(owned("hero")), (std::vector<std::string>{"e-seal", "e-new"}));
    EXPECT_TRUE(modelPiece("e-new")->getIsLock());
    EXPECT_FALSE(modelPiece("e-old")->getIsLock());
    // An accepted answer drops the carried piece, so the same piece cannot be confirmed again.
    EXPECT_EQ(PropModel::sharedPropModel()->getCurEquip(), nullptr);
    EXPECT_FALSE(rightEnabled());
    PropCardUnitNode* row = screen->rowOf(owned("hero"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->slotPiece(1), modelPiece("e-new"));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), ConfigDataModel::shareConfigDataModel()->getText("text_info_212"));
    EXPECT_TRUE(okBackToTheList());
}

TEST_F(PropCardListTest, APieceOnAnEmptySlotIsAddedAndShownInTheSlotOfItsType)
{
    ASSERT_TRUE(enter({card("hero", 1001)}, {{"e-horse", 205, false}}));
    PropCardListLayer* screen = openFor("e-horse");
    ASSERT_NE(screen, nullptr);
    PropCardUnitNode* row = screen->rowOf(owned("hero"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->slotPiece(4), nullptr);
    ASSERT_TRUE(tapCard(screen, "hero"));
    EXPECT_TRUE(screen->rowOf(owned("hero"))->getSelected()->isVisible());
    EXPECT_EQ(confirm(screen, kCmdEquipOn, 1), Body().str("p-1").str("hero").str("e-horse").bytes());
    EXPECT_EQ(wornBy(owned("hero")), (std::vector<std::string>{"e-horse"}));
    // The row is looked up again after the answer instead of trusting the earlier pointer.
    row = screen->rowOf(owned("hero"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->slotPiece(4), modelPiece("e-horse"));
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(row->slotPiece(slot), nullptr) << slot;
    // The sprites are checked as well as slotPiece(): a filled slot has a child node, an empty one
    // has none.
    EXPECT_FALSE(row->_prop4->children().empty());
    EXPECT_TRUE(row->_prop1->children().empty());
}

TEST_F(PropCardListTest, TakingOffListsOnlyTheWearingCardChosenAndEmptiesItsSlot)
{
    const Piece armour{"e-armour", 203, true};
    // The wearer stands between two other cards, so listing it alone cannot come from taking the
    // first or last card.
    ASSERT_TRUE(enter({card("a", 1001), card("wearer", 1004), card("c", 1007)}, {armour}));
    wear("wearer", armour);
    PropCardListLayer* screen = openFor("e-armour");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(idsOf(screen->getCards()), (std::vector<std::string>{"wearer"}));
    EXPECT_EQ(screen->getChosenCard(), owned("wearer"));
    EXPECT_TRUE(rightEnabled());
    EXPECT_TRUE(screen->rowOf(owned("wearer"))->getSelected()->isVisible());

    // Taking off sends the piece without a card, so the client has to find the wearer whose list
    // it shortens.
    EXPECT_EQ(confirm(screen, kCmdEquipOff, 1), Body().str("p-1").str("e-armour").bytes());
    EXPECT_TRUE(owned("wearer")->getEquipList()->empty());
    EXPECT_FALSE(modelPiece("e-armour")->getIsLock());
    EXPECT_EQ(screen->rowOf(owned("wearer"))->slotPiece(2), nullptr);
    EXPECT_FALSE(rightEnabled());
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), ConfigDataModel::shareConfigDataModel()->getText("text_info_213"));
    EXPECT_TRUE(okBackToTheList());
}

struct RefusalRow {
    const char* name;
    // Sets the direction too: a worn piece opens the screen for taking off, so `command` must be
    // the matching one.
    bool worn;
    short command;
};

class PropCardRefusals : public PropCardListTest, public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(PropCardRefusals, ChangeNothingShowNothingAndKeepTheButton)
{
    const Piece blade{"e-blade", 201, GetParam().worn};
    ASSERT_TRUE(enter({card("hero", 1001)}, {blade}));
    if (GetParam().worn) wear("hero", blade);
    PropCardListLayer* screen = openFor("e-blade");
    ASSERT_NE(screen, nullptr);
    // Only putting on needs a tap, because the screen for taking off arrives with the wearer
    // chosen.
    if (!GetParam().worn) ASSERT_TRUE(tapCard(screen, "hero"));
    // Without this check the test would also pass if no request had gone out, since nothing would
    // have changed then either.
    EXPECT_NE(confirm(screen, GetParam().command, 0), "<no answer>");
    EXPECT_EQ(wornBy(owned("hero")),
              GetParam().worn ? std::vector<std::string>{"e-blade"} : std::vector<std::string>{});
    EXPECT_EQ(modelPiece("e-blade")->getIsLock(), GetParam().worn);
    // The piece is still carried and the card still chosen, so the player can confirm again.
    EXPECT_EQ(PropModel::sharedPropModel()->getCurEquip(), modelPiece("e-blade"));
    EXPECT_TRUE(rightEnabled());
    EXPECT_EQ(alert(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, PropCardRefusals,
                         ::testing::Values(RefusalRow{"putOn", false, kCmdEquipOn},
                                           RefusalRow{"takeOff", true, kCmdEquipOff}),
                         eng::test::RowName());

TEST_F(PropCardListTest, APieceOfAnUnknownTypeIsShownInNoSlot)
{
    const Piece odd{"e-odd", 201, true};
    ASSERT_TRUE(enter({card("hero", 1001)}, {odd, {"e-x", 203, false}}));
    wear("hero", odd);
    // A new EquipData is used so that the table's row for 201 stays as it is. Only the card's copy
    // gets type 5; the model's e-odd remains a weapon, so an empty slot 1 shows that the row goes
    // by the copy's type.
    EquipData* fifth = EquipData::create();
    fifth->setEquipType(5);
    static_cast<Equip*>(owned("hero")->getEquipList()->at(0))->setEquipData(fifth);
    PropCardListLayer* screen = openFor("e-x");
    ASSERT_NE(screen, nullptr);
    PropCardUnitNode* row = screen->rowOf(owned("hero"));
    ASSERT_NE(row, nullptr);
    for (int slot = 1; slot <= PropCardUnitNode::kSlotCount; ++slot) EXPECT_EQ(row->slotPiece(slot), nullptr) << slot;
    for (eng::Sprite* slot : {row->_prop1, row->_prop2, row->_prop3, row->_prop4})
        EXPECT_TRUE(slot->children().empty());
}

struct SortRow {
    const char* name;
    // The entry number handed to menuDelegate(), 0 to 3 in the rows below.
    int menu;
    std::vector<std::string> expected;
};

class PropCardSorts : public PropCardListTest, public ::testing::WithParamInterface<SortRow> {};

TEST_P(PropCardSorts, TheTitleMenuSortsTheCards)
{
    // Cool-down turns and stars of the sample card table: 1001 four turns
    // and five stars, 1004 three and four, 1014 two and three.
    ASSERT_TRUE(enter({card("cd3", 1004, 30), card("cd1", 1015, 10, 1), card("cd2", 1014, 20)}, {{"e-x", 203, false}}));
    PropCardListLayer* screen = openFor("e-x");
    ASSERT_NE(screen, nullptr);
    screen->menuDelegate(GetParam().menu);
    EXPECT_EQ(idsOf(screen->getCards()), GetParam().expected);
}

// Newest goes by creation times 30, 20, 10, giving cd3, cd2, cd1. Locked first puts cd1 ahead,
// then cd3 with four stars before cd2 with three.
INSTANTIATE_TEST_SUITE_P(Menu, PropCardSorts,
                         ::testing::Values(SortRow{"star", 0, {"cd3", "cd2", "cd1"}},
                                           SortRow{"coolDownLowestFirst", 1, {"cd1", "cd2", "cd3"}},
                                           SortRow{"newest", 2, {"cd3", "cd2", "cd1"}},
                                           SortRow{"lockedFirst", 3, {"cd1", "cd3", "cd2"}}),
                         eng::test::RowName());

TEST_F(PropCardListTest, TheEntryOrderIsLockedFirstThenStars)
{
    // The cards are delivered in nearly the reverse of the expected order, so the result must come
    // from sorting. The lock counts before the stars.
    ASSERT_TRUE(enter({card("two", 1017), card("five", 1001), card("locked", 1015, 0, 1)}, {{"e-x", 203, false}}));
    PropCardListLayer* screen = openFor("e-x");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(idsOf(screen->getCards()), (std::vector<std::string>{"locked", "five", "two"}));
}

TEST_F(PropCardListTest, ReturnKeepsTheCarriedPiece)
{
    ASSERT_TRUE(enter({card("hero", 1001)}, {{"e-x", 203, false}}));
    PropCardListLayer* screen = openFor("e-x");
    ASSERT_NE(screen, nullptr);
    TitleLayer* bar = eng::test::mainScene()->getTitleLayer();
    // Leaving by the return button sends no answer through the screen, so unlike an accepted one
    // it must not clear the carried piece.
    bar->onClickReturn(nullptr);
    ASSERT_TRUE(
        eng::test::stepUntil(game.harness(), [] { return eng::test::shown<PropMyPropListLayer>() != nullptr; }));
    EXPECT_EQ(PropModel::sharedPropModel()->getCurEquip(), modelPiece("e-x"));
}

}  // namespace
