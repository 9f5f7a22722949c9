// The create-player screen without a connection: the name box and its
// limits, the avatar choice, the confirmation, a random name and the way
// back.
#include <gtest/gtest.h>

#include <string>

#include "View/AlertBoxLayer.h"
#include "View/Login/CreatePlayerLayer.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/EditBox.h"
#include "models/MainGameModel.h"
#include "models/User.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainMenuController.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/TableTest.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/GameTestEnv.h"

namespace {

// Loads the create-player layer from its layout into a bare running scene and works it by firing
// the selectors behind its buttons. The state the tests share is the user held by MainGameModel:
// SetUp puts a suggested name there, and typing or a random name answer overwrites it. Tests
// therefore compare the box, the layer and the user, which have to agree. The last test needs none
// of this and checks the bytes of the create request directly.
class CreateScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The user goes into the model before the layout is read, because the suggested name has
        // to be there when the layer fills in its box.
        User* user = User::create();
        user->setUserId(eng::Text::create("u-1"));
        user->setRecommondPlayerName(eng::Text::create("Zhao Yun"));
        MainGameModel::sharedMainGameModel()->setUser(user);
        scene = eng::make<BaseController>();
        eng::SceneRunner::shared().start(scene);
        screen = eng::LayoutReader().readAs<CreatePlayerLayer>("createPlayerLayer.ccbi");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use screen
        // without checking it again.
        ASSERT_NE(screen, nullptr);
        scene->add(screen);
        h.step(1);
    }
    // Reads the name back from the shared user, not from the box, so a test can tell whether an
    // edit reached the model.
    std::string name() const
    {
        return MainGameModel::sharedMainGameModel()->getUser()->getRecommondPlayerName()->str();
    }
    // Gives null when no alert is up, since a dynamic_cast of null is null. It looks the alert up
    // afresh on each call, so it follows removals and replacements.
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(scene->childByTag(BaseController::kAlertTag)); }

    // Members are built in this order and destroyed in reverse, so the harness is there before the
    // game environment and outlives it.
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    BaseController* scene = nullptr;
    CreatePlayerLayer* screen = nullptr;
};

TEST_F(CreateScreen, TheNameBoxShowsTheSuggestionAndAvatarOneIsChosen)
{
    eng::EditBox* box = screen->getNameBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent(), screen->_editPlaceholder);
    // The suggestion is the hint and not the text: the box itself stays empty until something is
    // typed.
    EXPECT_EQ(box->hint(), "Zhao Yun");
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(box->maxLength(), 12);
    EXPECT_EQ(box->contentSize(), eng::Size(100, 20));
    EXPECT_EQ(box->fontColor(), (eng::Rgb{119, 82, 49}));
    EXPECT_EQ(box->inputMode(), eng::EditInputMode::SingleLine);
    EXPECT_EQ(box->returnKey(), eng::EditReturnKey::Done);
    EXPECT_EQ(screen->getAvatarId(), 1);
    EXPECT_TRUE(screen->_chooseFrame1->isVisible());
    EXPECT_FALSE(screen->_chooseFrame2->isVisible());
    // The two frames act as one choice, so picking the second avatar must also hide the frame of
    // the first.
    ASSERT_TRUE(eng::test::fireSelector(screen, "onClickAvatar2"));
    EXPECT_EQ(screen->getAvatarId(), 2);
    EXPECT_FALSE(screen->_chooseFrame1->isVisible());
    EXPECT_TRUE(screen->_chooseFrame2->isVisible());
}

// Columns: what the player types, the name kept.
struct NameRow {
    std::string name;
    std::string typed;
    // The expected value for all three places that hold the name: the box, the user and the layer.
    std::string kept;
};

class NameLimits : public CreateScreen, public ::testing::WithParamInterface<NameRow> {};

// A name that is too long is cut, not refused, and the cut must reach the user and currentName as
// well as the box.
TEST_P(NameLimits, AreTwelveCharactersOfAnyWidth)
{
    eng::test::typeInto(screen->getNameBox(), GetParam().typed);
    EXPECT_EQ(screen->getNameBox()->text(), GetParam().kept);
    EXPECT_EQ(name(), GetParam().kept);
    EXPECT_EQ(screen->currentName(), GetParam().kept);
}

// The limit counts characters and not bytes: twelve wide characters take 36 bytes in UTF-8 and are
// kept whole. In the mixed row "Kong明" is five characters, so two of them make ten and "Ko" fills
// the twelve. The last argument supplies the test names, which gtest requires to be unique.
INSTANTIATE_TEST_SUITE_P(
    Typed, NameLimits,
    ::testing::Values(NameRow{"short", "Ma Chao", "Ma Chao"}, NameRow{"twelve_letters", "Abcdefghijkl", "Abcdefghijkl"},
                      NameRow{"thirteen_letters", "Abcdefghijklm", "Abcdefghijkl"},
                      NameRow{"twelve_wide_characters", "诸葛亮诸葛亮诸葛亮诸葛亮", "诸葛亮诸葛亮诸葛亮诸葛亮"},
                      NameRow{"thirteen_wide_characters", "诸葛亮诸葛亮诸葛亮诸葛亮孔", "诸葛亮诸葛亮诸葛亮诸葛亮"},
                      NameRow{"mixed", "Kong明Kong明Kong明xyz", "Kong明Kong明Ko"}),
    eng::test::RowName());

TEST_F(CreateScreen, AnEmptyNameIsRefusedAndAnyOtherConfirmedFirst)
{
    // Typing an empty text is not the same as leaving the box alone: it replaces the suggested
    // name in the model, so there is nothing left to create a role with.
    eng::test::typeInto(screen->getNameBox(), "");
    ASSERT_TRUE(eng::test::fireSelector(screen, "onClickCreate"));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), "Please enter a name.");
    // The second menu node is what gives an alert its two-button form, so a hidden one means a
    // plain notice with nothing to confirm.
    EXPECT_FALSE(alert()->_menu2Node->isVisible());
    // The old alert has to go first, or alert() could find it by its tag in place of the
    // confirmation.
    scene->removeByTag(BaseController::kAlertTag);

    eng::test::typeInto(screen->getNameBox(), "Ma Chao");
    ASSERT_TRUE(eng::test::fireSelector(screen, "onClickCreate"));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), "Create your role with this name?");
    EXPECT_TRUE(alert()->_menu2Node->isVisible());
    // As delegate the screen is told of the OK tap, and that is what lets the confirmation lead to
    // the create request.
    EXPECT_EQ(alert()->getDelegate(), screen);
}

TEST_F(CreateScreen, ARandomNameReplacesWhatWasTyped)
{
    eng::test::typeInto(screen->getNameBox(), "Ma Chao");
    // Posts the notification that stands for the server's answer, with the body the server would
    // send. The name is checked with no frame run in between, so it has to change during the post
    // itself.
    eng::Notifications::shared().post(commandName(kCmdRandomName),
                                      eng::Text::create(eng::test::Body().str("Huang Zhong")));
    EXPECT_EQ(screen->getNameBox()->text(), "Huang Zhong");
    EXPECT_EQ(name(), "Huang Zhong");
    // A short answer changes nothing.
    eng::Notifications::shared().post(commandName(kCmdRandomName), eng::Text::create(std::string("\x05", 1)));
    // The body of one byte is too short to hold a name, and the earlier name must survive it,
    // neither cleared nor half replaced.
    EXPECT_EQ(name(), "Huang Zhong");
}

TEST_F(CreateScreen, ReturnGoesBackToTheTitleAsAFirstStart)
{
    // Starts from false, so that the true found below can come from nothing but the return tap.
    MainGameModel::sharedMainGameModel()->setIsFirst(false);
    ASSERT_TRUE(eng::test::fireSelector(screen, "onClickReturn"));
    EXPECT_TRUE(MainGameModel::sharedMainGameModel()->getIsFirst());
    h.advance(1.0);
    EXPECT_NE(dynamic_cast<MainMenuController*>(eng::SceneRunner::shared().runningScene()), nullptr);
}

TEST(CreateBody, CarriesTheAvatarInBothByteFields)
{
    // The avatar number stands both before and after the name: avatar 2 gives "u-1", 2, "Ma Chao",
    // 2.
    EXPECT_EQ(CreatePlayerLayer::createBody("u-1", 2, "Ma Chao"),
              std::string(eng::test::Body().str("u-1").u8(2).str("Ma Chao").u8(2)));
}

}  // namespace
