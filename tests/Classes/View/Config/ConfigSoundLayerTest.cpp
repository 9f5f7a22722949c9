// The sound settings: a fresh install's marks, the low-power mode on and
// off with its frame interval, and the three switches in the settings
// file itself; the settings screens' title bars.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "View/Config/ConfigLayer.h"
#include "View/Config/ConfigSoundLayer.h"
#include "View/TitleLayer.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Menu.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "scenes/MainGameController.h"
#include "support/game/GameSession.h"
#include "util/AudioUtil.h"

namespace {

// Loads the settings screens into a running main scene and checks their marks, their title bar and
// what they store. Clicks are made by calling the handlers directly, and their effect is followed
// through the frame interval, the game model, the audio switches and the settings file. Settings
// are reloaded from disk before they are compared, so a value held only in memory would not pass.
class ConfigSoundLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = MainGameController::create();
        eng::SceneRunner::shared().start(main);
        game.harness().step();
    }
    // Returns null when the layout can't be read as this screen, and leaves it to the caller's
    // ASSERT to stop the test. Adding the screen to the main scene comes before the checks on that
    // scene's title bar.
    ConfigSoundLayer* load()
    {
        auto* sound = eng::LayoutReader().readAs<ConfigSoundLayer>("configSoundLayer.ccbi");
        if (sound != nullptr) main->add(sound);
        return sound;
    }
    // Reads the raw file past the Settings object, to show that the keys themselves are on disk.
    static std::string settingsFile()
    {
        std::ifstream in(eng::Settings::shared().filePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
};

TEST_F(ConfigSoundLayerTest, AFreshInstallHasMusicAndEffectsOnAndNoLowPower)
{
    ConfigSoundLayer* sound = load();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->_musicSelected->isVisible());
    EXPECT_TRUE(sound->_soundSelected->isVisible());
    EXPECT_FALSE(sound->_greenModeSelected->isVisible());
    TitleLayer* title = main->getTitleLayer();
    ASSERT_NE(title, nullptr);
    // The cast compares the same base subobject on both sides, since a delegate pointer need not
    // equal the address of the whole screen.
    EXPECT_EQ(title->getSwordMenuDelegate(), static_cast<SwordMenuDelegate*>(sound));
    EXPECT_EQ(title->getTitle()->str(), ConfigDataModel::shareConfigDataModel()->getText("title_sound"));
    EXPECT_EQ(title->getLayerName()->str(), "ConfigLayer");
    EXPECT_FALSE(title->_rightMenu->isVisible());
}

TEST_F(ConfigSoundLayerTest, LowPowerWritesTheThreeSwitchesToTheSettingsFile)
{
    ConfigSoundLayer* sound = load();
    ASSERT_NE(sound, nullptr);
    sound->onClickGreenMode(nullptr);
    EXPECT_DOUBLE_EQ(eng::SceneRunner::shared().frameInterval(), 1.0 / 30);
    EXPECT_TRUE(MainGameModel::sharedMainGameModel()->getIsGreenMode());
    EXPECT_FALSE(AudioUtil::sharedAudioUtil()->getIsEffectOpen());
    // What is on disk, read again as a restart would.
    eng::Settings& settings = eng::Settings::shared();
    settings.reload();
    // Each default passed here is the opposite of the expected value, so a key missing from the
    // file fails the check instead of passing by its default.
    EXPECT_TRUE(settings.getBool("green_mode_selected", false));
    EXPECT_FALSE(settings.getBool("bgm_selected", true));
    EXPECT_FALSE(settings.getBool("sound_effect_selected", true));
    const std::string file = settingsFile();
    for (const char* key : {"green_mode_selected", "bgm_selected", "sound_effect_selected"}) {
        EXPECT_NE(file.find(key), std::string::npos) << key;
    }
    // A second screen, loaded after the reload, has to take its marks from the stored switches and
    // not from the click on the first one.
    ConfigSoundLayer* again = load();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->_greenModeSelected->isVisible());
    EXPECT_FALSE(again->_musicSelected->isVisible());
    EXPECT_FALSE(again->_soundSelected->isVisible());

    // Off again: 60 frames a second, the sound stays off.
    again->onClickGreenMode(nullptr);
    EXPECT_DOUBLE_EQ(eng::SceneRunner::shared().frameInterval(), 1.0 / 60);
    EXPECT_FALSE(MainGameModel::sharedMainGameModel()->getIsGreenMode());
    settings.reload();
    EXPECT_FALSE(settings.getBool("green_mode_selected", true));
    EXPECT_FALSE(settings.getBool("bgm_selected", true));
    EXPECT_FALSE(again->_musicSelected->isVisible());
    again->onClickMusic(nullptr);
    settings.reload();
    EXPECT_TRUE(settings.getBool("bgm_selected", false));
}

TEST_F(ConfigSoundLayerTest, TheSettingsListReturnsToTheHub)
{
    auto* list = eng::LayoutReader().readAs<ConfigLayer>("configLayer.ccbi");
    ASSERT_NE(list, nullptr);
    main->add(list);
    TitleLayer* title = main->getTitleLayer();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getSwordMenuDelegate(), static_cast<SwordMenuDelegate*>(list));
    EXPECT_EQ(title->getTitle()->str(), ConfigDataModel::shareConfigDataModel()->getText("title_config"));
    // The layer name is the screen to go back to: the home screen for this list, and this list for
    // the sound screen.
    EXPECT_EQ(title->getLayerName()->str(), "HomeLayer");
    EXPECT_EQ(list->onClickHelp(), 0);
}

}  // namespace
