#pragma once
#include "engine/scene/Scene.h"

namespace eng {
class Object;
}
class AlertBoxDelegate;
class Card;
class CardData;
class LoadingLayer;

/// The base of every scene of the game, with the helpers that put the
/// shared dialogs and overlays on top of it. Code that needs a scene able to
/// show dialogs tests the running scene for this type. Each helper reads its
/// layout with a fresh reader on the shared loader library and adds the
/// dialog to the scene it is called on; a layout that cannot be read gives
/// no dialog (logged). Reference-counted; the scene runner owns the running
/// scene. Main thread only.
class BaseController : public eng::Scene {
public:
    // Z orders and tags of what sits above a scene's content, for the whole
    // game (higher z draws above; the tag is how code finds the node).
    /// Alert box, and the super-item and new-home-button previews.
    static constexpr int kAlertZ = 1001;
    static constexpr int kAlertTag = 1001;
    /// Wait overlay, one per scene.
    static constexpr int kLoadingZ = 1000;
    static constexpr int kLoadingTag = 1000;
    /// Tutorial overlay and second tutorial overlay; the main scene's
    /// tutorial picture shares the z and has no tag.
    static constexpr int kGuideZ = 992;
    static constexpr int kGuideTag = 992;
    /// Share box.
    static constexpr int kSnsZ = 991;
    static constexpr int kSnsTag = 991;
    /// Card detail.
    static constexpr int kCardDetailZ = 990;
    static constexpr int kCardDetailTag = 980;
    /// Arena rules, Nanban rules, card-group fetters.
    static constexpr int kRulesZ = 990;
    static constexpr int kRulesTag = 960;
    /// Reward popup of the main scene.
    static constexpr int kRewardPopupZ = 980;
    static constexpr int kRewardPopupTag = 990;
    /// Daily sign-in popup of the main scene.
    static constexpr int kSignPopupZ = 975;
    static constexpr int kSignPopupTag = 564;
    /// Notice banner of the main scene.
    static constexpr int kNoticeBannerZ = 971;
    static constexpr int kNoticeBannerTag = 993;
    /// Reinforcement choice and the main scene's own arena-rules popup.
    static constexpr int kReinforceZ = 960;
    static constexpr int kReinforceTag = 960;
    /// Top bar and bottom bar of the main scene.
    static constexpr int kBarsZ = 900;
    /// Title bar of the main scene.
    static constexpr int kTitleBarZ = 2;
    /// Background picture and the current content screen of the main scene.
    static constexpr int kContentZ = 0;
    /// The row of event buttons on the title bar's title node.
    static constexpr int kEventButtonsZ = 100;
    static constexpr int kEventButtonsTag = 565;

    /// Also fills the seams of the classes below (`installHooks`).
    bool init();

    ~BaseController() override;
    /// Enters the scene, then counts it as live (see `running`).
    void onEnter() override;
    /// No longer live, then exits the scene.
    void onExit() override;

    /// The controller entered last of those that have entered and not yet
    /// exited (during a cross-fade, the incoming one); null when none has.
    static BaseController* running();
    /// `running()` when it is a T, else null.
    template <class T>
    static T* runningAs()
    {
        return dynamic_cast<T*>(running());
    }
    /// Fills the game connection's wait-overlay seam and the models' scene
    /// seam (SceneHooks) with operations on `running()`. Main thread.
    static void installHooks();

    /// An alert box with `text` (an alert key or a ready text) above
    /// everything; type 2 has OK and Cancel, any other type one OK button. A
    /// second alert stacks above the first. The delegate is not retained.
    void showAlertBox(const char* text, int type, AlertBoxDelegate* delegate);
    void showAlertBox(const char* text, AlertBoxDelegate* delegate) { showAlertBox(text, 1, delegate); }
    /// Adds the wait `event` to this scene's wait overlay (tag 1000), making
    /// the overlay when there is none. Returns the overlay, or null when it
    /// could not be read.
    LoadingLayer* showLoading(const char* event);
    /// The tutorial overlay, when the guide scene of the current guide step
    /// exists and the player has reached its level. True when shown.
    bool showGuideLayer();
    /// The second tutorial's overlay, when its step record exists and the
    /// player has reached its open level. True when shown.
    bool showSuperGuideLayer();
    /// The share box for `kind` (an eng::Int), when the player's share
    /// switch and super flag are on and the tutorial allows it; kinds 1-3
    /// are counted on the player first. Also run as a delayed call with the
    /// kind as its object.
    void showSnsBox(eng::Object* kind);
    /// The share box of the social screens: only the super flag gates it,
    /// nothing is counted.
    void showSnsBox4Social(eng::Object* kind);
    /// The edition's own tutorial picture `pictureId`; this edition has none,
    /// so it shows nothing. Screens call it where such a picture would come.
    void showGuidePicQX(int pictureId);
    /// The detail popup of a card the player owns.
    void showCardDetail(Card* card);
    /// The detail popup of a configuration card.
    void showCardDetailData(CardData* data);
    void showArenaRules();
    void showNanbanRules();
    void showCardGroupFetters();
    /// The super-item preview (it plays its own entry).
    void showSuperItemAlert();
    /// The preview of newly unlocked hub buttons (it plays its own entry).
    void showNewHomeBtn();

private:
    /// Reads `file` as a T with a fresh reader on the shared library; null
    /// (logged) when it cannot be read.
    template <class T>
    T* readDialog(const char* file);
};
