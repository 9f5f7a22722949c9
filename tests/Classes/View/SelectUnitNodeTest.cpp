// The card picker row read from its shipped layout: what each row type
// shows, the face value and its colour, the stars, and the touch on the
// bar rather than on the card's head.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Card/CardHeadNode.h"
#include "View/Card/SelectUnitNode.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"

namespace {

// A card holds its config row weakly (the config tables own the rows), so
// the rows made here are kept for the test's life.
std::vector<eng::Ref<CardData>> keptRows;

Card* makeCard(int star, int face, int suit, bool locked)
{
    CardData* data = CardData::create();
    keptRows.emplace_back(data);
    data->setCardId(1001);
    data->setName(eng::Text::create("Guan Yu"));
    data->setStar(star);
    data->setFace(face);
    data->setSuit(suit);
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

class SelectUnitNodeTest : public ::testing::Test {
protected:
    SelectUnitNode* readRow()
    {
        eng::Scene* scene = eng::Scene::create();
        eng::SceneRunner::shared().start(scene);
        h.step();
        auto* row = eng::LayoutReader().readAs<SelectUnitNode>("selectUnitNode.ccbi");
        if (row != nullptr) scene->add(row);
        return row;
    }
    static bool shown(const eng::Node* node) { return node != nullptr && node->isVisible(); }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

// Columns: the row type, the card's lock, which figure node is shown with
// what, and whether the lock mark shows.
struct TypeRow {
    std::string name;
    int type;
    bool locked;
    bool cd;
    bool exp;
    bool price;
    std::string figure;
    bool lockShown;
};

class SelectUnitTypes : public SelectUnitNodeTest, public ::testing::WithParamInterface<TypeRow> {};

TEST_P(SelectUnitTypes, ShowTheirOwnFigure)
{
    const TypeRow& row = GetParam();
    SelectUnitNode* node = readRow();
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->initWithCardAndType(makeCard(3, 10, 2, row.locked), row.type));
    EXPECT_EQ(shown(node->_cdNode), row.cd);
    EXPECT_EQ(shown(node->_expNode), row.exp);
    EXPECT_EQ(shown(node->_priceNode), row.price);
    const eng::TextLabel* figure = row.cd ? node->_cdLabel : row.exp ? node->_expLabel : node->_priceLabel;
    EXPECT_EQ(figure->text(), row.figure);
    EXPECT_EQ(shown(node->_lockIcon), row.lockShown);
    EXPECT_FALSE(shown(node->_selected));
    EXPECT_EQ(node->_hpLabel->text(), "1200");
    EXPECT_EQ(node->_attLabel->text(), "640");
}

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
    int face;
    std::string text;
    int suit;
    eng::Rgb colour;
};

class SelectUnitFaces : public SelectUnitNodeTest, public ::testing::WithParamInterface<FaceRow> {};

TEST_P(SelectUnitFaces, ShowTheCardsFaceValue)
{
    const FaceRow& row = GetParam();
    SelectUnitNode* node = readRow();
    ASSERT_NE(node, nullptr);
    node->_faceLabel->setText("7");
    node->initWithCardAndType(makeCard(2, row.face, row.suit, false), 1);
    EXPECT_EQ(node->_faceLabel->text(), row.text);
    EXPECT_EQ(node->_faceLabel->color(), row.colour);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectUnitFaces,
                         ::testing::Values(FaceRow{"ten", 10, "10", 1, eng::Rgb{227, 30, 37}},
                                           FaceRow{"jack", 11, "J", 2, eng::Rgb{0, 0, 0}},
                                           FaceRow{"king", 13, "K", 3, eng::Rgb{227, 30, 37}},
                                           FaceRow{"ace", 14, "A", 4, eng::Rgb{0, 0, 0}},
                                           FaceRow{"beyondTheAceIsBlank", 15, "", 1, eng::Rgb{227, 30, 37}}),
                         eng::test::RowName());

TEST_F(SelectUnitNodeTest, ShowsAsManyStarsAsTheCardHas)
{
    SelectUnitNode* node = readRow();
    ASSERT_NE(node, nullptr);
    eng::Sprite* stars[] = {node->_star2, node->_star3, node->_star4, node->_star5};
    node->initWithCardAndType(makeCard(5, 10, 1, false), 1);
    for (eng::Sprite* star : stars) EXPECT_TRUE(shown(star));
    node->initWithCardAndType(makeCard(1, 10, 1, false), 1);
    for (eng::Sprite* star : stars) EXPECT_FALSE(shown(star));
    EXPECT_TRUE(shown(node->_star1));
    node->setStar(3);
    EXPECT_TRUE(shown(node->_star2));
    EXPECT_TRUE(shown(node->_star3));
    EXPECT_FALSE(shown(node->_star4));
}

TEST_F(SelectUnitNodeTest, HoldsOneHeadAndCountsOnlyTouchesRightOfIt)
{
    SelectUnitNode* node = readRow();
    ASSERT_NE(node, nullptr);
    node->setPosition(0, 100);
    Card* card = makeCard(3, 10, 1, false);
    node->initWithCardAndType(card, 1);
    node->initWithCardAndType(card, 1);
    ASSERT_EQ(node->_headPlaceholder->childCount(), 1u);
    EXPECT_EQ(node->getTheCard(), card);
    CardHeadNode* head = node->getHead();
    ASSERT_NE(head, nullptr);
    const float edge = node->_headPlaceholder->localToWorld(head->position()).x + head->contentSize().width / 2;
    EXPECT_FALSE(node->isClickBar(eng::Point(edge - 1, 127)));
    EXPECT_FALSE(node->isClickBar(eng::Point(edge, 127)));
    EXPECT_TRUE(node->isClickBar(eng::Point(edge + 1, 127)));
    EXPECT_TRUE(node->isClickBar(eng::Point(250, 127)));
}

}  // namespace
