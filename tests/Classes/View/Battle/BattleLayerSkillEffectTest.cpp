// Where the battle screen shows a skill's effect: the effect number from
// the skill's resource, at the tomb of a card coming back from it (or
// dead) at scale 0.7, at a table card's slot, with the skill's sound, and
// gone from the field once its steps are over.
#include <gtest/gtest.h>

#include <string>

#include "View/Battle/BattleLayer.h"
#include "View/Battle/SkillEffectBaseNode.h"
#include "View/Battle/TableCardNode.h"
#include "View/Card/CardNode.h"
#include "engine/actions/Action.h"
#include "engine/actions/OnTarget.h"
#include "engine/audio/Audio.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/Battle/BattleCard.h"
#include "models/Battle/BattleCardState.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/Evolve/SkillData.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"
#include "util/AudioUtil.h"

namespace {

// Builds a battle screen in a running scene, asks it for a skill's effect and follows the returned
// action to its end. The action wraps the effect node as its forced target, which is how the tests
// reach the node before anything runs. The card's side picks the row that holds the effect, while
// its status and battle state decide between tomb, table slot and no place at all. The two tomb
// points are world positions handed to BattleModel, so they are converted to row coordinates
// before comparing.
const eng::Point kUpTomb{40, 420};
const eng::Point kDownTomb{280, 60};

// Does not derive from ::testing::Test, so that plain and parameterized suites can both use it.
// TestWithParam already contains a Test, and a second one would make the base ambiguous.
class SkillEffectFixture {
protected:
    SkillEffectFixture()
    {
        scene = eng::Scene::create();
        eng::SceneRunner::shared().start(scene);
        layer = eng::LayoutReader().readAs<BattleLayer>("battleLayer.ccbi");
        scene->add(layer.get());
        h.step();
        const std::string png = eng::test::pngBytes(4, 4);
        // Gives effect 5, the one skill resource 105 leads to, its 25 frame pictures. At 30 frames
        // a second they last 25/30 s, about 0.83 s, the time the tests advance by.
        for (int frame = 1; frame <= 25; ++frame) folder.writeFile(SkillEffectBaseNode::frameFile(5, frame), png);
        BattleModel::shareBattleModel()->setUpTombPos(kUpTomb);
        BattleModel::shareBattleModel()->setDownTombPos(kDownTomb);
        // Effects are switched on so that a missing sound cannot come from the setting, and the
        // calls made during setup are cleared so that the counts start at zero.
        AudioUtil::sharedAudioUtil()->setIsEffectOpen(true);
        eng::Audio::shared().clearCalls();
    }
    // Runs before the members are destroyed, so the layer leaves the scene while the harness and
    // environment still exist.
    ~SkillEffectFixture() { layer->detach(); }

    // With the default sound of 0 the skill is silent, which the table slot test relies on.
    SkillData* skill(int res, int sound = 0) const
    {
        SkillData* data = SkillData::create();
        data->setSkillRes(res);
        data->setSkillSound(sound);
        return data;
    }
    /// A battle card of `side` in `status`, with the battle state `state`,
    /// shown by a fresh widget.
    BattleCard* battleCard(int side, int status, int state)
    {
        // Side and status belong to the Card, the returning state to a separate BattleCardState.
        // They vary independently: a card can be kOnTable and still carry state 11, which sends
        // its effect to the tomb.
        Card* card = Card::create();
        card->setSide(side);
        card->setStatus(status);
        widget = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
        widget->setCard(card);
        BattleCard* fighter = BattleCard::create();
        fighter->setCard(card);
        BattleCardState* cardState = BattleCardState::create();
        cardState->setState(state);
        fighter->setCardState(cardState);
        return fighter;
    }
    static SkillEffectBaseNode* effectOf(eng::Action* action)
    {
        // A null action or one of another kind gives null here, so callers assert on the result
        // before using it.
        auto* aimed = dynamic_cast<eng::OnTarget*>(action);
        return aimed == nullptr ? nullptr : dynamic_cast<SkillEffectBaseNode*>(aimed->forcedTarget());
    }
    int soundsPlayed(const std::string& file) const
    {
        int count = 0;
        for (const eng::AudioCall& call : eng::Audio::shared().calls())
            count += call.op == "playSound" && call.file == file;
        return count;
    }

    // Members are destroyed in reverse order, so the widget and layer are released before the
    // folder, environment and harness they were made under.
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    eng::test::LayoutFolder folder;
    eng::Scene* scene = nullptr;
    eng::Ref<BattleLayer> layer;
    eng::Ref<CardNode> widget;
};

class SkillEffectPlacement : public SkillEffectFixture, public ::testing::Test {};

// Columns: skill resource number and the effect it shows (0: none).
struct ResourceRow {
    std::string name;
    int skillRes;
    int effect;
};

class SkillEffectResource : public SkillEffectFixture, public ::testing::TestWithParam<ResourceRow> {};

TEST_P(SkillEffectResource, TheEffectNumberIsTheResourceLessAHundredAboveAHundred)
{
    const ResourceRow& row = GetParam();
    // Resource 105 gives 105 - 100 = 5, while 36 is not above 100 and stays 36. 137 would give 37,
    // for which no effect is expected, so the action is null.
    eng::Ref<eng::Action> action =
        layer->showSkillEffect(battleCard(1, Card::kOnTable, 0), skill(row.skillRes, 4), widget.get());
    if (row.effect == 0) {
        EXPECT_EQ(action.get(), nullptr);
        // The skill does have a sound, so silence here means that a skill without an effect does
        // not play it either.
        EXPECT_EQ(soundsPlayed("skill_sound_4.mp3"), 0);
        return;
    }
    ASSERT_NE(effectOf(action.get()), nullptr);
    EXPECT_EQ(effectOf(action.get())->getresId(), row.effect);
}

INSTANTIATE_TEST_SUITE_P(Resources, SkillEffectResource,
                         ::testing::Values(ResourceRow{"SecondSet105", 105, 5}, ResourceRow{"SecondSet107", 107, 7},
                                           ResourceRow{"Plain36", 36, 36}, ResourceRow{"Beyond137", 137, 0},
                                           ResourceRow{"None", 0, 0}),
                         eng::test::RowName());

// Columns: the card's side, status and battle state; whether it shows at
// the opponent's tomb (else the own).
struct TombRow {
    std::string name;
    int side;
    int status;
    int state;
    bool upTomb;
};

class SkillEffectAtTomb : public SkillEffectFixture, public ::testing::TestWithParam<TombRow> {};

TEST_P(SkillEffectAtTomb, ShowsAtItsSidesTombSmallerWithItsSoundAndLeaves)
{
    const TombRow& row = GetParam();
    eng::Ref<eng::Action> action =
        layer->showSkillEffect(battleCard(row.side, row.status, row.state), skill(105, 7), widget.get());
    // Holding a reference keeps the node alive after it leaves the row, so its parent and
    // visibility can still be read at the end.
    eng::Ref<SkillEffectBaseNode> effect = effectOf(action.get());
    ASSERT_NE(effect.get(), nullptr);
    TableCardNode* rowNode = row.upTomb ? layer->getOppTableCardNode() : layer->getMyTableCardNode();
    EXPECT_EQ(effect->parent(), rowNode);
    EXPECT_FLOAT_EQ(effect->scale(), 0.7f);
    // The picture stays hidden until the action runs, so nothing shows at a wrong place before the
    // effect is positioned.
    EXPECT_FALSE(effect->children()[0]->isVisible());

    layer->run(action.get());
    h.step();
    // The effect is a child of the row, so its position is in row coordinates and the world tomb
    // point must be converted first.
    const eng::Point tomb = rowNode->worldToLocal(row.upTomb ? kUpTomb : kDownTomb);
    EXPECT_FLOAT_EQ(effect->positionX(), tomb.x);
    EXPECT_FLOAT_EQ(effect->positionY(), tomb.y);
    EXPECT_TRUE(effect->children()[0]->isVisible());
    EXPECT_EQ(soundsPlayed("skill_sound_7.mp3"), 1);

    h.advance(25.0 / 30);
    EXPECT_EQ(effect->parent(), nullptr);
    EXPECT_FALSE(effect->isVisible());
    EXPECT_TRUE(action->done());
    // Still 1 after all the frames: the sound belongs to the start of the effect and is not
    // repeated.
    EXPECT_EQ(soundsPlayed("skill_sound_7.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Tombs, SkillEffectAtTomb,
                         ::testing::Values(TombRow{"OpponentBackToTheTable", -1, Card::kDead, 11, true},
                                           TombRow{"OwnBackToTheHand", 1, Card::kDead, 9, false},
                                           TombRow{"OwnDead", 1, Card::kDead, 0, false},
                                           TombRow{"OpponentOnTableComingBack", -1, Card::kOnTable, 11, true}),
                         eng::test::RowName());

TEST_F(SkillEffectPlacement, ATableCardsEffectStandsAtItsSlotOnTheRowWithoutSound)
{
    // battleCard creates the widget, so it must run before the target position is set on it.
    BattleCard* fighter = battleCard(-1, Card::kOnTable, 0);
    widget->setTargetPos(eng::Point{120, 5});
    eng::Ref<eng::Action> action = layer->showSkillEffect(fighter, skill(105), widget.get());
    eng::Ref<SkillEffectBaseNode> effect = effectOf(action.get());
    ASSERT_NE(effect.get(), nullptr);
    EXPECT_EQ(effect->parent(), layer->getOppTableCardNode());
    EXPECT_FLOAT_EQ(effect->scale(), 1.0f);
    layer->run(action.get());
    h.step(2);
    // The widget's target position is already in row coordinates, so it is taken over unconverted,
    // unlike a tomb point.
    EXPECT_EQ(effect->position(), (eng::Point{120, 5}));
    h.advance(25.0 / 30);
    EXPECT_EQ(effect->parent(), nullptr);
    for (const eng::AudioCall& call : eng::Audio::shared().calls()) EXPECT_NE(call.op, "playSound") << call.file;
}

TEST_F(SkillEffectPlacement, AHandCardsEffectStandsNowhereAndStillPlaysThrough)
{
    eng::Ref<eng::Action> action = layer->showSkillEffect(battleCard(1, Card::kInHand, 0), skill(105), widget.get());
    eng::Ref<SkillEffectBaseNode> effect = effectOf(action.get());
    ASSERT_NE(effect.get(), nullptr);
    EXPECT_EQ(effect->parent(), nullptr);
    layer->run(action.get());
    // No frame is stepped beforehand here, so the advance goes 0.05 s past the length of the 25
    // frames. Even without a parent the action must finish, or a sequence waiting on it would
    // stall.
    h.advance(25.0 / 30 + 0.05);
    EXPECT_TRUE(action->done());
    EXPECT_FALSE(effect->isVisible());
}

}  // namespace
