/*
 * Plays background music and sound effects through the engine's audio, each under its own player
 * setting. The music setting is read afresh at each use, while the effects switch is read once in
 * init and then held in isEffectOpen_. Touch sounds arrive as notifications that init subscribes
 * to, and go through playEffect like other effects. curBgm_ remembers the chosen track and
 * lastEffect_ the effect that stopAllEffect judges by.
 */
#include "util/AudioUtil.h"

#include "engine/audio/Audio.h"
#include "engine/core/Notifications.h"
#include "engine/storage/Settings.h"
#include "models/ModelPosts.h"
#include "util/AudioConstants.h"

namespace {
AudioUtil* instance = nullptr;
const char* const kTracks[] = {"bgm1.m4a", "bgm2.m4a", "bgm3.m4a"};
}  // namespace

AudioUtil* AudioUtil::sharedAudioUtil()
{
    if (instance == nullptr) {
        instance = new AudioUtil();
        instance->init();
    }
    return instance;
}

void AudioUtil::purgeAudioUtil()
{
    if (instance != nullptr) instance->release();
}

bool AudioUtil::init()
{
    isEffectOpen_ = eng::Settings::shared().getBool(kSoundEffectSelected, true);
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &AudioUtil::onSoundTouch, kPostSoundTouch);
    centre.observe(this, &AudioUtil::onSoundTouchCancel, kPostSoundTouchCancel);
    return true;
}

AudioUtil::~AudioUtil()
{
    // Undoes the subscriptions made in init, so that no later post is aimed at a destroyed object.
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}

bool AudioUtil::musicOn()
{
    return eng::Settings::shared().getBool(kBgmSelected, true);
}

void AudioUtil::playBGM(const char* file)
{
    // Asking for the current track again does not restart it. This also holds after stopBGM, which
    // keeps curBgm_; playCurBGM is the way to start it again.
    if (file == nullptr || (curBgm_ && curBgm_->equals(file))) return;
    curBgm_ = eng::Text::create(file);
    playCurBGM();
}

void AudioUtil::playBGM(const char* file, bool loop)
{
    if (file == nullptr || (curBgm_ && curBgm_->equals(file))) return;
    curBgm_ = eng::Text::create(file);
    playCurBGM(loop);
}

void AudioUtil::playCurBGM()
{
    playCurBGM(true);
}

void AudioUtil::playCurBGM(bool loop)
{
    if (!curBgm_) return;
    // The track is remembered even with music off, so playCurBGM can start it once the setting is
    // on.
    if (musicOn()) {
        eng::Audio::shared().playMusic(curBgm_->str(), loop);
    } else {
        eng::Audio::shared().stopMusic();
    }
}

void AudioUtil::stopBGM()
{
    eng::Audio::shared().stopMusic();
}

void AudioUtil::pauseBGM()
{
    if (musicOn()) eng::Audio::shared().pauseMusic();
}

void AudioUtil::resumeBGM()
{
    if (musicOn()) eng::Audio::shared().resumeMusic();
}

void AudioUtil::playEffect(eng::Text* file)
{
    if (!isEffectOpen_ || file == nullptr) return;
    eng::Audio::shared().playSound(file->str());
    // The touch sound is not recorded, so a tap during a long effect does not hide that effect
    // from stopAllEffect.
    if (!file->equals(kTouchSound)) lastEffect_ = file;
}

void AudioUtil::playTouchSound()
{
    playEffect(eng::Text::create(kTouchSound));
}

void AudioUtil::playTouchSoundCancel()
{
    playEffect(eng::Text::create(kCancelSound));
}

void AudioUtil::stopAllEffect()
{
    // Stops sounds only if the last recorded effect is one of the two long ones; otherwise playing
    // effects run out by themselves.
    if (lastEffect_ && (lastEffect_->equals(kLongEffect1) || lastEffect_->equals(kLongEffect2))) {
        eng::Audio::shared().stopAllSounds();
    }
}

void AudioUtil::updateAudio()
{
    if (!musicOn()) eng::Audio::shared().stopMusic();
    // Silences what is playing now; isEffectOpen_, which playEffect tests, is changed through
    // setIsEffectOpen instead.
    if (!eng::Settings::shared().getBool(kSoundEffectSelected, true)) eng::Audio::shared().stopAllSounds();
}

void AudioUtil::preloadBGM()
{
    for (const char* track : kTracks) eng::Audio::shared().preloadMusic(track);
}

void AudioUtil::setBGMVol(float volume)
{
    eng::Audio::shared().setMusicVolume(volume);
}

void AudioUtil::setEffectVol(float volume)
{
    eng::Audio::shared().setSoundVolume(volume);
}

void AudioUtil::onSoundTouch(eng::Object*)
{
    playTouchSound();
}

void AudioUtil::onSoundTouchCancel(eng::Object*)
{
    playTouchSoundCancel();
}
