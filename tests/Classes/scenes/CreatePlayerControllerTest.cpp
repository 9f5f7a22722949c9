// The create-player scene: the movie first, the create-player screen at
// once without the movie, and back to the title without either.
#include <gtest/gtest.h>

#include "View/Login/CreatePlayerLayer.h"
#include "View/OtherSystems/MovieLayer.h"
#include "engine/audio/Audio.h"
#include "engine/scene/SceneRunner.h"
#include "scenes/CreatePlayerController.h"
#include "scenes/MainMenuController.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/game/GameTestEnv.h"

namespace {

// The harness is declared before the game environment, so it is built first and destroyed last in
// each test.
class CreatePlayerScene : public ::testing::Test {
protected:
    // Looks at direct children only, so a layer nested deeper is not counted; an object of a class
    // derived from T is.
    template <class T>
    int count(eng::Node* scene) const
    {
        int n = 0;
        for (eng::Node* child : scene->children()) n += dynamic_cast<T*>(child) != nullptr ? 1 : 0;
        return n;
    }
    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

TEST_F(CreatePlayerScene, OpensWithTheMovie)
{
    CreatePlayerController* scene = CreatePlayerController::create();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(count<MovieLayer>(scene), 1);
    EXPECT_EQ(count<CreatePlayerLayer>(scene), 0);
}

TEST_F(CreatePlayerScene, WithoutTheMovieTheScreenComesAtOnce)
{
    // The stub layout has to be written before create(), because the test inspects the scene's
    // children right after that call, with no frame stepped in between.
    eng::test::LayoutFolder broken;
    broken.write("movieLayer", "{}");
    CreatePlayerController* scene = CreatePlayerController::create();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(count<MovieLayer>(scene), 0);
    EXPECT_EQ(count<CreatePlayerLayer>(scene), 1);
}

TEST_F(CreatePlayerScene, WithoutEitherThePlayerGoesBackToTheTitle)
{
    eng::test::LayoutFolder broken;
    broken.write("movieLayer", "{}");
    broken.write("createPlayerLayer", "{}");
    // Unlike the tests above, this one hands the scene to the runner, since the result is a
    // different running scene, not a child of this one. The clock must then advance before the
    // check.
    eng::SceneRunner::shared().start(CreatePlayerController::create());
    h.advance(1.2);
    EXPECT_NE(dynamic_cast<MainMenuController*>(eng::SceneRunner::shared().runningScene()), nullptr);
}

}  // namespace
