// The big card face read from its shipped layouts: pictures by evolve
// status and suit, the name one character a label, hit points capped at
// five digits, stars, skill lines by level, a computer's card, and the
// picture of the whole face.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Card/BigCardEvolveNode.h"
#include "View/Card/BigCardNode.h"
#include "View/Card/BigCardSkillNode.h"
#include "engine/core/List.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardSkillData.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillData.h"
#include "models/Musou/NpcCardData.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"
#include "util/StrokeUtil.h"

namespace {

// An id no configured card has: no level-up rows, so the row's own values show.
constexpr int kRowCardId = 990001;

// The defaults feed the strings the tests expect: picture number 77 gives 77_body_b.png, face 12
// shows as Q, and 99999 is the largest hit point value still printed as digits. Changing one here
// means changing those expectations too.
CardData* row(const std::string& name, int suit = 2, int star = 3)
{
    CardData* data = CardData::create();
    data->setCardId(kRowCardId);
    data->setName(eng::Text::create(name));
    data->setSuit(suit);
    data->setStar(star);
    data->setFace(12);
    data->setCardRes(77);
    data->setAttack(420);
    data->setHp(99999);
    data->setCdTurn(3);
    return data;
}

SkillData* skill(const std::string& name, int type, int pic)
{
    SkillData* s = SkillData::create();
    s->setSkillName(eng::Text::create(name));
    s->setSkillType(type);
    s->setSkillPic(pic);
    return s;
}

// Attaches the skill object directly, so a test can use made-up skills without registering them in
// the config tables.
CardSkillData* opensAt(int level, SkillData* s)
{
    CardSkillData* link = CardSkillData::create();
    link->setOpenLev(level);
    link->setSkillData(s);
    return link;
}

// The order matters: the name test compares label i with character i.
std::vector<eng::GlyphLabel*> nameLabels(BigCardNode* face)
{
    return {face->_cardNameLabel0, face->_cardNameLabel1, face->_cardNameLabel2, face->_cardNameLabel3};
}

class BigCardNodeTest : public ::testing::Test {
protected:
    // The faces pick pictures by file name, so the names the tests compare are written first. The
    // size is arbitrary here because no test in this file checks pixels. No skill_icon_8.png is
    // written, and the second skill line is checked by name, colour and place but not by icon.
    void SetUp() override
    {
        for (const char* picture :
             {"77_body_b.png", "card_bm_2_b.png", "card_bg_2_b.png", "card_bm_81_b.png", "card_bg_81_b.png",
              "suit_2_b.png", "suit_80_b.png", "star_b.png", "skill_icon_7.png"}) {
            folder.writeFile(picture, eng::test::pngBytes(8, 8));
        }
    }
    // Each call reads a new node, so one test can compare faces that share no drawing state. The
    // node has no parent, and the reference in kept is what holds it until the fixture goes away.
    BigCardNode* face(const char* layout = "bigCardNode.ccbi")
    {
        BigCardNode* node = eng::LayoutReader().readAs<BigCardNode>(layout);
        EXPECT_NE(node, nullptr);
        kept.push_back(node);
        return node;
    }

    // Members are destroyed in reverse order: the kept faces are released first, then the layout
    // folder, and the game session last. Keep the session at the top so that it outlives the nodes
    // built under it.
    eng::test::GameSession game;
    eng::test::LayoutFolder folder;
    std::vector<eng::Ref<BigCardNode>> kept;
};

// The list shown has one entry for each label that must be visible. Labels past its end must be
// hidden, so an empty list means all four are hidden.
struct NameRow {
    std::string name;
    std::string cardName;
    std::vector<std::string> shown;
};

class BigCardName : public BigCardNodeTest, public ::testing::WithParamInterface<NameRow> {};

TEST_P(BigCardName, ShowsOneWholeCharacterALabelAndAtMostFour)
{
    const NameRow& r = GetParam();
    BigCardNode* node = face();
    ASSERT_TRUE(node->initWithCardData(row(r.cardName)));
    const auto labels = nameLabels(node);
    // The loop runs over the labels and not over the expected characters, so leftover labels are
    // checked as well. For "Zed", labels 0 to 2 hold Z, e and d, and label 3 must be hidden.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        ASSERT_NE(labels[i], nullptr);
        if (i < r.shown.size()) {
            EXPECT_TRUE(labels[i]->isVisible()) << i;
            EXPECT_EQ(labels[i]->text(), r.shown[i]) << i;
        } else {
            EXPECT_FALSE(labels[i]->isVisible()) << i;
        }
    }
}

// The mixedWidths row catches a split by bytes: in UTF-8 the A takes one byte and the Chinese
// character three, yet each must fill exactly one label. The five-character row drops its last
// character and does not squeeze two into one label.
INSTANTIATE_TEST_SUITE_P(Names, BigCardName,
                         ::testing::Values(NameRow{"twoCharacters", "关羽", {"关", "羽"}},
                                           NameRow{"fourCharacters", "诸葛孔明", {"诸", "葛", "孔", "明"}},
                                           NameRow{"fiveCharactersShowFour", "司马仲达懿", {"司", "马", "仲", "达"}},
                                           NameRow{"ascii", "Zed", {"Z", "e", "d"}},
                                           NameRow{"mixedWidths", "A关é", {"A", "关", "é"}}, NameRow{"empty", "", {}}),
                         eng::test::RowName());

TEST_F(BigCardNodeTest, AConfigRowShowsItsPicturesFaceValuesAndStars)
{
    BigCardNode* node = face();
    CardData* data = row("关羽", 2, 5);
    // Drawn twice: the second face replaces the first.
    ASSERT_TRUE(node->initWithCardData(data));
    // A second pass over the same node would leave ten stars if the old ones stayed, and the
    // position list below would no longer match.
    ASSERT_TRUE(node->initWithCardData(data));
    EXPECT_EQ(node->getCardData(), data);
    EXPECT_EQ(node->_cardAvatar->frameName(), "77_body_b.png");
    EXPECT_EQ(node->_cardBm->frameName(), "card_bm_2_b.png");
    EXPECT_EQ(node->_cardFrame->frameName(), "card_bg_2_b.png");
    EXPECT_EQ(node->_suitSprite->frameName(), "suit_2_b.png");
    EXPECT_EQ(node->_faceLabel->text(), "Q");
    // The stars wait for showStar.
    EXPECT_FALSE(node->_starNode->isVisible());
    std::vector<float> xs;
    for (eng::Node* star : node->_starNode->children()) {
        xs.push_back(star->position().x);
        EXPECT_FLOAT_EQ(star->position().y, 0);
        EXPECT_EQ(static_cast<eng::Sprite*>(star)->frameName(), "star_b.png");
    }
    // Five stars stand 25 apart and centred on zero, so star i is at 25 * i - 50. Comparing the
    // whole list also fixes their number and their left to right order.
    EXPECT_EQ(xs, (std::vector<float>{-50, -25, 0, 25, 50}));
    node->showStar();
    EXPECT_TRUE(node->_starNode->isVisible());

    // A suit without a face value: its own symbol, raised, no face; an odd suit's face is red.
    BigCardNode* bare = face();
    // Read before the first init, because init moves the suit symbol.
    const float suitY = bare->_suitSprite->position().y;
    ASSERT_TRUE(bare->initWithCardData(row("关羽", 5)));
    ASSERT_TRUE(bare->initWithCardData(row("关羽", 5)));
    EXPECT_EQ(bare->_suitSprite->frameName(), "suit_80_b.png");
    // Two inits must still raise the symbol by 15 in total. Adding 15 to the current position on
    // each pass would give 30.
    EXPECT_FLOAT_EQ(bare->_suitSprite->position().y, suitY + 15);
    EXPECT_FALSE(bare->_faceLabel->isVisible());
    // The colour is set even though the label is hidden, which lets the odd-suit rule be checked
    // on this same face.
    EXPECT_EQ(bare->_faceLabel->color(), (eng::Rgb{227, 30, 37}));

    EXPECT_FALSE(face()->initWithCardData(nullptr));
}

TEST_F(BigCardNodeTest, HitPointsAboveFiveDigitsShowAsQuestionMarks)
{
    BigCardNode* node = face();
    CardData* data = row("关羽");
    // The level passed in appears on the level label, while attack, hit points and turns stay
    // those of the row.
    ASSERT_TRUE(node->initLevelInfo(data, 7));
    EXPECT_EQ(node->_hpLabel->text(), "99999");
    EXPECT_EQ(node->_attackLabel->text(), "420");
    EXPECT_EQ(node->_cdTurnLabel->text(), "3");
    EXPECT_EQ(node->_levelLabel->text(), "7");
    // One above the limit: 99999 keeps its five digits, and 100000 turns into six question marks.
    data->setHp(100000);
    ASSERT_TRUE(node->initLevelInfo(data, 7));
    EXPECT_EQ(node->_hpLabel->text(), "??????");
}

TEST_F(BigCardNodeTest, SkillLinesAreThoseOpenAtTheLevelTheFirstOnTop)
{
    CardData* data = row("关羽");
    eng::List* links = eng::List::create();
    links->push(opensAt(1, skill("Charge", 3, 7)));
    links->push(opensAt(10, skill("Rage", 4, 8)));
    data->setCardSkillList(links);

    BigCardNode* node = face();
    // Opening levels are inclusive: level 1 shows the skill that opens at 1, and level 10 below
    // shows the one that opens at 10.
    ASSERT_TRUE(node->initLevelInfo(data, 1));
    ASSERT_EQ(node->getSkillNode()->childCount(), 1u);
    auto* first = dynamic_cast<BigCardSkillNode*>(node->getSkillNode()->children()[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->position(), eng::Point(0, 0));
    EXPECT_EQ(first->_skillNameLabel->text(), "Charge");
    EXPECT_EQ(first->_skillNameLabel->color(), BigCardSkillNode::kType3Color);
    // The outline is a child of the label found by its tag, so its presence can be tested without
    // looking at pixels.
    EXPECT_NE(first->_skillNameLabel->childByTag(StrokeUtil::kStrokeTag), nullptr);
    EXPECT_EQ(first->_iconSprite->frameName(), "skill_icon_7.png");
    EXPECT_TRUE(first->isTouchEnabled());

    // Level 10 opens the second; the lines of level 1 make way.
    ASSERT_TRUE(node->initLevelInfo(data, 10));
    // Two children and not three: the line drawn for level 1 was removed before both were added
    // again.
    ASSERT_EQ(node->getSkillNode()->childCount(), 2u);
    std::vector<std::string> names;
    std::vector<eng::Point> places;
    for (eng::Node* child : node->getSkillNode()->children()) {
        auto* line = static_cast<BigCardSkillNode*>(child);
        names.push_back(line->_skillNameLabel->text());
        places.push_back(line->position());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Charge", "Rage"}));
    // The last line sits at zero and earlier ones stack upward in steps of 20. A single line is
    // therefore at 0, and with two the first moves up to 20.
    EXPECT_EQ(places, (std::vector<eng::Point>{eng::Point(0, 20), eng::Point(0, 0)}));
    auto* second = static_cast<BigCardSkillNode*>(node->getSkillNode()->children()[1]);
    EXPECT_EQ(second->_skillNameLabel->color(), BigCardSkillNode::kType4Color);
}

// The evolve status belongs to the held card, while the config row is shared by the cards that
// point to it. Writing the status into the row would change how those other cards are drawn.
TEST_F(BigCardNodeTest, AnEvolvedCardDrawsItsOwnStatusAndLeavesTheSharedRowAlone)
{
    CardData* data = row("关羽");
    eng::Ref<Card> card = Card::create();
    card->setCardData(data);
    card->setEvolveStatus(2);
    card->setLevel(4);

    BigCardNode* evolved = face("bigCardEvolveNode.ccbi");
    ASSERT_NE(dynamic_cast<BigCardEvolveNode*>(evolved), nullptr);
    ASSERT_TRUE(evolved->initWithCard(card.get()));
    EXPECT_EQ(evolved->_cardBm->frameName(), "card_bm_81_b.png");
    EXPECT_EQ(evolved->_cardFrame->frameName(), "card_bg_81_b.png");
    EXPECT_EQ(evolved->_levelLabel->text(), "4");
    EXPECT_EQ(data->getEvolveStatus(), 0);

    // Another card of the same row still draws unevolved.
    BigCardNode* plain = face();
    ASSERT_TRUE(plain->initWithCardData(data));
    EXPECT_EQ(plain->_cardBm->frameName(), "card_bm_2_b.png");

    // A card whose config row was never set cannot be drawn, and init reports this by returning
    // false.
    eng::Ref<Card> unknown = Card::create();
    EXPECT_FALSE(face()->initWithCard(unknown.get()));
}

TEST_F(BigCardNodeTest, AComputersCardShowsItsOwnAttackAndHitPoints)
{
    eng::Ref<NpcCardData> npc = NpcCardData::create();
    npc->setCardId(1001);
    npc->setLevel(6);
    npc->setAtk(321);
    npc->setHp(123456);
    // Stops the test here if the config lacks card 1001, so that a missing row is not mistaken for
    // a drawing failure.
    ASSERT_NE(ConfigDataModel::shareConfigDataModel()->getCardData(1001), nullptr);
    BigCardNode* node = face();
    ASSERT_TRUE(node->initWithNpcCard(npc.get()));
    // The face takes its row from the config by card id, but attack, hit points and level come
    // from the computer's card. The 123456 hit points fall under the same five-digit limit.
    EXPECT_EQ(node->getCardData(), ConfigDataModel::shareConfigDataModel()->getCardData(1001));
    EXPECT_EQ(node->_attackLabel->text(), "321");
    EXPECT_EQ(node->_hpLabel->text(), "??????");
    EXPECT_EQ(node->_levelLabel->text(), "6");

    // The id is changed after the first face was checked; with no row for it, a new face must
    // refuse the card.
    npc->setCardId(kRowCardId);
    EXPECT_FALSE(face()->initWithNpcCard(npc.get()));
}

TEST_F(BigCardNodeTest, TheWholeFaceRendersIntoOneFlippedSprite)
{
    BigCardNode* node = face();
    ASSERT_TRUE(node->initWithCardData(row("关羽")));
    eng::Ref<eng::Sprite> picture = node->renderOneSprite();
    ASSERT_NE(picture.get(), nullptr);
    EXPECT_TRUE(picture->isFlippedY());
    EXPECT_EQ(picture->contentSize(), node->contentSize());
    // After rendering, the node stands at half its own size, so a caller that goes on using the
    // node must expect this position.
    EXPECT_EQ(node->position(), eng::Point(node->contentSize().width / 2, node->contentSize().height / 2));
}

}  // namespace
