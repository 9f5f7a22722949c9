#pragma once
#include <ctime>

#include "engine/scene/App.h"

/// The application object: it configures the engine at launch and shows
/// the title scene, pauses in the background and, back in the foreground,
/// decides whether the session goes on (reconnect) or ends (logout). Made
/// once, by the first renderer start (AppEntry), and kept for the process;
/// tests make their own. Main thread only.
class GameApp : public eng::App {
public:
    /// The resolution table entry in use.
    static constexpr int kResolutionEntry = 1;
    static constexpr double kFrameInterval = 1.0 / 60.0;

    /// What a return from the background does with the session.
    enum class Resume {
        Reconnect,       ///< the session goes on over a new connection
        Logout,          ///< the session ends; back to the title scene
        ClearShareFlag,  ///< back from sharing: only the flag is cleared
    };

    /// The reconnect-or-logout rule: `login` is when the session started
    /// (0: none), `now` the time of the return, both in seconds since the
    /// epoch, read as local calendar dates. A session goes on only within
    /// the same hour of the same day (of the same year).
    static Resume resumeRule(std::time_t login, std::time_t now, bool wentToShare);

    /// Search paths, design resolution, frame interval, random seed, the
    /// title scene, the channel listener and the share texts, in that order.
    bool onLaunch() override;
    /// Halts the frames, pauses the audio, records the time and flushes the
    /// saved settings.
    void onBackground() override;
    /// Resumes frames and audio; unless the logo scene runs, advances the
    /// server clock by the time away (never backwards) and applies
    /// resumeRule.
    void onForeground() override;
};
