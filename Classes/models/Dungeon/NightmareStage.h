#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Dungeon/Floor.h"

/// One dungeon (nightmare or activity): its state, its time window and its
/// floors (Floor). Reference-counted; the stage model's dungeon lists hold
/// it.
class NightmareStage : public eng::Object {
public:
    /// `stageStatus`: newly opened, entered, cleared.
    static constexpr int kStatusNew = 1;
    static constexpr int kStatusEntered = 2;
    static constexpr int kStatusCleared = 3;

    static NightmareStage* create() { return eng::make<NightmareStage>(); }
    bool init();
    /// Reads one dungeon record (`i32 stageId | u8 stageStatus | u8
    /// isResetAble | i32 resetCount | i16 n | n floors | i32 stageFbGroup |
    /// i32 stageFbType | u8 isStageIsWipeAble`; a floor `i32 floor | i16 m |
    /// m × (i32 enemyPlace | i32 enemyId)`), then updateDesc(). False when
    /// the body ends inside it (the record is then to be dropped).
    [[nodiscard]] bool initWithData(eng::Text* body);
    /// Replaces the floors with `i16 n | n floors` read from `body`, their
    /// enemies laid out as `fields`. False when the body ends inside the
    /// list (the floors read whole before the cut stay).
    [[nodiscard]] bool readFloors(eng::Text& body, Floor::EnemyFields fields);

    /// Name, description and pictures from the dungeon row of `stageId`
    /// (nothing changes when the row is missing).
    void updateDesc();
    /// Rebuilds the floors from the configuration: floors 1 to the row's
    /// floor count, each with the enemies configured for it in table order;
    /// the name from the row.
    void resetInfo();

    virtual eng::Text* getStageName() const { return stageName_.get(); }
    virtual void setStageName(eng::Text* value) { stageName_ = value; }
    /// The dungeon id (the row's `fbId`).
    virtual int getStageId() const { return stageId_; }
    virtual void setStageId(int value) { stageId_ = value; }
    virtual int getStageStatus() const { return stageStatus_; }
    virtual void setStageStatus(int value) { stageStatus_ = value; }
    virtual eng::Text* getFbDesc() const { return fbDesc_.get(); }
    virtual void setFbDesc(eng::Text* value) { fbDesc_ = value; }
    virtual int getPicA() const { return picA_; }
    virtual void setPicA(int value) { picA_ = value; }
    virtual int getPicB() const { return picB_; }
    virtual void setPicB(int value) { picB_ = value; }
    virtual bool getIsResetAble() const { return isResetAble_; }
    virtual void setIsResetAble(bool value) { isResetAble_ = value; }
    virtual int getResetCount() const { return resetCount_; }
    virtual void setResetCount(int value) { resetCount_ = value; }
    /// The floors were just replaced by a sync answer.
    virtual bool getIsSyned() const { return isSyned_; }
    virtual void setIsSyned(bool value) { isSyned_ = value; }
    /// Server seconds: the window of an activity dungeon.
    virtual long getStartTime() const { return startTime_; }
    virtual void setStartTime(long value) { startTime_ = value; }
    virtual long getEndTime() const { return endTime_; }
    virtual void setEndTime(long value) { endTime_ = value; }
    virtual int getStageFbGroup() const { return stageFbGroup_; }
    virtual void setStageFbGroup(int value) { stageFbGroup_ = value; }
    virtual int getStageFbType() const { return stageFbType_; }
    virtual void setStageFbType(int value) { stageFbType_ = value; }
    /// May be swept.
    virtual bool getIsStageIsWipeAble() const { return isStageIsWipeAble_; }
    virtual void setIsStageIsWipeAble(bool value) { isStageIsWipeAble_ = value; }
    virtual eng::List* getFloorList() const { return floorList_.get(); }
    virtual void setFloorList(eng::List* value) { floorList_ = value; }

private:
    eng::Ref<eng::Text> stageName_;
    int stageId_ = 0;
    int stageStatus_ = 0;
    eng::Ref<eng::Text> fbDesc_;
    int picA_ = 0;
    int picB_ = 0;
    bool isResetAble_ = false;
    int resetCount_ = 0;
    bool isSyned_ = false;
    long startTime_ = 0;
    long endTime_ = 0;
    int stageFbGroup_ = 0;
    int stageFbType_ = 0;
    bool isStageIsWipeAble_ = false;
    eng::Ref<eng::List> floorList_;
};
