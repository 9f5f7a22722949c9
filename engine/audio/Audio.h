#pragma once
#include <cstddef>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace eng {

enum class MusicState { Stopped, Playing, Paused };

/// One call made on the audio engine, in order.
struct AudioCall {
    unsigned long long frame = 0;  ///< eng::Clock frame index of the call
    std::string op;                ///< the operation's name, e.g. "playMusic"
    std::string file;              ///< the name as the caller gave it
    unsigned id = 0;               ///< effect id (given or returned)
    bool loop = false;
    float volume = 0;   ///< for the volume setters
    bool found = true;  ///< false when the file was not found
};

/// An effect that is still sounding.
struct AudioEffect {
    unsigned id = 0;
    std::string file;
    bool loop = false;
    bool paused = false;
};

/// The audio engine: one background music track and any number of sound
/// effects, files looked up through the search paths (a missing file is
/// logged and nothing plays). Headless, nothing is heard, but the whole
/// state is kept and every call is recorded with its frame. Sounds have no
/// length here: a one-shot effect is over at once (it is in the call
/// record only), a looping effect sounds until stopped, and music plays
/// until stopped, looping or not. Process-wide singleton; main thread only.
class Audio {
public:
    /// Oldest calls are dropped beyond this many.
    static constexpr std::size_t kMaxCalls = 10000;

    static Audio& shared();

    void preloadMusic(const std::string& file);
    /// Replaces the current music; nothing plays when the file is missing.
    void playMusic(const std::string& file, bool loop = true);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    /// Playing and not paused.
    bool isMusicPlaying() const { return musicState_ == MusicState::Playing; }
    MusicState musicState() const { return musicState_; }
    /// The file of the current (playing or paused) music; empty when stopped.
    const std::string& musicFile() const { return musicFile_; }
    bool musicLoops() const { return musicLoop_; }
    /// Clamped to 0..1.
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }

    void preloadSound(const std::string& file);
    /// Starts an effect; its id (from 1 up), or 0 when the file is missing.
    unsigned playSound(const std::string& file, bool loop = false);
    void stopSound(unsigned id);
    void pauseAllSounds();
    void resumeAllSounds();
    void stopAllSounds();
    /// Forgets a preloaded effect and stops its sounding instances.
    void unloadSound(const std::string& file);
    void setSoundVolume(float volume);
    float soundVolume() const { return soundVolume_; }
    /// Effects still sounding, oldest first.
    const std::vector<AudioEffect>& activeSounds() const { return effects_; }

    const std::set<std::string>& preloadedMusic() const { return preloadedMusic_; }
    const std::set<std::string>& preloadedSounds() const { return preloadedSounds_; }

    /// The calls so far, oldest first.
    const std::deque<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    /// Everything back to the start: silence, full volume, no record.
    void reset();

private:
    Audio() = default;
    bool lookUp(const std::string& file) const;
    AudioCall& record(const char* op, const std::string& file = {});

    MusicState musicState_ = MusicState::Stopped;
    std::string musicFile_;
    bool musicLoop_ = false;
    float musicVolume_ = 1;
    float soundVolume_ = 1;
    unsigned nextId_ = 1;
    std::vector<AudioEffect> effects_;
    std::set<std::string> preloadedMusic_;
    std::set<std::string> preloadedSounds_;
    std::deque<AudioCall> calls_;
};

}  // namespace eng
