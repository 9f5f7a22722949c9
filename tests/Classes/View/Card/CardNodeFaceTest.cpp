// The card face of a configuration row and of a player's card: pictures by
// evolve status and suit, the face value and its colour, HP shown or hidden
// with the refining bonus, the hand card's cool-down, the table slot, and
// the shared configuration row left as configured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Card/CardFixture.h"
#include "engine/core/List.h"
#include "engine/draw/CharMapLabel.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/Layer.h"
#include "models/CardExtraInfo.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "support/TableTest.h"

namespace {

// Card faces are drawn by the CardNode init methods for table, hand, base, catalogue, level, tomb
// and back, and their labels, frames and visibility are compared with expected values. Each test
// builds a row and usually a card from CardFixture, sets the state under test, then reads a widget
// from the layout and calls an init on it. The state must be complete before the init, since that
// is when the face is drawn. Several cards and widgets may point at one CardData, so some tests
// also check that drawing leaves the row untouched.
struct FaceRow {
    std::string name;
    int evolve;
    int suit;
    int face;
};

// All 4 × 4 × 4 = 64 combinations. The three values together keep the test names unique, as gtest
// requires. A new suit or evolve status here also needs its pictures in facePictures().
std::vector<FaceRow> faceRows()
{
    std::vector<FaceRow> rows;
    for (int evolve : {0, 1, 2, 3}) {
        for (int suit : {1, 3, 5, 6}) {
            for (int face : {10, 12, 14, 15}) {
                rows.push_back(
                    {"Evolve" + std::to_string(evolve) + "Suit" + std::to_string(suit) + "Face" + std::to_string(face),
                     evolve, suit, face});
            }
        }
    }
    return rows;
}

class CardFace : public ::testing::TestWithParam<FaceRow> {
protected:
    cardtest::CardFixture fx;
};

TEST_P(CardFace, DrawsTheCardsOwnEvolutionAndItsSuit)
{
    const FaceRow& r = GetParam();
    CardData* data = fx.row(r.suit, r.face);
    eng::Ref<Card> card = fx.card(data);
    card->setEvolveStatus(r.evolve);
    CardNode* node = fx.widget();
    // Position and colour are read before the init because it may change both; the expectations
    // below are relative to what the layout set.
    const eng::Point suitHome = node->_suitSprite->position();
    const eng::Rgb layoutColour = node->_faceLabel->color();

    ASSERT_TRUE(node->initWithDataTable(card.get()));

    // An evolved card is drawn by its status, whatever its suit: status 2 gives 79 + 2 = 81, so
    // "card_bm_81_s.png". With status 0 the suit decides, so suit 3 gives "card_bm_3_s.png".
    const std::string look = r.evolve >= 1 ? std::to_string(79 + r.evolve) : std::to_string(r.suit);
    EXPECT_EQ(node->_cardBm->frameName(), "card_bm_" + look + "_s.png");
    EXPECT_EQ(node->_cardFrame->frameName(), "card_bg_" + look + "_s.png");
    EXPECT_EQ(node->_cardAvatar->frameName(), "7_body.png");
    EXPECT_EQ(node->_cardNameLabel->text(), "Guan");
    // Suits 5 and 6 show a symbol without a face value. Their pictures are 75 + 5 = 80 and 75 + 6
    // = 81, drawn 6 points higher than the layout places the suit.
    const bool symbolOnly = r.suit == 5 || r.suit == 6;
    EXPECT_EQ(node->_suitSprite->frameName(),
              symbolOnly ? "suit_" + std::to_string(75 + r.suit) + ".png" : "suit_" + std::to_string(r.suit) + ".png");
    EXPECT_FLOAT_EQ(node->_suitSprite->position().y, suitHome.y + (symbolOnly ? 6.0f : 0.0f));
    EXPECT_EQ(node->_faceLabel->isVisible(), !symbolOnly);
    const std::string faceText = r.face == 10 ? "10" : r.face == 12 ? "Q" : r.face == 14 ? "A" : "";
    // The text is set even when the label is hidden, and face 15 leaves it empty.
    EXPECT_EQ(node->_faceLabel->text(), faceText);
    // Odd suits turn the value red; suit 6 keeps the layout's colour.
    EXPECT_EQ(node->_faceLabel->color(), (r.suit % 2 != 0 ? eng::Rgb{227, 30, 37} : layoutColour));
    // The configuration row is shared by every face of the card.
    EXPECT_EQ(data->getEvolveStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faces, CardFace, ::testing::ValuesIn(faceRows()), eng::test::RowName());

// Columns: current HP, whether the player has refining records of the
// card's id (besides one of another id), whether the card's attack and HP
// differ from its row's (the id alone does not match), shown HP and attack.
struct HpRow {
    std::string name;
    int curHp;
    bool bonus;
    bool cardChanged;
    std::string hp;
    std::string attack;
};

class CardFaceHp : public ::testing::TestWithParam<HpRow> {
protected:
    cardtest::CardFixture fx;
};

TEST_P(CardFaceHp, CapsTheShownHpOnTheCardsOwnValue)
{
    const HpRow& r = GetParam();
    CardData* data = fx.row();
    eng::Ref<Card> card = fx.card(data);
    card->setCurHp(r.curHp);
    if (r.cardChanged) {
        // One more than the row in both values leaves the id as the sole match, so the refining
        // bonus must not apply. The current attack stays at 40, so the expected "41" also shows
        // that this face draws the full attack.
        card->setHp(data->getHp() + 1);
        card->setAttack(data->getAttack() + 1);
    }
    Player* player = Player::create();
    eng::List* records = eng::List::create();
    auto record = [](const char* id, int hpAdd, int attAdd) {
        CardExtraInfo* info = CardExtraInfo::create();
        info->setCardId(eng::Text::create(id));
        info->setHpAdd(hpAdd);
        info->setAttAdd(attAdd);
        return info;
    };
    // A record of another card comes first in the list; its 1000s would show in the labels if the
    // id were not compared.
    records->push(record("pc-2", 1000, 1000));
    if (r.bonus) {
        records->push(record("pc-1", 5, 7));
        records->push(record("pc-1", 2000, 2000));  // only the first match counts
    }
    player->setCardExtraInfoList(records);
    // The records reach the face through the shared model, not through an argument, so the player
    // must be set before initWithDataBase.
    MainGameModel::sharedMainGameModel()->setPlayer(player);
    CardNode* node = fx.widget();

    node->initWithDataBase(card.get());

    // The limit applies to the card's own HP before the bonus: 999999 is shown and becomes 999999
    // + 5 = 1000004, while 1000000 is hidden even though it is less than that sum. Attack has no
    // such limit here: 40 + 7 = 47 is shown beside hidden HP.
    EXPECT_EQ(node->_hpLabel->text(), r.hp);
    EXPECT_EQ(node->_attackLabel->text(), r.attack);
}

INSTANTIATE_TEST_SUITE_P(Hp, CardFaceHp,
                         ::testing::Values(HpRow{"Shown999999", 999999, false, false, "999999", "40"},
                                           HpRow{"Hidden1000000", 1000000, false, false, "??????", "40"},
                                           HpRow{"BonusAddsToShown", 999999, true, false, "1000004", "47"},
                                           HpRow{"BonusStillHiddenAbove", 1000000, true, false, "??????", "47"},
                                           HpRow{"IdOnlyMatchSkipped", 999999, true, true, "999999", "41"},
                                           HpRow{"IdOnlyHiddenAbove", 1000000, true, true, "??????", "41"}),
                         eng::test::RowName());

struct CoolDownRow {
    std::string name;
    int turns;
    bool masked;
};

class CardFaceHand : public ::testing::TestWithParam<CoolDownRow> {
protected:
    cardtest::CardFixture fx;
};

TEST_P(CardFaceHand, ShowsTheMaskWhileCoolingAndTheGlowWhenPlayable)
{
    const CoolDownRow& r = GetParam();
    eng::Ref<Card> card = fx.card(fx.row());
    card->setCurCdTurn(r.turns);
    CardNode* node = fx.widget();

    node->initWithDataHand(card.get());

    EXPECT_FLOAT_EQ(node->scale(), 0.8f);
    EXPECT_TRUE(node->_level->isVisible());
    EXPECT_TRUE(node->_levelLabel->isVisible());
    EXPECT_EQ(node->_levelLabel->text(), "3");
    EXPECT_FALSE(node->_sandClock->isVisible());
    EXPECT_EQ(node->_maskLayer->isVisible(), r.masked);
    // The turn label's text is written in both cases, "0" included; visibility alone tells a
    // playable card from a cooling one.
    EXPECT_EQ(node->getCdTurnLabel()->isVisible(), r.masked);
    EXPECT_EQ(node->getCdTurnLabel()->text(), std::to_string(r.turns));
    EXPECT_EQ(node->_chooseCardEffect->isVisible(), !r.masked);
    // The glow is both shown and animated on a playable card. On a cooling card it must have no
    // action running, not just be hidden.
    EXPECT_EQ(fx.h.runningActions(node->_chooseCardEffect).size(), r.masked ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(CoolDown, CardFaceHand,
                         ::testing::Values(CoolDownRow{"Playable", 0, false}, CoolDownRow{"Cooling", 1, true}),
                         eng::test::RowName());

class CardFaceUses : public ::testing::Test {
protected:
    cardtest::CardFixture fx;
};

// Status 3 draws look 79 + 3 = 82 from a suit 3 row. If drawing copied the status into the row,
// the catalogue face made afterwards would show 82 instead of 3.
TEST_F(CardFaceUses, ALaterFaceOfTheRowDrawsAsConfiguredAfterAnEvolvedCard)
{
    CardData* data = fx.row(3, 14);
    eng::Ref<Card> evolved = fx.card(data);
    evolved->setEvolveStatus(3);
    fx.widget()->initWithDataTable(evolved.get());

    CardNode* catalogue = fx.widget();
    catalogue->initWithDataConfCard(data);

    EXPECT_EQ(data->getEvolveStatus(), 0);
    EXPECT_EQ(catalogue->_cardBm->frameName(), "card_bm_3_s.png");
    EXPECT_EQ(catalogue->_cardFrame->frameName(), "card_bg_3_s.png");
}

// The index counts from 0, so 4 is the fifth slot and 5 the first one hidden.
TEST_F(CardFaceUses, ATableSlotBeyondTheFifthIsHidden)
{
    CardNode* node = fx.widget();
    node->setTableIndex(4);
    EXPECT_TRUE(node->getIsShow());
    node->setTableIndex(5);
    EXPECT_FALSE(node->getIsShow());
}

// The given level appears in the level label, while HP, attack and cool-down come from the row.
// The cool-down text is filled in although its label stays hidden.
TEST_F(CardFaceUses, ALevelOfARowFallsBackToTheRowsValues)
{
    CardData* data = fx.row();
    CardNode* node = fx.widget();
    node->initLevelInfo(data, 9);
    EXPECT_EQ(node->_hpLabel->text(), "100");
    EXPECT_EQ(node->_attackLabel->text(), "40");
    EXPECT_EQ(node->_levelLabel->text(), "9");
    EXPECT_EQ(node->getCdTurnLabel()->text(), "2");
    EXPECT_TRUE(node->_level->isVisible());
    EXPECT_FALSE(node->getCdTurnLabel()->isVisible());
}

TEST_F(CardFaceUses, TheBackTheTombAndTheDefenceModeValues)
{
    eng::Ref<Card> card = fx.card(fx.row());
    card->setNanbanHp(321);
    card->setNanbanAttackNum(12);
    CardNode* table = fx.widget();
    table->initWithDataTable(card.get());
    // initNanbanData takes no card and works on the one stored by the init before it. It replaces
    // the 100 and 40 already drawn with the card's separate values for this mode.
    table->initNanbanData();
    EXPECT_EQ(table->_hpLabel->text(), "321");
    EXPECT_EQ(table->_attackLabel->text(), "12");

    CardNode* dead = fx.widget();
    dead->initWithDataDead(card.get());
    EXPECT_FLOAT_EQ(dead->scale(), 0.7f);
    EXPECT_EQ(dead->getCard(), card.get());

    CardNode* back = fx.widget();
    back->initWithDataBack(card.get());
    EXPECT_FLOAT_EQ(back->scale(), 0.7f);
    EXPECT_EQ(back->getCard(), card.get());
    EXPECT_EQ(back->getTableNode(), nullptr);
    EXPECT_FALSE(back->_maskLayer->isVisible());
}

TEST_F(CardFaceUses, TheTouchBoxIsInWorldSpace)
{
    eng::Node* holder = eng::Node::create();
    holder->setPosition(100, 50);
    fx.scene->add(holder);
    // Read directly because fx.widget() would add the node to the scene, and this test needs it
    // under the holder.
    CardNode* node = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
    holder->add(node);
    node->setPosition(10, 20);
    const eng::Rect box = node->cardRect();
    const eng::Rect local = node->rectInParent();
    // The widget's own (10, 20) is already part of rectInParent(), so the world box differs by the
    // holder's (100, 50) alone. The holder is not scaled, so the size stays the same.
    EXPECT_FLOAT_EQ(box.origin.x, local.origin.x + 100);
    EXPECT_FLOAT_EQ(box.origin.y, local.origin.y + 50);
    EXPECT_FLOAT_EQ(box.size.width, local.size.width);
    EXPECT_FLOAT_EQ(box.size.height, local.size.height);
}

}  // namespace
