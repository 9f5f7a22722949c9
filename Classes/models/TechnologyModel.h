#pragma once
#include "engine/core/Map.h"
#include "engine/core/Object.h"

/// The technologies the role holds, as far as the session side needs them:
/// the check for newly unlocked ones after a level-up. A singleton of the
/// logged-in session (reference-counted, created on first use, released at
/// logout). Main thread only.
class TechnologyModel : public eng::Object {
public:
    static TechnologyModel* sharedTechnologyModel();
    /// Drops the singleton (logout); the next sharedTechnologyModel() builds a fresh one.
    static void purgeTechnologyModel();
    bool init();
    ~TechnologyModel() override;

    /// At the first technology row whose unlock level the role has reached
    /// and which is not held yet, asks for the technology list (command 250,
    /// `str playerId`); nothing when there is no such row.
    void updateTech();

    /// True when the technology list is held; otherwise asks for it
    /// (command 250, `str playerId`) and returns false.
    bool lazyTechList();
    /// The technology list answer has been taken in this session.
    virtual bool getIsTechListCached() const { return isTechListCached_; }
    virtual void setIsTechListCached(bool value) { isTechListCached_ = value; }
    /// Technology id → the technology the role holds (filled by the
    /// technology list answer).
    virtual eng::Map* getTechDict() const { return techDict_.get(); }
    virtual void setTechDict(eng::Map* value) { techDict_ = value; }

private:
    void requestTechList() const;

    eng::Ref<eng::Map> techDict_;
    bool isTechListCached_ = false;
};
