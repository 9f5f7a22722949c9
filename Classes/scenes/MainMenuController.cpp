/*
 * Runs the title scene as a loop around the server-list download. superConnectServer sends the
 * request, its answer fills the list popup and puts up the patch screen, and connectServer starts
 * a socket attempt that checkSocket polls. A failed attempt, or OK on the alert of a failed
 * download, leads back to superConnectServer. A wait opened with showLoading ends when the
 * notification from waitEndName is posted under the same name. Once onExitStart sets leaving_, no
 * new download starts and a late answer is dropped.
 */
#include "scenes/MainMenuController.h"

#include <string>

#include "View/LoadingLayer.h"
#include "View/MainMenu/MainMenuLayer.h"
#include "View/MainMenu/PatchServerLayer.h"
#include "View/MainMenu/ServerListLayer.h"
#include "View/OtherSystems/MovieLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Animations.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/Textures.h"
#include "engine/http/Http.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"
#include "engine/layout/LayoutReader.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "models/MainGameModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "util/AnimationUtils.h"
#include "util/AudioUtil.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/UpdateServer.h"

namespace {
MainMenuController* live = nullptr;

std::string withoutTrailingSpace(std::string text)
{
    const std::size_t end = text.find_last_not_of(" \n\r\t");
    // The index found is the last character kept, so erasing starts one past it: "ab\r\n" gives 1,
    // and erasing from 2 leaves "ab". Empty or all-blank text gives npos and ends up empty.
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}
}  // namespace

MainMenuController* MainMenuController::sharedMainMenuController()
{
    return live;
}

bool MainMenuController::init()
{
    if (!BaseController::init()) return false;
    // Set before the layouts are read, so code that runs while they load can already find this
    // scene; the layer pointers are still null then.
    live = this;
    connectCount_ = 0;
    AudioUtil* audio = AudioUtil::sharedAudioUtil();
    audio->stopAllEffect();
    audio->playBGM("bgm1.m4a");
    eng::SpriteFrames::shared().addSheet("mainMenuDefault.plist");
    AnimationUtils::loadMMThunderAnimation();
    AnimationUtils::loadMMWeaponAnimation();
    // The layout classes are registered ahead of the two layouts read below.
    CcbLoaderUtil::loadCcbLoader();
    ConfigDataModel::shareConfigDataModel()->loadText();

    mainMenuLayer_ = eng::LayoutReader().readAs<MainMenuLayer>("mainMenuLayer.ccbi");
    if (mainMenuLayer_ != nullptr) {
        add(mainMenuLayer_, 0, kMainMenuLayerTag);
    } else {
        eng::log("MainMenuController: mainMenuLayer.ccbi could not be read");
    }
    serverListLayer_ = eng::LayoutReader().readAs<ServerListLayer>("serverListLayer.ccbi");
    if (serverListLayer_ != nullptr) {
        serverListLayer_->setVisible(false);
        add(serverListLayer_);
    } else {
        eng::log("MainMenuController: serverListLayer.ccbi could not be read");
    }

    // The results are dropped on purpose: the calls are made so that both session models exist
    // before the download starts.
    MainGameModel::sharedMainGameModel();
    DailyModel::sharedDailyModel();
    superConnectServer();
    return true;
}

void MainMenuController::onExitStart()
{
    // A logout or a start tap takes the scene away through a fade; an
    // answer in that time would choose a server (rebuilding the session
    // model a logout has just released) and connect from a scene that is
    // going.
    leaving_ = true;
    dropListDownload();
    BaseController::onExitStart();
}

void MainMenuController::cleanup()
{
    // Does nothing after onExitStart, which has already cleared listRequest_.
    dropListDownload();
    BaseController::cleanup();
}

void MainMenuController::dropListDownload()
{
    // The request keeps this scene alive until it completes; a scene that
    // has gone must not hear of it.
    if (!listRequest_) return;
    eng::Http::shared().cancel(listRequest_.get());
    listRequest_ = nullptr;
}

MainMenuController::~MainMenuController()
{
    // A newer title scene may have registered itself before this one is destroyed; its entry must
    // stay.
    if (live == this) live = nullptr;
    // Animations go first, then frames, then textures, since each kind can hold on to the next and
    // dropUnused removes just what nothing holds.
    eng::Animations::shared().remove(kAnimateMmThunder);
    eng::Animations::shared().remove(kAnimateMmWeapon);
    eng::SpriteFrames::shared().dropUnused();
    eng::Textures::shared().dropUnused();
}

void MainMenuController::superConnectServer()
{
    if (leaving_) {
        eng::log("MainMenuController: no server-list download from a title scene that is leaving");
        return;
    }
    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setUrl(UpdateServer::address(kServerListPath));
    request->setTag("getip");
    request->setResponseCallback(this, &MainMenuController::onHttpRequestCompleted);
    // One list download at a time: the newest one answers.
    if (listRequest_) eng::Http::shared().cancel(listRequest_.get());
    // Stored before sending, so the completion finds the handle and clears it.
    listRequest_ = request;
    eng::Http::shared().send(request);
    setLoadingLayer(showLoading(kListWait));
}

void MainMenuController::onHttpRequestCompleted(eng::Http*, eng::HttpResponse* response)
{
    // Clearing listRequest_ can release the request, and with it the last hold on this scene; the
    // local reference keeps the members valid until return.
    eng::Ref<MainMenuController> keep(this);
    listRequest_ = nullptr;
    if (leaving_) {
        eng::log("MainMenuController: a server list for a title scene that is leaving; dropped");
        return;
    }
    // Posted before the outcome is looked at, so the overlay closes on failure as well as on
    // success.
    eng::Notifications::shared().post(waitEndName(kListWait));
    if (response == nullptr || !response->ok()) {
        if (response != nullptr) eng::log("MainMenuController: the server list failed: %s", response->error().c_str());
        // Passing this scene as delegate makes OK call onClickAlertOK, which is how a failed
        // download is retried.
        showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(kAlertInfo13).c_str(), this);
        return;
    }
    if (serverListLayer_ != nullptr) serverListLayer_->loadServerList(withoutTrailingSpace(response->body()));
    showPatchServerLayer(0);
}

void MainMenuController::connectServer(bool useDefault)
{
    // The count is reset only in init and includes attempts that succeed. Calls that find 0 to 4
    // go ahead; the sixth finds 5 and returns before opening a wait, which also ends the cycle of
    // failure, new list and new attempt.
    if (connectCount_ >= kMaxConnects) return;
    setLoadingLayer(showLoading(kConnectWait));
    (void)SocketClient::shareSocketClient()->initConnect(useDefault);
    addTimer(&MainMenuController::checkSocket, kCheckInterval);
    ++connectCount_;
}

void MainMenuController::checkSocket(float)
{
    switch (SocketClient::shareSocketClient()->getConnectResult()) {
        case SocketClient::kConnected:
            eng::Notifications::shared().post(waitEndName(kConnectWait));
            removeTimer(&MainMenuController::checkSocket);
            break;
        case SocketClient::kConnectFailed:
            // No delegate here: the download is restarted below without waiting for OK, and a
            // delegate would start another one.
            showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(kAlertInfo13).c_str(), nullptr);
            eng::Notifications::shared().post(waitEndName(kConnectWait));
            removeTimer(&MainMenuController::checkSocket);
            // Cleared before the new download, so the next list is handled with no server chosen.
            MainGameModel::sharedMainGameModel()->setServer(nullptr);
            superConnectServer();
            break;
        // Still undecided: the timer and the wait stay, and the next look comes 0.3 s later.
        default:
            break;
    }
}

LoadingLayer* MainMenuController::getLoadingLayer() const
{
    return dynamic_cast<LoadingLayer*>(loadingLayer_.get());
}

void MainMenuController::setLoadingLayer(LoadingLayer* value)
{
    loadingLayer_ = value;
}

void MainMenuController::showServerList()
{
    if (mainMenuLayer_ != nullptr) mainMenuLayer_->hideOpNode();
    if (serverListLayer_ != nullptr) serverListLayer_->show();
}

void MainMenuController::hideServerList()
{
    if (serverListLayer_ != nullptr) serverListLayer_->hide();
    if (mainMenuLayer_ != nullptr) mainMenuLayer_->showOpNode();
}

PatchServerLayer* MainMenuController::getPatchServerLayer() const
{
    eng::Node* layer = patchServerLayer_.get();
    // The weak reference can still point to a patch screen that something else holds after it left
    // this scene, so the parent is checked too.
    return layer != nullptr && layer->parent() == this ? dynamic_cast<PatchServerLayer*>(layer) : nullptr;
}

void MainMenuController::showPatchServerLayer(int type)
{
    auto* patch = eng::LayoutReader().readAs<PatchServerLayer>("patchServerLayer.ccbi");
    if (patch == nullptr) {
        eng::log("MainMenuController: patchServerLayer.ccbi could not be read; no patch check");
        return;
    }
    // Recorded and added before the check starts, because getPatchServerLayer returns the screen
    // only when both are done.
    patchServerLayer_ = patch;
    add(patch);
    // The reset must come before the start, so that the check runs against the state without the
    // installed patch.
    if (type == 1) patch->resetPatch();
    patch->startPatchServer(type);
}

void MainMenuController::updatePatchVer()
{
    if (mainMenuLayer_ != nullptr) mainMenuLayer_->updatePatchVer();
}

void MainMenuController::showMovieLayer()
{
    movieLayer_ = eng::LayoutReader().readAs<MovieLayer>("movieLayer.ccbi");
    if (movieLayer_ != nullptr) add(movieLayer_);
}

void MainMenuController::finishPatch()
{
    if (movieLayer_ != nullptr) remove(movieLayer_);
    // The pointer does not own the layer, so it is cleared with the removal; a second call then
    // does nothing.
    movieLayer_ = nullptr;
}

void MainMenuController::showAnnounce()
{
    DailyModel* daily = DailyModel::sharedDailyModel();
    if (daily->getIsAnnounce()) return;
    if (mainMenuLayer_ != nullptr) mainMenuLayer_->addOnce(&MainMenuLayer::showAnnounce, kAnnounceDelay);
    // Set when the opening is scheduled, so another call within the 1.0 s delay does not schedule
    // it twice.
    daily->setIsAnnounce(true);
}

void MainMenuController::onClickAlertOK()
{
    superConnectServer();
}
