#pragma once
#include "engine/core/List.h"
#include "models/Battle/Battle.h"
#include "models/Battle/BattleTurn.h"
#include "scenes/BaseController.h"

namespace eng {
class Object;
}  // namespace eng
class Card;
class CardDetailDelegate;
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

    /// "got1": a turn list (eng::List of BattleTurn) starts playing with
    /// its first turn, the own one; an empty list is ignored.
    void doGotBattleCards(eng::Object* turns);
    /// Builds the current turn into one sequence and runs it on the scene.
    void processBattleTurn();
    /// Frame hook: the opponent's turn starts the frame after the own one ended.
    void update(float dt) override;
    /// End of the own turn's sequence: the next turn waits for the frame
    /// hook; without one the battle goes back to waiting for the player
    /// (unless the turn ended the battle).
    void finishPlayerBattleTurn();
    /// End of the opponent's turn's sequence: buttons on, the turn number,
    /// the next automatic turn readied.
    void finishOppBattleTurn();
    using BaseController::showCardDetail;
    /// The card detail popup of `card` over the battle, which stands still
    /// until `delegate` (told when the popup closes) calls resumePlayback.
    void showCardDetail(Card* card, CardDetailDelegate* delegate);
    /// The playback runs on after a card detail popup.
    void resumePlayback();
    /// The opponent's hand view shows its content.
    void showOppCard();

    /// The turns of the current list (BattleTurn).
    eng::List* getCurBattleTrunArr() const { return curBattleTrunArr_.get(); }
    BattleTurn* getCurBattleTurn() const { return curBattleTurn_.get(); }
    /// 0 while the own turn plays, 1 for the opponent's.
    int getTurnIndex() const { return turnIndex_; }
    bool getIsStarted() const { return isStarted_; }
    bool getIsFinished() const { return isFinished_; }
    bool getIsPlayerTurnDone() const { return isPlayerTurnDone_; }
    bool getIsNextTurnStarted() const { return isNextTurnStarted_; }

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
    eng::Ref<eng::List> curBattleTrunArr_;
    eng::Ref<Battle> curBattle_;
    eng::Ref<BattleTurn> curBattleTurn_;
    int turnIndex_ = 0;
    bool isStarted_ = false;
    bool isFinished_ = false;
    bool isPlayerTurnDone_ = false;
    bool isNextTurnStarted_ = false;
    BattleLayer* battleLayer_ = nullptr;
    BattleOppCardLayer* oppCardLayer_ = nullptr;
    BattleTalkLayer* talkLayer_ = nullptr;
    ResultLayer* resultLayer_ = nullptr;
    BattleFlyNameLayer* flyNameLayer_ = nullptr;
    BattleTechLayer* techLayer_ = nullptr;
};
