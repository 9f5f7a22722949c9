#pragma once
#include "engine/core/Object.h"

/// One enemy or treasure chest of a dungeon floor. Reference-counted; its
/// floor's enemy list holds it.
class Enemy : public eng::Object {
public:
    /// `enemyFace`: an enemy to fight, or a treasure chest.
    static constexpr int kFaceEnemy = 1;
    static constexpr int kFaceChest = 2;

    static Enemy* create() { return eng::make<Enemy>(); }
    bool init() { return true; }

    /// The enemy's monster id.
    virtual int getEnemyId() const { return enemyId_; }
    virtual void setEnemyId(int value) { enemyId_ = value; }
    /// Its position number on the floor.
    virtual int getEnemyPlace() const { return enemyPlace_; }
    virtual void setEnemyPlace(int value) { enemyPlace_ = value; }
    virtual int getEnemyFloor() const { return enemyFloor_; }
    virtual void setEnemyFloor(int value) { enemyFloor_ = value; }
    virtual int getEnemyFace() const { return enemyFace_; }
    virtual void setEnemyFace(int value) { enemyFace_ = value; }

private:
    int enemyId_ = 0;
    int enemyPlace_ = 0;
    int enemyFloor_ = 0;
    int enemyFace_ = 0;
};
