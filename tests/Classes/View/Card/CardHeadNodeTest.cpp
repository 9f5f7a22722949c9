// The card head's forms read from the shipped layout: the reinforcement
// head with its cool-down, the card book's stars and cover, the reward
// icon with its count, and what a tap on each opens on the main scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "View/Card/CardDetailLayer.h"
#include "View/Card/CardHeadNode.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "engine/draw/CharMapLabel.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Menu.h"
#include "engine/ui/PictureItem.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "scenes/MainGameController.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

// Card heads read from "cardHeadNode.ccbi" are put through init4ReinforceHead, init4CardBook or
// init4Reward, and then their parts are checked. The set-up has to come first: a
// MainGameController runs as the scene and the pictures are in place before a head is built.
// head() hangs each widget on that controller, which is also where the detail or preview layer
// opened by a tap is looked up by tag. The tests call onClickHead directly, so what opens depends
// on what the preceding init stored in the head.
const char* const kFrames[] = {"sand_cd_1.png", "sand_cd_2.png", "star.png", "coin_frame.png"};

class CardHeadNodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = MainGameController::create();
        eng::SceneRunner::shared().start(main);
        game.harness().step();
        folder.writeFile("frames.png", eng::test::pngBytes(64, 64));
        for (const char* name : kFrames) {
            // These four names go into the shared frame cache, while gold.png and 1004_head.png
            // below are written as files alone. The tests thus cover both ways a head can find a
            // picture.
            eng::SpriteFrames::shared().add(eng::Frame::create("frames.png", eng::Rect(0, 0, 16, 16)), name);
        }
        folder.writeFile("gold.png", eng::test::pngBytes(40, 40));
        folder.writeFile("1004_head.png", eng::test::pngBytes(40, 40));
    }
    void TearDown() override
    {
        // The frame cache is shared by the whole process, so frames left in it would still be
        // found by later tests, after this folder is gone.
        for (const char* name : kFrames) eng::SpriteFrames::shared().remove(name);
    }
    CardHeadNode* head()
    {
        auto* node = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi");
        EXPECT_NE(node, nullptr);
        main->add(node);
        return node;
    }
    // A level 5 card on the shared configuration row 1004, with `turns` left of its cool-down; 0
    // means it is ready. Callers hold the result in a Ref so that it stays alive while the harness
    // advances.
    Card* card(int turns)
    {
        Card* c = Card::create();
        c->setCardId(1004);
        c->setCardData(ConfigDataModel::shareConfigDataModel()->getCardData(1004));
        c->setLevel(5);
        c->setCurCdTurn(turns);
        return c;
    }

    eng::test::GameSession game;
    eng::test::LayoutFolder folder;
    MainGameController* main = nullptr;
};

TEST_F(CardHeadNodeTest, AReinforcementHeadWithoutCoolDownShowsNoMask)
{
    eng::Ref<Card> c = card(0);
    CardHeadNode* node = head();
    ASSERT_TRUE(node->init4ReinforceHead(c.get()));
    EXPECT_EQ(node->getEventType(), CardHeadNode::kTapCardDetail);
    EXPECT_TRUE(node->_avatarFrame->isVisible());
    ASSERT_NE(node->getCdTurnLabel(), nullptr);
    // The label exists even at 0 turns and is merely hidden, so callers may fetch it without a
    // running cool-down.
    EXPECT_FALSE(node->getCdTurnLabel()->isVisible());
    EXPECT_FALSE(node->_mask->isVisible());
    EXPECT_FALSE(node->_cdIcon->isVisible());
}

TEST_F(CardHeadNodeTest, AReinforcementHeadCountsItsCoolDownDown)
{
    eng::Ref<Card> c = card(3);
    CardHeadNode* node = head();
    ASSERT_TRUE(node->init4ReinforceHead(c.get()));
    eng::CharMapLabel* label = node->getCdTurnLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "3");
    EXPECT_EQ(label->position(), node->_cdIcon->position());
    EXPECT_TRUE(label->isVisible());
    EXPECT_FLOAT_EQ(label->scale(), 0.6f);
    EXPECT_TRUE(node->_mask->isVisible());
    EXPECT_FLOAT_EQ(node->_cdIcon->scale(), 0.7f);

    // A turn later: the number pops to 2 while the hourglass turns.
    node->playCdAction(2);
    // The second hourglass frame is set at once, before any time has passed.
    EXPECT_EQ(node->_cdIcon->frameName(), "sand_cd_2.png");
    game.harness().advance(0.1);
    // At 0.1 s the number is at its smallest, 0.2. By 0.25 s it is back at 0.6 with the new text,
    // and the hourglass is upright on its first frame again, ready for the next turn.
    EXPECT_FLOAT_EQ(label->scale(), 0.2f);
    game.harness().advance(0.15);
    EXPECT_EQ(label->text(), "2");
    EXPECT_FLOAT_EQ(label->scale(), 0.6f);
    EXPECT_EQ(node->_cdIcon->frameName(), "sand_cd_1.png");
    EXPECT_FLOAT_EQ(node->_cdIcon->rotation(), 0);

    // The last turn shrinks the cool-down parts away.
    node->playCdAction(0);
    // Reaching 0 takes another path: no new number pops up, and after 0.15 s the label, mask and
    // hourglass are all hidden.
    game.harness().advance(0.15);
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(node->_mask->isVisible());
    EXPECT_FALSE(node->_cdIcon->isVisible());
}

struct StarRow {
    std::string name;
    int stars;
    std::vector<float> xs;  // sorted
};

// CardHeadNodeTest is already a gtest Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class BookStars : public CardHeadNodeTest, public ::testing::WithParamInterface<StarRow> {};

TEST_P(BookStars, StandInPairsAroundTheMiddle)
{
    const StarRow& r = GetParam();
    eng::Ref<CardData> data = CardData::create();
    data->setStar(r.stars);
    CardHeadNode* node = head();
    // Drawn twice, as a list row that is reused: the stars are not doubled.
    ASSERT_TRUE(node->init4CardBook(data.get(), false));
    ASSERT_TRUE(node->init4CardBook(data.get(), false));
    std::vector<float> xs;
    for (eng::Node* child : node->children()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(child);
        // The head's children include other sprites and labels, so stars are recognised by their
        // frame name.
        if (sprite == nullptr || sprite->frameName() != "star.png") continue;
        xs.push_back(sprite->position().x);
        EXPECT_FLOAT_EQ(sprite->position().y, node->_levelLabel->position().y);
        EXPECT_FLOAT_EQ(sprite->scale(), 0.7f);
    }
    // Children come in the order they were added, which need not run from left to right.
    std::sort(xs.begin(), xs.end());
    // Neighbours stand 10 apart. An odd count puts one star on 28, so five run from 28 - 20 = 8 to
    // 48. An even count straddles it by 5, so four start at 28 - 15 = 13. Stars left over from the
    // first draw would make the list longer and fail here.
    EXPECT_EQ(xs, r.xs);
}

// The head is 56 wide: the middle is at 28.
INSTANTIATE_TEST_SUITE_P(Counts, BookStars,
                         ::testing::Values(StarRow{"three", 3, {18, 28, 38}}, StarRow{"four", 4, {13, 23, 33, 43}},
                                           StarRow{"five", 5, {8, 18, 28, 38, 48}}),
                         eng::test::RowName());

TEST_F(CardHeadNodeTest, ACardBookHeadIsCoveredUntilCollectedAndTapsToTheRowsDetail)
{
    CardData* data = ConfigDataModel::shareConfigDataModel()->getCardData(1004);
    ASSERT_NE(data, nullptr);
    CardHeadNode* covered = head();
    ASSERT_TRUE(covered->init4CardBook(data, true));
    EXPECT_EQ(covered->getEventType(), CardHeadNode::kTapCardData);
    EXPECT_EQ(covered->getCardData(), data);
    EXPECT_TRUE(covered->getIsMaskInBook());
    EXPECT_TRUE(covered->_mask->isVisible());
    EXPECT_EQ(covered->_mask->opacity(), 160);
    EXPECT_EQ(covered->_cardAvatar->frameName(), "1004_head.png");
    // In the book the tappable avatar item and its menu are hidden, and the picture is drawn by
    // the plain avatar sprite.
    EXPECT_FALSE(covered->_headMenu->isVisible());
    EXPECT_FALSE(covered->_cardAvatarItem->isVisible());
    EXPECT_TRUE(covered->_avatarFrame->isVisible());
    EXPECT_FALSE(covered->_levelLabel->isVisible());
    EXPECT_FALSE(covered->_levelBg->isVisible());
    EXPECT_FALSE(covered->_cdIcon->isVisible());

    CardHeadNode* open = head();
    ASSERT_TRUE(open->init4CardBook(data, false));
    EXPECT_FALSE(open->_mask->isVisible());
    // The cover can be put back without another init, so a head can change state in place.
    open->setMarkVisible(true);
    EXPECT_TRUE(open->_mask->isVisible());
    open->setMenuTouchPriority(-150);
    EXPECT_EQ(open->_headMenu->touchPriority(), -150);

    // The kTapCardData type set by init4CardBook sends this tap to the card detail, built from the
    // configuration row since the head was given no player's card.
    open->onClickHead(nullptr);
    auto* detail = dynamic_cast<CardDetailLayer*>(main->childByTag(BaseController::kCardDetailTag));
    ASSERT_NE(detail, nullptr);
}

TEST_F(CardHeadNodeTest, ARewardShowsItsPictureAndCountAndATapPreviewsIt)
{
    CardHeadNode* node = head();
    ASSERT_TRUE(node->init4Reward(0, "gold.png", 3, "Gold", "Buys things"));
    EXPECT_EQ(node->_cardAvatar->frameName(), "gold.png");
    EXPECT_EQ(node->_levelLabel->text(), "3");
    EXPECT_TRUE(node->_levelLabel->isVisible());
    EXPECT_FALSE(node->_mask->isVisible());
    EXPECT_FALSE(node->_cdIcon->isVisible());
    EXPECT_EQ(node->getRewardName(), "Gold");
    EXPECT_EQ(node->getRewardDesc(), "Buys things");

    node->onClickHead(nullptr);
    // The preview is tagged as an alert, not as a card detail. The picture, name and description
    // given to init4Reward reappear in its third set of widgets.
    auto* preview = dynamic_cast<PreviewInfoLayer*>(main->childByTag(BaseController::kAlertTag));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->zOrder(), BaseController::kAlertZ);
    EXPECT_EQ(preview->_pic3->frameName(), "gold.png");
    EXPECT_EQ(preview->_titleLabel3->text(), "Gold");
    EXPECT_EQ(preview->_infoLabel3->text(), "Buys things");
    // A reward head's tap opens no card detail.
    EXPECT_EQ(main->childByTag(BaseController::kCardDetailTag), nullptr);
}

// A count of 0 hides both the number and its background, where 3 in the test above shows "3".
TEST_F(CardHeadNodeTest, ARewardOfNoCountHidesTheCountAndAFramePictureWorksToo)
{
    CardHeadNode* node = head();
    ASSERT_TRUE(node->init4Reward(0, "coin_frame.png", 0, "Coin", ""));
    EXPECT_EQ(node->_cardAvatar->frameName(), "coin_frame.png");
    EXPECT_FALSE(node->_levelLabel->isVisible());
    EXPECT_FALSE(node->_levelBg->isVisible());
}

// Three inits that must return false: a picture that is neither a file nor a cached frame, a card
// with no configuration row set, and a null card.
TEST_F(CardHeadNodeTest, InitsWithoutTheirDataFail)
{
    CardHeadNode* reward = head();
    EXPECT_FALSE(reward->init4Reward(0, "no_such_picture.png", 2, "Nothing", ""));
    eng::Ref<Card> unknown = Card::create();
    EXPECT_FALSE(head()->initWithCard(unknown.get(), CardHeadNode::kTapCardDetail));
    EXPECT_FALSE(head()->initWithCard(nullptr));
}

}  // namespace
