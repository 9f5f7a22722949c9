// The card picker row read from its shipped layout: what each row type
// shows, the face value and its colour, the stars, and the touch on the
// bar rather than on the card's head.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Card/CardHeadNode.h"
#include "View/Card/SelectUnitNode.h"
#include "engine/core/Map.h"
#include "engine/draw/Frame.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/DeputyModel.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"

namespace {

// A card holds its config row weakly (the config tables own the rows), so
// the rows made here are kept for the test's life.
std::vector<eng::Ref<CardData>> keptRows;

// Builds a card whose star, face, suit and lock vary per test while ids, name and figures stay
// fixed, so the tests can expect set texts: hit points 1200, attack 640, cool-down 3 and price
// 450. Each call makes its own config row, so changing one card's row leaves the others as they
// were.
Card* makeCard(int star, int face, int suit, bool locked)
{
    CardData* data = CardData::create();
    // The row is stored as a counted reference before the card is given it. The vector is only
    // added to, so rows of cards made earlier in the run stay alive too.
    keptRows.emplace_back(data);
    data->setCardId(1001);
    data->setName(eng::Text::create("Guan Yu"));
    data->setStar(star);
    data->setFace(face);
    data->setSuit(suit);
    // This 30 and the current experience of 120 set on the card below add up to the 150 that the
    // foodExperience case expects.
    data->setExp(30);
    data->setPrice(450);
    data->setCdTurn(3);
    Card* card = Card::create();
    card->setCardId(1001);
    card->setCardData(data);
    card->setHp(1200);
    card->setAttack(640);
    card->setCurExp(120);
    card->setIsLock(locked);
    return card;
}

// Shared base of the plain and the table tests of the row. It owns the running engine and the game
// environment, and hands out a row that already sits in a started scene.
class SelectUnitNodeTest : public ::testing::Test {
protected:
    // Starts a new scene, steps it once, then reads the row and puts it into that scene. The
    // result is null when the read gives no row, which is why the tests assert on it before
    // touching a member.
    SelectUnitNode* readRow()
    {
        eng::Scene* scene = eng::Scene::create();
        eng::SceneRunner::shared().start(scene);
        h.step();
        // The row is read from its layout rather than built by hand, so the labels and nodes the
        // tests look at directly are the ones the layout supplies.
        auto* row = eng::LayoutReader().readAs<SelectUnitNode>("selectUnitNode.ccbi");
        if (row != nullptr) scene->add(row);
        return row;
    }
    // Null counts as not shown. A true result therefore means the node exists and is visible,
    // while a false one covers both a missing and a hidden node.
    static bool shown(const eng::Node* node) { return node != nullptr && node->isVisible(); }

    // Declared before the environment, so the harness is built first and destroyed last. Swapping
    // the two members would turn that order round.
    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

// Columns: the row type, the card's lock, which figure node is shown with
// what, and whether the lock mark shows.
struct TypeRow {
    // Becomes the last part of the test's name. GoogleTest wants these names unique within a suite
    // and made of letters, digits and underscores.
    std::string name;
    // In the table, 1 shows the cool-down turns, 2 the experience the card is worth and 3 its
    // price.
    int type;
    bool locked;
    // Of this flag and the next two, exactly one is true in each row, and the test relies on that
    // to pick the label it reads.
    bool cd;
    bool exp;
    bool price;
    // Text expected in the label of the one figure node that is shown. The labels of the hidden
    // nodes are not compared.
    std::string figure;
    // Differs from the card's own lock: a locked card shows the mark under type 1 but not under
    // types 2 and 3.
    bool lockShown;
};

// Adds the parameter interface to the existing fixture. TestWithParam would bring in a second Test
// base, since SelectUnitNodeTest already derives from one.
class SelectUnitTypes : public SelectUnitNodeTest, public ::testing::WithParamInterface<TypeRow> {};

TEST_P(SelectUnitTypes, ShowTheirOwnFigure)
{
    const TypeRow& row = GetParam();
    SelectUnitNode* node = readRow();
    ASSERT_NE(node, nullptr);
    // A false return stops the test here, because the figures below mean nothing if the row was
    // not filled.
    ASSERT_TRUE(node->initWithCardAndType(makeCard(3, 10, 2, row.locked), row.type));
    EXPECT_EQ(shown(node->_cdNode), row.cd);
    EXPECT_EQ(shown(node->_expNode), row.exp);
    EXPECT_EQ(shown(node->_priceNode), row.price);
    // Follows the flags in order: cool-down, then experience, and price when neither is set. For
    // foodExperience cd is false and exp is true, so _expLabel is read and must say 150.
    const eng::TextLabel* figure = row.cd ? node->_cdLabel : row.exp ? node->_expLabel : node->_priceLabel;
    EXPECT_EQ(figure->text(), row.figure);
    EXPECT_EQ(shown(node->_lockIcon), row.lockShown);
    // A freshly filled row starts unselected, whatever its type.
    EXPECT_FALSE(shown(node->_selected));
    // Hit points and attack do not depend on the row type, so the values makeCard set are expected
    // in each case.
    EXPECT_EQ(node->_hpLabel->text(), "1200");
    EXPECT_EQ(node->_attLabel->text(), "640");
}

// The cool-down type is tried with both lock states to show that the mark follows the card there.
// The other two types use a locked card, the only state in which hiding the mark proves anything.
INSTANTIATE_TEST_SUITE_P(Cases, SelectUnitTypes,
                         ::testing::Values(TypeRow{"cdUnlocked", 1, false, true, false, false, "3", false},
                                           TypeRow{"cdLocked", 1, true, true, false, false, "3", true},
                                           TypeRow{"foodExperience", 2, true, false, true, false, "150", false},
                                           TypeRow{"sellPrice", 3, true, false, false, true, "450", false}),
                         eng::test::RowName());

// Columns: the face value, the text shown (blank above 14, never a reused
// row's old text),
// the suit and the colour of its parity.
struct FaceRow {
    std::string name;
    // 11, 13 and 14 stand for jack, king and ace. 15 is the first value past the ace and has no
    // text.
    int face;
    std::string text;
    int suit;
    // Odd suits are expected in red (227, 30, 37) and even suits in black, so the colour can be
    // worked out from the suit alone.
    eng::Rgb colour;
};

// Reuses the row fixture with the face table as its parameter, in the same way as the type table
// above.
class SelectUnitFaces : public SelectUnitNodeTest, public ::testing::WithParamInterface<FaceRow> {};

TEST_P(SelectUnitFaces, ShowTheCardsFaceValue)
{
    const FaceRow& row = GetParam();
    SelectUnitNode* node = readRow();
    ASSERT_NE(node, nullptr);
    // Plants the text a reused row could still carry. In the face 15 case the label must end up
    // empty, so the fill has to write it even when there is nothing to show.
    node->_faceLabel->setText("7");
    node->initWithCardAndType(makeCard(2, row.face, row.suit, false), 1);
    EXPECT_EQ(node->_faceLabel->text(), row.text);
    EXPECT_EQ(node->_faceLabel->color(), row.colour);
}

// Suits 1 to 4 each occur, giving both parities twice. The last row pairs a blank face with suit 1
// and still expects red: the colour is set even without a text.
INSTANTIATE_TEST_SUITE_P(Cases, SelectUnitFaces,
                         ::testing::Values(FaceRow{"ten", 10, "10", 1, eng::Rgb{227, 30, 37}},
                                           FaceRow{"jack", 11, "J", 2, eng::Rgb{0, 0, 0}},
                                           FaceRow{"king", 13, "K", 3, eng::Rgb{227, 30, 37}},
                                           FaceRow{"ace", 14, "A", 4, eng::Rgb{0, 0, 0}},
                                           FaceRow{"beyondTheAceIsBlank", 15, "", 1, eng::Rgb{227, 30, 37}}),
                         eng::test::RowName());

// One row is filled twice, from five stars down to one, so the fill must hide stars as well as
// show them.
TEST_F(SelectUnitNodeTest, ShowsAsManyStarsAsTheCardHas)
{
    SelectUnitNode* node = readRow();
    ASSERT_NE(node, nullptr);
    // The first star is left out because it stays visible in the one-star step, where this loop
    // expects the others to be hidden.
    eng::Sprite* stars[] = {node->_star2, node->_star3, node->_star4, node->_star5};
    node->initWithCardAndType(makeCard(5, 10, 1, false), 1);
    for (eng::Sprite* star : stars) EXPECT_TRUE(shown(star));
    node->initWithCardAndType(makeCard(1, 10, 1, false), 1);
    for (eng::Sprite* star : stars) EXPECT_FALSE(shown(star));
    EXPECT_TRUE(shown(node->_star1));
    // setStar is called on its own, without another fill, and must bring back stars two and three
    // that the one-star fill had hidden, while the fourth stays off.
    node->setStar(3);
    EXPECT_TRUE(shown(node->_star2));
    EXPECT_TRUE(shown(node->_star3));
    EXPECT_FALSE(shown(node->_star4));
}

TEST_F(SelectUnitNodeTest, HoldsOneHeadAndCountsOnlyTouchesRightOfIt)
{
    SelectUnitNode* node = readRow();
    ASSERT_NE(node, nullptr);
    // Moves the row off the origin, so the test tells world coordinates from the row's own. The
    // touches at y 127 lie 27 units from the row's origin.
    node->setPosition(0, 100);
    Card* card = makeCard(3, 10, 1, false);
    node->initWithCardAndType(card, 1);
    // The same card is filled in twice on purpose. The placeholder must still hold a single head,
    // not one per fill.
    node->initWithCardAndType(card, 1);
    ASSERT_EQ(node->_headPlaceholder->childCount(), 1u);
    EXPECT_EQ(node->getTheCard(), card);
    CardHeadNode* head = node->getHead();
    ASSERT_NE(head, nullptr);
    // Works out the head's right edge in world coordinates. Adding half the width treats the
    // head's position as its centre, and the placeholder does the conversion because the position
    // is given in its space.
    const float edge = node->_headPlaceholder->localToWorld(head->position()).x + head->contentSize().width / 2;
    EXPECT_FALSE(node->isClickBar(eng::Point(edge - 1, 127)));
    // A touch exactly on the edge still belongs to the head, so the comparison is strict: one unit
    // to the right is the first point counted here as the bar.
    EXPECT_FALSE(node->isClickBar(eng::Point(edge, 127)));
    EXPECT_TRUE(node->isClickBar(eng::Point(edge + 1, 127)));
    EXPECT_TRUE(node->isClickBar(eng::Point(250, 127)));
}

TEST_F(SelectUnitNodeTest, AReusedRowHidesTheSuitItHasNoPictureFor)
{
    eng::test::LayoutFolder folder;
    folder.writeFile("rows.png", eng::test::pngBytes(20, 20));
    // Registers a 14 by 14 piece of the picture under the name the row looks up for suit 1. No
    // frame is added for suit 9, which makes it the suit without a picture.
    eng::SpriteFrames::shared().add(eng::Frame::create("rows.png", eng::Rect(0, 0, 14, 14)), "suit_1_b.png");
    SelectUnitNode* node = readRow();
    ASSERT_NE(node, nullptr);
    node->initWithCardAndType(makeCard(3, 10, 1, false), 1);
    EXPECT_TRUE(shown(node->_suitSprite));
    EXPECT_EQ(node->_suitSprite->frameName(), "suit_1_b.png");
    // Suit 9 follows suit 1 in the same row. Leaving the sprite alone would keep the first card's
    // suit on display, so it has to be hidden.
    node->initWithCardAndType(makeCard(3, 10, 9, false), 1);
    EXPECT_FALSE(shown(node->_suitSprite));
    // Going back to suit 1 checks that the fill makes the sprite visible again and does not merely
    // set its frame.
    node->initWithCardAndType(makeCard(3, 10, 1, false), 1);
    EXPECT_TRUE(shown(node->_suitSprite));
    // The frame store is shared by the whole process, so the name is taken out again to keep it
    // from reaching later tests.
    eng::SpriteFrames::shared().remove("suit_1_b.png");
}

TEST_F(SelectUnitNodeTest, ARefilledRowKeepsItsHeadOnlyWhenTheNewPictureReplacesTheOld)
{
    eng::test::LayoutFolder folder;
    // Only card resource 7 gets a head picture file. Resource 8 is left without one, which decides
    // between keeping and replacing the head below.
    folder.writeFile("7_head.png", eng::test::pngBytes(40, 40));
    SelectUnitNode* node = readRow();
    ASSERT_NE(node, nullptr);
    Card* pictured = makeCard(3, 10, 1, false);
    pictured->getCardData()->setCardRes(7);
    Card* unpictured = makeCard(3, 10, 1, false);
    unpictured->getCardData()->setCardRes(8);
    // Starts with the card that has no picture. The head made here is the one the next fill must
    // keep and the one after that must drop.
    node->initWithCardAndType(unpictured, 1);
    // Held, so that a fresh head cannot take its address.
    eng::Ref<CardHeadNode> first(node->getHead());
    ASSERT_NE(first, nullptr);
    // The new card's picture replaces the old: the same head shows it.
    node->initWithCardAndType(pictured, 1);
    EXPECT_EQ(node->getHead(), first.get());
    EXPECT_EQ(node->getHead()->getCard(), pictured);
    // No picture for the new card: a fresh head, not the old picture.
    node->initWithCardAndType(unpictured, 1);
    EXPECT_NE(node->getHead(), first.get());
    EXPECT_EQ(node->getHead()->getCard(), unpictured);
    // The replaced head must leave the placeholder. The reference held above keeps the object
    // alive but does not count as a child.
    EXPECT_EQ(node->_headPlaceholder->childCount(), 1u);
}

TEST_F(SelectUnitNodeTest, GreysTheBackgroundAndShowsDefenceFigures)
{
    eng::test::LayoutFolder folder;
    folder.writeFile("rows.png", eng::test::pngBytes(20, 20));
    // setLockGray switches the background between these two frames, so both names must be
    // registered before it is called.
    for (const char* name : {"changhengtiao.png", "changhengtiaohui.png"}) {
        eng::SpriteFrames::shared().add(eng::Frame::create("rows.png", eng::Rect(0, 0, 20, 20)), name);
    }
    SelectUnitNode* node = readRow();
    ASSERT_NE(node, nullptr);
    Card* card = makeCard(3, 10, 1, false);
    // 5400 and 3 differ from the usual 1200 and 640, so the labels show which set of figures was
    // written last.
    card->setNanbanHp(5400);
    card->setNanbanAttackNum(3);
    node->initWithCardAndType(card, 1);
    node->setLockGray(true);
    EXPECT_EQ(node->_bg->frameName(), "changhengtiaohui.png");
    node->setLockGray(false);
    EXPECT_EQ(node->_bg->frameName(), "changhengtiao.png");
    // Called after the fill, which writes the ordinary figures into the same two labels. In the
    // other order the fill would overwrite the defence figures.
    node->setNanbanDetail();
    EXPECT_EQ(node->_hpLabel->text(), "5400");
    EXPECT_EQ(node->_attLabel->text(), "3");
    for (const char* name : {"changhengtiao.png", "changhengtiaohui.png"}) eng::SpriteFrames::shared().remove(name);
}

// Columns: the card's deputies, whether it serves another card, the mode
// asked for; then what shows.
struct DeputyRow {
    std::string name;
    int deputies;
    bool serves;
    // Mode 1 marks the deputies a card has, mode 2 names the card it serves, and mode 3 is
    // expected to leave the stars in place.
    int mode;
    // The deputy node is expected to be the exact opposite: one of the two areas is shown, never
    // both.
    bool stars;
    bool one;
    bool two;
    // Empty means the text label must be hidden, in which case its content is not compared.
    std::string label;
};

// Runs the deputy table on the same row fixture.
class SelectUnitDeputies : public SelectUnitNodeTest, public ::testing::WithParamInterface<DeputyRow> {};

TEST_P(SelectUnitDeputies, ShowTheMarksOfTheirMode)
{
    const DeputyRow& row = GetParam();
    SelectUnitNode* node = readRow();
    ASSERT_NE(node, nullptr);
    Card* card = makeCard(3, 10, 1, false);
    // This id is the key under which the served card is looked up, so it must match the key used
    // for the map entry below.
    card->setPlayerCardId(eng::Text::create("pc-9"));
    card->setDeputyNum(row.deputies);
    // Each case hands the shared model a new map, so an entry made by an earlier case cannot turn
    // a later card into a deputy.
    eng::Map* served = eng::Map::create();
    DeputyModel::sharedDeputyModel()->setDeputyCardToCardList(served);
    if (row.serves) {
        Card* master = makeCard(5, 10, 2, false);
        // makeCard already names the card Guan Yu. A different name1 shows which of the two names
        // the label takes.
        master->getCardData()->setName1(eng::Text::create("Zhao Yun"));
        served->set("pc-9", master);
    }
    node->initWithCardAndType(card, 1);
    // The reset comes between the fill and the mode call, so the marks start from the plain star
    // view.
    node->resetAboutDeputy();
    node->showAboutDeputy(row.mode);
    EXPECT_EQ(shown(node->_starNode), row.stars);
    EXPECT_EQ(shown(node->_deputyNode), !row.stars);
    EXPECT_EQ(shown(node->_deputyOne), row.one);
    EXPECT_EQ(shown(node->_deputyTwo), row.two);
    EXPECT_EQ(shown(node->_deputyTTF), !row.label.empty());
    if (!row.label.empty()) EXPECT_EQ(node->_deputyTTF->text(), row.label);
    // A second reset must undo whatever the mode showed: stars back, all four deputy marks hidden.
    node->resetAboutDeputy();
    EXPECT_TRUE(shown(node->_starNode));
    // The casts give the braced list a single element type. Without them the loop could not deduce
    // one from the mixed pointer types.
    for (eng::Node* mark : {node->_deputyNode, static_cast<eng::Node*>(node->_deputyOne),
                            static_cast<eng::Node*>(node->_deputyTwo), static_cast<eng::Node*>(node->_deputyTTF)}) {
        EXPECT_FALSE(shown(mark));
    }
}

// Modes 1 and 2 each have a case with nothing to report, which falls back to the stars. In
// otherMode the card both has two deputies and serves another, and still only the stars show.
INSTANTIATE_TEST_SUITE_P(Cases, SelectUnitDeputies,
                         ::testing::Values(DeputyRow{"holderOfTwo", 2, false, 1, false, true, true, ""},
                                           DeputyRow{"holderOfOne", 1, false, 1, false, true, false, ""},
                                           DeputyRow{"holderOfNone", 0, false, 1, true, false, false, ""},
                                           DeputyRow{"servant", 0, true, 2, false, false, false, "Deputy of Zhao Yun"},
                                           DeputyRow{"servesNobody", 0, false, 2, true, false, false, ""},
                                           DeputyRow{"otherMode", 2, true, 3, true, false, false, ""}),
                         eng::test::RowName());

}  // namespace
