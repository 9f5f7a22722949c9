// The card widget shattered: a picture of its face parts in the widget's
// size, staged in 5 × 7 cells, and the widget hidden when it shatters itself.
#include <gtest/gtest.h>

#include "Classes/View/Card/CardFixture.h"
#include "util/ShatteredSprite.h"

namespace {

// Faces drawn by initWithDataTable are shattered in two ways: directly through
// ShatteredSprite::shatterWithNode, which hands the effect back to the caller, and through the
// widget's own shatterEffect, which hides the widget and leaves the effect in the scene.
class CardShatter : public ::testing::Test {
protected:
    cardtest::CardFixture fx;
};

TEST_F(CardShatter, TheWidgetsFaceBreaksIntoSeventyStagedPieces)
{
    eng::Ref<Card> card = fx.card(fx.row());
    CardNode* node = fx.widget();
    node->initWithDataTable(card.get());

    ShatteredSprite* effect = ShatteredSprite::shatterWithNode(node, 5, 7, 1.0f, 0.01f, false, 10);
    ASSERT_NE(effect, nullptr);
    // 5 × 7 = 35 cells, each split into two triangles, make 70.
    EXPECT_EQ(effect->getNumTriangles(), 70);
    EXPECT_EQ(effect->contentSize(), node->contentSize());
    EXPECT_TRUE(effect->isStaged());
    EXPECT_EQ(effect->getSubShatterPercent(), 0);
    EXPECT_EQ(ShatteredSprite::shatterWithNode(nullptr, 5, 7, 1.0f, 0.01f, false, 10), nullptr);
}

TEST_F(CardShatter, AShatteringCardHidesAndLeavesItsPiecesWhereItStood)
{
    eng::Ref<Card> card = fx.card(fx.row());
    CardNode* node = fx.widget();
    node->initWithDataTable(card.get());
    node->setPosition(40, 60);

    node->shatterEffect();

    EXPECT_FALSE(node->isVisible());
    // The effect is the scene's newest child, not the widget's, so hiding the widget does not hide
    // the pieces.
    ShatteredSprite* effect = dynamic_cast<ShatteredSprite*>(fx.scene->children().back());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->position(), eng::Point(40, 60));
    EXPECT_EQ(effect->getGravity(), eng::Point(0, -0.5f));
}

}  // namespace
