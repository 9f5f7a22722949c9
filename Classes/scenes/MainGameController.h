#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "scenes/BaseController.h"

class BaseLayer;
class BattleRewardLayer;
class BottomBarLayer;
class TitleLayer;
class TopBarLayer;

/// The main scene: the hub and every menu screen live in it, one at a time
/// (the current screen, `curLayer`), with the top and bottom bars, the
/// title bar over the screens, a background picture and the popups over
/// the current screen. It is entered through the transition scene with a
/// page id that says which screen opens first (the page table of
/// openPage). Screens switch among themselves (BaseLayer); this scene
/// offers one change-layer operation per screen that other code opens by
/// name, slides the bars, and keeps the style of the newest entry and the
/// last switch target. At most one exists at a time. Reference-counted;
/// the scene runner owns it. Main thread only.
///
/// The change-layer operations switch in one of three forms: A, the
/// current screen switches (BaseLayer::changeLayerWithAction, the title
/// bar shown on the next screen), or, while the scene is being built and
/// has no current screen, the layout is read directly as the current
/// screen; B, only the first half of A (nothing without a current screen);
/// C, the current screen is removed and the layout read directly.
class MainGameController : public BaseController {
public:
    /// `changeType`: the newest screen entered sliding, or with the curtain.
    static constexpr int kChangeSlide = 1;
    static constexpr int kChangeCurtain = 2;
    /// Bar states: shown, or slid away.
    static constexpr int kBarShown = 1;
    static constexpr int kBarHidden = 2;
    /// Bar slides: 0.3 s, sine out.
    static constexpr float kBarSlideSeconds = 0.3f;
    /// How far the bars sit outside the window when slid away.
    static constexpr float kTopBarHiddenY = 100;
    static constexpr float kBottomBarHiddenY = -110;
    /// Where the row of event buttons sits on the title node.
    static constexpr float kTitleButtonsX = -40;
    static constexpr float kTitleButtonsY = -135;
    static constexpr float kTitleButtonsTallY = -158;
    static constexpr int kGuidePictureCount = 15;
    static constexpr const char* kMusic = "bgm1.m4a";
    static constexpr const char* kCommonSheet = "commonIcon.plist";
    static constexpr const char* kBackground = "di.png";

    /// The pages (`MainGamePageId`): the argument of createWithPageId and
    /// of the transition scene's target 4. Any id not listed opens the hub.
    enum MainGamePageId {
        kPageHome = 0,
        kPageCardGroup = 1,
        kPageHome2 = 2,
        kPageShop = 3,
        kPageHome4 = 4,
        kPageUpgrade = 5,
        kPageStageReward = 6,
        kPageFb = 7,
        kPageSwitch = 8,
        kPageFbReward = 9,
        kPageMyFriends = 10,
        kPageLuckydraw = 11,
        kPageGuildMember = 12,
        kPagePkSolo = 13,
        kPagePkRob = 14,
        kPagePkReport = 15,
        kPageMusouList = 16,
        kPageMusouPlayer = 17,
        kPageStageActive = 18,
        kPageDLDReward = 19,
        kPageWorldBoss = 20,
        kPageTeach = 21,
        kPageTrade = 22,
        kPageGold = 23,
        kPageMysteryShop = 24,
        kPageAllReward = 25,
        kPageNanban = 26,
    };
    /// Battle kinds of the reward screen.
    static constexpr int kRewardStage = 1;
    static constexpr int kRewardDLD = 12;
    static constexpr int kRewardNanban = 15;

    /// The hub.
    static MainGameController* create() { return createWithPageId(kPageHome); }
    static MainGameController* createWithPageId(int page) { return eng::make<MainGameController>(page); }
    /// The live main scene, or null while none exists.
    static MainGameController* sharedMainGameController();
    bool init(int page) { return initWithPageId(page); }
    /// Builds the scene: music, session models, bars, title bar, notice
    /// banner, previews, background, bar entry, then the page. Always true.
    virtual bool initWithPageId(int page);
    ~MainGameController() override;

    // --- screen switches (form in brackets) -----------------------------
    void changeLayerToHome();  // B
    /// Only once MainGameModel::lazyCardGroupList reports the list held;
    /// otherwise the list's answer calls this again. (A)
    void changeLayerToCardGroup();
    void changeLayerToStage();  // A
    /// Shows the title bar first. (A)
    void changeLayerToFb();
    /// As changeLayerToFb; then the title bar is hidden at once, to be shown
    /// by its next refresh. (A)
    void changeLayerToFbWithShowTitle();
    void changeLayerToShop();       // A
    void changeLayerToSocial();     // B
    void changeLayerToAllReward();  // A
    /// The bottom bar goes away at once and stays away. (A)
    void changeLayerToTeach();
    /// Resets the upgrade model first. (A)
    void changeLayerToUpgrade();
    void changeLayerToTechnology();  // B
    void changeLayerToConfig();      // B
    /// Shows the title bar; the settings screen replaces the current one at
    /// once. (C)
    void changeLayerToSwitch();
    void changeLayerToBattleReady();  // B
    void changeLayerToMyFriends();    // A
    void changeLayerToGuildMember();  // A
    void changeLayerToPkSolo();       // A
    /// Tells the player the robbing coins and chips gained since the last
    /// look, when either grew. (A)
    void changeLayerToPkRob();
    void changeLayerToPkReport();  // A
    void changeLayerToNanban();    // A
    /// The card-draw shop (shop 2). (A)
    void changeLayerToLuckydraw();
    void changeLayerToMusouList();    // A
    void changeLayerToMusouPlayer();  // A
    void changeLayerToStageActive();  // A
    void changeLayerToDLD();          // A
    void changeLayerToWorldBoss();    // A
    void changeLayerToTrade();        // A
    void changeLayerToGold();         // A
    void changeLayerToMysteryShop();  // A
    /// Result of a normal card draw. (B)
    void showRewardCard();
    /// Result of a premium card draw: both bars away, no title bar. (B)
    void showLuckyDraw();

    // --- reward screens: the current screen goes, the title bar hides, the
    // bottom bar slides away, and "battleRewardLayer.ccbi" becomes the
    // current screen, filled --------------------------------------------------
    /// The rewards (reward records) of an exploration.
    void changeLayerToReward(eng::List* rewards);
    /// The nightmare-stage reward; the title bar's next refresh shows it.
    void changeLayerToFbReward();
    /// The reward of a battle of `kind`: 1 stage, 12 DLD, 15 Nanban.
    void changeLayerToBattleReward(int kind);

    // --- bars ----------------------------------------------------------------
    /// Each stops the bar's running actions first and moves in 0.3 s.
    /// Hiding clears the bar's will-show flag; showing happens only when the
    /// bar is away and its will-show flag is set.
    void moveBottomDown();
    void moveBottomUp();
    void moveTopUp();
    void moveTopDown();
    /// Entry of both bars: from 100 points above (110 below) back to their
    /// layout places.
    void moveTopAndBottom();

    // --- popups ----------------------------------------------------------------
    /// Reward popups over the current screen (z 980, tag 990; a second one
    /// stacks over the first).
    void showStageReward(eng::List* rewards);
    void showSignReward(eng::List* rewards);
    void showVipReward(eng::List* rewards);
    void showTreasureReward(eng::List* rewards);
    void showMysteryReward(eng::List* rewards);
    /// The same under a heading of the caller's.
    void showDIYNameReward(eng::List* rewards, eng::Text* title);
    /// The reinforcement choice (z and tag 960), with its entry.
    void showReinforce();
    /// This scene's own arena rules (z and tag 960), with their entry.
    void showArenaRules();
    /// The daily sign-in (z 975, tag 564), unless the tutorial overlay is
    /// up and the guide model does not let it open.
    void showSignin();
    /// The row of event buttons on the title bar's title node (z 100, tag
    /// 565), lower on the tall device.
    void addTitleBtn();
    /// Tutorial picture `n` (1-15), unless the player has seen it.
    void showGuidePic(int n);
    /// The button voice of hub button `n`: the first-time line once, then
    /// one of 15 lines at random.
    void playHomtBtnSound(int n);

    /// The page the scene was opened with.
    int getPageId() const { return pageId_; }
    int getBottomBarState() const { return bottomBarState_; }
    int getTopBarState() const { return topBarState_; }

    virtual int getChangeType() const { return changeType_; }
    virtual void setChangeType(int value) { changeType_ = value; }
    virtual bool getIsBottomWillShow() const { return isBottomWillShow_; }
    virtual void setIsBottomWillShow(bool value) { isBottomWillShow_ = value; }
    virtual bool getIsTopWillShow() const { return isTopWillShow_; }
    virtual void setIsTopWillShow(bool value) { isTopWillShow_ = value; }
    /// Class name of the screen switched to last.
    virtual eng::Text* getPreLayerName() const { return preLayerName_.get(); }
    virtual void setPreLayerName(eng::Text* value) { preLayerName_ = value; }
    /// Layout file of that screen.
    virtual eng::Text* getPreCbbiName() const { return preCbbiName_.get(); }
    virtual void setPreCbbiName(eng::Text* value) { preCbbiName_ = value; }
    /// The current screen (a child of this scene, not retained), or null.
    virtual eng::Node* getCurLayer() const { return curLayer_; }
    virtual void setCurLayer(eng::Node* value) { curLayer_ = value; }
    /// The bars (children of this scene, not retained), or null.
    virtual TopBarLayer* getTopBarLayer() const { return topBarLayer_; }
    virtual void setTopBarLayer(TopBarLayer* value) { topBarLayer_ = value; }
    virtual BottomBarLayer* getBottomBarLayer() const { return bottomBarLayer_; }
    virtual void setBottomBarLayer(BottomBarLayer* value) { bottomBarLayer_ = value; }
    /// The title bar (a child of this scene, not retained), or null.
    virtual TitleLayer* getTitleLayer() const { return titleLayer_; }
    virtual void setTitleLayer(TitleLayer* value) { titleLayer_ = value; }

private:
    enum class Form { A, B, C };
    void openPage(int page);
    void openHub();
    /// The bottom bar may come back; then the switch in `form`.
    void switchTo(const char* name, const char* ccbi, Form form);
    void switchTo(const char* name, const char* ccbi, Form form, bool showTitle);
    /// Reads `ccbi` as the current screen at z 0; false (logged) when it
    /// cannot be read.
    bool placeScreen(const char* ccbi);
    template <class Bar>
    Bar* readBar(const char* ccbi);
    void showTitleBar();
    void addBanner();
    void showRobbingAlert();
    BattleRewardLayer* readRewardScreen();
    BattleRewardLayer* readRewardPopup();
    void addRewardPopup(BattleRewardLayer* popup);
    static void slide(eng::Node* bar, eng::Point to);

    int pageId_ = 0;
    int bottomBarState_ = 0;
    int topBarState_ = 0;
    int changeType_ = 0;
    bool isBottomWillShow_ = false;
    bool isTopWillShow_ = false;
    eng::Ref<eng::Text> preLayerName_;
    eng::Ref<eng::Text> preCbbiName_;
    eng::Node* curLayer_ = nullptr;
    TopBarLayer* topBarLayer_ = nullptr;
    BottomBarLayer* bottomBarLayer_ = nullptr;
    TitleLayer* titleLayer_ = nullptr;
    // Where the bars' layouts put them: the entry slides them back here.
    eng::Point topBarHome_;
    eng::Point bottomBarHome_;
};
