// The equipment list of a session logged in against the fake game server:
// the type filter, the star marks, the worn mark with the take-off caption
// and no sale, the star-up screen's fragment count, paging, and the sale
// (150) and star-up (146) answers, each behind its confirmation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Prop/PropListFixture.h"
#include "View/Prop/PropHeadNode.h"
#include "View/Prop/PropMyPropListLayer.h"
#include "View/Prop/PropUnitNode.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

using eng::test::Body;
using prop_test::fragments;
using prop_test::kArmour;
using prop_test::kBarX;
using prop_test::kBlade;
using prop_test::kHorse;
using prop_test::piece;

// The fixture logs in anew for each test and opens the list screen inside that session. Tests
// steer the screen through the shared model (type, filter mode, current piece) and read the
// outcome from the title bar and the rows, so whatever the screen should start with must be in the
// model before openList runs.
class PropListTest : public ::testing::Test, public prop_test::PropScreensFixture {
protected:
    void SetUp() override
    {
        enter();
        // The numbers are the fragments each next star costs: 5 to go from star 1 to 2, then 6 to
        // go from star 2 to 3.
        prop_test::addTables({5, 6});
        // Both values shape the list as it opens: mode 1 narrows it to weapons, and a current
        // piece is put first and selected. Clearing them gives the tests a full list with no
        // selection.
        model()->setSelectMode(0);
        model()->setCurEquip(nullptr);
    }

    PropMyPropListLayer* openList(int type)
    {
        // The screen is opened by name and is handed no type, so the type has to be in the model
        // first.
        model()->setType(type);
        return open<PropMyPropListLayer>("PropMyPropListLayer", "propMyPropListLayer.ccbi");
    }

    static std::vector<std::string> shownIds(PropMyPropListLayer* screen)
    {
        std::vector<std::string> ids;
        // The cast is unchecked: pieces() must hold Equip objects. The ids come out in display
        // order, which lets a test check sorting and filtering in one comparison.
        for (eng::Object* o : *screen->pieces()) ids.push_back(TextValue::of(static_cast<Equip*>(o)->getRoleEquipId()));
        return ids;
    }

    static PropUnitNode* row(PropMyPropListLayer* screen, int idx)
    {
        return rowAt<PropUnitNode>(screen->pagedList(), idx);
    }

    // A missing node counts as hidden, so a row's child can be passed in without a null test of
    // its own.
    static bool shown(eng::Node* node) { return node != nullptr && node->isVisible(); }

    std::string leftInfo() const { return bar()->_leftInfoLabel->text(); }

    /// Taps the OK of the confirmation.
    void confirm()
    {
        // The alert gets half a second of game time before its OK is looked up.
        h().advance(0.5);
        eng::MenuItem* ok = eng::test::alertOk();
        // ASSERT_NE leaves this helper and not the calling test, which runs on with the failure
        // recorded.
        ASSERT_NE(ok, nullptr);
        h().step(h().tapNode(ok));
    }
};

TEST_F(PropListTest, TheWeaponFilterWithNoWeaponShowsAnEmptyListAndTheAlert)
{
    // An armour and a horse: the weapon filter has nothing to keep. They are held lowest star
    // first, so the expected e2, e1 shows that the screen sorts.
    holdPieces({piece("e1", kArmour, 1), piece("e2", kHorse, 2)});
    PropMyPropListLayer* screen = openList(PropModel::kTypeMyEquipment);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shownIds(screen), (std::vector<std::string>{"e2", "e1"})) << "all types, highest star first";
    EXPECT_FALSE(rightEnabled());
    EXPECT_FALSE(leftEnabled());

    h().advance(0.5);
    // Choosing a filter entry opens a new screen instead of refilling this one, hence the wait for
    // arrival and the check that the two pointers differ.
    screen->menuDelegate(1);
    auto* weapons = eng::test::arriveAt<PropMyPropListLayer>(h(), "the weapons");
    ASSERT_NE(weapons, nullptr);
    ASSERT_NE(weapons, screen);
    EXPECT_EQ(model()->getSelectMode(), 1);
    EXPECT_EQ(weapons->total(), 0);
    // The alert may come some frames after the new screen, so the test steps until it is there.
    ASSERT_TRUE(eng::test::stepUntil(h(), [this] { return alert() != nullptr; }));
    EXPECT_EQ(alertText(), ConfigDataModel::shareConfigDataModel()->getAlertInfo(kAlertInfo98));
    EXPECT_EQ(bar()->_buttonLabel->text(), ScreenText::text(kTitleMenuWeapon));
}

TEST_F(PropListTest, StarMarksFollowTheStarAndTheCarriedPieceComesFirst)
{
    // The carried piece has the lowest star of the three. By star alone the order would be e1 (7),
    // e2 (3), e3 (1); being the current piece moves e3 to the front.
    Equip* carried = piece("e3", kBlade, 1);
    holdPieces({piece("e1", kBlade, 7), carried, piece("e2", kArmour, 3)});
    model()->setCurEquip(carried);
    PropMyPropListLayer* screen = openList(PropModel::kTypeMyEquipment);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(shownIds(screen), (std::vector<std::string>{"e3", "e1", "e2"}));
    // Opening the screen with a current piece selects it without a tap.
    EXPECT_EQ(screen->getSelected(), carried);
    EXPECT_TRUE(shown(row(screen, 0)->getSelected()));
    EXPECT_FALSE(shown(row(screen, 1)->getSelected()));

    PropUnitNode* one = row(screen, 0);
    PropUnitNode* seven = row(screen, 1);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(seven, nullptr);
    EXPECT_TRUE(shown(one->_star1)) << "the first mark keeps its layout state";
    // Mark n shows from star n on, so star 1 leaves marks 2 to 5 hidden.
    for (eng::Sprite* mark : {one->_star2, one->_star3, one->_star4, one->_star5}) EXPECT_FALSE(shown(mark));
    // Star 7 is more than the five marks can show; all five are lit and the surplus has no effect.
    for (eng::Sprite* mark : {seven->_star1, seven->_star2, seven->_star3, seven->_star4, seven->_star5})
        EXPECT_TRUE(shown(mark));
    PropUnitNode* three = row(screen, 2);
    EXPECT_TRUE(shown(three->_star3));
    EXPECT_FALSE(shown(three->_star4));
    EXPECT_EQ(seven->_nameLabel->text(), "Blade");
    // The two bonuses follow each other with no separator.
    EXPECT_EQ(three->_descLabel->text(), "HP +300Attack +30");
    EXPECT_FALSE(shown(three->getIockIcon()));
}

TEST_F(PropListTest, AWornPieceOffersTakingOffAndCannotBeSold)
{
    // The fourth argument marks e1 as worn. Its two stars put it in row 0, with the unworn e2 in
    // row 1.
    holdPieces({piece("e1", kBlade, 2, true), piece("e2", kArmour, 1)});
    PropMyPropListLayer* screen = openList(PropModel::kTypeMyEquipment);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(shown(row(screen, 0)->getIockIcon()));
    EXPECT_EQ(bar()->_leftMenuItemLabel->text(), ScreenText::text(kButtonSell));

    // The right caption depends on the selected piece: text 152 for a worn one, text 144 for one
    // that can be put on. The sale button is on for the second kind alone.
    ASSERT_TRUE(tapRow(screen->pagedList(), 0, kBarX));
    EXPECT_EQ(TextValue::of(screen->getSelected()->getRoleEquipId()), "e1");
    EXPECT_EQ(bar()->_rightMenuItemLabel->text(), ScreenText::text(kTextInfo152));
    EXPECT_TRUE(rightEnabled());
    EXPECT_FALSE(leftEnabled()) << "a worn piece cannot be sold";

    ASSERT_TRUE(tapRow(screen->pagedList(), 1, kBarX));
    EXPECT_EQ(bar()->_rightMenuItemLabel->text(), ScreenText::text(kTextInfo144));
    EXPECT_TRUE(leftEnabled());
    EXPECT_TRUE(shown(row(screen, 1)->getSelected()));
    ASSERT_TRUE(tapRow(screen->pagedList(), 1, kBarX));
    EXPECT_EQ(screen->getSelected(), nullptr) << "the selected piece again clears it";
    EXPECT_FALSE(rightEnabled());
    EXPECT_FALSE(leftEnabled());

    // The icon opens the detail popup over the screen and selects nothing.
    row(screen, 1)->getHead()->onClickHead(nullptr);
    // The same constant serves as the popup's tag and as its z-order.
    auto* popup = dynamic_cast<PreviewInfoLayer*>(screen->childByTag(PropHeadNode::kPreviewTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->zOrder(), PropHeadNode::kPreviewTag);
    EXPECT_EQ(screen->getSelected(), nullptr);
    // The popup lies over the screen, so it is removed before the next row is tapped.
    popup->detach(true);
    h().step();

    // Wear: the piece goes to the card list, to be put on.
    ASSERT_TRUE(tapRow(screen->pagedList(), 1, kBarX));
    ASSERT_NE(screen->getSelected(), nullptr);
    // The click hands the selection over through the model: the current piece becomes e2, and the
    // for-off flag stays false because this is wearing and not taking off.
    screen->onClickRight();
    EXPECT_EQ(TextValue::of(model()->getCurEquip()->getRoleEquipId()), "e2");
    EXPECT_FALSE(model()->getIsForOff());
}

struct InfoRow {
    std::string name;
    bool select;
    int star;
    int owned;  ///< fragments of the piece held; negative: none held
    // Entry k is the cost of reaching star k + 2, so {5} covers the step from star 1 to 2 and
    // nothing beyond.
    std::vector<int> needCnt;
    std::string expected;  ///< "" for the text of text_info_218
    bool allowed;
};

class PropLeftInfo : public PropListTest, public ::testing::WithParamInterface<InfoRow> {};

TEST_P(PropLeftInfo, ShowsTheFragmentsOwnedAgainstTheNextStar)
{
    const InfoRow& r = GetParam();
    // This replaces the costs from SetUp. The noNextStarRow case depends on that: with {5, 6}
    // still in place, star 2 would have a next row.
    prop_test::addTables(r.needCnt);
    holdPieces({piece("e1", kBlade, r.star)});
    // Nine armour fragments are held in every case, so counting the wrong piece's fragments would
    // show up as a 9 in the text.
    holdFragments(r.owned >= 0 ? std::vector<EquipSplit*>{fragments("f1", kArmour, 9), fragments("f2", kBlade, r.owned)}
                               : std::vector<EquipSplit*>{fragments("f1", kArmour, 9)});
    PropMyPropListLayer* screen = openList(PropModel::kTypeStarUp);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(bar()->_titleLabel->text(), ScreenText::text(kTitlePropEvolve));
    EXPECT_EQ(bar()->_rightMenuItemLabel->text(), ScreenText::text(kTextInfo209));
    if (r.select) ASSERT_TRUE(tapRow(screen->pagedList(), 0, kBarX));
    // The text is a prefix plus owned/needed: 3 held against a cost of 5 gives "3/5". With nothing
    // selected it ends in "0", although 3 fragments are held.
    EXPECT_EQ(leftInfo(),
              r.expected.empty() ? ScreenText::text(kTextInfo218) : ScreenText::text(kTextInfo208) + r.expected);
    EXPECT_EQ(rightEnabled(), r.allowed);
}

// The button is on when the owned count reaches the cost, so 5/5 allows the raise and 3/5 does
// not. A cost of 0 also allows it with no fragments, while the label falls back to text 218.
INSTANTIATE_TEST_SUITE_P(Cases, PropLeftInfo,
                         ::testing::Values(InfoRow{"nothingSelected", false, 1, 3, {5}, "0", false},
                                           InfoRow{"fragmentsOwned", true, 1, 3, {5}, "3/5", false},
                                           InfoRow{"enoughFragments", true, 1, 5, {5}, "5/5", true},
                                           InfoRow{"noFragmentOfThePiece", true, 1, -1, {5}, "", false},
                                           InfoRow{"noNextStarRow", true, 2, 9, {5}, "", false},
                                           InfoRow{"needCntZero", true, 1, 0, {0}, "", true}),
                         eng::test::RowName());

TEST_F(PropListTest, TwentyThreePiecesLeaveThreeOnTheLastPage)
{
    std::vector<Equip*> pieces;
    for (int i = 1; i <= 23; ++i) pieces.push_back(piece("e" + std::to_string(i), kBlade, 1));
    holdPieces(pieces);
    PropMyPropListLayer* screen = openList(PropModel::kTypeMyEquipment);
    ASSERT_NE(screen, nullptr);
    // A page holds 20 rows, so 23 pieces make two pages of 20 and 3.
    TripleTableView* list = screen->pagedList();
    EXPECT_EQ(list->pageTotal(), 2);
    EXPECT_EQ(list->tableWithTag(TripleTableView::kCurTableTag)->cellCount(), 20);
    list->nextpage();
    h().advance(0.5);
    // The current table is looked up by tag again after the page change, since the tag now belongs
    // to the second page's table.
    EXPECT_EQ(list->tableWithTag(TripleTableView::kCurTableTag)->cellCount(), 3);
}

struct AnswerRow {
    std::string name;
    short command;
    int result;
    // Kept apart from result because a cut sale answer carries result 1 and still must change
    // nothing.
    bool changes;
    /// The sale answer stops after its result.
    bool cut = false;
};

class PropAnswers : public PropListTest, public ::testing::WithParamInterface<AnswerRow> {};

TEST_P(PropAnswers, SellAndStarUpChangeTheListOnlyOnSuccess)
{
    const AnswerRow& r = GetParam();
    const bool sale = r.command == kCmdEquipSell;
    // The model's piece is not marked as worn, which keeps its sale button on. Both pieces have
    // one star, and the ASSERT on the selection confirms that row 0 is this one.
    Equip* target = piece("e1", kBlade, 1);
    holdPieces({target, piece("e2", kArmour, 1)});
    // Exactly the cost of star 2, so a raise uses up the whole stock.
    EquipSplit* shards = fragments("f1", kBlade, 5);
    holdFragments({shards});
    // The card's own copy of the worn piece, as the card list carries it.
    Card* wearer = MainGameModel::sharedMainGameModel()->getPlayer()->getCardDict()->get<Card>("pc-2");
    ASSERT_NE(wearer, nullptr);
    eng::List* worn = eng::List::create();
    // A separate object with the same id as target. A raise must reach both, or the card would go
    // on showing the old star.
    Equip* copy = piece("e1", kBlade, 1, true);
    worn->push(copy);
    wearer->setEquipList(worn);

    PropMyPropListLayer* screen = openList(sale ? PropModel::kTypeMyEquipment : PropModel::kTypeStarUp);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapRow(screen->pagedList(), 0, kBarX));
    ASSERT_EQ(screen->getSelected(), target);
    ASSERT_TRUE(rightEnabled());
    // The click only opens the confirmation; the request goes out when confirm() taps OK inside
    // ask().
    if (sale) {
        screen->onClickLeft();
        EXPECT_EQ(alertText(), "Sell Blade for 500 silver?");
    } else {
        screen->onClickRight();
        EXPECT_EQ(alertText(), "Raise the star for 5 fragments?") << "the cost column is not shown";
    }
    const std::string answer =
        sale && !r.cut ? std::string(Body().u8(r.result).i32(500)) : std::string(Body().u8(r.result));
    const std::string sent = game.ask(r.command, answer, [this] { confirm(); });
    // The sale names a list of pieces, so a count of 1 stands before the id; the star-up names one
    // piece and has no count.
    const std::string expected =
        sale ? std::string(Body().str("p-1").i16(1).str("e1")) : std::string(Body().str("p-1").str("e1"));
    EXPECT_EQ(sent, expected);
    // The answer was dispatched; the confirmation closes.
    h().advance(0.5);

    // Refused and cut answers share these checks: pieces, selection, star and fragments all stay
    // as they were.
    if (!r.changes) {
        EXPECT_EQ(alert(), nullptr) << "a refusal shows nothing";
        EXPECT_EQ(screen->total(), 2);
        EXPECT_EQ(screen->getSelected(), target);
        EXPECT_EQ(target->getStar(), 1);
        EXPECT_EQ(shards->getCount(), 5);
        EXPECT_TRUE(rightEnabled()) << "the buttons stay as they were";
        return;
    }
    if (sale) {
        // The amount shown is the one from the answer, here 500.
        EXPECT_EQ(alertText(), ScreenText::text(kTextInfo150) + "500");
        EXPECT_EQ(screen->total(), 1);
        EXPECT_FALSE(model()->getMyEquipList()->contains(target));
        EXPECT_EQ(screen->getSelected(), nullptr);
        EXPECT_EQ(model()->getCurEquip(), nullptr);
        EXPECT_FALSE(rightEnabled());
        EXPECT_FALSE(leftEnabled());
        return;
    }
    EXPECT_EQ(alertText(), ScreenText::text(kTextInfo211));
    EXPECT_EQ(target->getStar(), 2);
    EXPECT_EQ(copy->getStar(), 2) << "the worn copy follows the model's piece";
    EXPECT_EQ(shards->getCount(), 0);
    // The raise moved the piece to star 2, whose next step costs 6, and 5 - 5 leaves no fragments:
    // hence "0/6" and a disabled button.
    EXPECT_FALSE(rightEnabled()) << "star 3 needs six fragments";
    EXPECT_EQ(leftInfo(), ScreenText::text(kTextInfo208) + "0/6");
    EXPECT_TRUE(shown(row(screen, 0)->_star2));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, PropAnswers,
                         ::testing::Values(AnswerRow{"sold", kCmdEquipSell, 1, true},
                                           AnswerRow{"saleRefused", kCmdEquipSell, 0, false},
                                           AnswerRow{"saleCutBeforeTheAmount", kCmdEquipSell, 1, false, true},
                                           AnswerRow{"raised", kCmdEquipStarUp, 1, true},
                                           AnswerRow{"raiseRefused", kCmdEquipStarUp, 0, false}),
                         eng::test::RowName());

}  // namespace
