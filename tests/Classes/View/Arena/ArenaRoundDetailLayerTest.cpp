// The opponent-detail popup as the arena hub and the Nanban defence screen
// open it: which model each kind reads, kinds out of range, the ten-card
// hand in two rows, a missing head picture, and the touch that closes it.
#include <gtest/gtest.h>

#include <string>

#include "View/Arena/ArenaRoundDetailLayer.h"
#include "View/Card/CardNode.h"
#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "models/ArenaModel.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/NanbanModel.h"
#include "scenes/BaseController.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"
#include "tests/Classes/View/Arena/ArenaTouchFloor.h"

namespace {

constexpr int kCardId = 1004;
// The two models get different heads, so the picture's name tells which model was read.
constexpr int kArenaHead = 21;
constexpr int kNanbanHead = 22;

// All cards share one id and differ by level: card i has level 10 + i, which lets a test tell
// their order.
eng::List* hand(int count, int nanbanHp)
{
    eng::List* cards = eng::List::create();
    for (int i = 0; i < count; ++i) {
        Card* card = Card::create();
        card->setCardId(kCardId);
        // The level and hp are set here, but the card's data comes from the config, which has to
        // be loaded by then.
        card->setCardData(ConfigDataModel::shareConfigDataModel()->getCardData(kCardId));
        card->setLevel(10 + i);
        card->setNanbanHp(nanbanHp);
        cards->push(card);
    }
    return cards;
}

class ArenaRoundDetailFixture {
protected:
    // Starts a scene and fills both models with values that differ in every field, so a popup that
    // mixed the two would show it. Tests that need other values change the model before they call
    // open().
    ArenaRoundDetailFixture()
    {
        scene = eng::make<BaseController>();
        eng::SceneRunner::shared().start(scene);
        h.step();
        folder.writeFile(std::to_string(kArenaHead) + "_head.png", eng::test::pngBytes(40, 40));
        folder.writeFile(std::to_string(kNanbanHead) + "_head.png", eng::test::pngBytes(40, 40));
        ArenaModel* arena = ArenaModel::sharedArenaModel();
        arena->setDetailName(eng::Text::create("Cao Cao"));
        arena->setDetailLevel(48);
        arena->setDetailPic(kArenaHead);
        arena->setDetailCardList(hand(3, 0));
        arena->setTechLevel1(1);
        arena->setTechLevel2(2);
        arena->setTechLevel3(3);
        arena->setTechLevel4(4);
        NanbanModel* nanban = NanbanModel::sharedNanbanModel();
        nanban->setDetailName(eng::Text::create("Meng Huo"));
        nanban->setDetailLevel(30);
        nanban->setDetailPic(kNanbanHead);
        nanban->setDetailCardList(hand(2, 777));
        nanban->setTechLevel1(9);
        nanban->setTechLevel2(8);
        nanban->setTechLevel3(7);
        nanban->setTechLevel4(6);
    }

    /// The popup read, given `kind` and put on the scene over a counting floor.
    ArenaRoundDetailLayer* open(int kind)
    {
        // A new floor for each popup; the member then points at the latest one, and that is the
        // one whose touches are checked.
        floor = eng::test::ArenaTouchFloor::create();
        scene->add(floor);
        auto* detail = eng::LayoutReader().readAs<ArenaRoundDetailLayer>("arenaRoundDetailLayer");
        if (detail == nullptr) return nullptr;
        // The kind must be given after the layout is read, since it fills the labels the layout
        // created. It is also where the model is read, so later model changes wouldn't show.
        EXPECT_TRUE(detail->initWiteType(kind));
        scene->add(detail, 974);
        h.step();
        return detail;
    }

    // The index isn't checked here, so the caller has to know that the hand has that many cards.
    static CardNode* card(ArenaRoundDetailLayer* detail, std::size_t i)
    {
        return dynamic_cast<CardNode*>(detail->_oppHandCardNode->children()[i]);
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    eng::test::LayoutFolder folder;
    BaseController* scene = nullptr;
    eng::test::ArenaTouchFloor* floor = nullptr;
};

struct KindRow {
    std::string name;
    int kind;
    // What getKind() returns afterwards: 0 and -3 are turned into 1, while 3 is kept as it is.
    int keptKind;
    std::string shownName;
    std::string level;
    std::string tech1;
    std::string tech4;
    std::size_t cards;
    std::string head;
};

class ArenaRoundDetailKindTest : public ArenaRoundDetailFixture, public ::testing::TestWithParam<KindRow> {};

TEST_P(ArenaRoundDetailKindTest, EachKindShowsItsModelsOpponent)
{
    const KindRow& row = GetParam();
    ArenaRoundDetailLayer* detail = open(row.kind);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getKind(), row.keptKind);
    EXPECT_EQ(detail->_nameLabel->text(), row.shownName);
    EXPECT_EQ(detail->_levelLabel->text(), row.level);
    EXPECT_EQ(detail->_tech1LevelLabel->text(), row.tech1);
    EXPECT_EQ(detail->_tech4LevelLabel->text(), row.tech4);
    EXPECT_EQ(detail->_oppHandCardNode->childCount(), row.cards);
    EXPECT_EQ(detail->_headImg->frameName(), row.head);
}

// Kind 3 matches no model, so the name "-", the level "0" and the "lv.0" labels are what an
// unfilled popup shows.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ArenaRoundDetailKindTest,
    ::testing::Values(KindRow{"arena", 1, 1, "Cao Cao", "48", "lv.1", "lv.4", 3, "21_head.png"},
                      KindRow{"zeroAsArena", 0, 1, "Cao Cao", "48", "lv.1", "lv.4", 3, "21_head.png"},
                      KindRow{"negativeAsArena", -3, 1, "Cao Cao", "48", "lv.1", "lv.4", 3, "21_head.png"},
                      KindRow{"nanban", 2, 2, "Meng Huo", "30", "lv.9", "lv.6", 2, "22_head.png"},
                      KindRow{"unknownFillsNothing", 3, 3, "-", "0", "lv.0", "lv.0", 0, ""}),
    eng::test::RowName());

class ArenaRoundDetailTest : public ArenaRoundDetailFixture, public ::testing::Test {};

// The popup has ten places: of the levels 10 to 21 only 10 to 19 may appear, and the last two
// cards are left out.
TEST_F(ArenaRoundDetailTest, TwelveCardsShowTheFirstTenInTwoRowsOfFive)
{
    ArenaModel::sharedArenaModel()->setDetailCardList(hand(12, 0));
    ArenaRoundDetailLayer* detail = open(1);
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->_oppHandCardNode->childCount(), 10u);
    // Columns are 50 apart around x = 0 and the upper row is filled first. Card 7 is the third of
    // the second row, so it sits at (0, 0).
    const eng::Point expected[] = {{-100, 70}, {-50, 70}, {0, 70}, {50, 70}, {100, 70},
                                   {-100, 0},  {-50, 0},  {0, 0},  {50, 0},  {100, 0}};
    for (std::size_t i = 0; i < 10; ++i) {
        CardNode* face = card(detail, i);
        ASSERT_NE(face, nullptr);
        EXPECT_FLOAT_EQ(face->positionX(), expected[i].x) << "card " << i;
        EXPECT_FLOAT_EQ(face->positionY(), expected[i].y) << "card " << i;
        // The card also remembers its place in the hand, which has to agree with where it was put.
        EXPECT_FLOAT_EQ(face->getHandInitPos().y, expected[i].y) << "card " << i;
        EXPECT_EQ(face->getCard()->getLevel(), 10 + static_cast<int>(i));
    }
}

TEST_F(ArenaRoundDetailTest, TheNanbanHandShowsItsHp)
{
    ArenaRoundDetailLayer* detail = open(2);
    ASSERT_NE(detail, nullptr);
    CardNode* face = card(detail, 0);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->_hpLabel->text(), "777");
}

TEST_F(ArenaRoundDetailTest, AnOpponentWithoutCardsOrPictureStillShowsNameAndLevels)
{
    ArenaModel* arena = ArenaModel::sharedArenaModel();
    arena->setDetailCardList(eng::List::create());
    // No picture file exists for 999. The head then stays without a frame, and the rest of the
    // popup must still be filled.
    arena->setDetailPic(999);
    ArenaRoundDetailLayer* detail = open(1);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->_oppHandCardNode->childCount(), 0u);
    EXPECT_EQ(detail->_headImg->frameName(), "");
    EXPECT_EQ(detail->_nameLabel->text(), "Cao Cao");
    EXPECT_EQ(detail->_tech3LevelLabel->text(), "lv.3");
}

TEST_F(ArenaRoundDetailTest, AnyTouchClosesItAndReachesNothingBelow)
{
    // Kind 3 is tried as well, because a popup that filled nothing must still close.
    for (int kind : {1, 3}) {
        ArenaRoundDetailLayer* detail = open(kind);
        ASSERT_NE(detail, nullptr);
        // Closing takes the popup off the scene, which may release it. This reference keeps it
        // alive so that its parent can still be read.
        eng::Ref<ArenaRoundDetailLayer> held(detail);
        h.step(h.tap(20, 20));
        EXPECT_EQ(held->parent(), nullptr) << "kind " << kind;
        // The floor lies below the popup and counts the touches that get through, so 0 means that
        // the popup swallowed the tap that closed it.
        EXPECT_EQ(floor->touches, 0) << "kind " << kind;
    }
}

}  // namespace
