/*
 * Checks step by step which picture a sprite shows while a frame animation plays, and how
 * animations are built and cached. SetUp cuts one picture into named cells and puts a sprite
 * showing closed.png into a running scene. animation() builds an animation from those cells,
 * PlayFrames turns it into an action for the sprite, and play() steps the 60 Hz clock and notes
 * the name shown after each step. The expected lists follow from the delays: 0.1 s is 6 steps,
 * 0.05 s is 3.
 */
#include <gtest/gtest.h>

#include "engine/actions/CallFunc.h"
#include "engine/actions/Forever.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/draw/Animations.h"
#include "engine/draw/PlayFrames.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/Png.h"
#include "support/SearchPaths.h"
#include "support/TableTest.h"
#include "support/TempDir.h"

namespace {

using eng::Frame;
using eng::FrameAnimation;
using eng::PlayFrames;
using eng::Rect;
using eng::Sprite;

class PlayFramesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.write("door.png", eng::test::pngBytes(64, 16));
        dir.write("closed.png", eng::test::pngBytes(16, 16));
        // Cells are 16 wide from x = 16 * i, so i = 3 covers 48 to 64 and ends at the picture's
        // right edge. Names count from 1: cs0001.png to cs0004.png.
        for (int i = 0; i < 4; ++i) {
            eng::SpriteFrames::shared().add(eng::Frame::create("door.png", Rect(16.0f * i, 0, 16, 16)),
                                            "cs000" + std::to_string(i + 1) + ".png");
        }
        scene = eng::Scene::create();
        eng::SceneRunner::shared().start(scene);
        sprite = Sprite::create("closed.png");
        scene->add(sprite);
    }
    // Takes the first `frames` cells, so the number should stay within 1 to 4: a name that is not
    // registered adds no frame, and the animation would come out shorter than asked.
    FrameAnimation* animation(int frames, float delay, unsigned loops = 1)
    {
        FrameAnimation* a = FrameAnimation::create();
        for (int i = 1; i <= frames; ++i)
            a->addFrame(eng::SpriteFrames::shared().find("cs000" + std::to_string(i) + ".png"));
        a->setDelay(delay);
        a->setLoops(loops);
        return a;
    }
    /// The shown frame name after each of `frames` frames.
    std::vector<std::string> play(int frames)
    {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            // Steps before it reads, so entry 0 is the picture after the first step and entry n -
            // 1 the one after step n.
            h.step(1);
            out.push_back(sprite->frameName());
        }
        return out;
    }
    eng::test::Harness h;
    eng::test::TempDir dir;
    eng::test::ScopedSearchPaths paths{{dir.path()}};
    eng::Scene* scene = nullptr;
    Sprite* sprite = nullptr;
};

std::vector<std::string> repeated(const std::string& name, int n)
{
    return std::vector<std::string>(n, name);
}

// Puts runs of names end to end, so an expected list reads as picture and number of steps. The
// runs must add up to the count given to play().
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(PlayFramesTest, SwitchesAtTheRightFramesOfTheClock)
{
    // Three frames of 0.1 s: frame 1 from the first step, frame 2 once
    // 0.1 s has passed (6 frames at 60 Hz), frame 3 at 0.2 s; the last stays.
    PlayFrames* play3 = PlayFrames::create(animation(3, 0.1f));
    EXPECT_EQ(play3->durationMicros(), 300000);
    sprite->run(play3);
    EXPECT_EQ(sprite->frameName(), "closed.png");  // the run frame does not count
    // The first picture gets 5 entries, because step 6 already reaches 0.1 s and shows the second.
    // That one holds steps 6 to 11, and the third holds 12 to 20, past the end of the action at
    // 18.
    EXPECT_EQ(play(20), join({repeated("cs0001.png", 5), repeated("cs0002.png", 6), repeated("cs0003.png", 9)}));
    EXPECT_EQ(sprite->actionCount(), 0u);  // done at frame 18
}

TEST_F(PlayFramesTest, ThirtiethsOfASecond)
{
    // 1/30 s per frame: two 60 Hz frames each; 3 frames end exactly at 0.1 s.
    sprite->run(PlayFrames::create(animation(3, 1.0f / 30)));
    EXPECT_EQ(play(6), join({repeated("cs0001.png", 2), repeated("cs0002.png", 2), repeated("cs0003.png", 2)}));
    EXPECT_EQ(sprite->actionCount(), 0u);
}

TEST_F(PlayFramesTest, LoopsRestartAtFrameOne)
{
    PlayFrames* twice = PlayFrames::create(animation(2, 0.05f, 2));
    // Loops count in the duration: 2 passes of 2 frames of 0.05 s are 0.2 s, or 200000
    // microseconds.
    EXPECT_EQ(twice->durationMicros(), 200000);
    sprite->run(twice);
    // The picture changes at steps 3, 6 and 9, and step 6 is where the second pass begins. Step 12
    // ends the action: the last picture stays and no third pass starts, hence the single entry at
    // the end.
    EXPECT_EQ(play(12), join({repeated("cs0001.png", 2),
                              repeated("cs0002.png", 3),
                              repeated("cs0001.png", 3),
                              repeated("cs0002.png", 3),
                              {"cs0002.png"}}));
    EXPECT_EQ(sprite->actionCount(), 0u);
}

TEST_F(PlayFramesTest, RestoresTheFrameShownBeforeWhenAsked)
{
    // Held by a Ref because a second action is made from it after the first has finished.
    eng::Ref<FrameAnimation> a = animation(2, 0.05f);
    a->setRestoreOriginalFrame(true);
    sprite->run(PlayFrames::create(a.get()));
    std::vector<std::string> seen = play(7);
    EXPECT_EQ(seen[0], "cs0001.png");
    EXPECT_EQ(seen[5], "closed.png");  // ended at frame 6 and put back
    // Stopped early, it is put back too.
    sprite->run(PlayFrames::create(a.get()));
    // Two steps are about 0.03 s, still within the first picture, so stopActions() cuts the action
    // off before its end.
    h.step(2);
    sprite->stopActions();
    EXPECT_EQ(sprite->frameName(), "closed.png");
    // Without the flag the sprite keeps what it showed.
    sprite->run(PlayFrames::create(animation(2, 0.05f)));
    // Step 3 brought in the second picture and the action would end at step 6, so it is stopped in
    // between.
    h.step(4);
    sprite->stopActions();
    EXPECT_EQ(sprite->frameName(), "cs0002.png");
}

TEST_F(PlayFramesTest, ReversedPlaysBackwards)
{
    auto* forward = PlayFrames::create(animation(3, 0.05f));
    sprite->run(forward->reversed());
    // The changes fall at steps 3 and 6, as they do forwards. The last picture has 4 entries
    // because it is still shown at step 9, where the action ends.
    EXPECT_EQ(play(9), join({repeated("cs0003.png", 2), repeated("cs0002.png", 3), repeated("cs0001.png", 4)}));
}

TEST_F(PlayFramesTest, TakesTheAnimationAsItWasWhenMade)
{
    // Each flag gets an action of the cached animation, then the cached
    // delay changes for the next flag.
    FrameAnimation* flag = animation(2, 0.1f);
    eng::Animations::shared().add(flag, "ANIMATE_QX_FLAG");
    // The cache hands back the very animation it was given, so `first` is made from the object
    // whose delay changes below.
    PlayFrames* first = PlayFrames::create(eng::Animations::shared().find("ANIMATE_QX_FLAG"));
    // 3/30 s equals the 0.1 s already set; the 4/30 s after it is the change that would show in
    // `first` if the action read the delay later.
    flag->setDelay(3.0f / 30);
    flag->setDelay(4.0f / 30);
    PlayFrames* second = PlayFrames::create(flag);
    EXPECT_EQ(first->durationMicros(), 200000);
    // Two delays of 4/30 s, rounded to whole microseconds. The first action keeps 2 × 0.1 s, and
    // so does its clone, which takes the timing from the action and not from the changed
    // animation.
    EXPECT_EQ(second->durationMicros(), 266667);
    EXPECT_EQ(first->clone()->durationMicros(), 200000);
}

TEST_F(PlayFramesTest, RepeatedForeverUnderAnotherAction)
{
    sprite->run(eng::Forever::create(PlayFrames::create(animation(2, 0.05f))));
    std::vector<std::string> seen = play(60);
    EXPECT_EQ(seen[2], "cs0002.png");
    EXPECT_EQ(seen[5], "cs0001.png");   // second pass at 0.1 s
    EXPECT_EQ(seen[59], "cs0001.png");  // 1.0 s = ten passes: the eleventh starts
    EXPECT_EQ(sprite->actionCount(), 1u);

    // A loop count of for ever plays without end on its own too.
    sprite->stopActions();
    PlayFrames* endless = PlayFrames::create(animation(2, 0.05f, FrameAnimation::kForever));
    // An endless loop count gives the special endless duration, not a product of passes and delay.
    EXPECT_EQ(endless->durationMicros(), eng::Action::kForeverMicros);
    sprite->run(endless);
    seen = play(600);
    // 600 steps are 10 s, or 100 passes of 6 steps, so the last step opens pass 101 with the first
    // picture again.
    EXPECT_EQ(seen[599], "cs0001.png");
    EXPECT_EQ(sprite->actionCount(), 1u);
}

TEST_F(PlayFramesTest, RepeatedThreeTimesThenTheSequenceGoesOn)
{
    // Three passes of 0.3 s end exactly at 0.9 s, frame 54; what follows runs then.
    int ends = 0;
    sprite->run(eng::Sequence::create(
        {eng::Repeat::create(PlayFrames::create(animation(3, 0.1f)), 3), eng::CallFunc::create([&] { ++ends; })}));
    h.step(53);
    EXPECT_EQ(ends, 0);
    h.step(1);  // 0.9 s: frame 54
    EXPECT_EQ(ends, 1);
    // Without the restore flag, the last picture of the last pass stays after the sequence has
    // moved on.
    EXPECT_EQ(sprite->frameName(), "cs0003.png");
}

TEST_F(PlayFramesTest, NotASpriteNothingPlays)
{
    eng::Node* plain = eng::Node::create();
    scene->add(plain);
    // The action may be run on any node; on one that is not a sprite it leaves a log line instead
    // of playing.
    plain->run(PlayFrames::create(animation(2, 0.05f)));
    h.step(10);
    EXPECT_TRUE(eng::Log::shared().contains("PlayFrames: the target is not a sprite"));
    EXPECT_EQ(PlayFrames::create(nullptr), nullptr);
    EXPECT_NE(PlayFrames::create(animation(2, 0.05f))->describe().toString().find("frames=2"), std::string::npos);
}

// --- the animation and its cache --------------------------------------------------

TEST_F(PlayFramesTest, AnimationFromPicturesAndFrames)
{
    FrameAnimation* a = FrameAnimation::create();
    EXPECT_TRUE(a->addImage("closed.png"));
    EXPECT_FALSE(a->addImage("kai1_9.png"));
    EXPECT_TRUE(eng::Log::shared().contains("the picture kai1_9.png is left out"));
    a->addFrame(eng::SpriteFrames::shared().find("cs0001.png"));
    a->addFrame(eng::SpriteFrames::shared().find("nope.png"));
    // Four were offered and two count: the picture that could not be loaded and the null frame
    // from an unknown name are both left out.
    EXPECT_EQ(a->frameCount(), 2u);
    a->setDelay(1.0f / 30);
    EXPECT_FLOAT_EQ(a->duration(), 2.0f / 30);
    EXPECT_EQ(a->loops(), 1u);
    a->setLoops(0);
    // Zero is not taken as a loop count, so the animation still plays once.
    EXPECT_EQ(a->loops(), 1u);
    EXPECT_FALSE(a->restoresOriginalFrame());
    FrameAnimation* back = a->reversedCopy();
    // The copy has the order turned round: closed.png was added first and now comes last.
    EXPECT_EQ(back->frames()[0]->name(), "cs0001.png");
    EXPECT_EQ(back->frames()[1]->name(), "closed.png");
}

TEST_F(PlayFramesTest, CacheKeepsOneAnimationPerName)
{
    eng::Animations& cache = eng::Animations::shared();
    FrameAnimation* thunder = animation(3, 1.0f / 30);
    cache.add(thunder, "ANIMATE_MM_THUNDER");
    EXPECT_EQ(cache.find("ANIMATE_MM_THUNDER"), thunder);
    FrameAnimation* again = animation(2, 0.1f);
    // Adding under a name in use replaces the animation, so names() below lists two entries after
    // three calls.
    cache.add(again, "ANIMATE_MM_THUNDER");
    EXPECT_EQ(cache.find("ANIMATE_MM_THUNDER"), again);
    cache.add(animation(1, 0.1f), "ANIMATE_MM_WEAPON");
    EXPECT_EQ(cache.names(), (std::vector<std::string>{"ANIMATE_MM_THUNDER", "ANIMATE_MM_WEAPON"}));
    cache.remove("ANIMATE_MM_THUNDER");
    EXPECT_EQ(cache.find("ANIMATE_MM_THUNDER"), nullptr);
    cache.add(nullptr, "x");
    // The null animation was not stored: after the removal only ANIMATE_MM_WEAPON is left.
    EXPECT_EQ(cache.size(), 1u);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
