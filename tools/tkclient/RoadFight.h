#pragma once
#include <memory>
#include <string>

#include "BattleBot.h"

namespace tkclient {

class Trace;

/// A fight that a goal's tap started: waits for the battle scene, then
/// plays it to its result with a BattleBot. Owned by the goal; main thread.
class RoadFight {
public:
    enum class State { Waiting, Fighting, Failed, Done };

    RoadFight(Trace& trace, BattleBot::Tap tap, bool automatic);

    /// One frame on: Waiting until the battle scene runs with its battle
    /// screen (no transition left), then Fighting until Done (its closing
    /// line written to the trace) or Failed (see message()).
    State afterFrame();
    /// Waits for the next fight's battle scene, as new.
    void restart();
    /// True once the battle scene has come.
    bool started() const { return battle_ != nullptr; }
    /// What the fight waits for: `beforeStart` until the battle scene comes.
    std::string waitingFor(const std::string& beforeStart) const
    {
        return battle_ != nullptr ? battle_->waitingFor() : beforeStart;
    }
    /// The battle's fault, or the line it ended on.
    const std::string& message() const;

private:
    Trace& trace_;
    BattleBot::Tap tap_;
    bool automatic_;
    std::unique_ptr<BattleBot> battle_;
    State state_ = State::Waiting;
};

}  // namespace tkclient
