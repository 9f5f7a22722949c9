/*
 * Holds one enemy's config values as plain numbers and two held texts. A record starts blank,
 * because init() sets nothing; initWithDict() is the step that fills it from a row. The setters
 * then overwrite single fields without checking them.
 */
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// The config row of a defence-mode enemy (no table fills these rows). Reference-counted; the config tables own it.
class NanbanMonsterData : public eng::Object {
public:
    // The new record has zero in its numbers and no texts until initWithDict() has run on it.
    static NanbanMonsterData* create() { return eng::make<NanbanMonsterData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getMonsterId() const { return monsterId_; }
    virtual void setMonsterId(int value) { monsterId_ = value; }
    // Returns a bare pointer to the text the record holds, null before a row is read or a text is
    // set. Setting another name makes the record let go of this one.
    virtual eng::Text* getMonsterName() const { return monsterName_.get(); }
    virtual void setMonsterName(eng::Text* value) { monsterName_ = value; }
    virtual int getMonsterPic() const { return monsterPic_; }
    virtual void setMonsterPic(int value) { monsterPic_ = value; }
    virtual int getMonsterHp() const { return monsterHp_; }
    virtual void setMonsterHp(int value) { monsterHp_ = value; }
    virtual int getMonsterLev() const { return monsterLev_; }
    virtual void setMonsterLev(int value) { monsterLev_ = value; }
    virtual int getMonsterPhase() const { return monsterPhase_; }
    virtual void setMonsterPhase(int value) { monsterPhase_ = value; }
    virtual int getMonsterTechGroup() const { return monsterTechGroup_; }
    virtual void setMonsterTechGroup(int value) { monsterTechGroup_ = value; }
    virtual int getMonsterRewardId() const { return monsterRewardId_; }
    virtual void setMonsterRewardId(int value) { monsterRewardId_ = value; }
    virtual eng::Text* getMonsterDesc() const { return monsterDesc_.get(); }
    virtual void setMonsterDesc(eng::Text* value) { monsterDesc_ = value; }

private:
    int monsterId_ = 0;
    eng::Ref<eng::Text> monsterName_;
    int monsterPic_ = 0;
    int monsterHp_ = 0;
    int monsterLev_ = 0;
    int monsterPhase_ = 0;
    int monsterTechGroup_ = 0;
    int monsterRewardId_ = 0;
    eng::Ref<eng::Text> monsterDesc_;
};
