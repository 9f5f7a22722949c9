/*
 * Checks a particle emitter's clock: when it stops emitting and when its node leaves the scene by
 * itself. The timing tests write a small property list, create the emitter from it, add it to the
 * running scene and step the harness in 60 Hz frames. With auto-remove on, the node goes once the
 * emission has ended and the longest possible life, lifespan plus variance, has passed as well.
 * Time counts only in the running scene and follows the scheduler's time scale.
 */
#include <gtest/gtest.h>

#include "engine/actions/MoveTo.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/Particles.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/SearchPaths.h"
#include "support/TableTest.h"
#include "support/TempDir.h"

namespace {

using eng::Particles;

// The three times are pasted in as written, so a caller can pass "-1" for an emission without end.
// The rest is fixed, and KeepsTheFilesParameters expects the 120, the -30 and star.png from here.
std::string particleFile(const std::string& duration, const std::string& life, const std::string& variance)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>duration</key><real>" +
           duration +
           "</real>"
           "<key>particleLifespan</key><real>" +
           life +
           "</real>"
           "<key>particleLifespanVariance</key><real>" +
           variance +
           "</real>"
           "<key>maxParticles</key><integer>120</integer>"
           "<key>gravityx</key><real>0</real><key>gravityy</key><real>-30</real>"
           "<key>emitterType</key><integer>0</integer>"
           "<key>textureFileName</key><string>star.png</string>"
           "<key>startColorRed</key><real>1</real>"
           "</dict></plist>\n";
}

class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = eng::Scene::create();
        eng::SceneRunner::shared().start(scene);
    }
    eng::test::Harness h;
    eng::test::TempDir dir;
    eng::test::ScopedSearchPaths paths{{dir.path()}};
    eng::Scene* scene = nullptr;
};

TEST_F(ParticlesTest, KeepsTheFilesParameters)
{
    dir.write("levelupParticle.plist", particleFile("0.5", "1.0", "0.25"));
    Particles* p = Particles::create("levelupParticle.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->duration(), 0.5f);
    EXPECT_FLOAT_EQ(p->lifespan(), 1.0f);
    EXPECT_FLOAT_EQ(p->lifespanVariance(), 0.25f);
    // Lifespan plus variance, 1.0 + 0.25: the figure that decides how long the node stays after
    // the emission ends.
    EXPECT_FLOAT_EQ(p->maxLifespan(), 1.25f);
    EXPECT_EQ(p->maxParticles(), 120u);
    EXPECT_EQ(p->gravity(), eng::Point(0, -30));
    EXPECT_EQ(p->textureFile(), "star.png");
    EXPECT_EQ(p->parameters()->text("startColorRed"), "1");
    EXPECT_EQ(p->positionType(), eng::ParticlePositionType::Free);
    EXPECT_FALSE(p->autoRemovesOnFinish());
    EXPECT_TRUE(p->isActive());
}

TEST_F(ParticlesTest, MissingFileGivesNullAndALogLine)
{
    EXPECT_EQ(Particles::create("waterParticle.plist"), nullptr);
    EXPECT_TRUE(eng::Log::shared().contains("cannot read the particle file waterParticle.plist"));
}

// --- when it goes: a table ------------------------------------------------------------
// Columns: name; duration, lifespan, variance (as written); auto-remove;
// the frame (60 Hz, counted from the frame it was added in) in which it
// has stopped emitting and the one in which it is gone (0: never, within
// 20 s).

struct TimingRow {
    std::string name;
    std::string duration;
    std::string life;
    std::string variance;
    bool autoRemove;
    int stopsAt;
    int goneAt;
};

// Adds only WithParamInterface, because ParticlesTest is already a ::testing::Test and
// TestWithParam would bring in a second one.
class ParticleTiming : public ParticlesTest, public ::testing::WithParamInterface<TimingRow> {};

TEST_P(ParticleTiming, FollowsDurationAndLongestLife)
{
    const TimingRow& row = GetParam();
    dir.write("p.plist", particleFile(row.duration, row.life, row.variance));
    // Held weakly, since the emitter can be destroyed inside the loop when it removes itself. That
    // is also why p is tested before isActive() is called on it.
    eng::WeakRef<Particles> p = Particles::create("p.plist");
    ASSERT_TRUE(p);
    p->setAutoRemoveOnFinish(row.autoRemove);
    scene->add(p.get(), 0, 888);
    int stopped = 0;
    int gone = 0;
    // 1200 frames are 20 s. The loop ends early once the node is gone; a row that expects 0 in
    // goneAt runs through them all.
    for (int frame = 1; frame <= 1200 && gone == 0; ++frame) {
        h.step(1);
        if (stopped == 0 && p && !p->isActive()) stopped = frame;
        if (scene->childByTag(888) == nullptr) gone = frame;
    }
    EXPECT_EQ(stopped, row.stopsAt);
    EXPECT_EQ(gone, row.goneAt);
}

// In the first row 0.5 s of emission is 30 frames, and 1.0 + 0.5 s of life adds 90, so the node
// goes at 120. NoVariance gives 12 + 18 = 30. The third row has the same times and stops at 12
// too, but stays without the flag. A duration of -1 neither stops nor goes.
INSTANTIATE_TEST_SUITE_P(ParticlesTest, ParticleTiming,
                         ::testing::Values(TimingRow{"DurationPlusLongestLife", "0.5", "1.0", "0.5", true, 30, 120},
                                           TimingRow{"NoVariance", "0.2", "0.3", "0", true, 12, 30},
                                           TimingRow{"NotRemovedWithoutTheFlag", "0.2", "0.3", "0", false, 12, 0},
                                           TimingRow{"InfiniteNeverGoes", "-1", "0.3", "0", true, 0, 0}),
                         eng::test::RowName());

TEST_F(ParticlesTest, StopAndNewDurationEndTheEmissionEarly)
{
    dir.write("p.plist", particleFile("-1", "0.5", "0"));
    Particles* p = Particles::create("p.plist");
    p->setAutoRemoveOnFinish(true);
    scene->add(p, 0, 1);
    h.step(60);
    p->stop();  // 1.0 s: the last particles live 0.5 s more
    // Half a second is 30 frames; the split into 29 and 1 pins the removal to a single frame.
    h.step(29);
    EXPECT_NE(scene->childByTag(1), nullptr);
    h.step(1);
    EXPECT_EQ(scene->childByTag(1), nullptr);

    // The movie burst: a duration of 0.5 s given after it started.
    Particles* burst = Particles::create("p.plist");
    burst->setAutoRemoveOnFinish(true);
    scene->add(burst, 0, 2);
    h.step(12);
    // The new duration counts from the start of the emission, not from this call: 12 frames have
    // passed, so 18 more reach 0.5 s. The last particles then need another 30.
    burst->setDuration(0.5f);
    EXPECT_FLOAT_EQ(burst->elapsed(), 0.2f);
    h.step(17);
    EXPECT_TRUE(burst->isActive());
    h.step(1);  // 0.5 s
    EXPECT_FALSE(burst->isActive());
    h.step(29);
    EXPECT_NE(scene->childByTag(2), nullptr);
    h.step(1);  // 1.0 s
    EXPECT_EQ(scene->childByTag(2), nullptr);
}

TEST_F(ParticlesTest, CountsOnlyWhileRunningAndWithTheTimeScale)
{
    dir.write("p.plist", particleFile("0.5", "0.5", "0"));
    // Held by a Ref, as the scene does not take the emitter until after the 100 steps.
    eng::Ref<Particles> p = Particles::create("p.plist");
    p->setAutoRemoveOnFinish(true);
    h.step(100);  // not in the tree yet: nothing counts
    EXPECT_EQ(p->elapsed(), 0);
    eng::Scheduler::shared().setTimeScale(2);
    scene->add(p.get(), 0, 3);
    // 29 frames at double speed are about 0.97 s, just short of the 0.5 s of emission plus 0.5 s
    // of life.
    h.step(29);
    EXPECT_NE(scene->childByTag(3), nullptr);
    h.step(1);  // 0.5 s of frames at double speed = 1.0 s
    EXPECT_EQ(scene->childByTag(3), nullptr);
    // The scheduler is shared, so the test puts back the scale it changed.
    eng::Scheduler::shared().setTimeScale(1);
}

TEST_F(ParticlesTest, MovedByAnActionThenRemoved)
{
    dir.write("p.plist", particleFile("-1", "1", "0"));
    Particles* water = Particles::create("p.plist");
    water->setPositionType(eng::ParticlePositionType::Grouped);
    scene->add(water);
    water->run(eng::MoveTo::create(0.2f, eng::Point(30, 40)));
    // 12 frames are the whole 0.2 s of the move, so the emitter stands exactly at its end point.
    // They also give restart() some elapsed time to set back to 0.
    h.step(12);
    EXPECT_EQ(water->position(), eng::Point(30, 40));
    EXPECT_EQ(water->positionType(), eng::ParticlePositionType::Grouped);
    water->restart();
    EXPECT_EQ(water->elapsed(), 0);
}

}  // namespace
