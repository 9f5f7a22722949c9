/*
 * Holds the values of one monster row behind plain accessors. initWithDict fills the column fields
 * in one go, while the tech-level dictionary arrives separately through its setter.
 */
#pragma once
#include "engine/core/Map.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// A monster, a row of "monsterData.plist". Reference-counted; the config tables own it.
class MonsterData : public eng::Object {
public:
    static MonsterData* create() { return eng::make<MonsterData>(); }
    // Prepares nothing, so the number fields stay 0 and the texts stay unset until initWithDict or
    // a setter runs.
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getMonsterId() const { return monsterId_; }
    virtual void setMonsterId(int value) { monsterId_ = value; }
    // Hands out the raw pointer the Ref holds; a caller that keeps it beyond the next setter call
    // needs a reference of its own.
    virtual eng::Text* getMonsterName() const { return monsterName_.get(); }
    virtual void setMonsterName(eng::Text* value) { monsterName_ = value; }
    virtual eng::Text* getMonsterDesc() const { return monsterDesc_.get(); }
    virtual void setMonsterDesc(eng::Text* value) { monsterDesc_ = value; }
    virtual int getMonsterRes() const { return monsterRes_; }
    virtual void setMonsterRes(int value) { monsterRes_ = value; }
    virtual int getMonsterLev() const { return monsterLev_; }
    virtual void setMonsterLev(int value) { monsterLev_ = value; }
    virtual int getTechGroup() const { return techGroup_; }
    virtual void setTechGroup(int value) { techGroup_ = value; }
    virtual int getPhase() const { return phase_; }
    virtual void setPhase(int value) { phase_ = value; }
    virtual eng::Map* getTechLevelDict() const { return techLevelDict_.get(); }
    virtual void setTechLevelDict(eng::Map* value) { techLevelDict_ = value; }

private:
    int monsterId_ = 0;
    eng::Ref<eng::Text> monsterName_;
    eng::Ref<eng::Text> monsterDesc_;
    int monsterRes_ = 0;
    int monsterLev_ = 0;
    int techGroup_ = 0;
    int phase_ = 0;
    // Not filled by initWithDict, so a reader must expect null until setTechLevelDict has been
    // called.
    eng::Ref<eng::Map> techLevelDict_;
};
