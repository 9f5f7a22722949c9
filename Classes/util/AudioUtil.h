#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// Background music and sound effects under the player's two switches:
/// music ("bgm_selected", read anew at every music call) and effects
/// ("sound_effect_selected", read when the object is made, then changed
/// through setIsEffectOpen). Any code may post "sound_touch" or
/// "sound_touch_cancel" for the touch sounds. A process-wide singleton
/// (reference-counted, created on first use). Main thread only.
class AudioUtil : public eng::Object {
public:
    /// The touch and cancel sounds, and the two long effects that
    /// stopAllEffect stops.
    static constexpr const char* kTouchSound = "se08.mp3";
    static constexpr const char* kCancelSound = "se09.mp3";
    static constexpr const char* kLongEffect1 = "se04.mp3";
    static constexpr const char* kLongEffect2 = "se05.mp3";

    static AudioUtil* sharedAudioUtil();
    /// Tests only: drops the singleton; the next use reads the switch again.
    static void purgeAudioUtil();
    /// Reads the effects switch (default on) and observes the touch-sound
    /// notifications.
    bool init();
    ~AudioUtil() override;

    /// Makes `file` the current music and plays it looping; nothing when it
    /// is the current music already (it goes on without restarting).
    void playBGM(const char* file);
    void playBGM(const char* file, bool loop);
    /// The current music: played (looping, or as `loop` says) with the
    /// music switch on, stopped with it off; nothing before the first
    /// playBGM.
    void playCurBGM();
    void playCurBGM(bool loop);
    void stopBGM();
    /// Pause and resume the music, only with the music switch on.
    void pauseBGM();
    void resumeBGM();
    /// With effects on: plays `file` once and, unless it is the touch sound,
    /// makes it the last effect. With effects off: nothing at all.
    void playEffect(eng::Text* file);
    void playTouchSound();
    void playTouchSoundCancel();
    /// Stops every effect, but only when the last effect was one of the
    /// two long ones.
    void stopAllEffect();
    /// Music switch off: the music stops; effects setting off: the effects stop.
    void updateAudio();
    /// Preloads the three background tracks.
    void preloadBGM();
    void setBGMVol(float volume);
    void setEffectVol(float volume);

    /// Handlers of "sound_touch" and "sound_touch_cancel".
    void onSoundTouch(eng::Object* unused);
    void onSoundTouchCancel(eng::Object* unused);

    virtual eng::Text* getCurBgm() const { return curBgm_.get(); }
    virtual void setCurBgm(eng::Text* value) { curBgm_ = value; }
    virtual eng::Text* getLastEffect() const { return lastEffect_.get(); }
    virtual void setLastEffect(eng::Text* value) { lastEffect_ = value; }
    virtual bool getIsEffectOpen() const { return isEffectOpen_; }
    virtual void setIsEffectOpen(bool value) { isEffectOpen_ = value; }

private:
    static bool musicOn();

    eng::Ref<eng::Text> curBgm_;
    eng::Ref<eng::Text> lastEffect_;
    bool isEffectOpen_ = false;
};
