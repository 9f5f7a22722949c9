// The card widget's flying numbers and label colours: text and colour by
// type, sign and critical hit, the roll of the label up to 99999, colours by
// the ratio of current to full value, and numbers that land after their
// widget or card is gone or that fly for a card in no row; and the
// defender animation, shown only while it plays.
#include <gtest/gtest.h>

#include <string>

#include "Classes/View/Card/CardFixture.h"
#include "engine/actions/Action.h"
#include "engine/core/List.h"
#include "engine/draw/Animations.h"
#include "engine/draw/FrameAnimation.h"
#include "engine/draw/GlyphLabel.h"
#include "support/TableTest.h"

namespace {

/// The newest child of `parent`: the flying number just added.
eng::GlyphLabel* newestNumber(eng::Node* parent)
{
    // New children go to the back. Call this right after the play method, before anything else is
    // added; it gives null when there is no child or the last one is not a GlyphLabel.
    return parent->children().empty() ? nullptr : dynamic_cast<eng::GlyphLabel*>(parent->children().back());
}

// The play methods return their actions without running them. Tests run them on the scene rather
// than the widget, so they go on after the widget is gone.
void runAll(eng::Node* on, eng::List* actions)
{
    for (eng::Object* action : *actions) on->run(static_cast<eng::Action*>(action));
}

class CardNumbers : public ::testing::Test {
protected:
    /// A table widget of a fresh card (100 HP, 40 attack), in no row.
    CardNode* tableWidget()
    {
        // The card is kept in the fixture because the widget does not keep it alive; a test can
        // end its life by clearing this member.
        card = fx.card(fx.row());
        CardNode* node = fx.widget();
        node->initWithDataTable(card.get());
        return node;
    }

    cardtest::CardFixture fx;
    eng::Ref<Card> card;
};

struct NumberRow {
    std::string name;
    bool hp;
    int add;
    bool critical;
    std::string text;
    eng::Rgb colour;
    float popScale;
};

class CardNumberLook : public CardNumbers, public ::testing::WithParamInterface<NumberRow> {};

TEST_P(CardNumberLook, ShowsItsSignedValueInTheColourOfItsKind)
{
    const NumberRow& r = GetParam();
    CardNode* node = tableWidget();
    // The second argument is the value left after the change, not the old one: losing 5 of 100 HP
    // passes -5 and 95.
    eng::List* actions =
        r.hp ? node->playHpChange(r.add, 100 + r.add, r.critical) : node->playAttackChange(r.add, 40 + r.add);
    ASSERT_EQ(actions->size(), 1u);
    // The Ref keeps the number alive after it leaves the widget, so that its parent can still be
    // checked at the end.
    eng::Ref<eng::GlyphLabel> number = newestNumber(node);
    ASSERT_NE(number.get(), nullptr);
    runAll(fx.scene, actions);

    fx.h.advance(0.05);
    EXPECT_TRUE(number->isVisible());
    EXPECT_EQ(number->text(), r.text);
    EXPECT_EQ(number->color(), r.colour);
    // The pop is still moving at 0.05 s, hence the wide tolerance. It is narrow enough to tell a
    // critical hit's 2.0 from the usual 1.5.
    EXPECT_NEAR(number->scale(), r.popScale, 0.15f);
    EXPECT_GT(number->position().y, node->anchorInPoints().y + 24);

    fx.h.advance(0.6);
    EXPECT_EQ(number->parent(), nullptr);
    // The card's current value is changed by the running action, not by the play call: after 0.65
    // s an HP loss of 5 leaves 95.
    EXPECT_EQ(r.hp ? card->getCurHp() : card->getCurAttack(), (r.hp ? 100 : 40) + r.add);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CardNumberLook,
                         ::testing::Values(NumberRow{"HpGained", true, 5, false, "+5", {0, 255, 0}, 1.5f},
                                           NumberRow{"HpUnchanged", true, 0, false, "+0", {0, 255, 0}, 1.5f},
                                           NumberRow{"HpLost", true, -5, false, "-5", {255, 46, 67}, 1.5f},
                                           NumberRow{"HpLostCritical", true, -5, true, "-5", {255, 50, 214}, 2.0f},
                                           NumberRow{"AttackGained", false, 3, false, "+3", {255, 255, 36}, 1.5f},
                                           NumberRow{"AttackLost", false, -3, false, "-3", {163, 121, 186}, 1.5f}),
                         eng::test::RowName());

struct RollRow {
    std::string name;
    int remain;
    std::string label;
};

class CardNumberRoll : public CardNumbers, public ::testing::WithParamInterface<RollRow> {};

// With 99999 left the label rolls from "100" to the new value. With 100000 it keeps "100", but the
// card's HP is updated all the same.
TEST_P(CardNumberRoll, RollsTheLabelOnlyUpTo99999)
{
    const RollRow& r = GetParam();
    CardNode* node = tableWidget();
    runAll(fx.scene, node->playHpChange(r.remain - 100, r.remain, false));
    fx.h.advance(0.7);
    EXPECT_EQ(node->_hpLabel->text(), r.label);
    EXPECT_EQ(card->getCurHp(), r.remain);
}

INSTANTIATE_TEST_SUITE_P(Remaining, CardNumberRoll,
                         ::testing::Values(RollRow{"Rolled", 99999, "99999"}, RollRow{"NotRolled", 100000, "100"}),
                         eng::test::RowName());

struct ColourRow {
    std::string name;
    int current;
    int full;
    eng::Rgb colour;
};

class CardLabelColour : public CardNumbers, public ::testing::WithParamInterface<ColourRow> {};

// Below 0.33 is red, between 0.33 and 0.66 yellow, and above 1 blue. The bounds themselves belong
// to neither range, so 33 and 66 of 100 are white. With a full value of 0, 5 left counts as above
// full and 0 left as white.
TEST_P(CardLabelColour, FollowsTheRatioOfCurrentToFull)
{
    const ColourRow& r = GetParam();
    CardNode* node = tableWidget();
    card->setCurHp(r.current);
    card->setHp(r.full);
    card->setCurAttack(r.current);
    card->setAttack(r.full);
    node->hpColor();
    node->atkColor();
    EXPECT_EQ(node->_hpLabel->color(), r.colour);
    EXPECT_EQ(node->_attackLabel->color(), r.colour);
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, CardLabelColour,
    ::testing::Values(ColourRow{"Below033", 32, 100, {255, 0, 0}}, ColourRow{"Exactly033", 33, 100, {255, 255, 255}},
                      ColourRow{"Between", 50, 100, {255, 255, 0}}, ColourRow{"Exactly066", 66, 100, {255, 255, 255}},
                      ColourRow{"Full", 100, 100, {255, 255, 255}}, ColourRow{"AboveFull", 101, 100, {52, 188, 249}},
                      ColourRow{"NoFullValueSomeLeft", 5, 0, {52, 188, 249}},
                      ColourRow{"NoFullValueNoneLeft", 0, 0, {255, 255, 255}}),
    eng::test::RowName());

TEST_F(CardNumbers, ANumberLandingAfterItsCardIsGoneWritesNothing)
{
    CardNode* node = tableWidget();
    // A colour that none of the ratios gives, so any recolouring on landing would be noticed.
    const eng::Rgb sentinel{1, 2, 3};
    node->_hpLabel->setColor(sentinel);
    runAll(fx.scene, node->playHpChange(-30, 70, false));
    // Drops the last reference while the number is still flying; getCard() then gives null.
    card = nullptr;
    fx.h.advance(0.7);
    EXPECT_EQ(node->getCard(), nullptr);
    EXPECT_EQ(node->_hpLabel->color(), sentinel);
}

TEST_F(CardNumbers, ANumberLandingAfterItsWidgetIsGoneWritesNothing)
{
    CardNode* node = tableWidget();
    runAll(fx.scene, node->playHpChange(-30, 70, false));
    fx.h.advance(0.1);
    // A weak reference shows whether the widget has really been destroyed without keeping it alive
    // itself.
    eng::WeakRef<CardNode> widget(node);
    node->detach();
    fx.h.step();
    // The rest is worth checking only once the widget is gone, so a survivor stops the test here.
    ASSERT_EQ(widget.get(), nullptr);
    fx.h.advance(0.7);
    // The card is still alive, yet its HP stays at 100: the landing needs the widget too. The
    // action still runs to its end on the scene.
    EXPECT_EQ(card->getCurHp(), 100);
    EXPECT_EQ(fx.h.runningActions(fx.scene).size(), 0u);
}

// At 0 HP a card in no row gets the red label, since 0 / 100 is below 0.33, but its widget stays
// visible.
TEST_F(CardNumbers, ACardInNoRowShowsItsNumberOnItselfAndDoesNotDie)
{
    CardNode* node = tableWidget();
    eng::List* actions = node->playHpChange(-100, 0, false);
    ASSERT_EQ(actions->size(), 1u);
    eng::GlyphLabel* number = newestNumber(node);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->parent(), node);
    runAll(fx.scene, actions);
    fx.h.advance(0.7);
    EXPECT_EQ(card->getCurHp(), 0);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->_hpLabel->color(), (eng::Rgb{255, 0, 0}));
}

TEST_F(CardNumbers, TheDefenderShowsOnlyWhileItPlays)
{
    eng::Frame* frame = eng::SpriteFrames::shared().find("suit_1.png");
    // Two frames of 0.1 s make a 0.2 s animation, so the defender is visible at 0.1 s and hidden
    // again by 0.3 s.
    eng::Animations::shared().add(eng::FrameAnimation::create({frame, frame}, 0.1f), "blade");
    CardNode* node = tableWidget();
    eng::Action* defend = node->playDefenderEffect(0);
    ASSERT_NE(defend, nullptr);
    ASSERT_EQ(node->_effectNode->children().size(), 1u);
    eng::Node* defender = node->_effectNode->children().front();
    // playDefenderEffect adds the defender at once but hidden; it appears when the returned action
    // runs.
    EXPECT_FALSE(defender->isVisible());
    fx.scene->run(defend);
    fx.h.advance(0.1);
    EXPECT_TRUE(defender->isVisible());
    fx.h.advance(0.2);
    EXPECT_FALSE(defender->isVisible());
    EXPECT_EQ(fx.h.runningActions(fx.scene).size(), 0u);
    eng::Animations::shared().remove("blade");
}

}  // namespace
