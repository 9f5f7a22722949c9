#pragma once
// Opening the battle scene the way the game does: the server pushes the
// battle and the frame loop runs until the scene it opened is on screen.
#include <gtest/gtest.h>

#include <string>

#include "scenes/BattleController.h"
#include "support/StepUntil.h"
#include "support/game/GameSession.h"

namespace eng::test {

/// The server pushes `body` as `command` (a battle start: 500, 503 or
/// 504); steps until the battle scene it opens runs. Null (with the
/// failure reported) when none did.
inline BattleController* pushBattle(GameSession& game, short command, const std::string& body)
{
    Harness& h = game.harness();
    game.server().push(command, body);
    EXPECT_TRUE(game.deliver());
    if (!stepUntil(h, [] { return BattleController::sharedBattleController() != nullptr; })) {
        ADD_FAILURE() << "no battle scene opened on command " << command;
        return nullptr;
    }
    BattleController* scene = BattleController::sharedBattleController();
    if (!stepUntil(h, [&h, scene] { return h.runningScene() == scene; })) {
        ADD_FAILURE() << "the battle scene did not come on screen";
        return nullptr;
    }
    return scene;
}

}  // namespace eng::test
