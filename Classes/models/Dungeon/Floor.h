#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One floor of a dungeon with its enemies (Enemy). Reference-counted; its
/// dungeon's floor list holds it.
class Floor : public eng::Object {
public:
    /// How the enemies of a floor are laid out on the wire.
    enum class EnemyFields {
        /// In a dungeon record: `i32 enemyPlace | i32 enemyId`, every one an
        /// enemy to fight.
        kPlaceThenId,
        /// In the sync answer 223: `i32 enemyId | i32 enemyPlace | i32 enemyFace`.
        kIdPlaceFace,
    };

    static Floor* create() { return eng::make<Floor>(); }
    bool init()
    {
        enemyList_ = eng::List::create();
        return true;
    }
    /// Reads `i32 floor | i16 m | m enemies` laid out as `fields`; each
    /// enemy's floor is this floor's number. False when the body ends inside
    /// it (the floor is then to be dropped).
    [[nodiscard]] bool initWithData(eng::Text* body, EnemyFields fields);

    /// From 1.
    virtual int getFloor() const { return floor_; }
    virtual void setFloor(int value) { floor_ = value; }
    virtual eng::List* getEnemyList() const { return enemyList_.get(); }
    virtual void setEnemyList(eng::List* value) { enemyList_ = value; }

private:
    int floor_ = 0;
    eng::Ref<eng::List> enemyList_;
};
