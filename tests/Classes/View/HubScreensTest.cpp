// The hub's smaller pieces as the main scene and the dialogs use them: the
// bars, the offer buttons, the level row, the reinforcement popup, the
// settings screens and the sign-in board.
#include <gtest/gtest.h>

#include <string>

#include "View/AlertBoxLayer.h"
#include "View/Card/CardHeadNode.h"
#include "View/Config/ConfigLayer.h"
#include "View/Config/ConfigSoundLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/ChangeReinforceLayer.h"
#include "View/OtherSystems/SigninLayer.h"
#include "View/OtherSystems/TitleBtnLayer.h"
#include "View/Stage/LevelUnitNode.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FakeChannelSdk.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/ShopModel.h"
#include "scenes/MainGameController.h"
#include "scenes/MainMenuController.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/game/GameSession.h"
#include "util/AudioUtil.h"
#include "util/LJUserDelegate.h"

namespace {

// Checks small hub layers one at a time, each read from its layout file and, where it needs a
// parent, added to a running main scene. The fixture starts that scene on a fresh game session.
// Tests fill the shared models first when a layer shows their values, then call its click handlers
// directly and advance the harness for whatever takes time. Outcomes are read from the layer's
// nodes, the scene's children, the shared models and the stored settings.
class HubScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept as a plain pointer for adding layers and finding them by tag. The logout test
        // replaces the running scene and from then on asks the harness for it instead.
        main = MainGameController::create();
        eng::SceneRunner::shared().start(main);
        game.harness().step();
    }
    template <class T>
    T* read(const char* file)
    {
        // The layer comes back without a parent; a test that needs it in the scene adds it itself.
        // Callers check for null before using it.
        return eng::LayoutReader().readAs<T>(file);
    }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
};

TEST_F(HubScreensTest, OnlyOpenOffersShowAndTheShownOnesCloseUp)
{
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    session->setIsActiveReward(true);
    session->setIsVipReward(true);
    // The offer is open while its end lies in the future, here 60 seconds after the server time.
    ShopModel::sharedShopModel()->setGoldBigTime(static_cast<int>(session->getServerTime()) + 60);
    auto* row = read<TitleBtnLayer>("titleBtnLayer.ccbi");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->_image1->isVisible());
    EXPECT_FALSE(row->_image2->isVisible());
    EXPECT_TRUE(row->_image3->isVisible());
    EXPECT_FALSE(row->_image4->isVisible());
    EXPECT_TRUE(row->_image5->isVisible());
    // Buttons 2 and 4 are closed: button 1 moves twice, button 3 once, button 5 stays.
    EXPECT_FLOAT_EQ(row->_image1->positionX(), 40 + 120);
    // Each closed button to the right of an open one shifts it by 60: 40 becomes 160 with two of
    // them, 140 becomes 200 with one.
    EXPECT_FLOAT_EQ(row->_image3->positionX(), 140 + 60);
    EXPECT_FLOAT_EQ(row->_image5->positionX(), 240);
}

TEST_F(HubScreensTest, TheBottomBarDrawsItsFanOnce)
{
    auto* bar = read<BottomBarLayer>("bottomBarLayer.ccbi");
    ASSERT_NE(bar, nullptr);
    main->add(bar, 900);
    bar->drawFan();
    // The second call must find the first fan and add nothing. Looking up the tag would return one
    // node either way, hence the count over all children.
    bar->drawFan();
    eng::Node* fan = bar->childByTag(BottomBarLayer::kFanTag);
    ASSERT_NE(fan, nullptr);
    std::size_t fans = 0;
    for (eng::Node* child : bar->children()) fans += child->tag() == BottomBarLayer::kFanTag;
    EXPECT_EQ(fans, 1u);
    EXPECT_EQ(fan->zOrder(), BottomBarLayer::kFanZ);
    EXPECT_TRUE(static_cast<eng::Sprite*>(fan)->isFlippedY());
    // Two samples follow the movement: the fan is near 220 after 0.3 s and has settled 10 further
    // left by 0.6 s.
    game.harness().advance(0.3);
    EXPECT_NEAR(fan->positionX(), 220, 0.5);
    game.harness().advance(0.3);
    EXPECT_NEAR(fan->positionX(), 210, 0.5);
    bar->disableMenu();
    EXPECT_TRUE(bar->_maskBg->isVisible());
    bar->enbleMenu();
    EXPECT_FALSE(bar->_maskBg->isVisible());
}

TEST_F(HubScreensTest, ATeachingRowShowsItsLevelAndMonsterWithoutStars)
{
    eng::test::LayoutFolder art;
    // Supplies the head picture the row is expected to load; the folder object stays in scope
    // until the test ends.
    art.writeFile("1017_head.png", eng::test::pngBytes(40, 40));
    auto* row = read<LevelUnitNode>("levelUnitNode.ccbi");
    ASSERT_NE(row, nullptr);
    // Two stars are set first so that the teaching data has something to clear: all six star
    // sprites, filled and empty, must be hidden afterwards.
    row->setStar(2);
    EXPECT_TRUE(row->_star2->isVisible());
    EXPECT_FALSE(row->_star3->isVisible());
    EXPECT_TRUE(row->_unStar3->isVisible());
    LevelData* lesson = ConfigDataModel::shareConfigDataModel()->getLevelData("1031");
    ASSERT_NE(lesson, nullptr);
    row->initWithTeachLevelData(lesson);
    EXPECT_EQ(row->getNameLabel()->text(), "Zhang Jiao");
    EXPECT_EQ(row->getDescLabel()->text(), "Tier 1 of Zhang Jiao.");
    EXPECT_FALSE(row->getType()->isVisible());
    ASSERT_EQ(row->getHeadPlaceholder()->childCount(), 1u);
    EXPECT_EQ(static_cast<eng::Sprite*>(row->getHeadPlaceholder()->children()[0])->frameName(), "1017_head.png");
    for (eng::Sprite* star : {row->_star1, row->_star2, row->_star3, row->_unStar1, row->_unStar2, row->_unStar3}) {
        EXPECT_FALSE(star->isVisible());
    }
}

TEST_F(HubScreensTest, TheReinforcementPopupShowsTheRoleAndItsCardAndActsOnce)
{
    // The popup takes its texts from the session's player, so level, name, id and card are all set
    // before the layout is read.
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    me->setLevel(17);
    me->setPlayerName(eng::Text::create("Liu Bei"));
    me->setSearchId(eng::Text::create("s-1"));
    Card* card = Card::create();
    card->setCardData(ConfigDataModel::shareConfigDataModel()->getCardData(1004));
    card->setAttack(821);
    card->setHp(2433);
    me->setReinforceCard(card);
    auto* popup = read<ChangeReinforceLayer>("changeReinforceLayer.ccbi");
    ASSERT_NE(popup, nullptr);
    // The last argument is the tag by which the test later checks that the popup has gone.
    main->add(popup, 960, 960);
    popup->playAction();
    game.harness().advance(0.2);
    EXPECT_EQ(popup->_playerLvLabel->text(), "17");
    EXPECT_EQ(popup->_playerNameLabel->text(), "Liu Bei");
    EXPECT_EQ(popup->_playerIdLabel->text(), "s-1");
    EXPECT_EQ(popup->_attLabel->text(), "821");
    EXPECT_EQ(popup->_hpLabel->text(), "2433");
    // The fourth star shown and the fifth hidden pin the card's rating at four.
    EXPECT_TRUE(popup->_star4->isVisible());
    EXPECT_FALSE(popup->_star5->isVisible());
    ASSERT_EQ(popup->_headPlaceholder->childCount(), 1u);
    EXPECT_NE(dynamic_cast<CardHeadNode*>(popup->_headPlaceholder->children()[0]), nullptr);
    EXPECT_EQ(popup->_mask->opacity(), 160);
    // Both buttons are pressed with no frame in between, as a quick double touch would do. The
    // first press decides, and the second must have no effect while the popup is closing.
    popup->onClickCancel(nullptr);
    popup->onClickOK(nullptr);
    game.harness().advance(0.2);
    EXPECT_EQ(main->childByTag(960), nullptr);
    EXPECT_FALSE(main->getIsBottomWillShow());
}

TEST_F(HubScreensTest, TheSettingsListLogsOutAfterTheConfirmation)
{
    auto* list = read<ConfigLayer>("configLayer.ccbi");
    ASSERT_NE(list, nullptr);
    main->add(list);
    EXPECT_EQ(list->numberOfCellsInTableView(list->tableView()),
              static_cast<int>(ConfigDataModel::shareConfigDataModel()->getConfigCellDataArr()->size()));
    // Has to be set before the row is touched, since the confirmation below runs the logout at
    // once.
    LJUserDelegate::sharedLJUserDelegate()->setReloginOnLogout(true);
    list->touchRow("config_3");
    auto* alert = dynamic_cast<AlertBoxLayer*>(main->childByTag(1001));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->_menu2Node->isVisible());
    alert->onClickOK(nullptr);
    // Asks for the current model because that call can report that no session is left. The model
    // is gone as soon as OK returns, while the menu scene needs the following second to appear.
    EXPECT_EQ(MainGameModel::currentMainGameModel(), nullptr);
    // The default is false, so only a value really stored by the logout passes. The sound settings
    // are read in the same way, with the default opposite to what is expected.
    EXPECT_TRUE(eng::Settings::shared().getBool("login_first", false));
    game.harness().advance(1.0);
    EXPECT_NE(dynamic_cast<MainMenuController*>(game.harness().runningScene()), nullptr);
}

TEST_F(HubScreensTest, TheSoundSettingsKeepTheSwitchesAndLowPowerSilencesTheGame)
{
    auto* sound = read<ConfigSoundLayer>("configSoundLayer.ccbi");
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->_musicSelected->isVisible());
    EXPECT_TRUE(sound->_soundSelected->isVisible());
    EXPECT_FALSE(sound->_greenModeSelected->isVisible());
    sound->onClickSoundEffect(nullptr);
    EXPECT_FALSE(AudioUtil::sharedAudioUtil()->getIsEffectOpen());
    EXPECT_FALSE(eng::Settings::shared().getBool("sound_effect_selected", true));
    // Switches the effects back on, so that finding them off after the next step can only be the
    // work of low power mode.
    sound->onClickSoundEffect(nullptr);
    EXPECT_TRUE(AudioUtil::sharedAudioUtil()->getIsEffectOpen());

    // Low power halves the frame rate from 60 to 30 and turns music and effects off, storing the
    // music switch as off too.
    sound->onClickGreenMode(nullptr);
    EXPECT_TRUE(MainGameModel::sharedMainGameModel()->getIsGreenMode());
    EXPECT_DOUBLE_EQ(eng::SceneRunner::shared().frameInterval(), 1.0 / 30);
    EXPECT_FALSE(sound->_musicSelected->isVisible());
    EXPECT_FALSE(eng::Settings::shared().getBool("bgm_selected", true));
    EXPECT_FALSE(AudioUtil::sharedAudioUtil()->getIsEffectOpen());
    // Leaving the mode restores the frame rate but not the music, which stays off until the player
    // turns it on again.
    sound->onClickGreenMode(nullptr);
    EXPECT_DOUBLE_EQ(eng::SceneRunner::shared().frameInterval(), 1.0 / 60);
    EXPECT_FALSE(sound->_musicSelected->isVisible());
    EXPECT_FALSE(eng::Settings::shared().getBool("green_mode_selected", true));
}

TEST_F(HubScreensTest, TheSignInBoardClosesAndHandsBackToAWaitingTutorial)
{
    auto* board = read<SigninLayer>("signinLayer.ccbi");
    ASSERT_NE(board, nullptr);
    main->add(board, 975, 564);
    EXPECT_EQ(board->touchPriority(), SigninLayer::kTouchPriority);
    // Stands for a tutorial that waits on the board. Closing has to clear the flag, and both
    // effects are expected within the post itself, as no frame is advanced before the checks.
    GuideModel::sharedGuideModel()->setWillShowSign(true);
    eng::Notifications::shared().post(kPostCloseSignin);
    EXPECT_EQ(main->childByTag(564), nullptr);
    EXPECT_FALSE(GuideModel::sharedGuideModel()->getWillShowSign());
}

}  // namespace
