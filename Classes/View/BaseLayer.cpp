/*
 * Runs the animated entries, exits and switches between screens. Each transition raises isMoving_,
 * gives the children actions that last kMoveSeconds, and hangs its follow-up step on a single
 * action, so that step runs once however many children move. Entries normally end in moveDone,
 * popups in removeSelf, and switches in changeLayer, which settles the tutorial, reads the stored
 * target and swaps the layers. The change type kept by the main controller links the two halves:
 * the newest entry sets it, and the next exit picks slide or curtain from it. layerName_ and ccbi_
 * carry the target from the start of the exit to its end.
 */
#include "View/BaseLayer.h"

#include <vector>

#include "View/GuideLayer.h"
#include "View/TitleLayer.h"
#include "View/Upgrade/UpgradeCardSelectLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/ConfigDataModel.h"
#include "models/Guide/GuideSceneData.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/ResultInfo.h"
#include "models/SelectModel.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/TripleTableView.h"

namespace {

constexpr const char* kHomeLayer = "HomeLayer";
// Also the stop condition in readNextScreen: a failed read of this layout is not tried a second
// time.
constexpr const char* kHomeLayout = "homeLayer.ccbi";
// Switches to these keep a stored battle result for the switch after them.
constexpr const char* kFriendBoxLayer = "FriendBoxLayer";
constexpr const char* kBattleRewardLayer = "BattleRewardLayer";
// Tutorial levels after whose battle the switch lands on the hub.
constexpr int kHubLevels[] = {105, 106, 201, 202, 204, 206, 305, 308, 409};
constexpr int kHubGuideTag = 14;
// A stored result with a level status above this, or a result of 2, hands
// nothing on.
constexpr int kMaxHandedStatus = 2;
constexpr int kIgnoredResult = 2;

eng::Size window()
{
    return eng::SceneRunner::shared().windowSize();
}

// All slides share this duration and easing, which is why a callback placed behind one child's
// move can stand for the end of all of them.
eng::Action* move(eng::Point to)
{
    return eng::Ease::create(eng::EaseKind::SineOut, eng::MoveTo::create(BaseLayer::kMoveSeconds, to));
}

// The name must match exactly; a null name keeps nothing.
bool keepsResult(const eng::Text* name)
{
    return name != nullptr && (name->equals(kFriendBoxLayer) || name->equals(kBattleRewardLayer));
}

// Returns null when the picture cannot be loaded, so callers must have a way on without it. The
// starting opacity is 255 for an entry that fades out and 0 for an exit that fades in.
eng::Sprite* curtainPicture(std::uint8_t opacity)
{
    eng::Sprite* curtain = eng::Sprite::create(BaseLayer::kCurtainPicture);
    if (curtain == nullptr) return nullptr;
    const eng::Size w = window();
    curtain->setPosition(w.width / 2, w.height / 2);
    curtain->setOpacity(opacity);
    return curtain;
}

}  // namespace

// Mirrors x at the nearer edge and adds the margin. In a window 640 wide, 500 becomes 1280 - 500 +
// 30 = 810 and 100 becomes -130; exactly half, 320, counts as left and becomes -350.
float BaseLayer::offscreenX(float x)
{
    const float w = window().width;
    return x > w / 2 ? 2 * w - x + kOffscreenMargin : -x - kOffscreenMargin;
}

// Tests only the child's position point, not its size: a child whose position is outside is
// skipped by the slides even if part of it reaches into the window.
bool BaseLayer::isOnScreen(const eng::Node* child)
{
    const eng::Size w = window();
    const eng::Point p = child->position();
    return p.x >= 0 && p.x <= w.width && p.y >= 0 && p.y <= w.height;
}

// Null becomes an empty text, so both fields are set once a switch has begun.
void BaseLayer::storeTarget(const char* name, const char* ccbi)
{
    layerName_ = eng::Text::create(name != nullptr ? name : "");
    ccbi_ = eng::Text::create(ccbi != nullptr ? ccbi : "");
}

void BaseLayer::loadLayerWithAction()
{
    if (isMoving_) return;
    isMoving_ = true;
    // Remembered for the exit: changeLayerWithAction reads it to choose the matching form.
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->setChangeType(MainGameController::kChangeSlide);
    }
    const float w = window().width;
    bool first = true;
    bool listEntry = false;
    const std::vector<eng::Node*> children = this->children();
    for (eng::Node* child : children) {
        // Skipped here and made visible by moveDone, once the other children have arrived.
        if (child->tag() == kEditBoxHolderTag) continue;
        if (child->tag() == kPagedTableTag) {
            if (auto* list = dynamic_cast<TripleTableView*>(child)) {
                list->loadLayerWithAction();
                // Marks that a list runs its own entry. If no other child slides, this method
                // schedules no moveDone.
                listEntry = true;
            }
            continue;
        }
        if (!isOnScreen(child)) continue;
        const eng::Point home = child->position();
        // offscreenX(0) would be only 30 points left of the edge, leaving a wide child at x 0
        // partly in view; it starts a whole window width further out instead.
        child->setPositionX(home.x == 0 ? -w - kOffscreenMargin : offscreenX(home.x));
        if (first) {
            child->run(eng::Sequence::create({move(home), eng::CallFunc::create(this, &BaseLayer::moveDone)}));
            first = false;
        } else {
            child->run(move(home));
        }
    }
    // With nothing to slide in and no list to finish the entry, the screen
    // is ready when a slide would have ended.
    if (first && !listEntry) {
        run(eng::Sequence::create(
            {eng::Wait::create(kMoveSeconds), eng::CallFunc::create(this, &BaseLayer::moveDone)}));
    }
}

void BaseLayer::loadLayerWithShow()
{
    if (isMoving_) return;
    isMoving_ = true;
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->setChangeType(MainGameController::kChangeCurtain);
    }
    eng::Sprite* curtain = curtainPicture(255);
    if (curtain == nullptr) {
        eng::log("BaseLayer: %s could not be loaded; the entry goes without the curtain", kCurtainPicture);
        run(eng::Sequence::create(
            {eng::Wait::create(kMoveSeconds), eng::CallFunc::create(this, &BaseLayer::moveDone)}));
        return;
    }
    // The faded curtain stays a child under its tag, so changeLayerWithHide can find it and fade
    // it in again.
    add(curtain, kCurtainZ, kCurtainTag);
    curtain->run(eng::Sequence::create(
        {eng::FadeTo::create(kMoveSeconds, 0), eng::CallFunc::create(this, &BaseLayer::moveDone)}));
}

void BaseLayer::changeLayerWithAction(const char* name, const char* ccbi, bool showTitle)
{
    if (isMoving_) return;
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main != nullptr) {
        // The title bar gets its new visibility before its refresh starts, because reloadLayer
        // applies the stored value half-way through.
        if (BaseLayer* title = main->getTitleLayer()) {
            title->setIsLayerVisible(showTitle);
            title->reloadLayerWithAction();
        }
        // This hand-over must come before isMoving_ is raised below, since changeLayerWithHide
        // returns at once when the flag is set.
        if (main->getChangeType() == MainGameController::kChangeCurtain) {
            changeLayerWithHide(name, ccbi);
            return;
        }
    }
    setTouchEnabled(false);
    isMoving_ = true;
    if (main != nullptr) {
        if (auto* menu = dynamic_cast<BaseLayer*>(main->childByTag(kTitleMenuTag))) menu->releaseLayerWithAction();
    }
    if (childByTag(kBottomPanelTag) != nullptr) {
        if (auto* select = dynamic_cast<UpgradeCardSelectLayer*>(this)) select->moveBottom();
    }
    storeTarget(name, ccbi);

    bool first = true;
    const std::vector<eng::Node*> children = this->children();
    for (eng::Node* child : children) {
        if (child->tag() == kPagedTableTag) {
            // The list's exit does not set first, so a screen holding nothing but a list still
            // reaches changeLayer through the wait below.
            if (auto* list = dynamic_cast<TripleTableView*>(child)) list->releaseLayerWithAction();
            continue;
        }
        if (!isOnScreen(child)) continue;
        const eng::Point at = child->position();
        const float x = child->tag() == kShiftLeftTag ? at.x - 320 : offscreenX(at.x);
        if (first) {
            child->run(eng::Sequence::create(
                {move(eng::Point(x, at.y)), eng::CallFunc::create(this, &BaseLayer::changeLayer)}));
            first = false;
        } else {
            child->run(move(eng::Point(x, at.y)));
        }
    }
    if (first) {
        run(eng::Sequence::create(
            {eng::Wait::create(kMoveSeconds), eng::CallFunc::create(this, &BaseLayer::changeLayer)}));
    }
}

void BaseLayer::changeLayerWithHide(const char* name, const char* ccbi)
{
    if (isMoving_) return;
    setTouchEnabled(false);
    isMoving_ = true;
    storeTarget(name, ccbi);
    // After a curtain entry the picture is still here at opacity 0. Otherwise a new one is added,
    // also at 0, so the fade starts from the bare screen.
    auto* curtain = dynamic_cast<eng::Sprite*>(childByTag(kCurtainTag));
    if (curtain == nullptr) {
        curtain = curtainPicture(0);
        if (curtain != nullptr) add(curtain, kCurtainZ, kCurtainTag);
    }
    if (curtain == nullptr) {
        eng::log("BaseLayer: %s could not be loaded; the switch goes without the curtain", kCurtainPicture);
        run(eng::Sequence::create(
            {eng::Wait::create(kMoveSeconds), eng::CallFunc::create(this, &BaseLayer::changeLayer)}));
        return;
    }
    curtain->run(eng::Sequence::create(
        {eng::FadeTo::create(kMoveSeconds, 255), eng::CallFunc::create(this, &BaseLayer::changeLayer)}));
}

// Returns null only when the hub layout itself cannot be read. Falling back to the hub also
// rewrites the stored target, so changeLayer records the screen that is really shown.
eng::Node* BaseLayer::readNextScreen()
{
    const std::string file = ccbi_ ? ccbi_->str() : std::string();
    if (eng::Node* next = eng::LayoutReader().read(file)) return next;
    eng::log("BaseLayer: the next screen %s could not be read", file.c_str());
    if (file == kHomeLayout) return nullptr;
    // A screen that cannot be built must not strand the player on a screen
    // that has already slid away: the hub takes its place.
    storeTarget(kHomeLayer, kHomeLayout);
    return eng::LayoutReader().read(kHomeLayout);
}

void BaseLayer::changeLayer()
{
    // detach() below may drop the last reference held by the parent; this one keeps the layer
    // alive until the method returns.
    eng::Ref<BaseLayer> keep(this);
    GuideModel* guide = GuideModel::sharedGuideModel();
    // This must run before readNextScreen, because newGuide may replace the target with the hub.
    // When the target keeps the result, control falls to the next branches: the overlay is removed
    // if no guide is due, and otherwise left as it is.
    if (guide->getCurResultinfo() != nullptr && !keepsResult(layerName_.get())) {
        newGuide();
        guide->clearCurResultinfo();
    } else if (!guide->getIsNextLayerShowGuide()) {
        if (eng::Scene* scene = eng::SceneRunner::shared().runningScene())
            scene->removeByTag(BaseController::kGuideTag);
    } else if (!keepsResult(layerName_.get())) {
        addGuide();
    }

    eng::Node* next = readNextScreen();
    if (next == nullptr) {
        eng::log("BaseLayer: no screen to switch to; %s stays", ccbi_ ? ccbi_->c_str() : "");
        moveDone();
        return;
    }
    eng::Node* parent = this->parent();
    if (parent != nullptr) parent->add(next);
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main != nullptr) {
        main->removeByTag(BaseController::kAlertTag);
        if (auto* current = dynamic_cast<BaseLayer*>(main->getCurLayer())) {
            // getLayerName and getCcbi give the target of a layer's switch, not its own name. When
            // this layer is the current one, the main scene therefore records the screen being
            // entered, after any change to the hub. The values are set after the read, so code run
            // while the next screen loads still sees the earlier ones.
            main->setPreLayerName(current->getLayerName());
            main->setPreCbbiName(current->getCcbi());
        }
    }
    detach();
    if (main != nullptr) {
        main->setCurLayer(next);
        main->moveBottomUp();
        main->moveTopDown();
    }
    // Reset last, so the next screen can still use the selection while it is being loaded.
    SelectModel::sharedSelectModel()->resetValue();
}

// At most one overlay is put under the guide tag: an existing one is reset instead of being added
// again.
void BaseLayer::addGuide()
{
    eng::Scene* scene = eng::SceneRunner::shared().runningScene();
    if (scene == nullptr) return;
    if (eng::Node* overlay = scene->childByTag(BaseController::kGuideTag)) {
        if (auto* guide = dynamic_cast<GuideLayer*>(overlay)) guide->reset();
        return;
    }
    auto* guide = eng::LayoutReader().readAs<GuideLayer>("guideLayer.ccbi");
    if (guide == nullptr) {
        eng::log("BaseLayer: guideLayer.ccbi could not be read; no tutorial overlay");
        return;
    }
    scene->add(guide, BaseController::kGuideZ, BaseController::kGuideTag);
}

// Goes on only if the guide scene for the current tag belongs to the player's highest level, taken
// as 0 without a player. With getSuperIOGuild() at 0, level 106 is in kHubLevels and redirects to
// the hub, while 107 keeps the target; with another value only guide tag 14 redirects. The overlay
// is put up in both cases. The early returns leave target and overlay alone, and changeLayer still
// clears the current result.
void BaseLayer::newGuide()
{
    GuideModel* guide = GuideModel::sharedGuideModel();
    ResultInfo* result = guide->getResultInfo();
    if (result == nullptr || result->getLevelStatus() > kMaxHandedStatus || result->getResult() == kIgnoredResult) {
        return;
    }
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    const int maxLevelId = player != nullptr ? player->getMaxLevelId() : 0;
    GuideSceneData* scene = ConfigDataModel::shareConfigDataModel()->getGuideScene(guide->getGuideTag());
    if (scene == nullptr || scene->getLevelId() != maxLevelId) return;
    bool toHub = false;
    if (guide->getSuperIOGuild() == 0) {
        for (int level : kHubLevels) toHub = toHub || level == maxLevelId;
    } else {
        toHub = guide->getGuideTag() == kHubGuideTag;
    }
    if (toHub) storeTarget(kHomeLayer, kHomeLayout);
    addGuide();
}

void BaseLayer::releaseLayerWithAction()
{
    if (isMoving_) return;
    setTouchEnabled(false);
    isMoving_ = true;
    bool first = true;
    const std::vector<eng::Node*> children = this->children();
    for (eng::Node* child : children) {
        // The curtain fades in place and does not count as the first child, so removal hangs on a
        // sliding child or on the wait below.
        if (child->tag() == kCurtainTag) {
            child->run(eng::FadeTo::create(kMoveSeconds, 0));
            continue;
        }
        if (!isOnScreen(child)) continue;
        const eng::Point at = child->position();
        const eng::Point to(offscreenX(at.x), at.y);
        if (first) {
            child->run(eng::Sequence::create({move(to), eng::CallFunc::create(this, &BaseLayer::removeSelf)}));
            first = false;
        } else {
            child->run(move(to));
        }
    }
    // Nothing to slide away: the layer goes when the slide would have ended.
    if (first) {
        run(eng::Sequence::create(
            {eng::Wait::create(kMoveSeconds), eng::CallFunc::create(this, &BaseLayer::removeSelf)}));
    }
}

void BaseLayer::reloadLayerWithAction()
{
    if (isMoving_) return;
    setTouchEnabled(false);
    isMoving_ = true;
    const float w = window().width;
    bool first = true;
    const std::vector<eng::Node*> children = this->children();
    for (eng::Node* child : children) {
        if (!isOnScreen(child)) continue;
        const eng::Point at = child->position();
        // The split is at a third of the width, not half as in offscreenX. In a window 640 wide, x
        // 300 goes right to 1280 - 300 + 30 = 1010, while x 200 goes to -110.
        const eng::Point out(at.x > w / 3 ? 2 * w - at.x + kOffscreenMargin : kRefreshLeftX, at.y);
        if (first) {
            // Visibility changes between the two moves, while the children are outside the window.
            // The layer counts as moving for both, 0.6 s in all.
            child->run(eng::Sequence::create({move(out), eng::CallFunc::create(this, &BaseLayer::reloadLayer), move(at),
                                              eng::CallFunc::create(this, &BaseLayer::moveDone)}));
            first = false;
        } else {
            child->run(eng::Sequence::create({move(out), move(at)}));
        }
    }
    if (first) {
        run(eng::Sequence::create(
            {eng::Wait::create(kMoveSeconds), eng::CallFunc::create(this, &BaseLayer::reloadLayer),
             eng::Wait::create(kMoveSeconds), eng::CallFunc::create(this, &BaseLayer::moveDone)}));
    }
}

// Ends the state in which new transitions are ignored. changeLayer also calls it when no next
// screen could be read, so the layer that stays accepts touches and another switch.
void BaseLayer::moveDone()
{
    isMoving_ = false;
    setTouchEnabled(true);
    if (eng::Node* holder = childByTag(kEditBoxHolderTag)) holder->setVisible(true);
}

void BaseLayer::removeSelf()
{
    detach();
}

// isLayerVisible_ starts as false, so a refresh hides the layer unless setIsLayerVisible(true) was
// called before.
void BaseLayer::reloadLayer()
{
    setVisible(isLayerVisible_);
}
