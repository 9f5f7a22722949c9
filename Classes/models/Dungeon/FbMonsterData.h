#pragma once
#include "engine/core/Object.h"

namespace eng {
class Map;
}

/// An enemy of a dungeon floor, a row of "stageFbMonsterData.plist". Reference-counted; the config tables own it.
class FbMonsterData : public eng::Object {
public:
    static FbMonsterData* create() { return eng::make<FbMonsterData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getFbId() const { return fbId_; }
    virtual void setFbId(int value) { fbId_ = value; }
    virtual int getFloor() const { return floor_; }
    virtual void setFloor(int value) { floor_ = value; }
    virtual int getPos() const { return pos_; }
    virtual void setPos(int value) { pos_ = value; }
    virtual int getMonster() const { return monster_; }
    virtual void setMonster(int value) { monster_ = value; }
    virtual int getFace() const { return face_; }
    virtual void setFace(int value) { face_ = value; }

private:
    int fbId_ = 0;
    int floor_ = 0;
    int pos_ = 0;
    int monster_ = 0;
    int face_ = 0;
};
