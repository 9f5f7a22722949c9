/*
 * Keeps the state of music and sounds and a log of the calls made, without itself producing sound.
 * Play and preload requests first check that the file exists, then update the music state, the
 * looping effects or the preloaded sets. Callers hold sounds by the id that playSound returns.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"

namespace eng {

namespace {

float clamp01(float v)
{
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace

Audio& Audio::shared()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static Audio* const audio = new Audio();
    return *audio;
}

bool Audio::lookUp(const std::string& file) const
{
    if (Files::shared().exists(file)) return true;
    log("audio: no such file: %s", file.c_str());
    return false;
}

// Adds a log entry for the current frame and returns it for the caller to complete. Fill it in
// before the next call to record, which may drop old entries.
AudioCall& Audio::record(const char* op, const std::string& file)
{
    // Dropping the oldest entry keeps the log within kMaxCalls.
    if (calls_.size() >= kMaxCalls) calls_.pop_front();
    AudioCall call;
    call.frame = Clock::shared().frameIndex();
    call.op = op;
    call.file = file;
    calls_.push_back(std::move(call));
    return calls_.back();
}

void Audio::preloadMusic(const std::string& file)
{
    AudioCall& call = record("preloadMusic", file);
    call.found = lookUp(file);
    if (call.found) preloadedMusic_.insert(file);
}

void Audio::playMusic(const std::string& file, bool loop)
{
    AudioCall& call = record("playMusic", file);
    call.loop = loop;
    call.found = lookUp(file);
    // A missing file also ends whatever music was playing before.
    if (!call.found) {
        musicState_ = MusicState::Stopped;
        musicFile_.clear();
        musicLoop_ = false;
        return;
    }
    musicState_ = MusicState::Playing;
    musicFile_ = file;
    musicLoop_ = loop;
}

void Audio::stopMusic()
{
    record("stopMusic");
    musicState_ = MusicState::Stopped;
    musicFile_.clear();
    musicLoop_ = false;
}

void Audio::pauseMusic()
{
    record("pauseMusic");
    // Stopped music stays stopped, so a later resume cannot start it.
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void Audio::resumeMusic()
{
    record("resumeMusic");
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

void Audio::setMusicVolume(float volume)
{
    // Clamped before logging, so the entry shows the volume applied: 1.5 is logged as 1.
    musicVolume_ = clamp01(volume);
    record("setMusicVolume").volume = musicVolume_;
}

void Audio::preloadSound(const std::string& file)
{
    AudioCall& call = record("preloadSound", file);
    call.found = lookUp(file);
    if (call.found) preloadedSounds_.insert(file);
}

unsigned Audio::playSound(const std::string& file, bool loop)
{
    AudioCall& call = record("playSound", file);
    call.loop = loop;
    call.found = lookUp(file);
    // A missing file yields 0 and uses up no id.
    if (!call.found) return 0;
    call.id = nextId_++;
    // Only looping sounds are tracked. A one-shot gets an id but no entry, so stopping or pausing
    // finds nothing to change for it.
    if (loop) effects_.push_back(AudioEffect{call.id, file, true, false});
    return call.id;
}

void Audio::stopSound(unsigned id)
{
    record("stopSound").id = id;
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(), [id](const AudioEffect& e) { return e.id == id; }),
                   effects_.end());
}

void Audio::pauseAllSounds()
{
    record("pauseAllSounds");
    // Marks only the effects present now.
    for (AudioEffect& e : effects_) e.paused = true;
}

void Audio::resumeAllSounds()
{
    record("resumeAllSounds");
    for (AudioEffect& e : effects_) e.paused = false;
}

void Audio::stopAllSounds()
{
    record("stopAllSounds");
    effects_.clear();
}

void Audio::unloadSound(const std::string& file)
{
    record("unloadSound", file);
    preloadedSounds_.erase(file);
    // Looping effects that play this file are dropped along with its preloaded entry.
    effects_.erase(
        std::remove_if(effects_.begin(), effects_.end(), [&file](const AudioEffect& e) { return e.file == file; }),
        effects_.end());
}

void Audio::setSoundVolume(float volume)
{
    soundVolume_ = clamp01(volume);
    record("setSoundVolume").volume = soundVolume_;
}

// Replaces the whole state in place, log included, so references obtained from shared() stay
// valid.
void Audio::reset()
{
    *this = Audio();
}

}  // namespace eng
