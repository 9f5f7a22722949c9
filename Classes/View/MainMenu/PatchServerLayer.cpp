/*
 * Runs one patch update from start to removal. Once the layout is loaded, the save path is set and
 * touches are claimed. startPatchServer then hands that path to a new updater and makes this
 * screen its delegate. From there the updater's callbacks drive the labels, and success, error or
 * a start that will bring no report all end in removeMe. resetPatch uses the same path, so both
 * calls need the layout loaded first.
 */
#include "View/MainMenu/PatchServerLayer.h"

#include <cstdio>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/Forever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/files/FileSystem.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/storage/Settings.h"
#include "models/ConfigDataModel.h"
#include "scenes/BaseController.h"
#include "scenes/MainMenuController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/MyAssetsManager.h"
#include "util/MyFileUtils.h"
#include "util/UpdateServer.h"

namespace {

// Every second entry is loading_0.png, so each of the other four pictures turns to it before the
// next one comes up. The list is run as a loop: eight faces at two scalings of 1/3 s each make a
// round of about 5.3 s.
const char* const kCardFaces[] = {"loading_1.png", "loading_0.png", "loading_2.png", "loading_0.png",
                                  "loading_3.png", "loading_0.png", "loading_4.png", "loading_0.png"};
constexpr float kFlipSeconds = 1.0f / 3.0f;
constexpr float kDotSeconds = 0.5f;

// May return null when neither a title controller nor a running scene exists, so the caller checks
// the result before showing an alert.
BaseController* titleOrRunning()
{
    if (MainMenuController* title = MainMenuController::sharedMainMenuController()) return title;
    return BaseController::running();
}

// The message of an alert key for a text built around it: the text table's
// entry, else the alert table's (the alert box would only look up a bare key).
std::string alertText(const char* key)
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // getText handing back the key itself counts as a miss. The comparison is by content, not by
    // pointer.
    const std::string text = config->getText(key);
    return text != key ? text : config->getAlertInfo(key);
}

}  // namespace

PatchServerLayer::~PatchServerLayer() = default;

bool PatchServerLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first bind that returns true; a name that none of them accepts gives
    // false.
    return bind("_loadingNode", _loadingNode) || bind("_mask", _mask) ||
           bind("_textProgressLabel", _textProgressLabel) || bind("_progressLabel", _progressLabel) ||
           bind("_progressDetailLabel", _progressDetailLabel) || bind("_loadingSprite", _loadingSprite) ||
           bind("_loadingLabel", _loadingLabel) || bind("_infoLabel", _infoLabel) ||
           bind("_progressJpLabel", _progressJpLabel) || bind("_progressDetailJpLabel", _progressDetailJpLabel) ||
           bind("_skipLabel", _skipLabel) || bind("_leftInfoLabel", _leftInfoLabel) ||
           bind("_QXLoadingNode", _QXLoadingNode) || bind("_suit1", _suit1) || bind("_suit2", _suit2) ||
           bind("_suit3", _suit3) || bind("_suit4", _suit4) || bind("_loadingLabel2", _loadingLabel2);
}

void PatchServerLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    // The card faces are the wait overlay's.
    eng::SpriteFrames::shared().addSheet("alertBox.plist");
    // Both startPatchServer and resetPatch work on this path, so it has to be set before either is
    // called.
    pathToSave_ = MyFileUtils::getPatchPath();
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    for (eng::Node* hidden :
         {static_cast<eng::Node*>(_progressJpLabel), static_cast<eng::Node*>(_progressDetailJpLabel),
          static_cast<eng::Node*>(_skipLabel), static_cast<eng::Node*>(_leftInfoLabel)}) {
        // A label that the layout did not bind is still null and is passed over.
        if (hidden != nullptr) hidden->setVisible(false);
    }
}

bool PatchServerLayer::ccTouchBegan(eng::Touch*)
{
    // Returning true claims the touch, and with swallowing switched on in onNodeLoaded that is
    // what keeps it from the layers beneath.
    return true;
}

void PatchServerLayer::startPatchServer(int)
{
    MyFileUtils::createDownloadedDir();
    assetsManager_ = std::make_unique<MyAssetsManager>(UpdateServer::address(kPatchPackagePath),
                                                       UpdateServer::address(kVersionFilePath), pathToSave_);
    // The delegate is set before startUpdate so that no report can arrive without a receiver.
    assetsManager_->setDelegate(this);
    assetsManager_->setConnectionTimeout(kConnectionTimeout);
    if (_progressLabel != nullptr) _progressLabel->setText("0%");
    // A refused start alone does not close the screen: while a report is pending, onSuccess or
    // onError will still come and close it.
    if (!assetsManager_->startUpdate() && !assetsManager_->hasPendingReport()) {
        // No callback is coming (another update runs, or there is nothing to
        // ask): a modal screen must not stay up for good.
        eng::log("PatchServerLayer: no update was started; the screen goes");
        removeMe();
        return;
    }
    // The animations wait half a second. If the update ends sooner, removeAllTimers in removeMe
    // cancels this call.
    addOnce(&PatchServerLayer::showLoading, kLoadingDelay);
}

void PatchServerLayer::resetPatch()
{
    if (_progressLabel != nullptr) _progressLabel->setText("");
    // A failed removal is only logged; the version is still forgotten and the settings are still
    // written.
    if (!eng::fs::removeAll(pathToSave_)) eng::log("PatchServerLayer: %s could not be removed", pathToSave_.c_str());
    MyAssetsManager::deleteVersion();
    if (!eng::Settings::shared().flush()) eng::log("PatchServerLayer: the settings could not be saved");
}

void PatchServerLayer::showLoading(float)
{
    if (_loadingSprite != nullptr) {
        eng::Sprite* sprite = _loadingSprite;
        std::vector<eng::Action*> steps;
        for (const char* face : kCardFaces) {
            const std::string frame = face;
            // A flip is the width shrinking to 0, the picture changing while nothing of it can be
            // seen, and the width growing back to 1. Swapping at any other point would show the
            // change.
            steps.push_back(eng::ScaleTo::create(kFlipSeconds, 0, 1));
            steps.push_back(eng::CallFunc::create([sprite, frame] { sprite->setFrameName(frame); }));
            steps.push_back(eng::ScaleTo::create(kFlipSeconds, 1, 1));
        }
        sprite->run(eng::Forever::create(eng::make<eng::Sequence>(steps)));
    }
    if (_loadingLabel != nullptr) {
        auto dots = [this](int step) { return eng::CallFunc::create([this, step] { loadingText(step); }); };
        // Four texts held for half a second each give a round of 2 s.
        _loadingLabel->run(eng::Forever::create(
            eng::Sequence::create({dots(0), eng::Wait::create(kDotSeconds), dots(1), eng::Wait::create(kDotSeconds),
                                   dots(2), eng::Wait::create(kDotSeconds), dots(3), eng::Wait::create(kDotSeconds)})));
    }
}

void PatchServerLayer::loadingText(int step)
{
    static const char* const kDots[] = {"", ".", "..", "..."};
    // The range check protects the index into kDots, which has exactly four entries.
    if (_loadingLabel == nullptr || step < 0 || step > 3) return;
    _loadingLabel->setText(ConfigDataModel::shareConfigDataModel()->getText(kTextInfo54) + kDots[step]);
}

void PatchServerLayer::onProgress(int percent, double total, double now)
{
    char text[64];
    if (_progressLabel != nullptr) {
        std::snprintf(text, sizeof text, "%d%%", percent);
        _progressLabel->setText(text);
    }
    if (_progressDetailLabel != nullptr) {
        // Byte counts are shown in whole units of 1024, rounded down: now = 1536 and total = 10240
        // read "1k/10k".
        std::snprintf(text, sizeof text, "%dk/%dk", static_cast<int>(now / 1024), static_cast<int>(total / 1024));
        _progressDetailLabel->setText(text);
    }
    // Reaching 100 percent only swaps the labels. The screen stays up until onSuccess or onError
    // arrives.
    if (percent == 100) {
        if (_textProgressLabel != nullptr) _textProgressLabel->setVisible(false);
        if (_infoLabel != nullptr) {
            _infoLabel->setText(ConfigDataModel::shareConfigDataModel()->getText(kTextInfo65));
            _infoLabel->setVisible(true);
        }
    }
}

void PatchServerLayer::onSuccess()
{
    ConfigDataModel::shareConfigDataModel()->reset();
    // The title controller may be absent, and then there is no version label to refresh.
    if (MainMenuController* title = MainMenuController::sharedMainMenuController()) title->updatePatchVer();
    removeMe();
}

void PatchServerLayer::onError(int errorCode)
{
    // kNoNewVersion closes the screen quietly and leaves the stored version alone. Other codes are
    // appended to the message, so code 3 ends it with "(e3)", and the stored version is
    // overwritten and saved.
    if (errorCode != MyAssetsManager::kNoNewVersion) {
        const std::string text = eng::formatString("%s(e%d)", alertText(kAlertInfo104).c_str(), errorCode);
        if (BaseController* scene = titleOrRunning()) scene->showAlertBox(text.c_str(), nullptr);
        eng::Settings::shared().setString(MyAssetsManager::kDownloadedVersionKey, "");
        if (!eng::Settings::shared().flush()) eng::log("PatchServerLayer: the settings could not be saved");
    }
    removeMe();
}

void PatchServerLayer::removeMe()
{
    // Actions and timers stop before the detach so that none fires on a screen that has left the
    // scene. The detach comes last because it may drop the last reference to this object; callers
    // touch no member afterwards.
    stopActions();
    removeAllTimers();
    detach();
}
