#pragma once
// A session entered against the fake game server with the hub shown, and
// what the hub tests look at: the hub, its alert, a fresh load of it.
#include <gtest/gtest.h>

#include <string>

#include "View/AlertBoxLayer.h"
#include "View/Home/HomeLayer.h"
#include "engine/core/Object.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/StepUntil.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"

namespace eng::test {

class HubTest : public ::testing::Test {
public:
    HomeLayer* hub() const { return shown<HomeLayer>(); }
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        game.harness().advance(1.0);
        ASSERT_NE(hub(), nullptr);
    }

    /// The text of the alert the main scene shows ("" for none).
    std::string alertText() const
    {
        auto* alert = dynamic_cast<AlertBoxLayer*>(mainScene()->childByTag(BaseController::kAlertTag));
        return alert != nullptr ? alert->infoText() : std::string();
    }
    /// Closes the alert the main scene shows, if any.
    void dropAlert()
    {
        if (Node* alert = mainScene()->childByTag(BaseController::kAlertTag)) alert->detach(true);
    }
    /// The main scene shows the hub again (a new load of it), past its
    /// curtain; null when no new hub came.
    HomeLayer* reloadHub()
    {
        Ref<HomeLayer> old(hub());
        dropAlert();
        mainScene()->changeLayerToHome();
        if (!stepUntil(game.harness(), [&] { return hub() != nullptr && hub() != old.get(); })) {
            ADD_FAILURE() << "the hub was not loaded again";
            return nullptr;
        }
        game.harness().advance(1.0);
        return hub();
    }

    GameSession game;
};

}  // namespace eng::test
