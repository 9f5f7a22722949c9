/*
 * Drives the shared audio object through music, effect, preload and volume calls and checks the
 * state it reports and the record it keeps of those calls. The fixture writes placeholder files
 * into a temporary package root and points the shared file lookup at it, so names resolve without
 * real assets. Audio, file lookup and clock are process-wide, so each test starts from a reset and
 * the file settings are put back afterwards. The clock matters because recorded calls carry the
 * frame they were made in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "support/TempDir.h"

namespace {

// Sound files in a package root reached through the "sound" search path.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The contents are plain text, not audio data: the tests depend on whether a name is
        // found, not on decoding.
        for (const char* f : {"bgm1.m4a", "bgm2.m4a", "se08.mp3", "se04.mp3", "movieS0T1.m4a"}) {
            root.write(std::string("sound/") + f, "audio");
        }
        eng::Files::shared().setResourceRoot(root.path());
        eng::Files::shared().setPaths({"sound"});
        eng::Clock::shared().reset();
        audio.reset();
    }
    void TearDown() override
    {
        // The temporary root is destroyed after this method, so the shared file lookup must stop
        // pointing at it before the next test.
        audio.reset();
        eng::Files::shared().setResourceRoot(eng::Files::defaultResourceRoot());
        eng::Files::shared().setPaths({});
    }
    std::vector<std::string> ops() const
    {
        std::vector<std::string> out;
        // Calls without a file give the bare operation, as in "setMusicVolume"; the others give
        // "playMusic bgm1.m4a".
        for (const eng::AudioCall& c : audio.calls()) out.push_back(c.op + (c.file.empty() ? "" : " " + c.file));
        return out;
    }

    eng::Audio& audio = eng::Audio::shared();
    eng::test::TempDir root;
};

TEST_F(AudioTest, MusicStatesFollowTheCalls)
{
    EXPECT_EQ(audio.musicState(), eng::MusicState::Stopped);
    audio.playMusic("bgm1.m4a");
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.musicFile(), "bgm1.m4a");
    EXPECT_TRUE(audio.musicLoops());
    audio.pauseMusic();
    EXPECT_EQ(audio.musicState(), eng::MusicState::Paused);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.pauseMusic();  // pausing twice stays paused
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.playMusic("movieS0T1.m4a", false);  // replaces, not looping
    EXPECT_EQ(audio.musicFile(), "movieS0T1.m4a");
    EXPECT_FALSE(audio.musicLoops());
    audio.stopMusic();
    EXPECT_EQ(audio.musicState(), eng::MusicState::Stopped);
    EXPECT_TRUE(audio.musicFile().empty());
    audio.resumeMusic();  // nothing to resume
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(AudioTest, MissingFileIsLoggedAndNothingPlays)
{
    audio.playMusic("bgm1.m4a");
    eng::Log::shared().clear();
    audio.playMusic("nothing.m4a");
    // The failed request also ends bgm1.m4a, which was playing until then; the old music does not
    // carry on.
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(eng::Log::shared().contains("nothing.m4a"));
    // Zero means that no effect was started, which is why real ids begin at 1.
    EXPECT_EQ(audio.playSound("none.mp3"), 0u);
    EXPECT_TRUE(eng::Log::shared().contains("none.mp3"));
    audio.preloadSound("none.mp3");
    EXPECT_TRUE(audio.preloadedSounds().empty());
    // Failed calls are recorded too. The last one here is the preload, marked as not found.
    EXPECT_FALSE(audio.calls().back().found);
}

TEST_F(AudioTest, EffectsGetIdsAndOnlyLoopingOnesKeepSounding)
{
    unsigned touch = audio.playSound("se08.mp3");
    unsigned loopA = audio.playSound("se04.mp3", true);
    unsigned loopB = audio.playSound("se08.mp3", true);
    // The one-shot effect uses up id 1 although it never appears among the active sounds, so the
    // two loops get 2 and 3.
    EXPECT_EQ(touch, 1u);
    EXPECT_EQ(loopA, 2u);
    EXPECT_EQ(loopB, 3u);
    ASSERT_EQ(audio.activeSounds().size(), 2u);
    audio.pauseAllSounds();
    EXPECT_TRUE(audio.activeSounds()[0].paused && audio.activeSounds()[1].paused);
    audio.resumeAllSounds();
    EXPECT_FALSE(audio.activeSounds()[0].paused);
    audio.stopSound(loopA);
    ASSERT_EQ(audio.activeSounds().size(), 1u);
    EXPECT_EQ(audio.activeSounds()[0].id, loopB);
    // Unloading a file also stops what still sounds from it: loopB plays se08.mp3, so the list
    // becomes empty.
    audio.unloadSound("se08.mp3");
    EXPECT_TRUE(audio.activeSounds().empty());
    audio.playSound("se04.mp3", true);
    audio.stopAllSounds();
    EXPECT_TRUE(audio.activeSounds().empty());
}

TEST_F(AudioTest, PreloadVolumeAndTheOrderedCallRecord)
{
    audio.preloadMusic("bgm1.m4a");
    audio.preloadMusic("bgm2.m4a");
    // Two frames pass between the preloads and playMusic, so the first call is recorded in frame 0
    // and the third in frame 2.
    eng::Clock::shared().beginFrame();
    eng::Clock::shared().beginFrame();
    audio.playMusic("bgm1.m4a");
    // Volumes are clamped to 0 to 1: 1.5 becomes 1 and -1 becomes 0.
    audio.setMusicVolume(1.5f);
    audio.setSoundVolume(-1);
    audio.preloadSound("se08.mp3");
    EXPECT_EQ(audio.preloadedMusic().size(), 2u);
    EXPECT_EQ(audio.musicVolume(), 1.0f);
    EXPECT_EQ(audio.soundVolume(), 0.0f);
    EXPECT_EQ(ops(), (std::vector<std::string>{"preloadMusic bgm1.m4a", "preloadMusic bgm2.m4a", "playMusic bgm1.m4a",
                                               "setMusicVolume", "setSoundVolume", "preloadSound se08.mp3"}));
    EXPECT_EQ(audio.calls()[0].frame, 0u);
    EXPECT_EQ(audio.calls()[2].frame, 2u);
    // The record holds the clamped volume, not the 1.5 passed in.
    EXPECT_EQ(audio.calls()[3].volume, 1.0f);
}

TEST_F(AudioTest, CallRecordIsBounded)
{
    // Five calls more than the limit; the record must stay at the limit instead of growing with
    // them.
    for (std::size_t i = 0; i < eng::Audio::kMaxCalls + 5; ++i) audio.stopAllSounds();
    EXPECT_EQ(audio.calls().size(), eng::Audio::kMaxCalls);
}

}  // namespace
