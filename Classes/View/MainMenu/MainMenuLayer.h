#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace eng {
class NineSlice;
class Sprite;
class TextLabel;
}  // namespace eng
class LoadingLayer;
class Server;

/// The title screen, read from "mainMenuLayer.ccbi": the title art with its
/// two looping animations, the chosen server, the client and patch
/// versions and a blinking start prompt. A tap opens the server list (on
/// the server label), offers to re-install the patch (on the patch label)
/// or, anywhere else once connected, loads the config tables one piece per
/// frame and then opens the login scene. It is also where a server choice
/// becomes the session's server and a connection attempt (changeServer).
/// Reference-counted; owned by the title scene. Main thread only.
class MainMenuLayer : public eng::Layer,
                      public eng::MemberAssigner,
                      public eng::SelectorResolver,
                      public eng::NodeLoadedListener,
                      public AlertBoxDelegate {
public:
    /// What the OK of this screen's alert does.
    enum AlertPurpose { kAlertNothing = 0, kAlertReinstallPatch = 1 };
    static constexpr float kAnnounceDelay = 1.5f;
    static constexpr float kAnnounceGuard = 2.5f;
    static constexpr float kOpNodeSeconds = 0.1f;
    /// The patch label counts taps up to this far below it.
    static constexpr float kPatchLabelReach = 50;
    static constexpr const char* kLoadWait = "loadconf";

    static MainMenuLayer* create() { return eng::make<MainMenuLayer>(); }
    bool init() { return eng::Layer::init(); }
    ~MainMenuLayer() override;

    /// The tap (see the class comment).
    void ccTouchesEnded(const eng::TouchSet& touches) override;

    /// Makes `server` the session's server, drops any connection, starts a
    /// connection attempt, saves the choice and shows it.
    void changeServer(Server* server);
    /// The server's name in the colour of its type.
    void changeServerLabel(Server* server);
    /// The operation group shrinks away (0.1 s) while the server list is open.
    void hideOpNode();
    void showOpNode();
    /// The installed patch version ("text_info_107" with "<ver>").
    void updatePatchVer();
    /// Opens the login scene once the config tables are loaded.
    void jumpInGame();
    /// Every frame while loading: the next config piece once the last is done.
    void updateProgress(float dt);

    void doPieceLoadDone(eng::Object* unused);
    void doDataLoadDone(eng::Object* unused);
    void doLowVersion(eng::Object* unused);
    void forceShowAnnounce(eng::Object* unused);
    void isNewVersion(eng::Object* unused);
    /// The announcement web box.
    void showAnnounce(float dt);
    /// Taps count again.
    void finishAnnounce(float dt);

    /// OK of this screen's alert: re-installs the patch when it offered to.
    void onClickAlertOK() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    bool getCanStart() const { return canStart_; }
    int getAlertPurpose() const { return alertPurpose_; }
    /// The wait overlay of the config load (not retained), or null.
    LoadingLayer* getLoadingLayer() const;

    eng::Node* _bottomNode = nullptr;
    eng::Node* _logoNode = nullptr;
    eng::TextLabel* _serverNameLabel = nullptr;
    eng::TextLabel* _startLabel = nullptr;
    eng::NineSlice* _chooseServerSprite = nullptr;
    eng::Node* _cardsNode = nullptr;
    eng::Node* _opNode = nullptr;
    eng::TextLabel* _versionLabel = nullptr;
    eng::Sprite* _torv = nullptr;
    eng::Sprite* _torvGap = nullptr;
    eng::Sprite* _gameLogo = nullptr;
    eng::Sprite* _mainBg = nullptr;
    eng::TextLabel* _patchVersionLabel = nullptr;
    eng::Node* _progressNode = nullptr;
    eng::Node* _progressBarNode = nullptr;
    eng::TextLabel* _progressLabel = nullptr;

private:
    void addTitleAnimation(const char* frame, const char* animation);
    void startConfigLoad();

    eng::WeakRef<eng::Node> loadingLayer_;  // removes itself when its waits end
    bool canStart_ = false;
    int alertPurpose_ = kAlertNothing;
    bool pieceDone_ = false;
};

using MainMenuLayerLoader = eng::LayerLoaderFor<MainMenuLayer>;
