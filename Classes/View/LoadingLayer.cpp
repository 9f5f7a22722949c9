/*
 * Holds a list of pending waits and takes the overlay off the scene when the list runs empty or
 * the time limit passes. addEvent puts a wait in the list and observes its end notification;
 * removeMe answers that notification and strikes the wait out. Loading starts two one-shot timers:
 * playAction makes the overlay visible, and processTimeout decides by the first pending wait how
 * to give up. Touches are blocked from loading on, even while nothing is visible yet.
 */
#include "View/LoadingLayer.h"

#include <vector>

#include "View/Battle/BattleLayer.h"
#include "View/MainMenu/MainMenuLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Forever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/SocketModel.h"
#include "net/Command.h"
#include "scenes/BattleController.h"
#include "scenes/MainMenuController.h"
#include "util/GameConstants.h"

namespace {

// The card picture's faces, shown in turn between flips.
const char* const kLoadingFrames[] = {"loading_1.png", "loading_0.png", "loading_2.png", "loading_0.png",
                                      "loading_3.png", "loading_0.png", "loading_4.png", "loading_0.png"};
// One pass over the eight faces has 16 scale steps (8 narrowing, 8 widening), so it lasts 16 / 3,
// about 5.3 s.
constexpr float kFlipSeconds = 1.0f / 3.0f;
constexpr float kDotSeconds = 0.5f;

// Waits that hold until the battle scene replaces the scene: the starts of
// a campaign battle and of a dungeon battle.
bool endsWithBattleScene(const eng::Text& wait)
{
    return wait.equals(commandWaitName(kCmdStartLevelBattle)) || wait.equals(commandWaitName(kCmdDungeonBattle));
}

}  // namespace

LoadingLayer::~LoadingLayer()
{
    // addEvent made this layer an observer; without this, a later notification would reach a
    // destroyed object.
    eng::Notifications::shared().forgetAll(this);
}

bool LoadingLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_loadingNode", _loadingNode) || bind("_infoLabel", _infoLabel) ||
           bind("_loadingSprite", _loadingSprite) || bind("_loadingLabel", _loadingLabel) || bind("_mask", _mask) ||
           bind("_QXLoadingNode", _QXLoadingNode) || bind("_suit1", _suit1) || bind("_suit2", _suit2) ||
           bind("_suit3", _suit3) || bind("_suit4", _suit4) || bind("_loadingLabel2", _loadingLabel2);
}

void LoadingLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // addEvent and removeMe do nothing without this list, so it must exist before the first wait
    // is registered.
    waitingCmdList_ = eng::List::create();
    eng::SpriteFrames::shared().addSheet("alertBox.plist");
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // Everything starts transparent or at scale zero, so a wait that ends within the first second
    // blocks input but shows no overlay.
    if (_mask != nullptr) _mask->setOpacity(0);
    if (_loadingNode != nullptr) _loadingNode->setScale(0);
    if (_loadingSprite != nullptr) _loadingSprite->setScaleX(0);
    shown_ = false;
    addOnce(&LoadingLayer::playAction, kShowDelay);
    addOnce(&LoadingLayer::processTimeout, kTimeout);
}

bool LoadingLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void LoadingLayer::addEvent(const std::string& name)
{
    if (name.empty() || !waitingCmdList_) return;
    eng::Text* wait = eng::Text::create(waitEndName(name));
    waitingCmdList_->push(wait);
    // The entry in the list is also the observer's object: removeMe learns from it which wait has
    // ended.
    eng::Notifications::shared().observe(this, &LoadingLayer::removeMe, wait->str(), wait);
}

void LoadingLayer::removeMe(eng::Object* object)
{
    auto* found = dynamic_cast<eng::Text*>(object);
    // Battle starts leave here with their entry and observer intact, so their answer does not take
    // the overlay away. The time limit in processTimeout still applies to them.
    if (found == nullptr || endsWithBattleScene(*found) || !waitingCmdList_) return;
    // Forgetting the observer and removing the entry can release the text, and detach can release
    // this layer. The two references keep both alive until the method returns.
    eng::Ref<eng::Text> wait(found);
    eng::Ref<LoadingLayer> keep(this);
    eng::Notifications::shared().forget(this, wait->str());
    // With entries A, B, A, the end of A leaves only B and the overlay stays; the end of B then
    // removes it.
    waitingCmdList_->removeEqual(wait.get());
    if (waitingCmdList_->empty()) detach();
}

void LoadingLayer::processTimeout(float)
{
    // The scene may hold the last reference, and this method goes on using the layer after a
    // detach, so it keeps its own until the end.
    eng::Ref<LoadingLayer> keep(this);
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    const bool started = session->getIsStarted();
    if (started) GuideModel::sharedGuideModel()->TagReset();

    auto* scene = BaseController::running();
    // The oldest wait decides for all: with a purchase first, later waits stay pending too; with
    // an ordinary wait first, a purchase behind it is given up as well.
    auto* first = waitingCmdList_ ? waitingCmdList_->at<eng::Text>(0) : nullptr;
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();

    if (first == nullptr) {
        // Only an empty name was ever registered: nothing was waited for.
    } else if (first->equals(waitEndName(kConnectWait)) && waitingCmdList_->size() == 1) {
        if (started) {
            eng::Scheduler::shared().removeAllFor(SocketModel::sharedSocketModel());
        } else {
            session->setServer(nullptr);
            if (MainMenuController* title = MainMenuController::sharedMainMenuController()) {
                title->removeTimer(&MainMenuController::checkSocket);
                // Off the scene first: the new download's wait must go to a
                // new overlay, not to this one on its way out.
                eng::Notifications::shared().forgetAll(this);
                detach();
                title->superConnectServer();
            }
        }
        if (scene != nullptr) scene->showAlertBox(config->getText(kAlertInfo13).c_str(), nullptr);
    } else if (first->equals(waitEndName(kStorePurchaseWait)) || first->equals(waitEndName(MainMenuLayer::kLoadWait))) {
        // The timer fires once and is not set again here, so from now on the overlay has no time
        // limit and goes when its waits end.
        return;
    } else {
        AlertBoxDelegate* delegate = nullptr;
        // The battle screen hears the alert's answer only if a battle is the running scene;
        // otherwise the alert has no delegate.
        if (auto* battle = dynamic_cast<BattleController*>(scene)) delegate = battle->getBattleLayer();
        if (scene != nullptr) scene->showAlertBox(config->getText(kAlertInfo24).c_str(), delegate);
        // The overlay leaves the scene before the notification goes out, so the listeners, such as
        // the login screen unlocking its buttons, run without it.
        eng::Notifications::shared().forgetAll(this);
        detach();
        eng::Notifications::shared().post(kPostTimeout);
        return;
    }
    eng::Notifications::shared().forgetAll(this);
    detach();
}

void LoadingLayer::playAction(float)
{
    if (shown_) return;
    showMe();
    if (_mask != nullptr) _mask->run(eng::FadeTo::create(kActionSeconds, kMaskOpacity));
    if (_loadingNode != nullptr) _loadingNode->run(eng::ScaleTo::create(kActionSeconds, 1));
    shown_ = true;
}

void LoadingLayer::showMe()
{
    if (_loadingSprite != nullptr) {
        eng::Sprite* sprite = _loadingSprite;
        // The sprite starts at zero width, so the first step opens it. Each round then closes it,
        // changes the picture while it has no width, and opens it again. The last round leaves out
        // the opening because the repeated sequence begins with one.
        std::vector<eng::Action*> steps{eng::ScaleTo::create(kFlipSeconds, 1, 1)};
        const std::size_t count = std::size(kLoadingFrames);
        for (std::size_t k = 0; k < count; ++k) {
            const std::string frame = kLoadingFrames[k];
            steps.push_back(eng::ScaleTo::create(kFlipSeconds, 0, 1));
            steps.push_back(eng::CallFunc::create([sprite, frame] { sprite->setFrameName(frame); }));
            if (k + 1 < count) steps.push_back(eng::ScaleTo::create(kFlipSeconds, 1, 1));
        }
        sprite->run(eng::Forever::create(eng::make<eng::Sequence>(steps)));
    }
    if (_loadingLabel != nullptr) {
        // Four steps of half a second run through 0, 1, 2 and 3 dots, so the text repeats every 2
        // s.
        auto dots = [this](int step) { return eng::CallFunc::create([this, step] { loadingText(step); }); };
        _loadingLabel->run(eng::Forever::create(
            eng::Sequence::create({dots(0), eng::Wait::create(kDotSeconds), dots(1), eng::Wait::create(kDotSeconds),
                                   dots(2), eng::Wait::create(kDotSeconds), dots(3), eng::Wait::create(kDotSeconds)})));
    }
    if (_infoLabel != nullptr) _infoLabel->setText(ConfigDataModel::shareConfigDataModel()->getRandomTips());
}

void LoadingLayer::loadingText(int step)
{
    static const char* const kDots[] = {"", ".", "..", "..."};
    // The step is an index into the four dot strings, so anything outside 0 to 3 is refused.
    if (_loadingLabel == nullptr || step < 0 || step > 3) return;
    _loadingLabel->setText(ConfigDataModel::shareConfigDataModel()->getText(kTextInfo54) + kDots[step]);
}

void LoadingLayer::updateLoadConf(const std::string& text)
{
    // showMe writes a random tip to the same label, so a text set before the overlay becomes
    // visible is replaced then.
    if (_infoLabel != nullptr) _infoLabel->setText(text);
}
