#pragma once
#include "View/AlertBoxDelegate.h"
#include "engine/core/Object.h"
#include "engine/http/HttpRequest.h"
#include "models/ModelPosts.h"
#include "scenes/BaseController.h"

namespace eng {
class Http;
class HttpResponse;
}  // namespace eng
class LoadingLayer;
class MainMenuLayer;
class MovieLayer;
class PatchServerLayer;
class ServerListLayer;

/// The title scene: the first scene the application runs and the scene
/// every logout returns to. It registers the layout classes, loads the text
/// tables, shows the title screen (tag 193) with the server-list popup over
/// it, downloads the server list, connects to the chosen server polling the
/// connection result, and after every list download puts up the patch
/// screen for a patch check. Its alert answer restarts the list download.
/// At most one lives at a time. Reference-counted; the scene runner owns
/// it. Main thread only.
class MainMenuController : public BaseController, public AlertBoxDelegate {
public:
    /// Interval of the connection poll.
    static constexpr float kCheckInterval = 0.3f;
    /// A title scene makes at most this many connection attempts.
    static constexpr int kMaxConnects = 5;
    /// The wait events of the list download and of the connection.
    static constexpr const char* kListWait = "getiphttp";
    static constexpr const char* kConnectWait = ::kConnectWait;
    /// Tag of the title screen.
    static constexpr int kMainMenuLayerTag = 193;
    static constexpr float kAnnounceDelay = 1.0f;

    static MainMenuController* create() { return eng::make<MainMenuController>(); }
    /// The live title scene, or null.
    static MainMenuController* sharedMainMenuController();
    /// Records the live scene, starts the title music, builds the title
    /// animations, registers the layout classes, loads the text tables,
    /// reads the title screen and the server list, makes sure the session
    /// models exist and starts the server-list download.
    bool init();
    ~MainMenuController() override;
    /// The scene starts to leave (a switch, often a fade, takes it away):
    /// its list download is dropped, and it starts none and hears no
    /// answer from now on.
    void onExitStart() override;
    /// Leaving the stage drops a list download still under way.
    void cleanup() override;

    /// Starts the server-list download behind the wait "getiphttp".
    void superConnectServer();
    /// Completion of the list download: ends the wait; a failed download
    /// shows "alert_info_13" with this scene as delegate; a page goes to
    /// the server list (which chooses and connects) and a patch check
    /// starts.
    void onHttpRequestCompleted(eng::Http* client, eng::HttpResponse* response);
    /// One connection attempt behind the wait "connect", polled every 0.3 s;
    /// nothing once five attempts were started.
    void connectServer(bool useDefault);
    /// The poll: connected ends the wait; failed shows "alert_info_13",
    /// ends the wait, clears the chosen server and downloads the list again.
    void checkSocket(float dt);

    /// The server-list popup opens over the title screen, whose buttons
    /// shrink away; hideServerList does the reverse.
    void showServerList();
    void hideServerList();
    /// Puts up the patch screen and starts a patch check; type 1 first
    /// deletes the installed patch (a re-install).
    void showPatchServerLayer(int type);
    /// The title screen's patch version label.
    void updatePatchVer();
    /// The opening movie over the title screen, and its removal.
    void showMovieLayer();
    void finishPatch();
    /// Opens the announcement 1.0 s from now unless it was shown today.
    void showAnnounce();

    /// OK of this scene's alert: a new list download.
    void onClickAlertOK() override;

    int getConnectCount() const { return connectCount_; }
    /// The wait overlay of this scene's last showLoading; not retained.
    virtual LoadingLayer* getLoadingLayer() const;
    virtual void setLoadingLayer(LoadingLayer* value);
    /// The title screen (a child of this scene, not retained), or null.
    virtual MainMenuLayer* getMainMenuLayer() const { return mainMenuLayer_; }
    virtual void setMainMenuLayer(MainMenuLayer* value) { mainMenuLayer_ = value; }
    ServerListLayer* getServerListLayer() const { return serverListLayer_; }
    /// The patch screen made last, while it is up; else null.
    PatchServerLayer* getPatchServerLayer() const;
    MovieLayer* getMovieLayer() const { return movieLayer_; }

private:
    ServerListLayer* serverListLayer_ = nullptr;
    eng::WeakRef<eng::Node> patchServerLayer_;
    MovieLayer* movieLayer_ = nullptr;
    int connectCount_ = 0;
    // Weak: the overlay removes itself once its waits have ended.
    eng::WeakRef<eng::Node> loadingLayer_;
    MainMenuLayer* mainMenuLayer_ = nullptr;
    eng::Ref<eng::HttpRequest> listRequest_;
    bool leaving_ = false;

    void dropListDownload();
};
