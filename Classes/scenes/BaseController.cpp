/*
 * Tracks which scenes have entered and not yet exited, and lets the rest of the game reach the
 * newest of them without holding a pointer to it. Entering appends a scene to one shared list;
 * leaving or destruction takes it out. The hooks installed here for the models and the socket
 * connection that act on a scene look it up at the moment of the call, so they do nothing when no
 * fitting scene is live. The dialog helpers read a layout, hand it its content and add it under a
 * fixed z order and tag; a failed read leaves the scene as it was.
 */
#include "scenes/BaseController.h"

#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Arena/ArenaRuleLayer.h"
#include "View/BaseLayer.h"
#include "View/Card/CardDetailLayer.h"
#include "View/Card/CardHeadNode.h"
#include "View/CardGroup/CardGroupFettersLayer.h"
#include "View/FiveMonster/FiveMonsterTeamInfoLayer.h"
#include "View/GuideLayer.h"
#include "View/Home/ShareSnsLayer.h"
#include "View/InformLayer.h"
#include "View/LoadingLayer.h"
#include "View/ScreenList.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "View/SuperGuideLayer.h"
#include "engine/core/Int.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/TableView.h"
#include "models/ConfigDataModel.h"
#include "models/Guide/GuideSceneData.h"
#include "models/Guide/SuperGuideData.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/SceneHooks.h"
#include "net/SocketClient.h"
#include "scenes/BattleController.h"
#include "scenes/ClearController.h"
#include "scenes/DungeonController.h"
#include "scenes/MainGameController.h"

namespace {

// May be null; each caller in this file tests for it.
Player* currentPlayer()
{
    return MainGameModel::sharedMainGameModel()->getPlayer();
}

// Without a player this is 0, so a tutorial step that needs level 1 or more stays closed, while
// one with level 0 still passes.
int maxLevelId()
{
    Player* player = currentPlayer();
    return player != nullptr ? player->getMaxLevelId() : 0;
}

// A null object or one that is not an eng::Int gives 0, a kind that the share box shows but does
// not count.
int kindValue(eng::Object* kind)
{
    auto* value = dynamic_cast<eng::Int*>(kind);
    return value != nullptr ? value->intValue() : 0;
}

}  // namespace

bool BaseController::init()
{
    if (!eng::Scene::init()) return false;
    // Runs again for each scene that initialises. That is harmless: the same functions are
    // assigned anew, and none of them captures the scene, so they stay valid after it is gone.
    installHooks();
    return true;
}

namespace {

// In order of entry, newest last. The pointers are not owned, so a controller has to be taken out
// before its memory goes.
std::vector<BaseController*>& liveControllers()
{
    // Never destroyed: scenes still held at exit are destroyed after the
    // statics, and their destructors look here.
    static auto* controllers = new std::vector<BaseController*>();
    return *controllers;
}

// Does nothing for a controller that is not in the list, so a normal exit followed by the
// destructor is fine, as is a scene that never entered.
void forget(BaseController* controller)
{
    std::vector<BaseController*>& controllers = liveControllers();
    controllers.erase(std::remove(controllers.begin(), controllers.end(), controller), controllers.end());
}

}  // namespace

BaseController::~BaseController()
{
    // A scene destroyed without its exit (an ended runner) must not stay live.
    forget(this);
}

void BaseController::onEnter()
{
    // The base class goes first, so whatever it runs while entering still gets the earlier scene
    // from running().
    eng::Scene::onEnter();
    liveControllers().push_back(this);
}

void BaseController::onExit()
{
    // Taken out before the base class exits, so a hook called during the exit reaches another live
    // scene, or none, but not the one that is leaving.
    forget(this);
    eng::Scene::onExit();
}

// In a cross-fade from A to B the list goes from [A] to [A, B] to [B]: B is the answer from its
// entry on, and the exit of A does not change it.
BaseController* BaseController::running()
{
    const std::vector<BaseController*>& controllers = liveControllers();
    return controllers.empty() ? nullptr : controllers.back();
}

namespace {

static_assert(static_cast<int>(SceneTarget::kTitle) == SceneTarget::kTitle &&
                  static_cast<int>(SceneTarget::kLogin) == SceneTarget::kLogin &&
                  static_cast<int>(SceneTarget::kCreatePlayer) == SceneTarget::kCreatePlayer &&
                  static_cast<int>(SceneTarget::kMainGame) == SceneTarget::kMainGame &&
                  static_cast<int>(SceneTarget::kBattle) == SceneTarget::kBattle &&
                  static_cast<int>(SceneTarget::kDungeon) == SceneTarget::kDungeon &&
                  static_cast<int>(SceneTarget::kMusou) == SceneTarget::kMusou,
              "the models' scene targets are the transition scene's");

// A live controller that is none of the three tested types gives kOther, so kNone means strictly
// that no scene is live.
SceneHooks::Running runningKind()
{
    BaseController* controller = BaseController::running();
    if (controller == nullptr) return SceneHooks::Running::kNone;
    if (dynamic_cast<MainGameController*>(controller) != nullptr) return SceneHooks::Running::kMainGame;
    if (dynamic_cast<DungeonController*>(controller) != nullptr) return SceneHooks::Running::kDungeon;
    if (dynamic_cast<BattleController*>(controller) != nullptr) return SceneHooks::Running::kBattle;
    return SceneHooks::Running::kOther;
}

/// The main scene's current screen, when the main scene runs.
BaseLayer* mainSceneScreen()
{
    MainGameController* main = BaseController::runningAs<MainGameController>();
    return main != nullptr ? dynamic_cast<BaseLayer*>(main->getCurLayer()) : nullptr;
}

/// A hook that runs `operation` on the running controller of type T, if any.
template <class T>
std::function<void()> onRunning(void (T::*operation)())
{
    // Only the member pointer is captured; the controller is looked up at each call. An operation
    // of MainGameController is therefore dropped when the running scene is of another type, while
    // one of BaseController works on any running scene.
    return [operation]() {
        if (T* controller = BaseController::runningAs<T>()) (controller->*operation)();
    };
}

}  // namespace

void BaseController::installHooks()
{
    SocketClient::shareSocketClient()->hooks().showLoading = [](const std::string& event) {
        // The c_str() pointer is good for this call only, which is enough because showLoading
        // copies the name into its own string.
        if (BaseController* controller = running()) controller->showLoading(event.c_str());
    };
    SceneHooks& hooks = SceneHooks::shared();
    // Needs no running controller: the runner fades to a ClearController, which is given the real
    // target and the page.
    hooks.switchScene = [](int target, int page) {
        eng::SceneRunner::shared().replaceWithFade(ClearController::kFadeSeconds,
                                                   ClearController::createWithTargetController(target, page));
    };
    hooks.running = runningKind;
    hooks.showAlert = [](const char* text) {
        // Uses the overload without a type, so the alert has a single OK button and reports to
        // nobody.
        if (BaseController* controller = running()) controller->showAlertBox(text, nullptr);
    };
    hooks.showLoading = [](const char* event) {
        if (BaseController* controller = running()) controller->showLoading(event);
    };
    hooks.showSuperItemAlert = onRunning(&BaseController::showSuperItemAlert);
    hooks.showNewHomeBtn = onRunning(&BaseController::showNewHomeBtn);
    hooks.openNoticeBanner = []() {
        BaseController* controller = running();
        // The tag lookup keeps a repeated call from opening a second banner over the one already
        // there.
        if (controller != nullptr && controller->childByTag(kNoticeBannerTag) == nullptr)
            InformLayer::openOn(controller);
    };
    hooks.changeLayerToStage = onRunning(&MainGameController::changeLayerToStage);
    hooks.changeLayerToWorldBoss = onRunning(&MainGameController::changeLayerToWorldBoss);
    hooks.changeLayerToCardGroup = onRunning(&MainGameController::changeLayerToCardGroup);
    hooks.showSignin = onRunning(&MainGameController::showSignin);
    hooks.changeLayerToFbWithShowTitle = onRunning(&MainGameController::changeLayerToFbWithShowTitle);
    hooks.changeLayerToStageActive = onRunning(&MainGameController::changeLayerToStageActive);
    hooks.changeCurLayer = [](const char* name, const char* ccbi, bool stopMoving) {
        BaseLayer* screen = mainSceneScreen();
        if (screen == nullptr) return;
        // Cleared before the change is requested, so changeLayerWithAction already runs with the
        // flag off.
        if (stopMoving) screen->setIsMoving(false);
        screen->changeLayerWithAction(name, ccbi);
    };
    // Silently skipped when the main scene is not running, when its screen has no node with the
    // list tag, or when that node is not a table view.
    hooks.reloadCurLayerList = []() {
        BaseLayer* screen = mainSceneScreen();
        auto* list =
            screen != nullptr ? dynamic_cast<eng::TableView*>(screen->childByTag(ScreenList::kListTag)) : nullptr;
        if (list != nullptr) list->reload();
    };
    hooks.addEvolveIcon = &CardHeadNode::addEvolveIcon;
    hooks.mainScreenName = []() -> std::string {
        MainGameController* main = BaseController::runningAs<MainGameController>();
        eng::Node* screen = main != nullptr ? main->getCurLayer() : nullptr;
        // The pointer is dereferenced so that typeid yields the concrete screen class rather than
        // eng::Node. The null test must come first, since typeid on a dereferenced null pointer
        // throws. An empty name means there is no screen.
        return screen != nullptr ? eng::typeName(typeid(*screen)) : std::string();
    };
    hooks.changeLayerToHome = onRunning(&MainGameController::changeLayerToHome);
    hooks.showFiveTeamInfo = []() { (void)FiveMonsterTeamInfoLayer::openOnRunning(); };
}

// The definition can stay out of the header because the template is private and used only here;
// the header then needs no dialog class.
template <class T>
T* BaseController::readDialog(const char* file)
{
    T* dialog = eng::LayoutReader().readAs<T>(file);
    if (dialog == nullptr) eng::log("BaseController: %s could not be read; the dialog is skipped", file);
    return dialog;
}

void BaseController::showAlertBox(const char* text, int type, AlertBoxDelegate* delegate)
{
    auto* alert = readDialog<AlertBoxLayer>("alertBoxLayer.ccbi");
    if (alert == nullptr) return;
    alert->setDelegate(delegate);
    alert->showInfo(text);
    if (type == 2) alert->showMenu2();
    // Stacked alerts and the two preview dialogs share this tag, so a lookup by tag cannot tell
    // them apart.
    add(alert, kAlertZ, kAlertTag);
    alert->playAction();
}

LoadingLayer* BaseController::showLoading(const char* event)
{
    // A null event becomes the empty name, as a std::string must not be built from a null pointer.
    const std::string name = event != nullptr ? event : "";
    // One overlay gathers all the waits of a scene: showLoading("a") followed by showLoading("b")
    // leaves a single overlay that was given both names.
    if (auto* overlay = dynamic_cast<LoadingLayer*>(childByTag(kLoadingTag))) {
        overlay->addEvent(name);
        return overlay;
    }
    auto* overlay = readDialog<LoadingLayer>("loadingLayer.ccbi");
    if (overlay == nullptr) return nullptr;
    // Given its event before it joins the scene, so it does not enter with nothing to wait for.
    overlay->addEvent(name);
    add(overlay, kLoadingZ, kLoadingTag);
    return overlay;
}

bool BaseController::showGuideLayer()
{
    GuideSceneData* scene =
        ConfigDataModel::shareConfigDataModel()->getGuideScene(GuideModel::sharedGuideModel()->getGuideTag());
    // The level itself is enough: a step with level 5 is refused at a maximum level of 4 and shown
    // at 5. A refusal comes before the layout is read.
    if (scene == nullptr || scene->getLevelId() > maxLevelId()) return false;
    auto* overlay = readDialog<GuideLayer>("guideLayer.ccbi");
    if (overlay == nullptr) return false;
    add(overlay, kGuideZ, kGuideTag);
    return true;
}

void BaseController::showGuidePicQX(int) {}

bool BaseController::showSuperGuideLayer()
{
    SuperGuideData* step =
        ConfigDataModel::shareConfigDataModel()->getSuperGuideData(GuideModel::sharedGuideModel()->getSuperGuideTag());
    // Same level rule as showGuideLayer. Both overlays also use the same tag, so finding a node by
    // it does not say which tutorial is showing.
    if (step == nullptr || step->getOpenLevel() > maxLevelId()) return false;
    auto* overlay = readDialog<SuperGuideLayer>("superGuideLayer.ccbi");
    if (overlay == nullptr) return false;
    add(overlay, kGuideZ, kGuideTag);
    return true;
}

void BaseController::showSnsBox(eng::Object* kind)
{
    Player* player = currentPlayer();
    // The null test has to stay first, because the later conditions call the player.
    if (player == nullptr || !player->getIsOpenShare() || GuideModel::sharedGuideModel()->getDontShowSyn() ||
        !player->getQuindleSuperIO()) {
        return;
    }
    auto* box = readDialog<ShareSnsLayer>("shareSnsLayer.ccbi");
    if (box == nullptr) return;
    const int value = kindValue(kind);
    // Counting waits until the layout has been read, so a box that cannot be shown is not counted.
    // With kind 2 and a second counter of 3, the counter becomes 4; kinds such as 0 or 4 change no
    // counter, yet the box still appears.
    switch (value) {
        case 1:
            player->setSysCntType1(player->getSysCntType1() + 1);
            break;
        case 2:
            player->setSysCntType2(player->getSysCntType2() + 1);
            break;
        case 3:
            player->setSysCntType3(player->getSysCntType3() + 1);
            break;
        default:
            break;
    }
    add(box, kSnsZ, kSnsTag);
    box->showMe(value);
}

// Ignores the share switch and the tutorial's block that showSnsBox respects.
void BaseController::showSnsBox4Social(eng::Object* kind)
{
    Player* player = currentPlayer();
    if (player == nullptr || !player->getQuindleSuperIO()) return;
    auto* box = readDialog<ShareSnsLayer>("shareSnsLayer.ccbi");
    if (box == nullptr) return;
    add(box, kSnsZ, kSnsTag);
    box->showMe(kindValue(kind));
}

void BaseController::showCardDetail(Card* card)
{
    auto* detail = readDialog<CardDetailLayer>("cardDetailLayer.ccbi");
    if (detail == nullptr) return;
    // Filled before it is added, and its entry animation starts only once it is in the scene.
    detail->showCard(card);
    add(detail, kCardDetailZ, kCardDetailTag);
    detail->playAction();
}

void BaseController::showCardDetailData(CardData* data)
{
    auto* detail = readDialog<CardDetailLayer>("cardDetailLayer.ccbi");
    if (detail == nullptr) return;
    detail->showCardData(data);
    add(detail, kCardDetailZ, kCardDetailTag);
    detail->playAction();
}

void BaseController::showArenaRules()
{
    auto* rules = readDialog<ArenaRuleLayer>("arenaRuleLayer.ccbi");
    if (rules == nullptr) return;
    // One layout and class serve both rule dialogs; this call selects the arena content, where
    // showNanbanRules selects the other.
    rules->initArenaView();
    add(rules, kRulesZ, kRulesTag);
    rules->playAction();
}

void BaseController::showNanbanRules()
{
    auto* rules = readDialog<ArenaRuleLayer>("arenaRuleLayer.ccbi");
    if (rules == nullptr) return;
    rules->initNanbanView();
    add(rules, kRulesZ, kRulesTag);
    rules->playAction();
}

void BaseController::showCardGroupFetters()
{
    auto* fetters = readDialog<CardGroupFettersLayer>("cardGroupFettersLayer.ccbi");
    if (fetters == nullptr) return;
    // Shares z and tag with the two rule dialogs.
    add(fetters, kRulesZ, kRulesTag);
    fetters->playAction();
}

void BaseController::showSuperItemAlert()
{
    auto* preview = readDialog<PreviewInfoLayer>("previewInfoLayer.ccbi");
    if (preview == nullptr) return;
    // The same layout also serves showNewHomeBtn; the init call decides what it previews.
    preview->initWithSuperItem();
    add(preview, kAlertZ, kAlertTag);
}

void BaseController::showNewHomeBtn()
{
    auto* preview = readDialog<PreviewInfoLayer>("previewInfoLayer.ccbi");
    if (preview == nullptr) return;
    preview->initWithNewHomeIcon();
    add(preview, kAlertZ, kAlertTag);
}
