#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Musou/DldInfo.h"
#include "models/Musou/MusouPlayer.h"
#include "models/Musou/Tower.h"

class TowerData;
class TowerPassData;

/// The tower mode (Musou) of the session: the tower list with each tower's
/// status, the player's progress, the context of the fight being prepared
/// or resumed, and the DLD list. A singleton of the logged-in session
/// (reference-counted, created on first use, released at logout). Observes
/// the pass push 454, the occupation answers 470 and 458, the positions
/// answer 474 and the DLD list answers 464 and 466. Main thread only.
class MusouModel : public eng::Object {
public:
    static MusouModel* sharedMusouModel();
    /// Drops the singleton (logout); the next sharedMusouModel() builds a fresh one.
    static void purgeMusouModel();
    bool init();
    ~MusouModel() override;

    /// The tower list (answer 450, push 472): `i16 n | n × (i32 towerId |
    /// str kingPlayerName) | i32 curTowerPassId | i32 occupied tower id | u8
    /// occupied position`. The configured towers past the n sent are added
    /// locked, then the statuses are recomputed. A cut body keeps the towers
    /// read whole before it and changes nothing after the cut.
    void processTowerList(eng::Text* body);
    /// Every tower's status from the last cleared pass.
    void processTowerStatus();
    /// A positions body (answer 474, push 456): `i16 n | n × MusouPlayer |
    /// i32 attackCD`; each holder under its position, a later one replacing
    /// an earlier. False (and one log line) when the body ends early; the
    /// holders read whole stay.
    [[nodiscard]] bool processMusouPlayer(eng::Text* body);
    /// The name of occupy position 1, 2, or any other (the third).
    std::string getMusouPosText(int pos) const;
    /// Sends 464 and returns true when the DLD list is empty (wait for
    /// "got54"); false when the list is already there.
    [[nodiscard]] bool lazyDldList();
    /// Asks for a new DLD list (466); the server decides what it costs.
    void requestDldRefresh();
    /// Starts the fight against DLD entry `entryId` (468) as a battle of
    /// type 12; the battle comes as push 500.
    void requestDldFight(int entryId);
    /// Buys `count` musou points (462); the new count comes by the asset push.
    void buyMusouPoints(int count);

    // The tower scene's fights.
    /// Fights `pass` (452) as a battle of type 7 and makes it the fight's
    /// pass; the battle comes as push 500. Nothing is sent for no pass.
    void requestPassFight(TowerPassData* pass);
    /// Attacks position getFightOccupyPos of getFightTower (470) as a battle
    /// of type 8; the battle comes as push 500. Nothing is sent without a tower.
    void requestOccupyFight();
    /// After a won DLD fight: the entry just fought leaves the DLD list.
    void refreshDldList();
    /// The DLD list answer (464, 466): `i32 refresh time | i16 n | n ×
    /// DldInfo`; posts "got54" (also after a cut, with the entries read).
    void doDldList(eng::Object* body);
    /// Push 454: the pass just cleared becomes the last cleared one and the
    /// statuses follow at once.
    void doTowerPass(eng::Object* body);
    /// Answer 470 and push 458: `u8 result | u8 occupied`; a won position
    /// makes the model ask for the chosen tower's positions (one 474).
    void doTowerAttackOccupy(eng::Object* body);
    /// Answer 474: taken only when the model asked for it; then the
    /// positions are read and "got34" is posted.
    void doTowerAttackOccupyDone(eng::Object* body);

    /// Every tower in configuration order, and the same by tower id.
    virtual eng::List* getTowerInfoList() const { return towerInfoList_.get(); }
    virtual eng::Map* getTowerInfoDict() const { return towerInfoDict_.get(); }
    /// The last pass cleared (0: none yet); the next to fight is one more.
    virtual int getCurTowerPassId() const { return curTowerPassId_; }
    virtual void setCurTowerPassId(int value) { curTowerPassId_ = value; }
    /// The tower whose position the player holds (a configuration row), or null.
    virtual TowerData* getOccupyTower() const { return occupyTower_; }
    virtual void setOccupyTower(TowerData* value) { occupyTower_ = value; }
    /// The position held in the occupied tower, 1 to 3 (0: none).
    virtual int getOccupyPos() const { return occupyPos_; }
    virtual void setOccupyPos(int value) { occupyPos_ = value; }
    /// The tower last touched in the tower list, or null. Retained: a new
    /// tower list (push 472) may drop the entry while a 470 is on its way.
    virtual Tower* getChooseTower() const { return chooseTower_.get(); }
    virtual void setChooseTower(Tower* value) { chooseTower_ = value; }
    /// The pass just cleared (push 454); the tower scene sets it back to 0.
    virtual int getLastPassedId() const { return lastPassedId_; }
    virtual void setLastPassedId(int value) { lastPassedId_ = value; }
    /// The pass of the pass fight (a configuration row, not owned), or null.
    virtual TowerPassData* getFightTowerPass() const { return fightTowerPass_; }
    virtual void setFightTowerPass(TowerPassData* value) { fightTowerPass_ = value; }
    /// The tower fought in or attacked (a configuration row, not owned), or null.
    virtual TowerData* getFightTower() const { return fightTower_; }
    virtual void setFightTower(TowerData* value) { fightTower_ = value; }
    /// The position just won (0: none).
    virtual int getLastWinPos() const { return lastWinPos_; }
    virtual void setLastWinPos(int value) { lastWinPos_ = value; }
    /// The position attacked, 1 to 3; 0: the next fight is a pass fight.
    virtual int getFightOccupyPos() const { return fightOccupyPos_; }
    virtual void setFightOccupyPos(int value) { fightOccupyPos_ = value; }
    /// The holders of one tower's positions by position; a free position
    /// has no entry.
    virtual eng::Map* getMusouPlayerDict() const { return musouPlayerDict_.get(); }
    /// The holder attacked (retained), or null.
    virtual MusouPlayer* getFightPlayer() const { return fightPlayer_.get(); }
    virtual void setFightPlayer(MusouPlayer* value) { fightPlayer_ = value; }
    /// Emptied with the holders; nothing fills it.
    virtual eng::Map* getMusouRewardDict() const { return musouRewardDict_.get(); }
    /// The player's remaining attack cool-down in milliseconds.
    virtual int getAttackCD() const { return attackCD_; }
    virtual void setAttackCD(int value) { attackCD_ = value; }
    /// The DLD entries in server order.
    virtual eng::List* getDldList() const { return dldList_.get(); }
    /// Server time (seconds) from which a DLD refresh is free.
    virtual int getDldRefreshCD() const { return dldRefreshCD_; }
    virtual void setDldRefreshCD(int value) { dldRefreshCD_ = value; }
    /// The DLD entry fought (retained), or null.
    virtual DldInfo* getCurDldInfo() const { return curDldInfo_.get(); }
    virtual void setCurDldInfo(DldInfo* value) { curDldInfo_ = value; }
    /// Where the buy-points dialog returns: 1 the DLD list, 2 the tower list.
    virtual int getBuyPointType() const { return buyPointType_; }
    virtual void setBuyPointType(int value) { buyPointType_ = value; }
    /// The points the buy dialog proposes (0: none).
    virtual int getNeedBFCnt() const { return needBFCnt_; }
    virtual void setNeedBFCnt(int value) { needBFCnt_ = value; }

private:
    void addTower(int towerId, eng::Text* kingName);

    bool occupyRefreshPending = false;
    eng::Ref<eng::List> towerInfoList_;
    eng::Ref<eng::Map> towerInfoDict_;
    int curTowerPassId_ = 0;
    TowerData* occupyTower_ = nullptr;
    int occupyPos_ = 0;
    eng::Ref<Tower> chooseTower_;
    int lastPassedId_ = 0;
    TowerPassData* fightTowerPass_ = nullptr;
    TowerData* fightTower_ = nullptr;
    int lastWinPos_ = 0;
    int fightOccupyPos_ = 0;
    eng::Ref<eng::Map> musouPlayerDict_;
    eng::Ref<MusouPlayer> fightPlayer_;
    eng::Ref<eng::Map> musouRewardDict_;
    int attackCD_ = 0;
    eng::Ref<eng::List> dldList_;
    int dldRefreshCD_ = 0;
    eng::Ref<DldInfo> curDldInfo_;
    int buyPointType_ = 0;
    int needBFCnt_ = 0;
};
