/*
 * Holds off a BattleBot until its battle can be played, then steps that bot once a frame and turns
 * its status into the fight's own.
 */
#include "RoadFight.h"

#include <utility>

#include "Trace.h"
#include "engine/scene/SceneRunner.h"
#include "scenes/BattleController.h"

namespace tkclient {

RoadFight::RoadFight(Trace& trace, BattleBot::Tap tap, bool automatic)
    : trace_(trace), tap_(std::move(tap)), automatic_(automatic)
{
}

RoadFight::State RoadFight::afterFrame()
{
    // Failed and Done hold until restart(), so the closing line is traced once.
    if (state_ == State::Failed || state_ == State::Done) return state_;
    if (battle_ == nullptr) {
        eng::SceneRunner& runner = eng::SceneRunner::shared();
        auto* fight = dynamic_cast<BattleController*>(runner.runningScene());
        if (runner.transition() != nullptr || fight == nullptr || fight->getBattleLayer() == nullptr) {
            return State::Waiting;
        }
        // tap_ is copied, not moved, so that a fight after restart() can still build its bot. The
        // new bot gets its first frame in this same call.
        battle_ = std::make_unique<BattleBot>(trace_, tap_, automatic_);
        state_ = State::Fighting;
    }
    battle_->afterFrame();
    if (battle_->status() == BattleBot::Status::Failed) {
        state_ = State::Failed;
    } else if (battle_->status() == BattleBot::Status::Done) {
        trace_.line("bot", battle_->message());
        state_ = State::Done;
    }
    return state_;
}

void RoadFight::restart()
{
    battle_.reset();
    state_ = State::Waiting;
}

const std::string& RoadFight::message() const
{
    // A static string, because the method returns a reference that must outlive the call.
    static const std::string none;
    return battle_ != nullptr ? battle_->message() : none;
}

}  // namespace tkclient
