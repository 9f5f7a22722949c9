// The player's turn input on the battle screen, on the shipped layout with
// the clock stepped: choosing by touch onto the row, the combo preview,
// the skip and speed rules, automatic play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Battle/BattleSetupFixture.h"
#include "View/Battle/CardViewOf.h"
#include "View/Card/CardNode.h"
#include "engine/core/Map.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/SpriteItem.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/Technology/Technology.h"
#include "models/TechnologyModel.h"
#include "support/TableTest.h"
#include "util/GameConstants.h"

namespace {

// Button pictures the shipped sheet lacks, made for the test.
const char* const kButtonFrames[] = {"buchu_btn_0.png", "buchu_btn_2.png", "chu_btn_0.png",    "chu_btn_2.png",
                                     "auto_btn_0.png",  "auto_btn_2.png",  "result_btn_0.png", "result_btn_2.png"};

// Not itself a gtest class: the plain tests add ::testing::Test and the table tests add
// TestWithParam, which already contains Test. Deriving from Test here would give the table tests
// two Test bases.
class Input : public BattleSetupFixture {
protected:
    Input()
    {
        // All the names get the same 16 by 16 piece of one picture, so the tests can tell buttons
        // apart by frame name only, which is what pictureOf returns.
        for (const char* name : kButtonFrames)
            eng::SpriteFrames::shared().add(eng::Frame::create("badges.png", eng::Rect(0, 0, 16, 16)), name);
    }
    // The frame store is shared by the whole process, so the names are taken out again lest a
    // later test find pictures it did not add.
    ~Input()
    {
        for (const char* name : kButtonFrames) eng::SpriteFrames::shared().remove(name);
    }
    /// The own side with `count` hand cards of the given faces (0 when
    /// `faces` is shorter).
    void giveHand(int count, const std::vector<int>& faces = {})
    {
        // Call this before open(): the screen builds its hand from the player that is set here
        // both as the lower side and as the main model's player.
        local = participant("me", "Liu", 12, 100, count);
        battle()->setDownPlayer(local);
        MainGameModel::sharedMainGameModel()->setPlayer(local);
        // A card refers to its configuration weakly: the test keeps it.
        for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) data.emplace_back(handCard(k)->getCardData());
        // The faces are written to the cards in order, so there must not be more faces than cards;
        // handCard would index past the group otherwise.
        for (std::size_t k = 0; k < faces.size(); ++k) handCard(k)->getCardData()->setFace(faces[k]);
    }
    std::vector<eng::Ref<CardData>> data;
    // Indexes the battle group, which keeps a card after it is handed in, so index k names the
    // same card for the whole test.
    Card* handCard(std::size_t k) const { return local->getBattleCardGroup()->getCardList()->at<Card>(k); }
    // Indexes the screen's hand list. A chosen card keeps its place there, but handing in removes
    // it and moves the later ones down, so k matches handCard(k) only until the first hand-in.
    CardNode* handWidget(std::size_t k) const { return layer->getMyHandCardList()->at<CardNode>(k); }

    /// The technology model owns the technologies of these combo kinds.
    static void ownTechs(const std::vector<int>& kinds)
    {
        // A new map replaces the one the model held, keyed by kind, so kinds left out of the
        // argument count as not owned.
        eng::Map* owned = eng::Map::create();
        for (int kind : kinds) {
            Technology* tech = Technology::create();
            tech->setTechID(kind);
            owned->set(kind, tech);
        }
        TechnologyModel::sharedTechnologyModel()->setTechDict(owned);
    }
    /// Taps the hand widget `k` and lets its flight end.
    void tapHand(std::size_t k)
    {
        // The tap only starts the flight; without the following advance the card would still be
        // moving and the next action could be refused.
        h.step(h.tapNode(handWidget(k)));
        h.advance(kFlight);
    }
    /// A lay-down or a take-back with the row's gap closing is over.
    static constexpr double kFlight = 0.5;
    static std::string pictureOf(eng::MenuItem* item)
    {
        // An item that is no sprite item, or has no normal sprite, gives an empty name, so a
        // comparison fails with a message instead of crashing.
        auto* sprites = dynamic_cast<eng::SpriteItem*>(item);
        return sprites != nullptr && sprites->normalSprite() != nullptr ? sprites->normalSprite()->frameName() : "";
    }
    static std::string text(const char* key) { return ConfigDataModel::shareConfigDataModel()->getText(key); }
};

class InputTest : public Input, public ::testing::Test {};

TEST_F(InputTest, TappedCardsFlyOntoTheRowAndASixthIsRefused)
{
    giveHand(6);
    ASSERT_NE(open(), nullptr);
    // The two buttons take turns: with nothing chosen the next-turn button shows, and from the
    // first chosen card the turn-over button replaces it.
    EXPECT_TRUE(layer->_nextTurnMenuItem->isVisible());
    EXPECT_FALSE(layer->_turnOverMenuItem->isVisible());
    for (std::size_t k = 0; k < 5; ++k) tapHand(k);
    EXPECT_EQ(layer->getChosenCount(), 5);
    EXPECT_EQ(layer->getMyTableCardNode()->getTableCardList()->size(), 5u);
    EXPECT_TRUE(layer->_turnOverMenuItem->isVisible());
    EXPECT_FALSE(layer->_nextTurnMenuItem->isVisible());
    EXPECT_FALSE(layer->getIsOnMoving());

    // Five cards fill the row. The sixth must stay in the hand untouched, with neither its own
    // state nor the count changed.
    tapHand(5);
    EXPECT_EQ(handCard(5)->getStatus(), Card::kInHand);
    EXPECT_FALSE(handWidget(5)->getIsChoose());
    EXPECT_EQ(layer->getChosenCount(), 5);
    EXPECT_EQ(layer->getMyTableCardNode()->getTableCardList()->size(), 5u);

    // A chosen card tapped again goes back: row and count shrink.
    tapHand(2);
    EXPECT_EQ(handCard(2)->getStatus(), Card::kInHand);
    EXPECT_EQ(layer->getChosenCount(), 4);
    EXPECT_EQ(layer->getMyTableCardNode()->getTableCardList()->size(), 4u);
    EXPECT_FALSE(layer->getIsOffMoving());
}

TEST_F(InputTest, ACardStillFlyingBlocksTheHandIn)
{
    giveHand(2);
    ASSERT_NE(open(), nullptr);
    // One step handles the touch but leaves the flight unfinished, which is the state under test.
    h.step(h.tapNode(handWidget(0)));
    EXPECT_TRUE(layer->getIsOnMoving());
    // The same call is made twice, during and after the flight; only the second hands in, puts the
    // card on the table and takes it out of the hand list.
    layer->onClickTurnOver(nullptr);
    EXPECT_FALSE(layer->getIsTurnSent());
    h.advance(kFlight);
    layer->onClickTurnOver(nullptr);
    EXPECT_TRUE(layer->getIsTurnSent());
    EXPECT_EQ(handCard(0)->getStatus(), Card::kOnTable);
    EXPECT_EQ(layer->getMyHandCardList()->size(), 1u);
}

// The faces are listed in the order they are chosen, owned holds the kinds the player has, and a
// tech of 0 means that no combo comes about.
struct ComboRow {
    std::string name;
    std::vector<int> faces;
    std::vector<int> owned;
    int tech;
};

class Combos : public Input, public ::testing::TestWithParam<ComboRow> {};

TEST_P(Combos, TheChosenFacesMakeTheFirstOwnedKind)
{
    const ComboRow& row = GetParam();
    ownTechs(row.owned);
    giveHand(static_cast<int>(row.faces.size()), row.faces);
    ASSERT_NE(open(), nullptr);
    // Cards are chosen by direct call, without touches or clock steps, so the result depends on
    // the chosen set and not on finished flights.
    for (std::size_t k = 0; k < row.faces.size(); ++k) layer->chooseCard(handCard(k));
    EXPECT_EQ(layer->calcTech(), row.tech);
    EXPECT_EQ(layer->_myTechNode->isVisible(), row.tech != 0);
}

// Equal faces fall back through the owned kinds: four alike give 4, else 2, else 1. A run gives 3
// whatever the order of choice, as 2, 4, 3 is sorted to 2, 3, 4 first. In 5, 5, 6, 7 the doubled 5
// does not break the run, and 3 goes before the pair's 1; the pair counts only when 3 is not
// owned.
INSTANTIATE_TEST_SUITE_P(Faces, Combos,
                         ::testing::Values(ComboRow{"fourOfAKind", {3, 3, 3, 3}, {1, 2, 3, 4}, 4},
                                           ComboRow{"fourWithoutKindFour", {3, 3, 3, 3}, {1, 2, 3}, 2},
                                           ComboRow{"fourWithoutFourOrTwo", {3, 3, 3, 3}, {1, 3}, 1},
                                           ComboRow{"threeOfAKind", {3, 3, 3}, {1, 2, 3, 4}, 2},
                                           ComboRow{"threeWithoutKindTwo", {3, 3, 3}, {1, 3, 4}, 1},
                                           ComboRow{"pair", {3, 3}, {1, 2, 3, 4}, 1},
                                           ComboRow{"pairUnowned", {3, 3}, {2, 3, 4}, 0},
                                           ComboRow{"runSortedFirst", {2, 4, 3}, {1, 2, 3, 4}, 3},
                                           ComboRow{"noRun", {2, 4, 6}, {1, 2, 3, 4}, 0},
                                           ComboRow{"runBeforePair", {5, 5, 6, 7}, {1, 3}, 3},
                                           ComboRow{"pairWithoutRunKind", {5, 5, 6, 7}, {1}, 1}),
                         eng::test::RowName());

// The middle index is cards / 2. Three cards have a true centre at 1; four have none, so card 2 is
// taken and the preview stands 32 to its left.
struct PreviewRow {
    std::string name;
    int cards;
    std::size_t middle;
    float shift;
};

class Previews : public Input, public ::testing::TestWithParam<PreviewRow> {};

TEST_P(Previews, ThePreviewSitsOverTheMiddleCard)
{
    const PreviewRow& row = GetParam();
    ownTechs({1, 2, 3, 4});
    // Every card has face 5 and every kind is owned, so both counts make a combo and the preview
    // is shown.
    giveHand(row.cards, std::vector<int>(static_cast<std::size_t>(row.cards), 5));
    ASSERT_NE(open(), nullptr);
    for (int k = 0; k < row.cards; ++k) layer->chooseCard(handCard(static_cast<std::size_t>(k)));
    CardNode* middle = handWidget(row.middle);
    // The widget's position is in its parent's space, so the parent converts it before it is
    // compared with the preview.
    const float x = middle->parent()->localToWorld(middle->position()).x;
    EXPECT_FLOAT_EQ(layer->_myTechNode->position().x, x - row.shift);
    // The preview grows or shrinks over time; by 0.4 s it must have settled at its final scale.
    h.advance(0.4);
    EXPECT_FLOAT_EQ(layer->_myTechNode->scale(), 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Counts, Previews,
                         ::testing::Values(PreviewRow{"three", 3, 1, 0}, PreviewRow{"four", 4, 2, 32}),
                         eng::test::RowName());

struct SkipRow {
    std::string name;
    int type;
    int guideTag;
    bool variant;
    int vip;
    int hand;
    bool allowed;
};

class SkipRules : public Input, public ::testing::TestWithParam<SkipRow> {};

TEST_P(SkipRules, TheSkipButtonFollowsTypeTutorialVipAndHand)
{
    const SkipRow& row = GetParam();
    giveHand(row.hand);
    // Level of privilege, type and tutorial state are all set before open(), since the result is
    // read straight after it without a press.
    local->setVipLevel(row.vip);
    BattleModel::shareBattleModel()->setBattleType(row.type);
    GuideModel::sharedGuideModel()->setGuideTag(row.guideTag);
    GuideModel::sharedGuideModel()->setSuperIOGuild(row.variant ? 1 : 0);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(layer->getIsSkipEnabled(), row.allowed);
    // For type 14 only the flag is checked, not the button's picture.
    if (row.type != 14)
        EXPECT_EQ(pictureOf(layer->_skipMenuItem), row.allowed ? "result_btn_0.png" : "result_btn_2.png");
}

// Type 14 refuses even with VIP 3 and an empty hand. Type 1 needs the tutorial tag to reach 61, or
// 49 in the variant, and then either a VIP level or an empty hand: tag 61 without VIP and with two
// cards is refused. Type 3 allows skipping with none of these.
INSTANTIATE_TEST_SUITE_P(Battles, SkipRules,
                         ::testing::Values(SkipRow{"teaching", 14, 99, false, 3, 0, false},
                                           SkipRow{"campaignAt60Vip", 1, 60, false, 1, 2, false},
                                           SkipRow{"campaignAt61Vip", 1, 61, false, 1, 2, true},
                                           SkipRow{"campaignAt61WithHand", 1, 61, false, 0, 2, false},
                                           SkipRow{"campaignAt61EmptyHand", 1, 61, false, 0, 0, true},
                                           SkipRow{"variantAt48", 1, 48, true, 1, 0, false},
                                           SkipRow{"variantAt49", 1, 49, true, 1, 0, true},
                                           SkipRow{"otherType", 3, 0, false, 0, 2, true}),
                         eng::test::RowName());

struct SpeedUpRow {
    std::string name;
    int from;
    int level;
    int vip;
    int to;
};

class SpeedUps : public Input, public ::testing::TestWithParam<SpeedUpRow> {};

TEST_P(SpeedUps, TheSpeedButtonStepsOn)
{
    const SpeedUpRow& row = GetParam();
    // No hand is dealt here: the participant the fixture provides is enough, as only its level and
    // VIP level matter.
    local->setLevel(row.level);
    local->setVipLevel(row.vip);
    ASSERT_NE(open(), nullptr);
    // Sets the starting speed, so that one press tests exactly one step.
    layer->processBattleSpeed(row.from);
    layer->onClickSpeedUp(layer->_speedUpMenuItem);
    EXPECT_EQ(MainGameModel::sharedMainGameModel()->getBattleSpeed(), row.to);
    EXPECT_EQ(pictureOf(layer->_speedUpMenuItem), "speed_up_" + std::to_string(row.to) + ".png");
}

// Speed 2 goes on to 3 from level 20 or with VIP, as level 5 with VIP 1 shows; otherwise it drops
// back to 1. Speed 3 always returns to 1 in these rows.
INSTANTIATE_TEST_SUITE_P(Levels, SpeedUps,
                         ::testing::Values(SpeedUpRow{"oneToTwo", 1, 1, 0, 2}, SpeedUpRow{"twoAtLevel19", 2, 19, 0, 1},
                                           SpeedUpRow{"twoAtLevel20", 2, 20, 0, 3},
                                           SpeedUpRow{"twoWithVip", 2, 5, 1, 3},
                                           SpeedUpRow{"threeBackToOne", 3, 40, 1, 1}),
                         eng::test::RowName());

TEST_F(InputTest, AutomaticPlayPressedTwiceTellsItIsOnAndStaysOn)
{
    giveHand(1);
    ASSERT_NE(open(), nullptr);
    layer->onClickAuto(layer->_autoMenuItem);
    EXPECT_TRUE(layer->getIsAutoMode());
    EXPECT_TRUE(layer->getIsMenuUnlit());
    // The second press is not a switch-off: the mode stays on and the tip explains it.
    layer->onClickAuto(layer->_autoMenuItem);
    EXPECT_TRUE(layer->getIsAutoMode());
    EXPECT_TRUE(layer->_extraButtonTipNode->isVisible());
    EXPECT_EQ(layer->_extraButtonTipLabel->text(), text(kTextInfo82));
    // Lighting the menu again must leave the automatic button disabled while the mode is on.
    layer->enableMenu();
    EXPECT_FALSE(layer->getIsAutoEnabled());
    EXPECT_EQ(pictureOf(layer->_autoMenuItem), "auto_btn_2.png");
}

TEST_F(InputTest, AutomaticPlayLaysTheReadyCardsDownInTurnThenHandsIn)
{
    giveHand(5);
    // Cooldowns are set on the configuration before the screen opens, so cards 1 and 3 start the
    // turn unready and 5 - 2 = 3 cards can be laid.
    handCard(1)->getCardData()->setCdTurn(2);
    handCard(3)->getCardData()->setCdTurn(1);
    ASSERT_NE(open(), nullptr);
    layer->onClickAuto(layer->_autoMenuItem);
    // All three are already marked as chosen on the press, before the clock moves; only their
    // flights run one after another.
    EXPECT_EQ(layer->getChosenCount(), 3);
    for (std::size_t k : {0u, 2u, 4u}) EXPECT_EQ(handCard(k)->getStatus(), Card::kChosen) << k;
    for (std::size_t k : {1u, 3u}) EXPECT_EQ(handCard(k)->getStatus(), Card::kInHand) << k;
    // Three lay-downs of 0.2 s one after the other, then 0.3 s.
    h.advance(0.85);
    EXPECT_FALSE(layer->getIsTurnSent());
    // The hand-in is due at 3 * 0.2 + 0.3 = 0.9 s, so it must not have come at 0.85 s and must
    // have come at 0.95 s.
    h.advance(0.1);
    EXPECT_TRUE(layer->getIsTurnSent());
    for (std::size_t k : {0u, 2u, 4u}) EXPECT_EQ(handCard(k)->getStatus(), Card::kOnTable) << k;
    EXPECT_EQ(layer->getMyHandCardList()->size(), 2u);
    EXPECT_FALSE(layer->_myTechNode->isVisible());
}

TEST_F(InputTest, AnInactiveButtonPressShowsTheButtonTip)
{
    giveHand(2);
    ASSERT_NE(open(), nullptr);
    // With the menu disabled the press does nothing but show the tip, and both hand-in buttons
    // change to their inactive picture, the hidden one too.
    layer->disableMenu();
    layer->onClickTurnOver(layer->_nextTurnMenuItem);
    EXPECT_FALSE(layer->getIsTurnSent());
    EXPECT_TRUE(layer->_extraButtonTipNode->isVisible());
    EXPECT_EQ(layer->_extraButtonTipLabel->text(), text(kTextInfo81));
    EXPECT_EQ(pictureOf(layer->_nextTurnMenuItem), "buchu_btn_2.png");
    EXPECT_EQ(pictureOf(layer->_turnOverMenuItem), "chu_btn_2.png");
}

TEST_F(InputTest, APressDuringThePlaybackCountsAsHandedInUntilTheNextTurn)
{
    giveHand(2);
    ASSERT_NE(open(), nullptr);
    tapHand(0);
    // During playback a press only marks the turn as sent. The card stays chosen and is not moved
    // to the table, and a second press changes nothing.
    BattleModel::shareBattleModel()->setIsPlaying(true);
    layer->onClickTurnOver(layer->_turnOverMenuItem);
    EXPECT_TRUE(layer->getIsTurnSent());
    EXPECT_EQ(handCard(0)->getStatus(), Card::kChosen);
    EXPECT_EQ(layer->getChosenCount(), 1);
    layer->onClickTurnOver(layer->_turnOverMenuItem);
    EXPECT_EQ(handCard(0)->getStatus(), Card::kChosen);

    BattleModel::shareBattleModel()->setIsPlaying(false);
    // Starting the next turn clears the mark but keeps the earlier choice, so the following press
    // can put the same card on the table.
    layer->autoNextTurn();
    EXPECT_FALSE(layer->getIsTurnSent());  // a ready card waits for the player
    layer->onClickTurnOver(layer->_turnOverMenuItem);
    EXPECT_EQ(handCard(0)->getStatus(), Card::kOnTable);
}

}  // namespace
