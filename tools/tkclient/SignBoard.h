#pragma once
#include <string>

#include "HubRoad.h"

namespace tkclient {

class Trace;

/// The daily sign-in board, which the hub opens on a day the role has not
/// signed in yet, over whatever the goal is doing: a player signs in,
/// reads the day's reward and closes the board before going on. The bot
/// asks it first after every frame; main thread.
class SignBoard {
public:
    SignBoard(Trace& trace, HubRoad::Tap tap);

    /// One decision after a frame; true while the board or its reward is
    /// up, so the goal waits.
    bool afterFrame();
    /// The board (or its reward) is up.
    bool up() const { return step_ != Step::None; }
    /// What the board waits for, while it is up.
    std::string waitingFor() const;

private:
    enum class Step { None, Opening, Signing, Reward, Closing };

    void enter(Step step);
    unsigned long long framesInStep() const;

    Trace& trace_;
    HubRoad::Tap tap_;
    Step step_ = Step::None;
    unsigned long long stepFrame_ = 0;
};

}  // namespace tkclient
