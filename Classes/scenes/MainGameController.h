#pragma once
#include <string>

#include "engine/core/Text.h"
#include "scenes/BaseController.h"

class BaseLayer;

/// The main scene: it holds one content screen at a time (`curLayer`),
/// opened first on the page it was created with, the two bars and the title
/// bar over the screens. Screens switch among themselves (BaseLayer); this
/// scene keeps the style of the newest entry and the last switch target,
/// and slides the bars. At most one exists at a time. Reference-counted;
/// the scene runner owns it. Main thread only.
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

    /// The hub.
    static MainGameController* create() { return createWithPageId(0); }
    static MainGameController* createWithPageId(int page) { return eng::make<MainGameController>(page); }
    /// The live main scene, or null while none exists.
    static MainGameController* sharedMainGameController();
    bool init(int page) { return initWithPageId(page); }
    /// Records the live scene, shows both bars and opens the page: the hub
    /// ("homeLayer.ccbi", read directly as the current screen) for pages 0,
    /// 2, 4 and any page without a screen of its own, the card groups for
    /// page 1.
    virtual bool initWithPageId(int page);
    ~MainGameController() override;

    /// Opens the card-group screen once the card-group list is held; until
    /// then the list is asked for and its answer calls this again.
    void changeLayerToCardGroup();
    /// Opens the world boss screen ("worldBossMainLayer.ccbi"): the current
    /// screen switches to it, or, while the scene has none, it is read as
    /// the current screen; the bottom bar will show.
    void changeLayerToWorldBoss();

    /// Bar slides; each stops the bar's running actions first. Down/Up for
    /// the bottom bar, Up/Down for the top bar: hiding clears the bar's
    /// will-show flag; showing happens only when the bar is hidden and its
    /// will-show flag is set.
    void moveBottomDown();
    void moveBottomUp();
    void moveTopUp();
    void moveTopDown();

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
    virtual eng::Node* getTopBarLayer() const { return topBarLayer_; }
    virtual void setTopBarLayer(eng::Node* value) { topBarLayer_ = value; }
    virtual eng::Node* getBottomBarLayer() const { return bottomBarLayer_; }
    virtual void setBottomBarLayer(eng::Node* value) { bottomBarLayer_ = value; }
    /// The title bar (a child of this scene, not retained), or null.
    virtual BaseLayer* getTitleLayer() const { return titleLayer_; }
    virtual void setTitleLayer(BaseLayer* value) { titleLayer_ = value; }

private:
    void openHub();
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
    eng::Node* topBarLayer_ = nullptr;
    eng::Node* bottomBarLayer_ = nullptr;
    BaseLayer* titleLayer_ = nullptr;
};
