/*
 * Compares the client's state after each frame with what was seen the frame before, and traces
 * only the differences. The scene comes first, because a change of scene empties the lists of
 * screens, alerts and waits that the next watchers compare against. Those three run only while a
 * scene stands without a cross-fade; the connection is watched on every frame. Nodes are
 * remembered through weak references, so one that has been destroyed reads null instead of leaving
 * a stale pointer to compare.
 */
#include "SceneWatcher.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "RunSummary.h"
#include "Trace.h"
#include "View/AlertBoxLayer.h"
#include "View/LoadingLayer.h"
#include "engine/core/Text.h"
#include "engine/core/TypeName.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/MainGameModel.h"
#include "models/Server.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"

namespace tkclient {

namespace {

// The engine's own node classes (pictures, labels, menus) are parts of a
// screen, not screens.
bool isEngineClass(const eng::Node* node)
{
    // Relies on the Itanium ABI's mangled names, where a class inside namespace eng begins with
    // "N3eng" and one outside any namespace begins with the length of its name. The node must not
    // be null, as typeid would throw.
    return std::strncmp(typeid(*node).name(), "N3eng", 5) == 0;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    // A line break becomes the two characters \n, so that a text of several lines stays on one
    // line of the trace.
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

}  // namespace

std::string SceneWatcher::nameOf(const eng::Node* node)
{
    // typeid of the dereferenced node gives its real class, not eng::Node. Null reads "none", so a
    // fade that lacks one of its ends can still be named.
    return node ? eng::typeName(typeid(*node)) : "none";
}

void SceneWatcher::afterFrame()
{
    watchScene();
    eng::SceneRunner& runner = eng::SceneRunner::shared();
    eng::Scene* scene = runner.runningScene();
    if (scene != nullptr && runner.transition() == nullptr) {
        watchScreens(scene);
        watchAlerts(scene);
        watchWait(scene);
    }
    watchConnection();
}

void SceneWatcher::watchScene()
{
    eng::SceneRunner& runner = eng::SceneRunner::shared();
    eng::FadeTransition* fade = runner.transition();
    if (fade != nullptr) {
        // A fade lasts many frames but is traced on the first one only.
        if (fade_.get() != fade) {
            fade_ = fade;
            trace_.line("scene", nameOf(fade->outgoing()) + " fades to " + nameOf(fade->incoming()));
        }
        // scene_ is left alone during a fade, so the incoming scene is announced, and the old
        // lists dropped, on the first frame after it.
        return;
    }
    fade_ = nullptr;
    // With no scene now, a null scene_ can mean that none was ever seen or that the last one is
    // gone. sceneShown_ tells them apart: the first stays silent, the second is traced once as the
    // engine's end.
    eng::Scene* scene = runner.runningScene();
    // The scene seen last reads null once it is gone.
    if (scene_.get() == scene && (scene != nullptr || !sceneShown_)) return;
    scene_ = scene;
    sceneShown_ = scene != nullptr;
    // A new scene starts with nothing seen on it.
    screens_.clear();
    alerts_.clear();
    // The wait has to be closed here: once waitShown_ is cleared, watchWait() can no longer tell
    // that an overlay was up. Screens that go with their scene get no "-" line of their own.
    if (waitShown_) trace_.line("wait", "ends with its scene");
    wait_ = nullptr;
    waitShown_ = false;
    waits_.clear();
    trace_.line("scene", scene != nullptr ? nameOf(scene) : "none (the engine has ended)");
}

void SceneWatcher::watchScreens(eng::Node* scene)
{
    // Only direct children of the scene count as screens. Alerts and the wait overlay are left out
    // because they have watchers of their own.
    std::vector<eng::Node*> now;
    for (eng::Node* child : scene->children()) {
        if (isEngineClass(child) || dynamic_cast<AlertBoxLayer*>(child) != nullptr ||
            dynamic_cast<LoadingLayer*>(child) != nullptr) {
            continue;
        }
        now.push_back(child);
    }
    // Departures are handled before arrivals, so a swap within one frame reads "- A" and then "+
    // B". The name comes from the stored entry, since the node itself may be gone.
    for (auto it = screens_.begin(); it != screens_.end();) {
        eng::Node* node = it->node.get();
        if (node == nullptr || std::find(now.begin(), now.end(), node) == now.end()) {
            trace_.line("screen", "- " + it->name);
            it = screens_.erase(it);
        } else {
            ++it;
        }
    }
    for (eng::Node* node : now) {
        // Nodes are matched by identity, not by class: a second instance of the same class gets
        // its own "+" line, though the summary's set keeps the name once.
        const bool known =
            std::any_of(screens_.begin(), screens_.end(), [node](const Seen& seen) { return seen.node.get() == node; });
        if (known) continue;
        screens_.push_back(Seen{node, nameOf(node)});
        trace_.line("screen", "+ " + screens_.back().name);
        if (summary_ != nullptr) summary_->screenShown(screens_.back().name);
    }
}

void SceneWatcher::watchAlerts(eng::Node* scene)
{
    // Only destroyed alerts are forgotten. One that left the scene but still lives stays known,
    // and is not traced again if it comes back.
    alerts_.erase(std::remove_if(alerts_.begin(), alerts_.end(), [](const auto& seen) { return !seen.get(); }),
                  alerts_.end());
    for (eng::Node* child : scene->children()) {
        auto* alert = dynamic_cast<AlertBoxLayer*>(child);
        if (alert == nullptr) continue;
        const bool known =
            std::any_of(alerts_.begin(), alerts_.end(), [alert](const auto& seen) { return seen.get() == alert; });
        if (known) continue;
        alerts_.emplace_back(alert);
        // The second button counts only if its node exists and is visible.
        const bool twoButtons = alert->_menu2Node != nullptr && alert->_menu2Node->isVisible();
        trace_.line("alert", quoted(alert->infoText()) + (twoButtons ? " [OK] [Cancel]" : " [OK]"));
        if (summary_ != nullptr) summary_->alertShown();
    }
}

void SceneWatcher::watchWait(eng::Node* scene)
{
    auto* overlay = dynamic_cast<LoadingLayer*>(scene->childByTag(BaseController::kLoadingTag));
    std::vector<std::string> now;
    if (overlay != nullptr && overlay->getWaitingCmdList() != nullptr) {
        for (eng::Object* entry : *overlay->getWaitingCmdList()) {
            // Drops the first character, so "x34" gives "34". An empty name is cut at 0, because
            // substr(1) on an empty string throws.
            auto* name = dynamic_cast<eng::Text*>(entry);
            // Entries are kept as the name of the notification that ends them.
            if (name != nullptr) now.push_back(name->str().substr(name->str().empty() ? 0 : 1));
        }
    }
    // The overlay read null once it is gone: it has ended then too.
    if (overlay != wait_.get() || (overlay == nullptr && waitShown_)) {
        // If one overlay has replaced another between two frames, both lines are written: the old
        // wait ends, then the new one shows.
        if (waitShown_) trace_.line("wait", "ends");
        wait_ = overlay;
        waitShown_ = overlay != nullptr;
        waits_.clear();
        if (overlay == nullptr) return;
        waits_ = now;
        trace_.line("wait", "shows for " + (now.empty() ? std::string("nothing") : joined(now)));
        return;
    }
    if (overlay == nullptr) return;
    std::vector<std::string> added;
    for (const std::string& name : now) {
        // Compares how often a name occurs, not just whether it does: going from "34" to "34, 34"
        // is 2 against 1 and is traced. The search in added keeps that name from being listed
        // twice.
        if (std::count(now.begin(), now.end(), name) > std::count(waits_.begin(), waits_.end(), name) &&
            std::find(added.begin(), added.end(), name) == added.end()) {
            added.push_back(name);
        }
    }
    if (!added.empty()) trace_.line("wait", "also for " + joined(added));
    // Stored even when nothing was added, so names that left are dropped silently and count as new
    // if they return.
    waits_ = now;
}

std::string SceneWatcher::clientWaits() const
{
    // Gives the list from the last watchWait(), which does not run during a fade.
    return waitShown_ && !waits_.empty() ? joined(waits_) : std::string();
}

void SceneWatcher::watchConnection()
{
    SocketClient* client = SocketClient::shareSocketClient();
    const int result = client->getConnectResult();
    const bool connected = client->isConnected();
    const int count = client->connectionCount();
    // A connection that closed and was made again between two frames
    // leaves the result as it was: only the count tells.
    const bool reconnectedUnseen = result == connectResult_ && result == SocketClient::kConnected &&
                                   count > connectionCount_ && connectionCount_ > 0;
    // With a count going from 1 to 2 and the result connected on both frames, the trace gets a
    // close and a new connection. The close is skipped if the frame before had already seen it.
    if (reconnectedUnseen) {
        if (connected_) trace_.line("net", "connection closed");
        trace_.line("net", "connected" + serverText());
    } else if (result != connectResult_) {
        if (result == SocketClient::kConnected) {
            trace_.line("net", "connected" + serverText());
        } else if (result == SocketClient::kConnectFailed) {
            trace_.line("net", "connection failed");
        } else {
            trace_.line("net", "connecting");
        }
    } else if (connected_ && !connected && result == SocketClient::kConnected) {
        // The result still reads connected after a close, so only isConnected() shows it. Storing
        // connected_ below keeps this to one line.
        trace_.line("net", "connection closed");
    }
    connectResult_ = result;
    connected_ = connected;
    connectionCount_ = count;
}

std::string SceneWatcher::serverText()
{
    MainGameModel* session = MainGameModel::currentMainGameModel();
    Server* server = session != nullptr ? session->getServer() : nullptr;
    // Without a session or a chosen server the line ends at "connected".
    if (server == nullptr) return std::string();
    return " to " + (server->getServerName() ? server->getServerName()->str() : std::string()) + " at " +
           (server->getServerIp() ? server->getServerIp()->str() : std::string()) + ":" +
           std::to_string(server->getServerPort());
}

}  // namespace tkclient
