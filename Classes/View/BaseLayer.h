#pragma once
#include <string>

#include "engine/core/Text.h"
#include "engine/scene/Layer.h"

/// The base of every content screen of the main scene, of the title bar
/// and of most popups, with the screen switch of the whole game. A screen
/// ends its layout-loaded handler with loadLayerWithAction() (slide) or
/// loadLayerWithShow() (curtain) and later leaves with
/// changeLayerWithAction(className, layoutFile): it animates out, reads the
/// next screen from its layout, puts it under its own parent, removes
/// itself, and the main scene makes the new screen current. Every
/// transition is ignored while one of the same layer runs (isMoving).
/// Moves are 0.3 s with sine out; only children inside the window are
/// animated. Reference-counted; owned by its parent. Main thread only.
class BaseLayer : public eng::Layer {
public:
    // Tags of a screen's children that the transitions treat specially.
    /// The level-up food-card selection screen's bottom panel.
    static constexpr int kBottomPanelTag = 194;
    /// Leaves by moving exactly 320 points to the left.
    static constexpr int kShiftLeftTag = 195;
    /// A paged table view: it runs its own entry and exit.
    static constexpr int kPagedTableTag = 196;
    /// The curtain picture "di.png".
    static constexpr int kCurtainTag = 197;
    /// The holder of a text-entry box: not moved, shown when the entry ends.
    static constexpr int kEditBoxHolderTag = 566;
    /// The open title menu, on the main scene.
    static constexpr int kTitleMenuTag = 198;

    static constexpr float kMoveSeconds = 0.3f;
    /// Distance of the off-screen point beyond the window's edge.
    static constexpr float kOffscreenMargin = 30;
    /// The out position of the refresh slide for children in the left third.
    static constexpr float kRefreshLeftX = -110;
    static constexpr int kCurtainZ = 2;
    static constexpr const char* kCurtainPicture = "di.png";

    static BaseLayer* create() { return eng::make<BaseLayer>(); }
    bool init() { return eng::Layer::init(); }

    /// The screen switch with the title bar shown on the next screen.
    void changeLayerWithAction(const char* name, const char* ccbi) { changeLayerWithAction(name, ccbi, true); }
    /// The screen switch; `showTitle` is the title bar's visibility on the
    /// next screen. Curtain form when the newest entry was a curtain.
    void changeLayerWithAction(const char* name, const char* ccbi, bool showTitle);
    /// The curtain form of the switch: the curtain fades in over the screen.
    void changeLayerWithHide(const char* name, const char* ccbi);
    /// Completion of a switch: tutorial hand-off, load, placement.
    void changeLayer();
    /// Slide entry of a new screen.
    void loadLayerWithAction();
    /// Curtain entry of a new screen.
    void loadLayerWithShow();
    /// Slide exit that ends by removing the layer (popups).
    void releaseLayerWithAction();
    /// Slide out and back in, applying isLayerVisible half-way (title bar).
    void reloadLayerWithAction();
    /// End of an entry or refresh: not moving, touch on, the edit-box
    /// holder shown.
    void moveDone();
    /// Removes the layer from its parent.
    void removeSelf();
    /// Applies isLayerVisible to the layer.
    void reloadLayer();
    /// Puts up the tutorial overlay on the running scene, or restarts it.
    void addGuide();
    /// Tutorial hand-off after a battle result: may redirect the pending
    /// switch to the hub, then addGuide().
    void newGuide();

    virtual bool getIsMoving() const { return isMoving_; }
    virtual void setIsMoving(bool value) { isMoving_ = value; }
    virtual bool getIsLayerVisible() const { return isLayerVisible_; }
    virtual void setIsLayerVisible(bool value) { isLayerVisible_ = value; }
    /// Class name of the screen this screen switches to.
    virtual eng::Text* getLayerName() const { return layerName_.get(); }
    virtual void setLayerName(eng::Text* value) { layerName_ = value; }
    /// Layout file of that screen.
    virtual eng::Text* getCcbi() const { return ccbi_.get(); }
    virtual void setCcbi(eng::Text* value) { ccbi_ = value; }

    /// Where a child at x waits outside the window: beyond the nearer edge,
    /// mirrored, 30 points out.
    static float offscreenX(float x);
    /// The child lies inside the window (edges included).
    static bool isOnScreen(const eng::Node* child);

private:
    void storeTarget(const char* name, const char* ccbi);
    eng::Node* readNextScreen();

    bool isMoving_ = false;
    bool isLayerVisible_ = false;
    eng::Ref<eng::Text> layerName_;
    eng::Ref<eng::Text> ccbi_;
};
