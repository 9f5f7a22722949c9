#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Battle/Battle.h"

class BattleTurn;

/// The battle being fought: it stores the battle the server pushes (500)
/// with the campaign level fought in the saved settings and opens the
/// battle scene, reads the turns that answer each turn request (501, 502)
/// and the result of a skipped battle (506), and tells the screens: "got1"
/// with the turns received, "got11" when a battle was decided without
/// playback, "got18" with a ResultInfo whenever a result is known. It also
/// keeps the kind of the battle (battleType), which the screens set before
/// they ask for a battle. A process-wide singleton (reference-counted,
/// created on first use). Main thread only.
class BattleModel : public eng::Object {
public:
    /// Battle types the session side tests.
    static constexpr int kBattleTypeStage = 1;
    static constexpr int kBattleTypeNightmare = 2;
    static constexpr int kBattleTypeActivity = 10;
    static constexpr int kBattleTypeTeach = 14;
    /// The defence mode: participants carry their current HP.
    static constexpr int kBattleTypeNanban = 15;

    static BattleModel* shareBattleModel();
    /// Tests only: drops the singleton; the next shareBattleModel() builds a fresh one.
    static void purgeBattleModel();
    /// An empty battle; observes "cmd501", "cmd500", "cmd502" and "cmd506".
    bool init();
    ~BattleModel() override;

    /// Push 500: records the level fought (when not resuming), then, unless
    /// the current battle is still playing, reads the new battle and opens
    /// the battle scene through the transition scene.
    void doBattleStart(eng::Object* body);
    /// Answer 501: the turns and rewards; "got1", then "got18" when the
    /// battle has a result.
    void doBattleCards(eng::Object* body);
    /// Push 502: extra turns only; "got1".
    void doBattleAuto(eng::Object* body);
    /// Answer 506: the result and rewards of a skipped battle; "got11",
    /// then "got18".
    void doBattleResult(eng::Object* body);
    /// `i16 n | n × turn | i16 m | m × reward`: appends the turns to the
    /// battle (its turn and, for a turn with a result, its result follow)
    /// and replaces its rewards. Returns the n turns.
    eng::List* processBattleTurnArr(eng::Text& body);
    /// The player leaves a battle: nothing is playing any more and the
    /// friend-PK technologies are dropped.
    void endBattle();

    /// The current battle (the last one received); never null.
    virtual Battle* getBattle() const { return battle_.get(); }
    virtual void setBattle(Battle* value) { battle_ = value; }
    virtual int getBattleType() const { return battleType_; }
    virtual void setBattleType(int value) { battleType_ = value; }
    virtual bool getIsAutoEnd() const { return isAutoEnd_; }
    virtual void setIsAutoEnd(bool value) { isAutoEnd_ = value; }
    /// The battle controller plays a turn sequence back.
    virtual bool getIsPlaying() const { return isPlaying_; }
    virtual void setIsPlaying(bool value) { isPlaying_ = value; }
    /// The current battle is a resumed one: its start writes no settings
    /// and opens no scene.
    virtual bool getIsResume() const { return isResume_; }
    virtual void setIsResume(bool value) { isResume_ = value; }

    /// A resumed DLD battle (resume mode 4); the result screen clears it.
    virtual bool getIsResumeQjj() const { return isResumeQjj_; }
    virtual void setIsResumeQjj(bool value) { isResumeQjj_ = value; }

private:
    void recordFoughtLevel();
    void postResult(int result, int levelId, int levelStatus);
    void appendTurn(BattleTurn* turn);
    /// Reads a list of turns, appending each turn read whole to the battle
    /// and to `into`; false (logged) when the list is cut.
    [[nodiscard]] bool readTurns(eng::Text& body, eng::List& into, const char* what);
    /// Reads a list of battle rewards into `into`, logging `perRecordLine`
    /// (when given) before each; false (logged) when the list is cut.
    [[nodiscard]] static bool readRewards(eng::Text& body, eng::List& into, const char* what,
                                          const char* perRecordLine);

    eng::Ref<Battle> battle_;
    int battleType_ = 0;
    bool isAutoEnd_ = false;
    bool isPlaying_ = false;
    bool isResume_ = false;
    bool isResumeQjj_ = false;
    // The campaign level being fought; 0 for every other battle.
    int levelId_ = 0;
    int levelStatus_ = 0;
};
