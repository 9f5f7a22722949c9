#pragma once
#include "engine/core/Geometry.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Battle/Battle.h"

class BattleResumeCard;
class BattleTurn;
class Card;
class Player;

/// The battle being fought: it stores the battle the server pushes (500; 503
/// with all its turns; 504 for a resumed one) with the campaign level fought
/// in the saved settings and opens the battle scene, reads the turns that
/// answer each turn request (501, 502) and the result of a skipped battle
/// (506), and tells the screens: "got1"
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
    static constexpr int kBattleTypeFriend = 5;
    static constexpr int kBattleTypeFriendAgain = 6;
    static constexpr int kBattleTypeTowerPass = 7;
    static constexpr int kBattleTypeTowerPlayer = 8;
    /// A replayed PK report.
    static constexpr int kBattleTypeReplay = 9;
    static constexpr int kBattleTypeDld = 12;
    static constexpr int kBattleTypeActivity = 10;
    static constexpr int kBattleTypeWorldBoss = 13;
    static constexpr int kBattleTypeTeach = 14;
    /// The defence mode: participants carry their current HP.
    static constexpr int kBattleTypeNanban = 15;

    static BattleModel* shareBattleModel();
    /// Tests only: drops the singleton; the next shareBattleModel() builds a fresh one.
    static void purgeBattleModel();
    /// An empty battle; observes "cmd501", "cmd500", "cmd502", "cmd506",
    /// "cmd504" and "cmd503", in this order.
    bool init();
    ~BattleModel() override;

    /// Push 500: ignored while the current battle still plays; else reads the
    /// new battle and, when not resuming, records the level fought and opens
    /// the battle scene through the transition scene.
    void doBattleStart(eng::Object* body);
    /// Push 503: a battle start followed by an i16 (dropped) and every turn
    /// chunk; the chunks are kept as allTurnData for the two feeders below.
    void doBattleStartAuto(eng::Object* body);
    /// Answer 504: a resumed battle (no settings written) with its turn, both
    /// sides' resume lists and the context of its mode; opens the battle scene.
    void doBattleResume(eng::Object* body);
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
    /// One side of 504: `i32 curHp | table cards (str id | i32 attack | i32 hp
    /// | buff ids) | hand cards (str id | i32 cd) | tomb cards (str id)` into
    /// the participant's resume lists. False when the body ends inside it.
    [[nodiscard]] bool processResumeCardInfo(eng::Text& body, Player* player);
    /// A hand card of a resumed battle takes its cool-down (never below 0);
    /// false when the participant's resume hand does not hold it. True and
    /// nothing changed outside a resumed battle.
    [[nodiscard]] bool resumeHandCard(Card* card, Player* player);
    /// A table card of a resumed battle: fresh battle data, then the entry's
    /// attack and hit points and no cool-down. False on a null argument.
    [[nodiscard]] bool resumeTableCard(Card* card, BattleResumeCard* entry);
    /// A turn request of a 503 battle: the next stored chunk as a 501 answer
    /// while no result is known. Stored turns that ran out end the battle
    /// undecided ("got11").
    void processAutoEndBattleTurn();
    /// Skips a 503 battle to its end: reads the stored chunks until a result
    /// (or the end of the stored body), drops them and posts "got11".
    void processAutoEndBattleResult();
    /// The player leaves a battle: nothing is playing any more, stored 503
    /// turns and the friend-PK technologies are dropped; isResumeQjj stays.
    void endBattle();

    /// The current battle (the last one received); never null.
    virtual Battle* getBattle() const { return battle_.get(); }
    virtual void setBattle(Battle* value) { battle_ = value; }
    virtual int getBattleType() const { return battleType_; }
    virtual void setBattleType(int value) { battleType_ = value; }
    virtual bool getIsAutoEnd() const { return isAutoEnd_; }
    virtual void setIsAutoEnd(bool value) { isAutoEnd_ = value; }
    /// Where the battle scene drew the own and the opponent's tomb.
    virtual eng::Point getDownTombPos() const { return downTombPos_; }
    virtual void setDownTombPos(eng::Point value) { downTombPos_ = value; }
    virtual eng::Point getUpTombPos() const { return upTombPos_; }
    virtual void setUpTombPos(eng::Point value) { upTombPos_ = value; }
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
    /// The rest of a 503 body (the turn chunks not read yet), or null.
    virtual eng::Text* getAllTurnData() const { return allTurnData_.get(); }
    virtual void setAllTurnData(eng::Text* value) { allTurnData_ = value; }
    /// Kept for the battle scene of a resumed battle; this model fills neither.
    virtual eng::Map* getPlayerResumeCardDict() const { return playerResumeCardDict_.get(); }
    virtual void setPlayerResumeCardDict(eng::Map* value) { playerResumeCardDict_ = value; }
    virtual eng::Map* getOppResumeCardDict() const { return oppResumeCardDict_.get(); }
    virtual void setOppResumeCardDict(eng::Map* value) { oppResumeCardDict_ = value; }
    /// The fought level's description and stars, for the result screen.
    virtual eng::Text* getFightLevelDesc() const { return fightLevelDesc_.get(); }
    virtual void setFightLevelDesc(eng::Text* value) { fightLevelDesc_ = value; }
    virtual int getFightLevelStar() const { return fightLevelStar_; }
    virtual void setFightLevelStar(int value) { fightLevelStar_ = value; }

private:
    /// Reads and keeps a new battle unless the current one still plays;
    /// false (nothing changed) when it was ignored or its form was cut.
    [[nodiscard]] bool takeBattle(eng::Text& body);
    void openBattleScene();
    void recordFoughtLevel();
    /// Puts back what the resume mode says the battle was fought for.
    void restoreResumeContext(int mode, int a, int b, int c);
    void restoreCampaignLevel(int stageId, int levelId, int stars);
    void restoreNightmareFight(int stageId, int monsterId);
    // A resumed tower, DLD or defence battle hands its context to their models.
    void restoreTowerPass(int passId);
    void restoreDldEntry(int dldId, int monsterId);
    void restoreNanbanMonster(int monsterId);
    /// The stored 503 turns are dropped and the battle ends without playback.
    void finishAutoEnd();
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
    eng::Point downTombPos_;
    eng::Point upTombPos_;
    eng::Ref<eng::Text> allTurnData_;
    eng::Ref<eng::Map> playerResumeCardDict_;
    eng::Ref<eng::Map> oppResumeCardDict_;
    eng::Ref<eng::Text> fightLevelDesc_;
    int fightLevelStar_ = 0;
    // The campaign level being fought; 0 for every other battle.
    int levelId_ = 0;
    int levelStatus_ = 0;
};
