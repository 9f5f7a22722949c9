// Music and effects under the two saved switches, read from the engine's
// audio call record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Notifications.h"
#include "engine/storage/Settings.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"
#include "util/AudioConstants.h"
#include "util/AudioUtil.h"

namespace {

// playEffect is called with text objects while the kSe constants are C strings, so the rows wrap
// them here.
eng::Text* text(const char* s)
{
    return eng::Text::create(s);
}

/// The audio calls since the last clear, as "op file" (file left out when
/// empty).
std::vector<std::string> calls()
{
    std::vector<std::string> out;
    // Keeps the order in which the calls were made. A playMusic call with the file bgm1.m4a
    // becomes "playMusic bgm1.m4a", and a stop without a file becomes just "stopMusic".
    for (const eng::AudioCall& c : eng::Audio::shared().calls())
        out.push_back(c.file.empty() ? c.op : c.op + " " + c.file);
    return out;
}

// Columns: the saved music and effects switches, what the test does, the
// audio calls it must make.
struct AudioRow {
    std::string name;
    // Only the starting value: a row may write the saved switch again inside act.
    bool music;
    bool effects;
    // Receives the shared AudioUtil after the record has been cleared. It may also hold
    // expectations of its own for state that leaves no audio call.
    std::function<void(AudioUtil*)> act;
    // The whole record in order, not a subset, so an extra call fails the row as much as a missing
    // one. An empty list means no audio call at all.
    std::vector<std::string> calls;
};

class AudioUnderSwitches : public ::testing::TestWithParam<AudioRow> {
protected:
    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

// The order of steps matters: save the switches, fetch the shared object, clear the record, then
// act.
TEST_P(AudioUnderSwitches, MakesTheseCalls)
{
    const AudioRow& row = GetParam();
    eng::Settings::shared().setBool(kBgmSelected, row.music);
    // Has to be saved before the shared object is made, because the object reads the effects
    // switch once at that moment and ignores later changes to the setting.
    eng::Settings::shared().setBool(kSoundEffectSelected, row.effects);
    AudioUtil* audio = AudioUtil::sharedAudioUtil();
    // Cleared after the object is fetched, so calls made while creating it don't count against the
    // row.
    eng::Audio::shared().clearCalls();
    row.act(audio);
    EXPECT_EQ(calls(), row.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioUnderSwitches,
    ::testing::Values(AudioRow{"sameMusicTwiceStartsOnce",
                               true,
                               true,
                               [](AudioUtil* a) {
                                   a->playBGM("bgm1.m4a");
                                   // The track is already the current one, so asking for it again
                                   // must not restart it.
                                   a->playBGM("bgm1.m4a");
                               },
                               {"playMusic bgm1.m4a"}},
                      AudioRow{"anotherTrackAndBackRestarts",
                               true,
                               true,
                               [](AudioUtil* a) {
                                   a->playBGM("bgm1.m4a");
                                   a->playBGM("bgm2.m4a");
                                   // Starts again although it was played before, since only the
                                   // current track is compared and not the history.
                                   a->playBGM("bgm1.m4a");
                               },
                               {"playMusic bgm1.m4a", "playMusic bgm2.m4a", "playMusic bgm1.m4a"}},
                      AudioRow{"musicOffKeepsTheFileAndStops",
                               false,
                               true,
                               [](AudioUtil* a) {
                                   // With music off this makes the stopMusic call, yet the file is
                                   // still remembered as the current track.
                                   a->playBGM("bgm3.m4a");
                                   EXPECT_TRUE(a->getCurBgm()->equals("bgm3.m4a"));
                                   // The music switch is looked up at each use, unlike the effects
                                   // switch, so the saved change takes effect on the same object.
                                   eng::Settings::shared().setBool(kBgmSelected, true);
                                   // Plays bgm3.m4a, the track remembered while music was off.
                                   a->playCurBGM();
                               },
                               {"stopMusic", "playMusic bgm3.m4a"}},
                      AudioRow{"nothingBeforeTheFirstTrack", true, true, [](AudioUtil* a) { a->playCurBGM(); }, {}},
                      AudioRow{"pauseAndResumeOnlyWithMusicOn",
                               false,
                               true,
                               [](AudioUtil* a) {
                                   // This first pair runs with music off and leaves nothing in the
                                   // record. The one pauseMusic and one resumeMusic expected come
                                   // from the second pair.
                                   a->pauseBGM();
                                   a->resumeBGM();
                                   eng::Settings::shared().setBool(kBgmSelected, true);
                                   a->pauseBGM();
                                   a->resumeBGM();
                               },
                               {"pauseMusic", "resumeMusic"}},
                      AudioRow{"theTouchSoundDoesNotReplaceALongEffect",
                               true,
                               true,
                               [](AudioUtil* a) {
                                   a->playEffect(text(kSe04));
                                   // The touch sound must not be stored as the last effect. If
                                   // se08 took the place of se04, the stop below would make no
                                   // call.
                                   a->playTouchSound();
                                   // Acts on the last effect: it stops all sounds here with se04
                                   // stored, but does nothing in the next row where se01 is the
                                   // last one.
                                   a->stopAllEffect();
                               },
                               {"playSound se04.mp3", "playSound se08.mp3", "stopAllSounds"}},
                      AudioRow{"anotherEffectStopsNothing",
                               true,
                               true,
                               [](AudioUtil* a) {
                                   a->playEffect(text(kSe05));
                                   // Takes the place of se05 as the last effect without stopping
                                   // it, which is why the stopAllEffect call after it finds
                                   // nothing to stop.
                                   a->playEffect(text(kSe01));
                                   a->stopAllEffect();
                               },
                               {"playSound se05.mp3", "playSound se01.mp3"}},
                      AudioRow{"effectsOffPlayNothingAndKeepTheLastEffect",
                               true,
                               false,
                               [](AudioUtil* a) {
                                   a->playEffect(text(kSe03));
                                   // An effect refused while effects are off is not remembered
                                   // either, so there is still no last effect.
                                   EXPECT_EQ(a->getLastEffect(), nullptr);
                                   // Opens effects on the object directly, as a change to the
                                   // saved setting would not reach an object that already exists.
                                   a->setIsEffectOpen(true);
                                   a->playEffect(text(kSe04));
                                   a->setIsEffectOpen(false);
                                   a->playEffect(text(kSe06));
                                   // se06 was refused, so the last effect is still the one that
                                   // really played, se04.
                                   EXPECT_TRUE(a->getLastEffect()->equals(kSe04));
                               },
                               {"playSound se04.mp3"}},
                      AudioRow{"touchNotificationsPlayTheTouchSounds",
                               true,
                               true,
                               [](AudioUtil*) {
                                   // The lambda ignores its argument because the AudioUtil listens
                                   // by itself. It only has to exist already, which the test body
                                   // has seen to. The touch gives se08 and the cancel se09.
                                   eng::Notifications::shared().post("sound_touch");
                                   eng::Notifications::shared().post("sound_touch_cancel");
                               },
                               {"playSound se08.mp3", "playSound se09.mp3"}},
                      AudioRow{"updateFollowsTheSavedSwitches",
                               false,
                               false,
                               [](AudioUtil* a) { a->updateAudio(); },
                               {"stopMusic", "stopAllSounds"}},
                      AudioRow{"updateWithBothOnStopsNothing", true, true, [](AudioUtil* a) { a->updateAudio(); }, {}},
                      AudioRow{"preloadsTheThreeTracks",
                               true,
                               true,
                               [](AudioUtil* a) { a->preloadBGM(); },
                               {"preloadMusic bgm1.m4a", "preloadMusic bgm2.m4a", "preloadMusic bgm3.m4a"}}),
    eng::test::RowName());

class AudioUtilTest : public ::testing::Test {
protected:
    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

// Shows that the effects switch is copied into the object when it is made, so a new saved value
// counts only after a purge.
TEST_F(AudioUtilTest, TheEffectsSwitchIsReadOnceWhenMade)
{
    // Must come before the first sharedAudioUtil call, which makes the object and reads this
    // value.
    eng::Settings::shared().setBool(kSoundEffectSelected, false);
    AudioUtil* audio = AudioUtil::sharedAudioUtil();
    EXPECT_FALSE(audio->getIsEffectOpen());
    eng::Settings::shared().setBool(kSoundEffectSelected, true);
    // Returns the object made earlier, which still carries the old value although the setting is
    // now true.
    EXPECT_FALSE(AudioUtil::sharedAudioUtil()->getIsEffectOpen());
    // Drops the shared object, so the next call makes a new one that reads the saved true. Code
    // that purges has to fetch the pointer again.
    AudioUtil::purgeAudioUtil();
    EXPECT_TRUE(AudioUtil::sharedAudioUtil()->getIsEffectOpen());
}

// Writes neither switch, so what plays here plays by the defaults alone.
TEST_F(AudioUtilTest, BothSwitchesDefaultToOn)
{
    AudioUtil* audio = AudioUtil::sharedAudioUtil();
    eng::Audio::shared().clearCalls();
    // The second argument turns looping off. The call record doesn't show this, so it is checked
    // through musicLoops at the end.
    audio->playBGM("bgm1.m4a", false);
    audio->playTouchSoundCancel();
    EXPECT_EQ(calls(), (std::vector<std::string>{"playMusic bgm1.m4a", "playSound se09.mp3"}));
    EXPECT_FALSE(eng::Audio::shared().musicLoops());
}

}  // namespace
