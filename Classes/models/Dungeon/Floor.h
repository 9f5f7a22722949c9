#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"

/// One floor of a dungeon with its enemies (Enemy). Reference-counted; its
/// dungeon's floor list holds it.
class Floor : public eng::Object {
public:
    static Floor* create() { return eng::make<Floor>(); }
    bool init()
    {
        enemyList_ = eng::List::create();
        return true;
    }

    /// From 1.
    virtual int getFloor() const { return floor_; }
    virtual void setFloor(int value) { floor_ = value; }
    virtual eng::List* getEnemyList() const { return enemyList_.get(); }
    virtual void setEnemyList(eng::List* value) { enemyList_ = value; }

private:
    int floor_ = 0;
    eng::Ref<eng::List> enemyList_;
};
