#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Musou/DldInfo.h"
#include "models/Musou/MusouPlayer.h"

class TowerData;
class TowerPassData;

/// The tower mode (Musou) of the session: the tower list with each tower's
/// status, the player's progress, the context of the fight being prepared
/// or resumed, and the DLD list. A singleton of the logged-in session
/// (reference-counted, created on first use, released at logout). Observes
/// the DLD list answers 464 and 466. Main thread only.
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
    /// The name of occupy position 1, 2, or any other (the third).
    std::string getMusouPosText(int pos) const;
    /// After a won DLD fight: the entry just fought leaves the DLD list.
    void refreshDldList();
    /// The DLD list answer (464, 466): `i32 refresh time | i16 n | n ×
    /// DldInfo`; posts "got54" (also after a cut, with the entries read).
    void doDldList(eng::Object* body);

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
    /// The pass of the pass fight (a configuration row, not owned), or null.
    virtual TowerPassData* getFightTowerPass() const { return fightTowerPass_; }
    virtual void setFightTowerPass(TowerPassData* value) { fightTowerPass_ = value; }
    /// The tower fought in or attacked (a configuration row, not owned), or null.
    virtual TowerData* getFightTower() const { return fightTower_; }
    virtual void setFightTower(TowerData* value) { fightTower_ = value; }
    /// The position attacked, 1 to 3; 0: the next fight is a pass fight.
    virtual int getFightOccupyPos() const { return fightOccupyPos_; }
    virtual void setFightOccupyPos(int value) { fightOccupyPos_ = value; }
    /// The holder attacked (retained), or null.
    virtual MusouPlayer* getFightPlayer() const { return fightPlayer_.get(); }
    virtual void setFightPlayer(MusouPlayer* value) { fightPlayer_ = value; }
    /// The DLD entries in server order.
    virtual eng::List* getDldList() const { return dldList_.get(); }
    /// Server time (seconds) from which a DLD refresh is free.
    virtual int getDldRefreshCD() const { return dldRefreshCD_; }
    virtual void setDldRefreshCD(int value) { dldRefreshCD_ = value; }
    /// The DLD entry fought (retained), or null.
    virtual DldInfo* getCurDldInfo() const { return curDldInfo_.get(); }
    virtual void setCurDldInfo(DldInfo* value) { curDldInfo_ = value; }

private:
    void addTower(int towerId, eng::Text* kingName);

    eng::Ref<eng::List> towerInfoList_;
    eng::Ref<eng::Map> towerInfoDict_;
    int curTowerPassId_ = 0;
    TowerData* occupyTower_ = nullptr;
    int occupyPos_ = 0;
    TowerPassData* fightTowerPass_ = nullptr;
    TowerData* fightTower_ = nullptr;
    int fightOccupyPos_ = 0;
    eng::Ref<MusouPlayer> fightPlayer_;
    eng::Ref<eng::List> dldList_;
    int dldRefreshCD_ = 0;
    eng::Ref<DldInfo> curDldInfo_;
};
