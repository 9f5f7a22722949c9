#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// Sound effects under the player's effects switch. A process-wide singleton
/// (reference-counted, created on first use). Main thread only.
class AudioUtil : public eng::Object {
public:
    static AudioUtil* sharedAudioUtil();
    /// Tests only: drops the singleton; the next use reads the switch again.
    static void purgeAudioUtil();
    /// Reads the effects switch ("sound_effect_selected", default on).
    bool init();
    ~AudioUtil() override;

    /// With effects on: plays `file` once and, unless it is the touch sound,
    /// makes it the last effect. With effects off: nothing at all.
    void playEffect(eng::Text* file);

    virtual eng::Text* getLastEffect() const { return lastEffect_.get(); }
    virtual void setLastEffect(eng::Text* value) { lastEffect_ = value; }
    virtual bool getIsEffectOpen() const { return isEffectOpen_; }
    virtual void setIsEffectOpen(bool value) { isEffectOpen_ = value; }

private:
    eng::Ref<eng::Text> lastEffect_;
    bool isEffectOpen_ = true;
};
