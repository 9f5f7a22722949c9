#pragma once
#include <vector>

#include "engine/core/Object.h"

/// Process-wide day and session facts, the store-review reward request and
/// the logout road. A process-wide singleton (reference-counted, created on
/// first use, kept through logouts). Main thread only.
class DailyModel : public eng::Object {
public:
    static DailyModel* sharedDailyModel();
    /// Tests only: drops the singleton; the next sharedDailyModel() builds a fresh one.
    static void purgeDailyModel();
    /// Observes "storeReview" and "cmd38".
    bool init();
    ~DailyModel() override;

    /// The store's review flow returned: asks for its reward (command 38,
    /// `str playerId | i32 4`).
    void doStoreReview(eng::Object* unused);
    /// Answer 38. Reads the result from a copy of the body, so that the
    /// screens that show the reward still read the whole answer.
    void doGainSysReward(eng::Object* body);
    /// Ends the session: disconnects, stops the heartbeat, releases the
    /// session models, resets the shop's session values, saves
    /// "login_first" true when `firstLogin`, and returns to the title scene
    /// through the transition scene.
    void logoutGame(bool firstLogin);
    /// The session models by name, in the order the logout releases them.
    static const std::vector<const char*>& logoutOrder();

    /// A store-review reward has been asked for.
    bool getReviewRequested() const { return reviewRequested_; }
    virtual bool getIsAnnounce() const { return isAnnounce_; }
    virtual void setIsAnnounce(bool value) { isAnnounce_ = value; }
    /// Device seconds of the last game entry.
    virtual long getLastLoginTime() const { return lastLoginTime_; }
    virtual void setLastLoginTime(long value) { lastLoginTime_ = value; }
    virtual long getLastHomeTime() const { return lastHomeTime_; }
    virtual void setLastHomeTime(long value) { lastHomeTime_ = value; }
    /// The player left the app to share; the next return keeps the session.
    virtual bool getIsGotoShare() const { return isGotoShare_; }
    virtual void setIsGotoShare(bool value) { isGotoShare_ = value; }

private:
    bool reviewRequested_ = false;
    bool isAnnounce_ = false;
    long lastLoginTime_ = 0;
    long lastHomeTime_ = 0;
    bool isGotoShare_ = false;
};
