#pragma once
#include <functional>
#include <string>

#include "models/SceneTarget.h"

namespace eng {
class Sprite;
}

/// What the models need from the scenes and screens built on top of them:
/// the scene switch, the running controller's dialogs and the main scene's
/// pages. Plain value, one for the process (`SceneHooks::shared()`); the
/// scenes fill it on the main thread (`BaseController::installHooks()`, run
/// by every controller's `init`). An unset hook is skipped, as is one whose
/// scene is not running.
struct SceneHooks {
    /// What the running controller (`BaseController::running()`) is, for the
    /// models that act only on some. `kNone`: no controller has entered and
    /// not yet exited; `kOther`: one of another kind.
    enum class Running { kNone, kOther, kMainGame, kDungeon, kBattle };

    /// The process-wide hooks.
    static SceneHooks& shared();

    /// Cross-fades into the transition scene, which then opens `target` (a SceneTarget) on
    /// `page` (the main scene's page id; 0 for the others).
    std::function<void(int target, int page)> switchScene;
    /// What the running controller is.
    std::function<Running()> running;
    /// On the running controller: the one-button alert with `text` (an alert
    /// key or a ready text).
    std::function<void(const char* text)> showAlert;
    /// On the running controller: adds the wait `event` to its wait overlay.
    std::function<void(const char* event)> showLoading;
    /// On the running controller: the super-item preview.
    std::function<void()> showSuperItemAlert;
    /// On the running controller: the preview of newly unlocked hub buttons.
    std::function<void()> showNewHomeBtn;
    /// On the running controller, when it has no notice banner yet: opens one.
    std::function<void()> openNoticeBanner;
    /// On the main scene while it runs: `MainGameController::changeLayerTo*`.
    std::function<void()> changeLayerToStage;
    std::function<void()> changeLayerToWorldBoss;
    std::function<void()> changeLayerToCardGroup;
    /// On the main scene while it runs: opens the sign-in board
    /// (`MainGameController::showSignin`).
    std::function<void()> showSignin;
    std::function<void()> changeLayerToFbWithShowTitle;
    /// On the main scene while it runs: the activity dungeon screen
    /// (`MainGameController::changeLayerToStageActive`).
    std::function<void()> changeLayerToStageActive;
    /// On the main scene while it runs: its current screen switches to
    /// `name`/`ccbi` with its slide, first stopping a slide under way when
    /// `stopMoving`.
    std::function<void(const char* name, const char* ccbi, bool stopMoving)> changeCurLayer;
    /// On the main scene while it runs: its current screen's list (tag 195)
    /// reloads.
    std::function<void()> reloadCurLayerList;
    /// The card head's evolve tag of `evolveStatus` onto `sprite`
    /// (`CardHeadNode::addEvolveIcon`).
    std::function<void(eng::Sprite* sprite, int evolveStatus)> addEvolveIcon;
    /// The class name of the main scene's current screen; empty when the
    /// main scene is not running.
    std::function<std::string()> mainScreenName;
    /// On the main scene while it runs: back to the hub
    /// (`MainGameController::changeLayerToHome`).
    std::function<void()> changeLayerToHome;
    /// On the running controller: the tournament's team-info popup for the
    /// current team.
    std::function<void()> showFiveTeamInfo;

    /// `running` called, or kNone when unset.
    Running runningScene() const { return running ? running() : Running::kNone; }
};
