/*
 * Runs the title screen, from its first animations to the change to the login scene. A finished
 * touch is tested against the server sprite, then the patch label, and otherwise tries to enter
 * the game, which needs a connection, a chosen server and loaded config data. If the data is
 * missing, a frame timer and the posts of ConfigDataModel load it piece by piece before the scene
 * changes. canStart_ blocks touches during that load and while an announcement is being shown.
 */
#include "View/MainMenu/MainMenuLayer.h"

#include "View/LoadingLayer.h"
#include "View/MainMenu/ServerNode.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Forever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Animations.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/PlayFrames.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Server.h"
#include "net/SocketClient.h"
#include "scenes/ClearController.h"
#include "scenes/MainMenuController.h"
#include "util/AndroidUtils.h"
#include "util/AudioUtil.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/MyAssetsManager.h"

namespace {
constexpr std::uint8_t kStartDim = 50;
constexpr float kStartDimSeconds = 0.8f;
constexpr float kStartBrightSeconds = 0.5f;
}  // namespace

MainMenuLayer::~MainMenuLayer()
{
    // The observers registered in onNodeLoaded point at this layer, so they must go before it
    // does.
    eng::Notifications::shared().forgetAll(this);
}

bool MainMenuLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_bottomNode", _bottomNode) || bind("_logoNode", _logoNode) ||
           bind("_serverNameLabel", _serverNameLabel) || bind("_startLabel", _startLabel) ||
           bind("_chooseServerSprite", _chooseServerSprite) || bind("_cardsNode", _cardsNode) ||
           bind("_opNode", _opNode) || bind("_versionLabel", _versionLabel) || bind("_torv", _torv) ||
           bind("_torvGap", _torvGap) || bind("_gameLogo", _gameLogo) || bind("_mainBg", _mainBg) ||
           bind("_patchVersionLabel", _patchVersionLabel) || bind("_progressNode", _progressNode) ||
           bind("_progressBarNode", _progressBarNode) || bind("_progressLabel", _progressLabel);
}

// A missing frame gives an empty sprite, so the animation can still play on it. A missing or empty
// animation leaves the sprite still.
void MainMenuLayer::addTitleAnimation(const char* frame, const char* animation)
{
    if (_cardsNode == nullptr) return;
    eng::Sprite* sprite =
        eng::SpriteFrames::shared().find(frame) != nullptr ? eng::Sprite::fromFrameName(frame) : eng::Sprite::create();
    sprite->setPosition(0, 0);
    _cardsNode->add(sprite);
    eng::FrameAnimation* frames = eng::Animations::shared().find(animation);
    if (frames != nullptr && frames->frameCount() > 0)
        sprite->run(eng::Forever::create(eng::PlayFrames::create(frames)));
}

void MainMenuLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchMode(eng::TouchMode::AllAtOnce);
    setTouchPriority(0);
    setTouchEnabled(true);

    alertPurpose_ = kAlertNothing;
    if (_versionLabel != nullptr) _versionLabel->setText(kVersion);
    loadingLayer_ = eng::WeakRef<eng::Node>();
    // The label pulses without end in a cycle of 1.3 s: 0.8 s down to opacity 50, then 0.5 s back
    // to 255.
    if (_startLabel != nullptr) {
        _startLabel->run(eng::Forever::create(eng::Sequence::create(
            {eng::FadeTo::create(kStartDimSeconds, kStartDim), eng::FadeTo::create(kStartBrightSeconds, 255)})));
    }
    updatePatchVer();
    addTitleAnimation("mmb_thunder_1.png", kAnimateMmThunder);
    addTitleAnimation("mmb_weapon_1.png", kAnimateMmWeapon);

    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &MainMenuLayer::doLowVersion, kPostLowVersion);
    centre.observe(this, &MainMenuLayer::doPieceLoadDone, kPostConfigPieceLoaded);
    centre.observe(this, &MainMenuLayer::doDataLoadDone, kPostConfigLoaded);
    centre.observe(this, &MainMenuLayer::forceShowAnnounce, kPostForceAnnounce);
    centre.observe(this, &MainMenuLayer::isNewVersion, kPostNewVersion);

    // The announcement is marked as shown when it is scheduled, not when it opens, so loading this
    // layer again with the mark still set does not schedule another. Touches stay blocked until
    // the guard timer fires.
    DailyModel* daily = DailyModel::sharedDailyModel();
    if (daily->getIsAnnounce()) {
        canStart_ = true;
    } else {
        addOnce(&MainMenuLayer::showAnnounce, kAnnounceDelay);
        daily->setIsAnnounce(true);
        addOnce(&MainMenuLayer::finishAnnounce, kAnnounceGuard);
        canStart_ = false;
    }
}

void MainMenuLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    // Only while the server list is neither open nor moving.
    if (!canStart_ || touches.empty() || _opNode == nullptr || _opNode->scaleX() != 1.0f) return;
    AudioUtil::sharedAudioUtil()->playTouchSound();
    const eng::Point at = touches.front()->location();
    MainMenuController* title = MainMenuController::sharedMainMenuController();

    // The touch location is in world coordinates, so the sprite's origin is converted from its
    // parent's space before the test. This and the patch label come before the connection check,
    // so both can be used while offline.
    if (_chooseServerSprite != nullptr && _chooseServerSprite->parent() != nullptr) {
        const eng::Rect box = _chooseServerSprite->rectInParent();
        const eng::Rect world(_chooseServerSprite->parent()->localToWorld(box.origin), box.size);
        if (world.contains(at)) {
            if (title != nullptr) title->showServerList();
            return;
        }
    }
    if (_patchVersionLabel != nullptr) {
        eng::Rect box = _patchVersionLabel->rectInParent();
        // Lowering the origin and adding the same amount to the height extends the box downward
        // only; its top edge stays in place.
        box.origin.y -= kPatchLabelReach;
        box.size.height += kPatchLabelReach;
        if (box.contains(at)) {
            // The purpose is set before the alert opens because onClickAlertOK reads it to decide
            // what OK means.
            alertPurpose_ = kAlertReinstallPatch;
            if (title != nullptr) title->showAlertBox(kAlertInfo103, 2, this);
            return;
        }
    }
    // Without a connection the player gets a notice with no delegate, so its OK does not come back
    // to this layer.
    if (SocketClient::shareSocketClient()->getConnectResult() != SocketClient::kConnected) {
        if (title != nullptr) {
            title->showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(kAlertInfo32).c_str(), nullptr);
        }
        return;
    }
    if (MainGameModel::sharedMainGameModel()->getServer() == nullptr) return;
    // Config data that is already loaded, for example from an earlier visit to the title, skips
    // the loading steps.
    if (ConfigDataModel::shareConfigDataModel()->getIsLoadingDone()) {
        jumpInGame();
        return;
    }
    startConfigLoad();
}

// The overlay is optional: without a title controller or an overlay, the load still runs.
void MainMenuLayer::startConfigLoad()
{
    if (MainMenuController* title = MainMenuController::sharedMainMenuController()) {
        LoadingLayer* overlay = title->showLoading(kLoadWait);
        loadingLayer_ = overlay;
        if (overlay != nullptr) overlay->playAction(0);
    }
    // Starts as true so that the first timer call requests a piece; after that, each request waits
    // for the previous piece's post.
    pieceDone_ = true;
    ConfigDataModel::shareConfigDataModel()->startLoadPiece();
    addTimer(&MainMenuLayer::updateProgress, 0);
    canStart_ = false;
}

// The reference is weak, so this returns null once the overlay is gone.
LoadingLayer* MainMenuLayer::getLoadingLayer() const
{
    return dynamic_cast<LoadingLayer*>(loadingLayer_.get());
}

// Runs every frame but requests at most one piece at a time, leaving frames free to draw between
// pieces.
void MainMenuLayer::updateProgress(float)
{
    if (!pieceDone_) return;
    // Cleared before the call: if loadPiece posts its completion before returning, clearing
    // afterwards would wipe that signal and stall the load.
    pieceDone_ = false;
    ConfigDataModel::shareConfigDataModel()->loadPiece();
}

void MainMenuLayer::doPieceLoadDone(eng::Object*)
{
    pieceDone_ = true;
}

void MainMenuLayer::doDataLoadDone(eng::Object*)
{
    // The timer stops first, so no further piece is requested while the scenes fade.
    removeTimer(&MainMenuLayer::updateProgress);
    jumpInGame();
}

// Does nothing until the config data is complete. The login scene is reached through
// ClearController, which is given it as its target.
void MainMenuLayer::jumpInGame()
{
    if (!ConfigDataModel::shareConfigDataModel()->getIsLoadingDone()) return;
    eng::SceneRunner::shared().replaceWithFade(ClearController::kFadeSeconds,
                                               ClearController::createWithTargetController(SceneTarget::kLogin));
}

void MainMenuLayer::changeServer(Server* server)
{
    if (server == nullptr) return;
    // Holds the server through the session and network calls, which might release the caller's
    // object, because it is still needed for saving and for the label.
    eng::Ref<Server> keep(server);
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    session->setServer(server);
    // The old connection is closed before a new one is opened. connectServer is not passed a
    // server, so the session is given the new choice first. Without a title controller no
    // connection is opened here, but the choice is still saved and shown.
    SocketClient::shareSocketClient()->disconnect();
    if (MainMenuController* title = MainMenuController::sharedMainMenuController()) title->connectServer(false);
    session->saveServer(server);
    changeServerLabel(server);
}

void MainMenuLayer::changeServerLabel(Server* server)
{
    if (_serverNameLabel == nullptr || server == nullptr) return;
    _serverNameLabel->setText(server->getServerName() != nullptr ? server->getServerName()->str() : "");
    _serverNameLabel->setColor(ServerNode::colorOfType(server->getServerType()));
}

// Running actions are stopped first so that an unfinished showOpNode cannot pull the scale the
// other way. Touches are ignored from the moment the scale leaves 1 until showOpNode has brought
// it back.
void MainMenuLayer::hideOpNode()
{
    if (_opNode == nullptr) return;
    _opNode->stopActions();
    _opNode->run(eng::ScaleTo::create(kOpNodeSeconds, 0));
}

void MainMenuLayer::showOpNode()
{
    if (_opNode == nullptr) return;
    _opNode->stopActions();
    _opNode->run(eng::ScaleTo::create(kOpNodeSeconds, 1));
}

void MainMenuLayer::updatePatchVer()
{
    std::string version = eng::Settings::shared().getString(MyAssetsManager::kCurrentVersionKey, "0");
    // The default covers only a missing setting; a version stored as empty text is also shown as
    // 0.
    if (version.empty()) version = "0";
    const std::string text =
        eng::text::replaceFirst(ConfigDataModel::shareConfigDataModel()->getText(kTextInfo107), "<ver>", version);
    if (_patchVersionLabel != nullptr) _patchVersionLabel->setText(text);
}

void MainMenuLayer::doLowVersion(eng::Object*)
{
    if (MainMenuController* title = MainMenuController::sharedMainMenuController()) {
        title->showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(kAlertInfo42).c_str(), this);
    }
}

// The announcement opens at once in either case. Only when it was not yet marked as shown are
// touches blocked and the guard timer started; otherwise canStart_ keeps its value.
void MainMenuLayer::forceShowAnnounce(eng::Object*)
{
    DailyModel* daily = DailyModel::sharedDailyModel();
    if (!daily->getIsAnnounce()) {
        daily->setIsAnnounce(true);
        addOnce(&MainMenuLayer::finishAnnounce, kAnnounceGuard);
        canStart_ = false;
    }
    showAnnounce(0);
}

void MainMenuLayer::isNewVersion(eng::Object*) {}

void MainMenuLayer::showAnnounce(float)
{
    AndroidUtils::sharedAndroidUtils()->openWebbox(-1);
}

// Unblocks touches by time alone; it does not wait for the announcement to be closed.
void MainMenuLayer::finishAnnounce(float)
{
    canStart_ = true;
}

// OK leads to the patch layer only when the patch label's touch has set the purpose; with any
// other purpose nothing happens.
void MainMenuLayer::onClickAlertOK()
{
    if (alertPurpose_ != kAlertReinstallPatch) return;
    if (MainMenuController* title = MainMenuController::sharedMainMenuController()) title->showPatchServerLayer(1);
}
