// The skill effect animations as the battle screen plays them: which ids
// have a node, how long each effect's steps take, that their animations
// are built once, and the effects with steps of their own (1, 29, and the
// random lines of 14 and 25) on the stepped clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "View/Battle/SkillEffect14Node.h"
#include "View/Battle/SkillEffect1Node.h"
#include "View/Battle/SkillEffect25Node.h"
#include "View/Battle/SkillEffectFactory.h"
#include "View/Battle/SkillEffectTable.h"
#include "View/Battle/SkillEffectTableNode.h"
#include "engine/actions/Action.h"
#include "engine/actions/OnTarget.h"
#include "engine/core/List.h"
#include "engine/draw/Animations.h"
#include "engine/draw/BlendFunc.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/files/Files.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/ConfigTestData.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"
#include "util/GameConstants.h"

namespace {

// Skill effects are built by id over small picture files, and their steps are then either added up
// or run frame by frame in a live scene. Building an effect creates its sprites and, for
// table-driven effects, puts its animations in a shared cache, so the picture files must exist
// first. genAction() then gives the list of steps, whose durations are checked against a table and
// whose results are read from the effect's children by index. The last tests use the sample data
// instead of written files, to check that the art covers the frames the effects ask for.
constexpr float kF30 = 1.0f / 30;
constexpr float kF15 = 1.0f / 15;
constexpr float kThird = 1.0f / 3;
constexpr float kSixth = 1.0f / 6;

class SkillEffectFixture {
protected:
    // The members below are already built when this body runs, although they are declared later.
    // The scene is started and stepped once so that effects added by a test join a running scene.
    SkillEffectFixture()
    {
        scene = eng::Scene::create();
        eng::SceneRunner::shared().start(scene);
        h.step();
    }
    /// Stand-in frame files 1..`last` of `effect`.
    void writeFrames(int effect, int last = 34) const
    {
        const std::string png = eng::test::pngBytes(4, 4);
        // Names come from the effect's own naming function, so the files match what the nodes look
        // for. Numbering starts at 1 and includes the last. The default of 34 suits effects whose
        // frame range a test does not care about.
        for (int frame = 1; frame <= last; ++frame)
            folder.writeFile(SkillEffectBaseNode::frameFile(effect, frame), png);
    }
    /// The sum of the lengths of `effect`'s steps.
    static float stepsSeconds(SkillEffectBaseNode* effect)
    {
        // The durations are only read and no frame passes, so a plain pointer to the list is
        // enough here.
        eng::List* steps = effect->genAction();
        float total = 0;
        for (std::size_t i = 0; i < steps->size(); ++i) total += steps->at<eng::Action>(i)->duration();
        return total;
    }
    /// Runs every step of `effect` one after another, on a node of the scene.
    void playWhole(SkillEffectBaseNode* effect)
    {
        // The list and the current step are held by reference because many frames go by while they
        // are in use.
        eng::Ref<eng::List> steps = effect->genAction();
        for (std::size_t i = 0; i < steps->size(); ++i) {
            eng::Ref<eng::Action> step = steps->at<eng::Action>(i);
            // The scene runs the step, yet the sprites of the effect are what change, so the steps
            // carry their own targets. The next step starts only once this one is done, which
            // means a step that repeats for ever must not be passed through here.
            scene->run(step.get());
            while (!step->done()) h.step();
        }
    }

    eng::test::Harness h;
    eng::test::LayoutFolder folder;
    eng::Scene* scene = nullptr;
};

class SkillEffectNodes : public SkillEffectFixture, public ::testing::Test {};

TEST_F(SkillEffectNodes, TheFactoryKnowsOneToThirtySixOnly)
{
    // Ids just outside the range on both sides, 0 and 37, give null rather than a default effect.
    for (int id : {0, -1, 37, 101}) EXPECT_EQ(SkillEffectFactory::getSkillEffect(id), nullptr) << id;
    for (int id = 1; id <= 36; ++id) {
        eng::Ref<SkillEffectBaseNode> effect = SkillEffectFactory::getSkillEffect(id);
        ASSERT_NE(effect.get(), nullptr) << id;
        EXPECT_EQ(effect->getresId(), id);
    }
    // An id alone would not show that the right class was made, so two effects with types of their
    // own are checked by cast.
    EXPECT_NE(dynamic_cast<SkillEffect5Node*>(SkillEffectFactory::getSkillEffect(5)), nullptr);
    EXPECT_NE(dynamic_cast<SkillEffect14Node*>(SkillEffectFactory::getSkillEffect(14)), nullptr);
}

TEST_F(SkillEffectNodes, AnAnimationIsBuiltOncePerKey)
{
    writeFrames(8);
    eng::Ref<SkillEffectBaseNode> first = SkillEffect8Node::create();
    eng::Animations& cache = eng::Animations::shared();
    // The size is taken after the first node is built, so it already includes that effect's
    // animations. A second node must leave it unchanged.
    const std::size_t cached = cache.size();
    eng::FrameAnimation* built = cache.find(kSr8_2);
    ASSERT_NE(built, nullptr);
    // Four frames at a tenth of a second are the middle 0.4 seconds of effect 8 in the duration
    // table below.
    EXPECT_EQ(built->frameCount(), 4u);
    EXPECT_NEAR(built->delay(), 0.1f, 1e-6);

    eng::Ref<SkillEffectBaseNode> second = SkillEffect8Node::create();
    EXPECT_EQ(cache.size(), cached);
    // The same pointer, not merely an equal animation: rebuilding under the same key would leave
    // the size alone but fail here.
    EXPECT_EQ(cache.find(kSr8_2), built);
    // The random-line effects cache nothing, not even under their keys.
    eng::Ref<SkillEffectBaseNode> lines = SkillEffect14Node::create();
    eng::Ref<SkillEffectBaseNode> pairs = SkillEffect25Node::create();
    EXPECT_EQ(cache.size(), cached);
    EXPECT_EQ(cache.find(kSr14_1), nullptr);
    EXPECT_EQ(cache.find(kSr25_1), nullptr);
}

TEST_F(SkillEffectNodes, EffectOnesSplashIsHiddenAtTheEndAndItsBladeStandsUpright)
{
    writeFrames(1);
    eng::Ref<SkillEffect1Node> effect = SkillEffect1Node::create();
    scene->add(effect.get());
    // The tests reach sprites by child index, so the order in which the effect adds them matters:
    // blade first, splash second.
    auto* blade = static_cast<eng::Sprite*>(effect->children()[0]);
    auto* splash = static_cast<eng::Sprite*>(effect->children()[1]);
    // The blade starts tilted by 13 degrees and raised by 42.5. Both must be back to zero after
    // the steps, which shows that the first step really moved it.
    EXPECT_FLOAT_EQ(blade->rotation(), 13);
    EXPECT_FLOAT_EQ(blade->positionY(), 42.5f);
    effect->show();
    EXPECT_TRUE(splash->isVisible());

    playWhole(effect.get());

    EXPECT_FALSE(splash->isVisible());
    EXPECT_TRUE(blade->isVisible());
    EXPECT_FLOAT_EQ(blade->rotation(), 0);
    EXPECT_EQ(blade->position(), (eng::Point{0, 0}));
    ASSERT_NE(blade->frame(), nullptr);
    EXPECT_EQ(blade->frame()->name(), "skres_01_11.png");  // the last frame of its fourth loop
    // Hiding the splash does not reset it; it keeps the last frame it showed.
    EXPECT_EQ(splash->frame()->name(), "skres_01_05.png");
}

TEST_F(SkillEffectNodes, EffectTwentyNinesLastPartLastsAsLongAsItsFade)
{
    writeFrames(29);
    eng::Ref<SkillEffectBaseNode> effect = SkillEffect29Node::create();
    eng::List* steps = effect->genAction();
    // The whole effect is one step wrapped around an inner action, so its timing can only be
    // checked by opening it up part by part.
    ASSERT_EQ(steps->size(), 1u);
    auto* aimed = dynamic_cast<eng::OnTarget*>(steps->at<eng::Action>(0));
    ASSERT_NE(aimed, nullptr);
    // The wrapper sends the inner action to the first child, whatever node the step is run on.
    EXPECT_EQ(aimed->forcedTarget(), effect->children()[0]);
    std::vector<eng::Action*> parts = aimed->inner()->children();
    ASSERT_EQ(parts.size(), 3u);
    std::vector<eng::Action*> last = parts[2]->children();
    ASSERT_EQ(last.size(), 2u);
    // The final part pairs the last eight frames with the fade, and both last 8 / 30, about 0.27
    // seconds. If the fade were longer, the part would outlast its frames.
    EXPECT_NEAR(last[0]->duration(), 8 * kF30, 1e-4);
    EXPECT_FLOAT_EQ(last[1]->duration(), last[0]->duration());
    // Three rounds of eight frames take 0.8 seconds. With five frames before and eight after, that
    // makes the 37 frames, about 1.23 seconds, expected in the duration table.
    EXPECT_NEAR(parts[1]->duration(), 3 * 8 * kF30, 1e-4);
}

// Columns: effect id and the length of all its steps, from the member table.
struct DurationRow {
    std::string name;
    int id;
    // Expected total in seconds, written as a sum in step order so that a wrong part can be found
    // from the row.
    float seconds;
};

class SkillEffectDurations : public SkillEffectFixture, public ::testing::TestWithParam<DurationRow> {};

TEST_P(SkillEffectDurations, StepsLastTheirFramesTimesDelayPlusHoldAndFade)
{
    const DurationRow& row = GetParam();
    // Files are written for this id alone, so an effect that reached for another effect's pictures
    // would not find them.
    writeFrames(row.id);
    eng::Ref<SkillEffectBaseNode> effect = SkillEffectFactory::getSkillEffect(row.id);
    ASSERT_NE(effect.get(), nullptr);
    EXPECT_NEAR(stepsSeconds(effect.get()), row.seconds, 2e-4);
}

// Effects 14 and 25 have no row here; their random lines are tested further down. A row adds
// frames times delay for each play, then the holds and fades. Effect 20 is 9 / 30 + 5 * 0.1 + 1 /
// 3, about 1.13 seconds, and effect 8 is 2 / 15 + 0.4 + 2 / 15, about 0.67.
INSTANTIATE_TEST_SUITE_P(
    Table, SkillEffectDurations,
    ::testing::Values(
        DurationRow{"Blade", 1, 0.05f + 4 * 6 * kF30}, DurationRow{"Plain2", 2, 16 * kF30},
        DurationRow{"SwellStrikeBurst", 3, 0.1f + 3 * kF30 + 2 * kF30 + 0.2f}, DurationRow{"Plain4", 4, 15 * kF30},
        DurationRow{"Plain5", 5, 25 * kF30}, DurationRow{"Plain6", 6, 9 * kF30}, DurationRow{"Plain7", 7, 12 * kF30},
        DurationRow{"ThreeDelays8", 8, 2 * kF15 + 4 * 0.1f + 2 * kF15}, DurationRow{"Plain9", 9, 8 * kF30},
        DurationRow{"Plain10", 10, 12 * kF30}, DurationRow{"Plain11", 11, 17 * kF30},
        DurationRow{"Hold12", 12, 21 * kF30 + kThird}, DurationRow{"Hold13", 13, 14 * kF30 + kThird},
        DurationRow{"Slow15", 15, 7 * kF15}, DurationRow{"Hold16", 16, 13 * kF30 + kThird},
        DurationRow{"Slow17", 17, 13 * kF15}, DurationRow{"Plain18", 18, 34 * kF30},
        DurationRow{"Hold19", 19, 25 * kF30 + kThird}, DurationRow{"TwoPlays20", 20, 9 * kF30 + 5 * 0.1f + kThird},
        DurationRow{"HoldBetween21", 21, 13 * kF30 + kThird + 7 * kF30}, DurationRow{"Plain22", 22, 22 * kF30},
        DurationRow{"Hold23", 23, 21 * kF30 + kThird}, DurationRow{"Hold24", 24, 10 * kF30 + kThird},
        DurationRow{"HoldFade26", 26, 23 * kF30 + kSixth + kSixth},
        DurationRow{"HoldFade27", 27, 23 * kF30 + 2 * kSixth}, DurationRow{"Plain28", 28, 15 * kF30},
        DurationRow{"Loops29", 29, 5 * kF30 + 24 * kF30 + 8 * kF30},
        DurationRow{"StillFrames30", 30, 6 * kF30 + 4 * kF15 + 7 * kF30 + 4 * kF15},
        DurationRow{"Hold31", 31, 25 * kF30 + kThird}, DurationRow{"BackAndFade32", 32, 2 * 9 * kF30 + kSixth},
        DurationRow{"Fade33", 33, 27 * kF30 + kSixth}, DurationRow{"Plain34", 34, 32 * kF30},
        DurationRow{"Plain35", 35, 16 * kF30}, DurationRow{"Plain36", 36, 12 * kF30}),
    eng::test::RowName());

// Columns: effect id, the first child that is a line, the line picture.
struct LinesRow {
    std::string name;
    int id;
    // Children before this index are the effect's other sprites: three peaches in effect 14, and
    // six pairs, so twelve sprites, in effect 25.
    std::size_t firstLine;
    std::string picture;
};

class SkillEffectLinesAt : public SkillEffectFixture, public ::testing::TestWithParam<LinesRow> {};

TEST_P(SkillEffectLinesAt, LinesStandAtSeededHeightsAndBlendAdditively)
{
    const LinesRow& row = GetParam();
    writeFrames(row.id, 3);
    // The heights are drawn while the effect is built, so the seed is set right before each
    // creation. With the same seed both effects must draw the same six heights.
    h.seed(11);
    eng::Ref<SkillEffectBaseNode> effect = SkillEffectFactory::getSkillEffect(row.id);
    h.seed(11);
    eng::Ref<SkillEffectBaseNode> again = SkillEffectFactory::getSkillEffect(row.id);
    // The six lines are the last children, giving 9 children for effect 14 and 18 for effect 25.
    ASSERT_EQ(effect->childCount(), row.firstLine + 6);
    // The horizontal places are fixed, ten apart and centred on zero; chance decides the height
    // alone.
    const float xs[] = {-25, -15, -5, 5, 15, 25};
    bool varied = false;
    for (std::size_t k = 0; k < 6; ++k) {
        auto* line = static_cast<eng::Sprite*>(effect->children()[row.firstLine + k]);
        EXPECT_FLOAT_EQ(line->positionX(), xs[k]);
        const float y = line->positionY();
        // Heights are whole numbers from -45 to -15, both ends allowed.
        EXPECT_GE(y, -45);
        EXPECT_LE(y, -15);
        EXPECT_FLOAT_EQ(y, std::floor(y));
        EXPECT_FLOAT_EQ(again->children()[row.firstLine + k]->positionY(), y);
        // Compared with the first line's height, so one differing line is enough. Six equal
        // heights would mean that a single draw was shared by all the lines.
        varied = varied || y != effect->children()[row.firstLine]->positionY();
        EXPECT_EQ(line->blend(), eng::BlendFunc::additive());
        EXPECT_EQ(line->frame()->name(), row.picture);
    }
    EXPECT_TRUE(varied);

    // The step rises every line twice and puts it back between the rises.
    scene->add(effect.get());
    effect->show();
    // Read before playing, because the steps move the lines and the random height could not be
    // recovered afterwards.
    const float startY = effect->children()[row.firstLine]->positionY();
    playWhole(effect.get());
    for (std::size_t k = 0; k < 6; ++k) {
        auto* line = effect->children()[row.firstLine + k];
        EXPECT_EQ(line->opacity(), 0);
        // Two rises of 50 end only 50 above the start because the line is put back in between:
        // from -30 it ends at 20, not at 70. The other lines are checked for their fade alone.
        if (k == 0) EXPECT_FLOAT_EQ(line->positionY(), startY + 50);
    }
}

INSTANTIATE_TEST_SUITE_P(Random, SkillEffectLinesAt,
                         ::testing::Values(LinesRow{"Peaches", 14, 3, "skres_14_02.png"},
                                           LinesRow{"Sparkles", 25, 12, "skres_25_03.png"}),
                         eng::test::RowName());

TEST_F(SkillEffectNodes, EffectFourteenShowsItsLinesAndLetsThePeachesComeOneByOne)
{
    writeFrames(14, 2);
    eng::Ref<SkillEffectBaseNode> effect = SkillEffect14Node::create();
    scene->add(effect.get());
    // Hiding first makes show() do the work: it must bring back the lines but leave the peaches
    // hidden until their turn.
    effect->hide();
    effect->show();
    EXPECT_FALSE(effect->children()[0]->isVisible());
    EXPECT_TRUE(effect->children()[3]->isVisible());
    EXPECT_FLOAT_EQ(effect->children()[1]->scale(), 0.8f);
    scene->run(effect->genAction()->at<eng::Action>(0));
    // The first peach appears after a third of a second. The extra 0.02 steps past that moment, so
    // that frame rounding cannot decide the result.
    h.advance(1.0f / 3 + 0.02);
    EXPECT_TRUE(effect->children()[0]->isVisible());
    EXPECT_FALSE(effect->children()[1]->isVisible());
    // Five more frames at 30 a second, about 0.17 seconds, bring the second peach, so the peaches
    // are spaced apart rather than shown together.
    h.advance(5.0f / 30);
    EXPECT_TRUE(effect->children()[1]->isVisible());
}

TEST_F(SkillEffectNodes, EffectTwentyFivesPairsFlareFromNothingToTheirGrownScale)
{
    writeFrames(25, 3);
    eng::Ref<SkillEffectBaseNode> effect = SkillEffect25Node::create();
    scene->add(effect.get());
    effect->show();
    playWhole(effect.get());
    // Pair 1 grows to 1.2 times its scale; pair 5's second sprite spins to 1.5.
    EXPECT_NEAR(effect->children()[0]->scale(), 0.36f, 1e-4);
    // The second sprite of the pair grows by the same factor from a different scale: 1.2 * 0.5 =
    // 0.6, where the first goes from 0.3 to 0.36.
    EXPECT_NEAR(effect->children()[1]->scale(), 0.6f, 1e-4);
    EXPECT_NEAR(effect->children()[9]->scale(), 1.5f, 1e-4);
    // Three full turns. The angle is kept as a running total and not brought back below 360.
    EXPECT_NEAR(effect->children()[9]->rotation(), 1080, 1e-3);
    EXPECT_NEAR(effect->children()[8]->scale(), 1.0f, 1e-4);
    EXPECT_EQ(effect->children()[0]->opacity(), 0);
}

}  // namespace

namespace {

// The art as the client finds it: the built stand-in frames of the build
// tree and the shipped sheets.
class ShippedEffectArt : public ::testing::Test {
protected:
    // The path is added before a test body builds an effect, so the pictures are found in the
    // sample data and nothing has to be written.
    ShippedEffectArt() { eng::Files::shared().addPath(eng::test::sampleDataDir(), false); }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

TEST_F(ShippedEffectArt, TheBuiltStandInsHoldEveryFrameTheSkillEffectsPlay)
{
    for (int id = 1; id <= 36; ++id) {
        // Building the effect is what fills the animation cache that is searched below.
        eng::Ref<SkillEffectBaseNode> effect = SkillEffectFactory::getSkillEffect(id);
        const SkillEffectRow* row = SkillEffectTable::row(id);
        // Effects without a table row have no list of animations to compare, so they are passed
        // over after being built.
        if (row == nullptr) continue;
        for (const SkillEffectAnimation& animation : row->animations) {
            eng::FrameAnimation* built = eng::Animations::shared().find(animation.key);
            ASSERT_NE(built, nullptr) << animation.key;
            // First and last are both included, so frames 3 to 8 count as 6. A missing picture
            // would show up as a shorter animation.
            EXPECT_EQ(built->frameCount(), static_cast<std::size_t>(animation.last - animation.first + 1))
                << animation.key;
        }
    }
    // These single pictures are looked up as files, since the loop above covers only pictures that
    // belong to a table animation.
    for (const std::string& still : {"skres_14_02.png", "skres_25_03.png", "skres_30_09.png"}) {
        EXPECT_TRUE(eng::Files::shared().exists(still)) << still;
    }
}

TEST_F(ShippedEffectArt, TheEffectSheetHoldsEveryBuffFrameAndTheBattleSheetTheBlank)
{
    eng::SpriteFrames& frames = eng::SpriteFrames::shared();
    // Both sheets must load before the lookups, or each frame below would be reported missing and
    // hide the real cause.
    ASSERT_TRUE(frames.addSheet("effect.plist"));
    ASSERT_TRUE(frames.addSheet("battle.plist"));
    EXPECT_NE(frames.find("no.png"), nullptr);
    // Pairs of effect id and last frame, counted from 1: {2, 8} asks for effres_02_01.png up to
    // effres_02_08.png.
    const std::pair<int, int> lastFrames[] = {{1, 1}, {2, 8}, {3, 6}, {4, 1}, {5, 3}, {6, 1}, {7, 1}, {8, 2}};
    for (const auto& [res, last] : lastFrames) {
        for (int frame = 1; frame <= last; ++frame) {
            char name[32];
            std::snprintf(name, sizeof name, "effres_%02d_%02d.png", res, frame);
            EXPECT_NE(frames.find(name), nullptr) << name;
        }
    }
}

}  // namespace
