/*
 * Runs the main scene, where one content screen at a time sits between a top and a bottom bar,
 * with popups above. Initialization builds the bars, title and background, then openPage turns a
 * page number into the first screen. Later changes go through switchTo, which either hands the
 * change to the current screen or places the new one itself, while reward screens are swapped in
 * directly. The methods share curLayer_, the shown or hidden state of each bar, and the will-show
 * flags that decide whether a hidden bar may come back.
 */
#include "scenes/MainGameController.h"

#include <algorithm>
#include <string>

#include "View/Arena/ArenaRuleLayer.h"
#include "View/BaseLayer.h"
#include "View/GuidePicLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/ChangeReinforceLayer.h"
#include "View/Home/TopBarLayer.h"
#include "View/InformLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/TitleLayer.h"
#include "engine/actions/Ease.h"
#include "engine/actions/MoveTo.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/Textures.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/ArenaModel.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/CardGroupModel.h"
#include "models/ConfigDataModel.h"
#include "models/DeviceModel.h"
#include "models/FriendModel.h"
#include "models/GuideModel.h"
#include "models/GuildModel.h"
#include "models/InformModel.h"
#include "models/MainGameModel.h"
#include "models/MusouModel.h"
#include "models/PkModel.h"
#include "models/StageModel.h"
#include "models/TechnologyModel.h"
#include "models/UpgradeModel.h"
#include "models/WorldBoss/BossWindow.h"
#include "util/AudioUtil.h"
#include "util/GameConstants.h"

namespace {

// Set by initWithPageId and cleared by the destructor of the scene it points to; it does not own
// the scene.
MainGameController* live = nullptr;

constexpr const char* kHomeLayer = "HomeLayer";
constexpr const char* kHomeLayout = "homeLayer.ccbi";
constexpr const char* kTopBarLayout = "topBarLayer.ccbi";
constexpr const char* kBottomBarLayout = "bottomBarLayer.ccbi";
constexpr const char* kTitleLayout = "titleLayer.ccbi";
constexpr const char* kGuidePicLayout = "guidePicLayer.ccbi";
constexpr const char* kRewardLayout = "battleRewardLayer.ccbi";
constexpr const char* kSigninLayout = "signinLayer.ccbi";
constexpr const char* kTitleBtnLayout = "titleBtnLayer.ccbi";
constexpr int kTallDevice = 2;
constexpr int kLuckydrawShop = 2;
constexpr int kWonBattle = 1;
constexpr int kHomeBtnLines = 15;

}  // namespace

MainGameController* MainGameController::sharedMainGameController()
{
    return live;
}

// The steps depend on each other: the bars must exist before their positions are noted, and they
// must be sliding in before the page opens, because the page may send them out again. Missing
// layouts or pictures are logged and do not fail the scene; only the base class can do that.
bool MainGameController::initWithPageId(int page)
{
    if (!BaseController::init()) return false;
    eng::SceneRunner::shared().setProjection(eng::Projection::Default3D);
    pageId_ = page;
    // Published before any layout is read, so that code run while the bars and the first screen
    // are built can already reach this scene.
    live = this;
    // With no current screen, a Form::A switch from openPage places its screen directly.
    curLayer_ = nullptr;
    preLayerName_ = eng::Text::create("");
    preCbbiName_ = eng::Text::create("");

    AudioUtil* audio = AudioUtil::sharedAudioUtil();
    audio->stopAllEffect();
    audio->playBGM(kMusic);
    audio->resumeBGM();

    BattleModel::shareBattleModel();
    FriendModel::sharedFriendModel();
    TechnologyModel::sharedTechnologyModel()->lazyTechList();
    StageModel::sharedStageModel();
    CardGroupModel::sharedCardGroupModel();
    GuildModel::sharedGuildModel();
    MusouModel::sharedMusouModel();
    // The arena opens on a view the server pushes unasked; its model must be
    // listening by then.
    ArenaModel::sharedArenaModel();

    if (!eng::SpriteFrames::shared().addSheet(kCommonSheet)) {
        eng::log("MainGameController: %s could not be read; its pictures are missing", kCommonSheet);
    }

    topBarLayer_ = readBar<TopBarLayer>(kTopBarLayout);
    bottomBarLayer_ = readBar<BottomBarLayer>(kBottomBarLayout);
    // The positions from the layout are kept as the resting places that moveTopAndBottom slides
    // to, so they must be read before anything moves the bars.
    if (topBarLayer_ != nullptr) topBarHome_ = topBarLayer_->position();
    if (bottomBarLayer_ != nullptr) bottomBarHome_ = bottomBarLayer_->position();
    titleLayer_ = eng::LayoutReader().readAs<TitleLayer>(kTitleLayout);
    if (titleLayer_ != nullptr) {
        // Starts hidden; showTitleBar reveals it for the pages that want it.
        titleLayer_->setVisible(false);
        add(titleLayer_, kTitleBarZ);
    } else {
        eng::log("MainGameController: %s could not be read; no title bar", kTitleLayout);
    }

    addBanner();

    MainGameModel* session = MainGameModel::sharedMainGameModel();
    if (session->getIsNewSuperItem()) {
        // Cleared before the alert is shown, so the next main scene does not announce the same
        // item again.
        session->setIsNewSuperItem(false);
        showSuperItemAlert();
    }
    const eng::List* newButtons = StageModel::sharedStageModel()->getHomeNewBtnList();
    if (newButtons != nullptr && newButtons->size() != 0) showNewHomeBtn();

    // The background shares kContentZ with the screens and is added before openPage places the
    // first one. The layer is added even when its picture is missing.
    eng::Layer* background = eng::Layer::create();
    if (eng::Sprite* picture = eng::Sprite::create(kBackground)) {
        const eng::Size w = eng::SceneRunner::shared().windowSize();
        picture->setPosition(w.width / 2, w.height / 2);
        background->add(picture);
    } else {
        eng::log("MainGameController: %s could not be loaded; the background is empty", kBackground);
    }
    add(background, kContentZ);

    // moveTopAndBottom does not touch these states. They must say shown by now, or a page that
    // wants a bar hidden would find it marked hidden already and moveBottomDown would return
    // without sliding it out.
    bottomBarState_ = kBarShown;
    topBarState_ = kBarShown;
    moveTopAndBottom();

    // Comes after the entry slide on purpose: a reward page calls moveBottomDown, which stops that
    // slide and sends the bar out. In the other order the entry slide would bring the bar back
    // while its state said hidden.
    openPage(page);
    return true;
}

MainGameController::~MainGameController()
{
    // The next main scene may be initialized before this one is destroyed; the test keeps its
    // pointer from being wiped.
    if (live == this) live = nullptr;
    eng::SpriteFrames::shared().dropUnused();
    eng::Textures::shared().dropUnused();
}

// Returns null when the layout cannot be read. The members then stay null, which the bar methods
// allow for, so the scene works without that bar.
template <class Bar>
Bar* MainGameController::readBar(const char* ccbi)
{
    auto* bar = eng::LayoutReader().readAs<Bar>(ccbi);
    if (bar == nullptr) {
        eng::log("MainGameController: %s could not be read; the bar is missing", ccbi);
        return nullptr;
    }
    add(bar, kBarsZ);
    return bar;
}

// Needs both the model's permission and at least one notice; a null list counts as empty.
void MainGameController::addBanner()
{
    if (!InformModel::sharedInformModel()->mayShowBanner()) return;
    const eng::List* notices = InformModel::sharedInformModel()->getInformList();
    if (notices == nullptr || notices->size() == 0) return;
    InformLayer::openOn(this);
}

void MainGameController::showTitleBar()
{
    if (titleLayer_ != nullptr) titleLayer_->setVisible(true);
}

// Maps a page number to its first screen. Numbers below zero or above kPageNanban, and numbers
// without a case, end at the hub, so a stray page still shows something.
void MainGameController::openPage(int page)
{
    const bool hubOnly =
        page == kPageHome || page == kPageHome2 || page == kPageHome4 || page < 0 || page > kPageNanban;
    // Pages other than the hub and the two reward pages show the title bar
    // before their first screen.
    if (!hubOnly && page != kPageStageReward && page != kPageFbReward) showTitleBar();
    switch (page) {
        case kPageCardGroup:
            changeLayerToCardGroup();
            break;
        case kPageShop:
            changeLayerToShop();
            break;
        case kPageUpgrade:
            changeLayerToUpgrade();
            break;
        case kPageStageReward:
            changeLayerToBattleReward(kRewardStage);
            break;
        case kPageFb:
            changeLayerToFb();
            break;
        case kPageSwitch:
            changeLayerToSwitch();
            break;
        case kPageFbReward:
            changeLayerToFbReward();
            break;
        case kPageMyFriends:
            changeLayerToMyFriends();
            break;
        case kPageLuckydraw:
            changeLayerToLuckydraw();
            break;
        case kPageGuildMember:
            changeLayerToGuildMember();
            break;
        case kPagePkSolo:
            changeLayerToPkSolo();
            break;
        case kPagePkRob:
            changeLayerToPkRob();
            break;
        case kPagePkReport:
            changeLayerToPkReport();
            break;
        case kPageMusouList:
            changeLayerToMusouList();
            break;
        case kPageMusouPlayer:
            changeLayerToMusouPlayer();
            break;
        case kPageStageActive:
            changeLayerToStageActive();
            break;
        case kPageDLDReward:
            changeLayerToBattleReward(kRewardDLD);
            break;
        case kPageWorldBoss: {
            // While the window is open only a request goes out and curLayer_ stays as it was.
            // changeLayerToWorldBoss is a Form::A switch, so it can place its screen even if there
            // is still none.
            if (BossWindow::isOpenNow()) {
                // The boss screen opens on the answer.
                FriendModel::sharedFriendModel()->bossInfo();
            } else {
                openHub();
            }
            break;
        }
        case kPageTeach:
            changeLayerToTeach();
            break;
        case kPageTrade:
            changeLayerToTrade();
            break;
        case kPageGold:
            changeLayerToGold();
            break;
        case kPageMysteryShop:
            changeLayerToMysteryShop();
            break;
        case kPageAllReward:
            changeLayerToAllReward();
            break;
        case kPageNanban: {
            // One page number serves two outcomes: a won battle shows its reward, while no battle
            // or any other result shows the NanbanLayer screen.
            Battle* battle = BattleModel::shareBattleModel()->getBattle();
            if (battle != nullptr && battle->getBattleResult() == kWonBattle) {
                changeLayerToBattleReward(kRewardNanban);
            } else {
                changeLayerToNanban();
            }
            break;
        }
        default:
            openHub();
            break;
    }
}

void MainGameController::openHub()
{
    placeScreen(kHomeLayout);
}

// Makes the screen current only once it has been read and added; on failure curLayer_ keeps its
// value. It does not remove an earlier screen, so the caller must have done so or know that there
// is none.
bool MainGameController::placeScreen(const char* ccbi)
{
    eng::Node* screen = eng::LayoutReader().read(ccbi);
    if (screen == nullptr) {
        eng::log("MainGameController: %s could not be read; no screen", ccbi);
        return false;
    }
    add(screen, kContentZ);
    curLayer_ = screen;
    return true;
}

void MainGameController::switchTo(const char* name, const char* ccbi, Form form)
{
    switchTo(name, ccbi, form, true);
}

// Form::C swaps the screen at once. Forms A and B ask the current BaseLayer to carry out the
// change and differ only when there is no current screen: A places the new one, B does nothing.
// From an empty scene, changeLayerToShop thus shows shopLayer.ccbi, while changeLayerToSocial has
// no effect. A current screen that is not a BaseLayer makes both A and B do nothing.
void MainGameController::switchTo(const char* name, const char* ccbi, Form form, bool showTitle)
{
    if (form == Form::C) {
        // The pointer is cleared before the new layout is read, so a failed read leaves no current
        // screen instead of a pointer to the removed one.
        if (curLayer_ != nullptr) remove(curLayer_);
        curLayer_ = nullptr;
        placeScreen(ccbi);
        return;
    }
    // The cast gives null both for no screen and for a screen of another kind; the test below
    // tells the two apart. The name and the title choice matter only on this path.
    if (auto* screen = dynamic_cast<BaseLayer*>(curLayer_)) {
        screen->changeLayerWithAction(name, ccbi, showTitle);
        return;
    }
    if (form == Form::A && curLayer_ == nullptr) placeScreen(ccbi);
}

// --- screen switches ---------------------------------------------------

void MainGameController::changeLayerToHome()
{
    // The flag only permits moveBottomUp to bring the bar back; it moves nothing by itself. The
    // other switches that set it rely on the same split.
    isBottomWillShow_ = true;
    switchTo(kHomeLayer, kHomeLayout, Form::B);
}

void MainGameController::changeLayerToCardGroup()
{
    // Leaves before the flag or the screen is touched, so a false answer keeps the player where
    // they are.
    if (!MainGameModel::sharedMainGameModel()->lazyCardGroupList()) return;
    isBottomWillShow_ = true;
    switchTo("CardGroupLayer", "cardGroupLayer.ccbi", Form::A);
}

void MainGameController::changeLayerToStage()
{
    isBottomWillShow_ = true;
    switchTo("StageLayer", "stageLayer.ccbi", Form::A);
}

void MainGameController::changeLayerToFb()
{
    showTitleBar();
    isBottomWillShow_ = true;
    switchTo("NightmareStageLayer", "nightmareStageLayer.ccbi", Form::A);
}

// The title bar is hidden after the switch because changeLayerToFb shows it; hiding it earlier
// would be undone.
void MainGameController::changeLayerToFbWithShowTitle()
{
    changeLayerToFb();
    if (titleLayer_ != nullptr) {
        titleLayer_->setVisible(false);
        titleLayer_->setIsLayerVisible(true);
    }
}

void MainGameController::changeLayerToShop()
{
    isBottomWillShow_ = true;
    switchTo("ShopLayer", "shopLayer.ccbi", Form::A);
}

void MainGameController::changeLayerToSocial()
{
    isBottomWillShow_ = true;
    switchTo("SocialLayer", "socialLayer.ccbi", Form::B);
}

void MainGameController::changeLayerToAllReward()
{
    isBottomWillShow_ = true;
    switchTo("AllRewardLayer", "allRewardLayer.ccbi", Form::A);
}

// Puts the bottom bar away at once instead of sliding it. Flag and state are set as moveBottomDown
// would set them, so moveBottomUp refuses to raise the bar until another switch sets the flag
// again.
void MainGameController::changeLayerToTeach()
{
    isBottomWillShow_ = false;
    bottomBarState_ = kBarHidden;
    if (bottomBarLayer_ != nullptr) {
        // A slide still running would go on moving the bar after its position is set.
        bottomBarLayer_->stopActions();
        bottomBarLayer_->setPositionY(kBottomBarHiddenY);
    }
    switchTo("TeachLayer", "teachLayer.ccbi", Form::A);
}

void MainGameController::changeLayerToUpgrade()
{
    // Reset before the switch, so the new screen does not start from the choices of the last
    // upgrade.
    UpgradeModel::sharedUpgradeModel()->reset();
    isBottomWillShow_ = true;
    switchTo("UpgradeMainLayer", "upgradeMainLayer.ccbi", Form::A);
}

void MainGameController::changeLayerToTechnology()
{
    isBottomWillShow_ = true;
    switchTo("TechMainLayer", "techMainLayer.ccbi", Form::B);
}

void MainGameController::changeLayerToConfig()
{
    isBottomWillShow_ = true;
    switchTo("ConfigLayer", "configLayer.ccbi", Form::B);
}

// Shows the same layout as changeLayerToConfig, but by Form::C: it works without a current screen
// and skips the old screen's own change. The title bar therefore has to be shown here.
void MainGameController::changeLayerToSwitch()
{
    isBottomWillShow_ = true;
    showTitleBar();
    switchTo("ConfigLayer", "configLayer.ccbi", Form::C);
}

void MainGameController::changeLayerToBattleReady()
{
    isBottomWillShow_ = true;
    switchTo("BattleReadyLayer", "battleReadyLayer.ccbi", Form::B);
}

void MainGameController::changeLayerToMyFriends()
{
    isBottomWillShow_ = true;
    switchTo("MyFriendsLayer", "myFriendsLayer.ccbi", Form::A);
}

void MainGameController::changeLayerToGuildMember()
{
    isBottomWillShow_ = true;
    switchTo("GuildMemberLayer", "guildMemberLayer.ccbi", Form::A);
}

void MainGameController::changeLayerToPkSolo()
{
    isBottomWillShow_ = true;
    switchTo("PkSoloLayer", "pkSoloLayer.ccbi", Form::A);
}

void MainGameController::showRobbingAlert()
{
    PkModel* pk = PkModel::sharedPkModel();
    // Only when neither count grew is there nothing to tell. With coins from 100 to 120 and chips
    // from 5 to 3 the alert still appears, reporting 20 coins and 0 chips.
    if (pk->getMyCoin() <= pk->getMyLastCoin() && pk->getMyChips() <= pk->getMyLastChips()) return;
    // What the robbing brought in since the last look; a count that did not
    // grow brought nothing.
    const int coins = std::max(0, pk->getMyCoin() - pk->getMyLastCoin());
    const int chips = std::max(0, pk->getMyChips() - pk->getMyLastChips());
    std::string text = ConfigDataModel::shareConfigDataModel()->getText(kTextInfo61);
    text = eng::text::replaceFirst(text, "<coin>", std::to_string(coins));
    text = eng::text::replaceFirst(text, "<chip>", std::to_string(chips));
    showAlertBox(text.c_str(), nullptr);
}

void MainGameController::changeLayerToPkRob()
{
    isBottomWillShow_ = true;
    showRobbingAlert();
    switchTo("PkRobLayer", "pkRobLayer.ccbi", Form::A);
}

void MainGameController::changeLayerToPkReport()
{
    isBottomWillShow_ = true;
    switchTo("PvpReportLayer", "pvpReportLayer.ccbi", Form::A);
}

void MainGameController::changeLayerToNanban()
{
    isBottomWillShow_ = true;
    switchTo("NanbanLayer", "nanbanLayer.ccbi", Form::A);
}

void MainGameController::changeLayerToLuckydraw()
{
    isBottomWillShow_ = true;
    // The shop id is set first, so that it is in place when the shop screen is built.
    MainGameModel::sharedMainGameModel()->setShopId(kLuckydrawShop);
    switchTo("ShopCardLayer", "shopCardLayer.ccbi", Form::A);
}

void MainGameController::changeLayerToMusouList()
{
    isBottomWillShow_ = true;
    switchTo("MusouListLayer", "musouListLayer.ccbi", Form::A);
}

void MainGameController::changeLayerToMusouPlayer()
{
    isBottomWillShow_ = true;
    switchTo("MusouPlayerLayer", "musouPlayerLayer.ccbi", Form::A);
}

void MainGameController::changeLayerToStageActive()
{
    isBottomWillShow_ = true;
    switchTo("StageActiveLayer", "stageActiveLayer.ccbi", Form::A);
}

void MainGameController::changeLayerToDLD()
{
    isBottomWillShow_ = true;
    switchTo("DLDLayer", "dLDLayer.ccbi", Form::A);
}

void MainGameController::changeLayerToWorldBoss()
{
    isBottomWillShow_ = true;
    switchTo("WorldBossMainLayer", "worldBossMainLayer.ccbi", Form::A);
}

void MainGameController::changeLayerToTrade()
{
    isBottomWillShow_ = true;
    switchTo("TradeLayer", "tradeLayer.ccbi", Form::A);
}

void MainGameController::changeLayerToGold()
{
    isBottomWillShow_ = true;
    switchTo("ShopGoldLayer", "shopGoldLayer.ccbi", Form::A);
}

void MainGameController::changeLayerToMysteryShop()
{
    isBottomWillShow_ = true;
    switchTo("MysteryShopLayer", "mysteryShopLayer.ccbi", Form::A);
}

void MainGameController::showRewardCard()
{
    isBottomWillShow_ = true;
    switchTo("CardLuckydrawNormalLayer", "cardLuckydrawNormalLayer.ccbi", Form::B);
}

// Sends both bars out, which also withdraws their permission to return, and asks the current
// screen to change without the title. As a Form::B switch it needs a current BaseLayer; without
// one only the bars move.
void MainGameController::showLuckyDraw()
{
    moveBottomDown();
    moveTopUp();
    switchTo("CardLuckydrawLayer", "cardLuckydrawLayer.ccbi", Form::B, false);
}

// --- reward screens ------------------------------------------------------

BattleRewardLayer* MainGameController::readRewardScreen()
{
    // Clears the stage for a reward screen: the old screen goes, the title is hidden and the
    // bottom bar slides out. This happens before the read, so a failure leaves no current screen,
    // and a later Form::A switch can still place one. The caller must fill the returned screen,
    // add it and store it in curLayer_.
    if (curLayer_ != nullptr) remove(curLayer_);
    curLayer_ = nullptr;
    if (titleLayer_ != nullptr) titleLayer_->setVisible(false);
    moveBottomDown();
    auto* reward = eng::LayoutReader().readAs<BattleRewardLayer>(kRewardLayout);
    if (reward == nullptr) eng::log("MainGameController: %s could not be read; no reward screen", kRewardLayout);
    return reward;
}

void MainGameController::changeLayerToReward(eng::List* rewards)
{
    BattleRewardLayer* reward = readRewardScreen();
    if (reward == nullptr) return;
    // The rewards are filled in before the screen joins the scene; the other reward screens keep
    // the same order.
    reward->show4Explore(rewards);
    add(reward, kContentZ);
    curLayer_ = reward;
}

void MainGameController::changeLayerToFbReward()
{
    BattleRewardLayer* reward = readRewardScreen();
    if (reward == nullptr) return;
    reward->show4FbReward();
    // Has to follow readRewardScreen, which has just hidden the title bar.
    if (titleLayer_ != nullptr) titleLayer_->setIsLayerVisible(true);
    add(reward, kContentZ);
    curLayer_ = reward;
}

void MainGameController::changeLayerToBattleReward(int kind)
{
    BattleRewardLayer* reward = readRewardScreen();
    if (reward == nullptr) return;
    reward->show4Battle(kind);
    add(reward, kContentZ);
    curLayer_ = reward;
}

// --- bars ----------------------------------------------------------------

void MainGameController::slide(eng::Node* bar, eng::Point to)
{
    // A missing bar is skipped here, so the callers can keep their states up to date without
    // checking. The old slide is stopped first, since two moves at once would pull the bar to
    // different places. SineOut starts fast and slows towards the end.
    if (bar == nullptr) return;
    bar->stopActions();
    bar->run(eng::Ease::create(eng::EaseKind::SineOut, eng::MoveTo::create(kBarSlideSeconds, to)));
}

// Does nothing when the bar is already out. Otherwise it also clears the will-show flag, so a
// moveBottomUp that follows is refused until a screen switch sets the flag again.
void MainGameController::moveBottomDown()
{
    if (bottomBarState_ == kBarHidden) return;
    isBottomWillShow_ = false;
    bottomBarState_ = kBarHidden;
    slide(bottomBarLayer_, eng::Point(0, kBottomBarHiddenY));
}

// Needs a hidden bar and the permission of the current screen. The state changes when the slide
// starts, not when it ends, so a second call during the slide does not restart it.
void MainGameController::moveBottomUp()
{
    if (bottomBarState_ == kBarShown || !isBottomWillShow_) return;
    bottomBarState_ = kBarShown;
    slide(bottomBarLayer_, eng::Point(0, 0));
}

// The top bar's counterpart of moveBottomDown, with its own state and flag; the screen switches
// that permit the bottom bar do not touch this flag.
void MainGameController::moveTopUp()
{
    if (topBarState_ == kBarHidden) return;
    isTopWillShow_ = false;
    topBarState_ = kBarHidden;
    slide(topBarLayer_, eng::Point(0, kTopBarHiddenY));
}

void MainGameController::moveTopDown()
{
    if (topBarState_ == kBarShown || !isTopWillShow_) return;
    topBarState_ = kBarShown;
    slide(topBarLayer_, eng::Point(0, 0));
}

// The entry slide: each bar jumps to its layout position plus the hidden offset and glides back. A
// top bar resting at y 0, for example, starts at kTopBarHiddenY. It ignores the states and flags,
// so the caller must set the states to match.
void MainGameController::moveTopAndBottom()
{
    if (topBarLayer_ != nullptr) {
        topBarLayer_->stopActions();
        topBarLayer_->setPosition(topBarHome_.x, topBarHome_.y + kTopBarHiddenY);
        slide(topBarLayer_, topBarHome_);
    }
    if (bottomBarLayer_ != nullptr) {
        bottomBarLayer_->stopActions();
        bottomBarLayer_->setPosition(bottomBarHome_.x, bottomBarHome_.y + kBottomBarHiddenY);
        slide(bottomBarLayer_, bottomBarHome_);
    }
}

// --- popups ----------------------------------------------------------------

BattleRewardLayer* MainGameController::readRewardPopup()
{
    // Unlike readRewardScreen this leaves the current screen, the title and the bars alone,
    // because a popup lies over them. On null the callers show nothing.
    auto* popup = eng::LayoutReader().readAs<BattleRewardLayer>(kRewardLayout);
    if (popup == nullptr) eng::log("MainGameController: %s could not be read; no reward popup", kRewardLayout);
    return popup;
}

// The reward popups share one z and one tag, so a lookup by that tag does not tell which kind is
// showing.
void MainGameController::addRewardPopup(BattleRewardLayer* popup)
{
    add(popup, kRewardPopupZ, kRewardPopupTag);
}

void MainGameController::showStageReward(eng::List* rewards)
{
    // The popup is filled before it is added. The methods below differ only in the call that fills
    // it.
    if (BattleRewardLayer* popup = readRewardPopup()) {
        popup->show4StageReward(rewards);
        addRewardPopup(popup);
    }
}

void MainGameController::showSignReward(eng::List* rewards)
{
    if (BattleRewardLayer* popup = readRewardPopup()) {
        popup->show4SignReward(rewards);
        addRewardPopup(popup);
    }
}

void MainGameController::showVipReward(eng::List* rewards)
{
    if (BattleRewardLayer* popup = readRewardPopup()) {
        popup->show4VipReward(rewards);
        addRewardPopup(popup);
    }
}

void MainGameController::showTreasureReward(eng::List* rewards)
{
    if (BattleRewardLayer* popup = readRewardPopup()) {
        popup->show4Treasure(rewards);
        addRewardPopup(popup);
    }
}

void MainGameController::showMysteryReward(eng::List* rewards)
{
    if (BattleRewardLayer* popup = readRewardPopup()) {
        popup->show4Mystery(rewards);
        addRewardPopup(popup);
    }
}

void MainGameController::showDIYNameReward(eng::List* rewards, eng::Text* title)
{
    if (BattleRewardLayer* popup = readRewardPopup()) {
        popup->show4DIYNameReward(rewards, title);
        addRewardPopup(popup);
    }
}

void MainGameController::showSignin()
{
    // While the guide is on the scene, sign-in appears only if the guide model asks for it;
    // without a guide the model is not consulted.
    if (childByTag(kGuideTag) != nullptr && !GuideModel::sharedGuideModel()->getWillShowSign()) return;
    eng::Node* signin = eng::LayoutReader().read(kSigninLayout);
    if (signin == nullptr) {
        eng::log("MainGameController: %s could not be read; no sign-in", kSigninLayout);
        return;
    }
    add(signin, kSignPopupZ, kSignPopupTag);
}

// The row hangs on the title's own node, not on the scene. Everything that can fail comes before
// the old row is removed, so a failed read leaves the old buttons in place.
void MainGameController::addTitleBtn()
{
    eng::Node* titleNode = titleLayer_ != nullptr ? titleLayer_->getTitleNode() : nullptr;
    if (titleNode == nullptr) {
        eng::log("MainGameController: no title node; the event buttons are not shown");
        return;
    }
    eng::Node* buttons = eng::LayoutReader().read(kTitleBtnLayout);
    if (buttons == nullptr) {
        eng::log("MainGameController: %s could not be read; no event buttons", kTitleBtnLayout);
        return;
    }
    const bool tall = DeviceModel::sharedDeviceModel()->getDeviceId() == kTallDevice;
    buttons->setPosition(kTitleButtonsX, tall ? kTitleButtonsTallY : kTitleButtonsY);
    // Each offer screen adds the row again: the new one replaces the old,
    // so no answer opens its screen twice.
    titleNode->removeByTag(kEventButtonsTag);
    titleNode->add(buttons, kEventButtonsZ, kEventButtonsTag);
}

void MainGameController::showReinforce()
{
    auto* choice = eng::LayoutReader().readAs<ChangeReinforceLayer>("changeReinforceLayer.ccbi");
    if (choice == nullptr) {
        eng::log("MainGameController: changeReinforceLayer.ccbi could not be read; no reinforcement choice");
        return;
    }
    // Shares its z and tag with the arena rules. The layer joins the scene before its opening
    // action is played.
    add(choice, kReinforceZ, kReinforceTag);
    choice->playAction();
}

void MainGameController::showArenaRules()
{
    auto* rules = eng::LayoutReader().readAs<ArenaRuleLayer>("arenaRuleLayer.ccbi");
    if (rules == nullptr) {
        eng::log("MainGameController: arenaRuleLayer.ccbi could not be read; no rules");
        return;
    }
    // The view is set up before it is added, and the opening action comes last.
    rules->initArenaView();
    add(rules, kReinforceZ, kReinforceTag);
    rules->playAction();
}

void MainGameController::showGuidePic(int n)
{
    // The range is tested first, so the model is asked only about pictures 1 to
    // kGuidePictureCount. One it already reports as shown is not shown again.
    if (n < 1 || n > kGuidePictureCount || GuideModel::sharedGuideModel()->getIsGuidePic(n)) return;
    auto* picture = eng::LayoutReader().readAs<GuidePicLayer>(kGuidePicLayout);
    if (picture == nullptr) {
        eng::log("MainGameController: %s could not be read; no tutorial picture", kGuidePicLayout);
        return;
    }
    add(picture, kGuideZ);
    picture->initWithType(n);
}

// The first call for a button plays its introduction and stores that fact; later calls pick a line
// at random. For button 3 that is homeBtn_3_first.mp3 once, under the key sound_Key_3, then
// homeBtn_3_0.mp3 to homeBtn_3_14.mp3.
void MainGameController::playHomtBtnSound(int n)
{
    eng::Settings& settings = eng::Settings::shared();
    const std::string key = eng::formatString("sound_Key_%d", n);
    std::string file;
    if (!settings.getBool(key, false)) {
        file = eng::formatString("homeBtn_%d_first.mp3", n);
        settings.setBool(key, true);
        // A failed save does not hold back the sound; the introduction may merely play again after
        // a restart.
        if (!settings.flush()) eng::log("MainGameController: the first voice of button %d could not be saved", n);
    } else {
        file = eng::formatString("homeBtn_%d_%d.mp3", n, eng::random::rand() % kHomeBtnLines);
    }
    AudioUtil::sharedAudioUtil()->playEffect(eng::Text::create(file));
}
