#pragma once

class MainGameController;

/// Opens a page of the main scene from wherever the player is: on the main
/// scene its screen switch runs at once, from any other scene the main
/// scene is built on that page through the transition scene (cross-fade
/// 0.2 s). Static operations only; main thread.
class MainScenePage {
public:
    /// `change` on the running main scene, else the main scene on `page`.
    static void open(void (MainGameController::*change)(), int page);
    /// The main scene when it is the running scene, else null.
    static MainGameController* runningMain();
};
