#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

class TowerData;

/// One tower as the player sees it in the tower list: its id, its king's
/// name, its configuration row and its status. Reference-counted; the tower
/// model's list and dictionary hold it.
class Tower : public eng::Object {
public:
    static constexpr int kLocked = -1;
    static constexpr int kOpen = 0;
    static constexpr int kPassed = 1;

    static Tower* create() { return eng::make<Tower>(); }
    bool init()
    {
        kingPlayerName_ = eng::Text::create();
        return true;
    }

    virtual int getTowerId() const { return towerId_; }
    virtual void setTowerId(int value) { towerId_ = value; }
    /// The king's name; empty when the tower has none.
    virtual eng::Text* getKingPlayerName() const { return kingPlayerName_.get(); }
    virtual void setKingPlayerName(eng::Text* value) { kingPlayerName_ = value; }
    /// The configuration row of the same id (not owned), or null.
    virtual TowerData* getTowerData() const { return towerData_; }
    virtual void setTowerData(TowerData* value) { towerData_ = value; }
    /// kLocked, kOpen or kPassed.
    virtual int getTowerStatus() const { return towerStatus_; }
    virtual void setTowerStatus(int value) { towerStatus_ = value; }
    virtual int getRewardType() const { return rewardType_; }
    virtual void setRewardType(int value) { rewardType_ = value; }
    virtual int getGoldTime() const { return goldTime_; }
    virtual void setGoldTime(int value) { goldTime_ = value; }

private:
    int towerId_ = 0;
    eng::Ref<eng::Text> kingPlayerName_;
    TowerData* towerData_ = nullptr;
    int towerStatus_ = 0;
    int rewardType_ = 0;
    int goldTime_ = 0;
};
