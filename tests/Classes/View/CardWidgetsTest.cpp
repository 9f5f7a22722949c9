// The card widgets as the battle records and the dialogs drive them: a
// card's hand widget marked and counting down, buff animations coming and
// going through Card::updateBuff, and the card head's pictures and tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Battle/BuffEffect3Node.h"
#include "View/Battle/BuffEffectFactory.h"
#include "View/Card/CardDetailLayer.h"
#include "View/Card/CardHeadNode.h"
#include "View/Card/CardNode.h"
#include "engine/actions/Action.h"
#include "engine/core/Int.h"
#include "engine/draw/CharMapLabel.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Menu.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "scenes/BaseController.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"
#include "util/SynchroBlink.h"

namespace {

// Drives card widgets loaded from layout files against Card models and checks what they show once
// frames have been stepped. The CardWidgetsTest fixture starts a controller scene and registers
// picture frames by name, and its tests add their widgets to that scene so the harness can move
// their actions on. A test ties a widget to a card as its hand, table or dead card, changes the
// card, and reads the result off the widget. EvolveIcon needs no scene and checks the head's tag
// picture on a plain sprite, one row per evolve status.
eng::List* ids(std::initializer_list<int> values)
{
    eng::List* list = eng::List::create();
    for (int v : values) list->push(eng::Int::create(v));
    return list;
}

class CardWidgetsTest : public ::testing::Test {
protected:
    // The scene runs and has been stepped once before a test adds a widget to it. The picture is
    // written to the folder before the frames that name it are created.
    void SetUp() override
    {
        scene = eng::make<BaseController>();
        eng::SceneRunner::shared().start(scene);
        game.harness().step();
        // Stand-in frames for the pictures the widgets switch to.
        folder.writeFile("frames.png", eng::test::pngBytes(64, 64));
        for (const char* name :
             {"sand_cd_1.png", "sand_cd_2.png", "head_tag_80.png", "head_tag_81.png", "head_tag_82.png"}) {
            eng::SpriteFrames::shared().add(eng::Frame::create("frames.png", eng::Rect(0, 0, 16, 16)), name);
        }
    }
    // The frame registry is shared by the whole process, so the names put in by SetUp are taken
    // out again. The two name lists have to stay the same, or a frame would carry over into later
    // tests.
    void TearDown() override
    {
        for (const char* name :
             {"sand_cd_1.png", "sand_cd_2.png", "head_tag_80.png", "head_tag_81.png", "head_tag_82.png"}) {
            eng::SpriteFrames::shared().remove(name);
        }
    }
    // The widget joins the running scene at once, because the countdown and buff checks depend on
    // actions that move on as the harness steps that scene.
    CardNode* widget()
    {
        auto* node = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
        scene->add(node);
        return node;
    }
    // Level 3 is what the head test later reads as "Lv.3". The config row is set by hand from the
    // id; a card without one is refused by initWithCard.
    Card* card(int cardId = 1001)
    {
        Card* c = Card::create();
        c->setCardId(cardId);
        c->setCardData(ConfigDataModel::shareConfigDataModel()->getCardData(cardId));
        c->setLevel(3);
        return c;
    }

    eng::test::GameSession game;
    eng::test::LayoutFolder folder;
    BaseController* scene = nullptr;
};

TEST_F(CardWidgetsTest, ChoosingACardMarksItsHandWidget)
{
    eng::Ref<Card> c = card();
    CardNode* hand = widget();
    c->setHandCard(hand);
    c->chooseMe();
    EXPECT_EQ(c->getStatus(), Card::kChosen);
    EXPECT_TRUE(hand->getIsChoose());
    c->unchooseMe();
    EXPECT_EQ(c->getStatus(), Card::kInHand);
    EXPECT_FALSE(hand->getIsChoose());
}

TEST_F(CardWidgetsTest, ANextTurnCountsTheOwnHandCardDownOnItsWidget)
{
    eng::Ref<Card> c = card();
    CardNode* hand = widget();
    c->setHandCard(hand);
    c->setCurCdTurn(3);
    hand->showCdMask();
    c->nextTurn();
    EXPECT_EQ(c->getCurCdTurn(), 2);
    // The picture changes inside nextTurn itself, before a frame has been stepped, while the label
    // is only compared later in its animation.
    EXPECT_EQ(hand->_cdIcon->frameName(), "sand_cd_2.png");
    // At 0.1 s the label is shrunk to 0.2 of its size. At 0.1 + 0.15 = 0.25 s it is back at full
    // size and carries the new number.
    game.harness().advance(0.1);
    EXPECT_FLOAT_EQ(hand->getCdTurnLabel()->scale(), 0.2f);
    game.harness().advance(0.15);
    EXPECT_EQ(hand->getCdTurnLabel()->text(), "2");
    EXPECT_FLOAT_EQ(hand->getCdTurnLabel()->scale(), 1.0f);
    // The hourglass turned half a round, then stands upright again.
    EXPECT_EQ(hand->_cdIcon->frameName(), "sand_cd_1.png");
    EXPECT_FLOAT_EQ(hand->_cdIcon->rotation(), 0);

    // An opponent's card only counts.
    eng::Ref<Card> opponent = card();
    CardNode* oppHand = widget();
    opponent->setHandCard(oppHand);
    opponent->setSide(-1);
    // The count falls from 1 to 0 as for an own card, but side -1 keeps the label free of actions,
    // so the count and its animation are checked apart.
    opponent->setCurCdTurn(1);
    opponent->nextTurn();
    EXPECT_EQ(opponent->getCurCdTurn(), 0);
    EXPECT_EQ(oppHand->getCdTurnLabel()->actionCount(), 0u);
}

TEST_F(CardWidgetsTest, TheLastCoolDownTurnShowsTheBlinkingGlow)
{
    CardNode* hand = widget();
    hand->showCdMask();
    // The argument is the number of turns left. Zero takes away the mask, hourglass and number
    // that showCdMask put up and leaves the glow in their place.
    hand->playCdAction(0);
    game.harness().advance(0.2);
    EXPECT_FALSE(hand->_maskLayer->isVisible());
    EXPECT_FALSE(hand->_cdIcon->isVisible());
    EXPECT_FALSE(hand->getCdTurnLabel()->isVisible());
    EXPECT_TRUE(hand->_chooseCardEffect->isVisible());
    ASSERT_EQ(game.harness().runningActions(hand->_chooseCardEffect).size(), 1u);
    // The glow follows the wall clock between 150 and 255: near the top half
    // way through a second, near the bottom at its start.
    game.harness().setWallClock(1000, 480000);
    // The glow picks up the new clock only when a frame is stepped. A straight rise and fall
    // between the two limits would give 150 + 105 * 0.96 = 250.8 at 0.48 s and 150 + 105 * 0.02 =
    // 152.1 at 0.99 s, so both bounds leave a little room.
    game.harness().step();
    EXPECT_GE(hand->_chooseCardEffect->opacity(), 250);
    game.harness().setWallClock(1000, 990000);
    game.harness().step();
    EXPECT_LE(hand->_chooseCardEffect->opacity(), 156);
    // A glow started later blinks in step with the first.
    CardNode* later = widget();
    // The second widget starts its glow at another moment, so equal opacities show that the value
    // comes from the clock and not from the time since each glow began.
    later->playCdAction(0);
    game.harness().step(7);
    EXPECT_EQ(later->_chooseCardEffect->opacity(), hand->_chooseCardEffect->opacity());
}

TEST_F(CardWidgetsTest, BuffsComeAndGoOnTheWidgetOfTheCard)
{
    eng::Ref<Card> c = card();
    CardNode* table = widget();
    c->setTableCard(table);
    c->setStatus(Card::kOnTable);
    // Buff 2 has animation 3, buff 6 a row without animation, buff 99 no row.
    eng::Ref<eng::List> first = c->updateBuff(ids({2, 6, 99}));
    // updateBuff hands back the actions for the caller to run. Three new ids give one action,
    // since only buff 2 has something to play.
    ASSERT_EQ(first->size(), 1u);
    // The effect's tag is the buff id, 2, while getresId is the animation number, 3. The node
    // already hangs on the widget before the returned action is run.
    auto* effect = dynamic_cast<BuffEffect3Node*>(table->_effectNode->childByTag(2));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getresId(), 3);
    table->run(first->at<eng::Action>(0));
    game.harness().step(2);
    // Buffs without an animation are still kept in the card's list, so all three ids count here.
    EXPECT_EQ(c->getBuffList()->size(), 3u);

    // The same list changes nothing; dropping buff 2 removes its animation.
    EXPECT_TRUE(c->updateBuff(ids({2, 6, 99}))->empty());
    // Buffs 2 and 99 both drop out, yet one action comes back, because 99 never had a node to
    // remove. The node is looked for only after that action has been run and stepped.
    eng::Ref<eng::List> second = c->updateBuff(ids({6}));
    ASSERT_EQ(second->size(), 1u);
    table->run(second->at<eng::Action>(0));
    game.harness().step(2);
    EXPECT_EQ(table->_effectNode->childByTag(2), nullptr);
    // A dead card's buffs go to its tomb widget.
    CardNode* tomb = widget();
    // The tomb widget is set before die(), which lets go of the table widget and makes getCardVO
    // answer with the tomb.
    c->setDeadCard(tomb);
    c->die();
    EXPECT_EQ(c->getCardVO(), tomb);
    EXPECT_EQ(c->getTableCard(), nullptr);
}

TEST_F(CardWidgetsTest, BuffAnimationsExistForOneToEight)
{
    // 0 and 9 sit just outside the range on either side, and the factory must answer null for
    // both.
    for (int res = 0; res <= 9; ++res) {
        eng::Ref<eng::Node> node = BuffEffectFactory::getBuffEffect(res);
        EXPECT_EQ(node.get() != nullptr, res >= 1 && res <= 8) << res;
    }
}

// Columns: evolve status and the tag picture it adds ("" for none).
struct EvolveRow {
    std::string name;
    int evolveStatus;
    std::string tag;
};

class EvolveIcon : public ::testing::TestWithParam<EvolveRow> {
protected:
    eng::test::Harness h;
    eng::test::LayoutFolder folder;
};

TEST_P(EvolveIcon, MarksAPlainHeadSprite)
{
    folder.writeFile("frames.png", eng::test::pngBytes(64, 64));
    for (const char* name : {"head_tag_80.png", "head_tag_81.png", "head_tag_82.png"}) {
        eng::SpriteFrames::shared().add(eng::Frame::create("frames.png", eng::Rect(0, 0, 16, 16)), name);
    }
    eng::Ref<eng::Sprite> head = eng::Sprite::create();
    // This child is there to be removed: status 0 must end with no children and status 1 with
    // exactly one, so the helper has to clear the sprite before it adds a tag.
    head->add(eng::Sprite::create());
    CardHeadNode::addEvolveIcon(head.get(), GetParam().evolveStatus);
    if (GetParam().tag.empty()) {
        EXPECT_EQ(head->childCount(), 0u);
    } else {
        ASSERT_EQ(head->childCount(), 1u);
        auto* tag = static_cast<eng::Sprite*>(head->children().front());
        EXPECT_EQ(tag->frameName(), GetParam().tag);
        // An anchor x of 0 places the tag by its left edge.
        EXPECT_FLOAT_EQ(tag->anchorPoint().x, 0);
    }
    eng::SpriteFrames::shared().clear();
}

// Statuses 1 to 3 map to picture 79 + status, so 2 gives head_tag_81.png. 0 and 4 lie just outside
// and add nothing.
INSTANTIATE_TEST_SUITE_P(Statuses, EvolveIcon,
                         ::testing::Values(EvolveRow{"none", 0, ""}, EvolveRow{"first", 1, "head_tag_80.png"},
                                           EvolveRow{"second", 2, "head_tag_81.png"},
                                           EvolveRow{"third", 3, "head_tag_82.png"}, EvolveRow{"fourth", 4, ""}),
                         eng::test::RowName());

TEST_F(CardWidgetsTest, APlayerHeadShowsItsPictureAndLevelWithoutMenuOrFrame)
{
    folder.writeFile("player_3.png", eng::test::pngBytes(40, 40));
    auto* head = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi");
    ASSERT_NE(head, nullptr);
    // A negative id stands for a player picture: -3 loads player_3.png, without the sign.
    EXPECT_TRUE(head->init4PlayerHead(-3, 12));
    EXPECT_EQ(head->_cardAvatar->frameName(), "player_3.png");
    EXPECT_EQ(head->_levelLabel->text(), "Lv.12");
    EXPECT_FALSE(head->_headMenu->isVisible());
    EXPECT_FALSE(head->_avatarFrame->isVisible());
    EXPECT_FALSE(head->_cdIcon->isVisible());
}

TEST_F(CardWidgetsTest, ACardHeadShowsTheCardAndItsTapOpensTheDetail)
{
    folder.writeFile("1004_head.png", eng::test::pngBytes(40, 40));
    eng::Ref<Card> c = card(1004);
    c->setEvolveStatus(2);
    auto* head = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi");
    ASSERT_NE(head, nullptr);
    // The last argument ends up as the touch priority of the head's menu, read back below.
    ASSERT_TRUE(head->initWithCard(c.get(), CardHeadNode::kTapCardDetail, -134));
    EXPECT_EQ(head->_levelLabel->text(), "Lv.3");
    EXPECT_TRUE(head->_evolveIcon->isVisible());
    EXPECT_EQ(head->_evolveIcon->frameName(), "head_tag_81.png");
    EXPECT_EQ(head->_headMenu->touchPriority(), -134);
    EXPECT_FALSE(head->_cardAvatar->isVisible());
    // The head has to be in the scene before the tap, as the detail is looked for among the
    // children of that same scene.
    scene->add(head);
    game.harness().step();
    head->onClickHead(nullptr);
    auto* detail = dynamic_cast<CardDetailLayer*>(scene->childByTag(BaseController::kCardDetailTag));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getCurCard(), c.get());

    // Without a config row there is no head; a reinforcement head hides its level.
    eng::Ref<Card> unknown = Card::create();
    // This card never got a config row through setCardData, so initWithCard returns false.
    auto* other = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi");
    EXPECT_FALSE(other->initWithCard(unknown.get()));
    auto* reinforce = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi");
    // The same card showed "Lv.3" above, so it is the tap mode alone that hides the label and its
    // background.
    ASSERT_TRUE(reinforce->initWithCard(c.get(), CardHeadNode::kTapReinforce));
    EXPECT_FALSE(reinforce->_levelLabel->isVisible());
    EXPECT_FALSE(reinforce->_levelBg->isVisible());
}

}  // namespace
