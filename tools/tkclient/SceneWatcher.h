#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Node.h"

namespace tkclient {

class RunSummary;

class Trace;

/// Follows what a player would see, once after every frame, and puts each
/// change in the trace: the running scene (and the cross-fades between
/// scenes), the screens on it, every alert with its text and buttons, the
/// wait overlay showing, waiting for more, and ending, and the game
/// connection opening, failing or closing. Owned by the runner; main thread.
class SceneWatcher {
public:
    explicit SceneWatcher(Trace& trace) : trace_(trace) {}

    void afterFrame();
    /// Screens and alerts shown from now on are also counted in `summary`.
    void reportTo(RunSummary* summary) { summary_ = summary; }
    /// What the client's own wait overlay waits for now ("34, 100"), or
    /// "" while it is not up.
    std::string clientWaits() const;

    /// "Name" of a node's class, without namespaces.
    static std::string nameOf(const eng::Node* node);

private:
    struct Seen {
        eng::WeakRef<eng::Node> node;
        std::string name;
    };

    void watchScene();
    void watchScreens(eng::Node* scene);
    void watchAlerts(eng::Node* scene);
    void watchWait(eng::Node* scene);
    void watchConnection();
    /// " to NAME at HOST:PORT" of the chosen server, or "".
    static std::string serverText();

    Trace& trace_;
    RunSummary* summary_ = nullptr;
    eng::WeakRef<eng::Node> scene_;
    bool sceneShown_ = false;
    eng::WeakRef<eng::Node> fade_;
    std::vector<Seen> screens_;
    std::vector<eng::WeakRef<eng::Node>> alerts_;
    eng::WeakRef<eng::Node> wait_;
    bool waitShown_ = false;
    std::vector<std::string> waits_;
    int connectResult_ = 0;
    bool connected_ = false;
    int connectionCount_ = 0;
};

}  // namespace tkclient
