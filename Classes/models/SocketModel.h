#pragma once
#include "engine/core/Object.h"

/// Watches a reconnect of the game connection and finishes it: once the new
/// connection is up it logs the session in again, also before entry when
/// the road into the game had passed its login, and lets the road send what
/// the lost link swallowed; when the connect fails it tells the player and
/// releases every waiting screen. A process-wide
/// singleton (reference-counted, created on first use; the session model
/// creates it); it fills the connection's `startCheck` seam. Main thread
/// only.
class SocketModel : public eng::Object {
public:
    /// Interval of the connect-result poll.
    static constexpr float kPollInterval = 0.3f;

    static SocketModel* sharedSocketModel();
    /// Tests only: drops the singleton; the next sharedSocketModel() builds
    /// a fresh one and fills the seam again.
    static void purgeSocketModel();
    bool init();
    ~SocketModel() override;

    /// Starts polling every 0.3 s (a second call keeps the one poll) and,
    /// on a scene controller, puts up the wait overlay for "connect".
    void startCheck();
    /// One poll: connected → "lconnect", stop, and the re-login when the
    /// session had entered the game or the road needs it
    /// (`MainGameModel::roadNeedsLogin`), else `MainGameModel::resumeRoad`;
    /// failed → the "alert_info_13" alert on a scene controller,
    /// "lconnect", "timeout", stop.
    void checkSocket(float dt);
};
