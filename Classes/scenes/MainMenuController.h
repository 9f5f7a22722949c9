#pragma once
#include "View/AlertBoxDelegate.h"
#include "scenes/BaseController.h"

namespace eng {
class Http;
class HttpResponse;
}  // namespace eng
class LoadingLayer;

/// The title scene: the first scene the application runs and the scene
/// every logout returns to. It registers the layout classes, loads the text
/// tables, downloads the server list and connects to the chosen server,
/// polling the connection result. Its alert answer restarts the list
/// download. At most one lives at a time. Reference-counted; the scene
/// runner owns it. Main thread only.
class MainMenuController : public BaseController, public AlertBoxDelegate {
public:
    /// Interval of the connection poll.
    static constexpr float kCheckInterval = 0.3f;
    /// A title scene makes at most this many connection attempts.
    static constexpr int kMaxConnects = 5;
    /// The wait events of the list download and of the connection.
    static constexpr const char* kListWait = "getiphttp";
    static constexpr const char* kConnectWait = "connect";

    static MainMenuController* create() { return eng::make<MainMenuController>(); }
    /// The live title scene, or null.
    static MainMenuController* sharedMainMenuController();
    /// Records the live scene, starts the title music, builds the title
    /// animations, registers the layout classes and loads the text tables,
    /// and makes sure the session models exist.
    bool init();
    ~MainMenuController() override;

    /// Starts the server-list download behind the wait "getiphttp".
    void superConnectServer();
    /// Completion of the list download: ends the wait; a failed download
    /// shows "alert_info_13" with this scene as delegate.
    void onHttpRequestCompleted(eng::Http* client, eng::HttpResponse* response);
    /// One connection attempt behind the wait "connect", polled every 0.3 s;
    /// nothing once five attempts were started.
    void connectServer(bool useDefault);
    /// The poll: connected ends the wait; failed shows "alert_info_13",
    /// ends the wait, clears the chosen server and downloads the list again.
    void checkSocket(float dt);

    /// OK of this scene's alert: a new list download.
    void onClickAlertOK() override;

    int getConnectCount() const { return connectCount_; }
    /// The wait overlay of this scene's last showLoading; not retained.
    virtual LoadingLayer* getLoadingLayer() const { return loadingLayer_; }
    virtual void setLoadingLayer(LoadingLayer* value) { loadingLayer_ = value; }

private:
    int connectCount_ = 0;
    LoadingLayer* loadingLayer_ = nullptr;
};
