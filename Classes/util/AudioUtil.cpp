#include "util/AudioUtil.h"

#include "engine/audio/Audio.h"
#include "engine/storage/Settings.h"
#include "util/AudioConstants.h"

namespace {
AudioUtil* instance = nullptr;
constexpr const char* kTouchSound = "se08.mp3";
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
    return true;
}

AudioUtil::~AudioUtil()
{
    if (instance == this) instance = nullptr;
}

void AudioUtil::playEffect(eng::Text* file)
{
    if (!isEffectOpen_ || file == nullptr) return;
    eng::Audio::shared().playSound(file->str());
    if (!file->equals(kTouchSound)) lastEffect_ = file;
}
