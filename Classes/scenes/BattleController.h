#pragma once
#include "scenes/BaseController.h"

class BattleFlyNameLayer;
class BattleLayer;
class BattleOppCardLayer;
class BattleTalkLayer;
class BattleTechLayer;
class ResultLayer;

/// The battle scene: it shows the battle the battle model holds on its
/// battle screen ("battleLayer.ccbi"), the banner and combo layers
/// above it, and the result screen ("resultLayer.ccbi", hidden until the
/// end) on top. At most one exists at a time. Reference-counted; the
/// scene runner owns it. Main thread only.
class BattleController : public BaseController {
public:
    /// On the tall screen the layers are raised by this much.
    static constexpr float kTallScreenOffset = 44;

    static BattleController* create() { return eng::make<BattleController>(); }
    /// The live battle scene, or null while none exists.
    static BattleController* sharedBattleController();
    /// Registers the scene, loads the battle sheets and animations, plays
    /// the battle music (the dungeon track for battle type 2), and reads the
    /// battle screen, the banner and combo layers and the result screen.
    /// False when the battle screen cannot be read.
    bool init();
    ~BattleController() override;
    /// Leaving by any road (the result screen, a logout from an alert)
    /// puts the engine's time back to normal speed; the saved battle
    /// speed stays for the next battle.
    void onExit() override;

    /// The battle is no longer playing; the result screen shows `result`.
    void showBattleResult(int result);

    /// The battle screen (a child of this scene).
    BattleLayer* getBattleLayer() const { return battleLayer_; }
    /// The opponent's card view (a child of this scene), or null.
    BattleOppCardLayer* getOppCardLayer() const { return oppCardLayer_; }
    /// The level dialogue (a child of this scene), or null.
    BattleTalkLayer* getTalkLayer() const { return talkLayer_; }
    /// The result screen (a child of this scene), or null.
    ResultLayer* getResultLayer() const { return resultLayer_; }
    /// The banners of skill names, turns and the hero blade (a child), or null.
    BattleFlyNameLayer* getFlyNameLayer() const { return flyNameLayer_; }
    /// The technology combo banner (a child), or null.
    BattleTechLayer* getTechLayer() const { return techLayer_; }

private:
    BattleLayer* battleLayer_ = nullptr;
    BattleOppCardLayer* oppCardLayer_ = nullptr;
    BattleTalkLayer* talkLayer_ = nullptr;
    ResultLayer* resultLayer_ = nullptr;
    BattleFlyNameLayer* flyNameLayer_ = nullptr;
    BattleTechLayer* techLayer_ = nullptr;
};
