#pragma once
// A test of the main scene's screens after a real login against the fake
// game server: the role "p-1" with its three cards, the hub shown.
#include <gtest/gtest.h>

#include <string>

#include "View/AlertBoxLayer.h"
#include "View/BaseLayer.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/WaitUntil.h"
#include "support/game/GameSession.h"

class LoggedInMainScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
        game.harness().advance(1.0);
    }
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    /// The screen the main scene shows once the switch to `name` is over.
    template <class T>
    T* open(const char* name, const char* ccbi)
    {
        auto* shown = dynamic_cast<BaseLayer*>(main->getCurLayer());
        if (shown == nullptr) return nullptr;
        shown->changeLayerWithAction(name, ccbi);
        game.harness().advance(0.7);
        return dynamic_cast<T*>(main->getCurLayer());
    }
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag)); }
    /// The body of the first request of `command` (after a bounded wait).
    std::string sent(short command)
    {
        EXPECT_TRUE(eng::test::waitUntil([&] { return !game.requestsOf(command).empty(); }));
        const auto requests = game.requestsOf(command);
        return requests.empty() ? std::string() : requests.front().body;
    }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
};
