#pragma once
#include "engine/core/Object.h"
#include "models/Player.h"

/// The session: the logged-in player among others. A singleton created on
/// first use. Main thread only.
class MainGameModel : public eng::Object {
public:
    static MainGameModel* sharedMainGameModel();
    bool init() { return true; }

    /// The logged-in player, or null before the game is entered.
    virtual Player* getPlayer() const { return player_.get(); }
    virtual void setPlayer(Player* value) { player_ = value; }

private:
    eng::Ref<Player> player_;
};
