#pragma once
#include "engine/core/Object.h"

/// One cell of an explored dungeon's map: its place, whether it can be
/// walked, and the enemy or chest on it (enemyID 0: none). Reference-counted;
/// the stage model's allBlocks and the map share it. Main thread only.
class Block : public eng::Object {
public:
    /// `enemyFace` of an enemy; 2 is a treasure chest.
    static constexpr int kFaceEnemy = 1;

    static Block* create() { return eng::make<Block>(); }
    bool init() { return true; }

    virtual int getG() const { return g_; }
    virtual void setG(int value) { g_ = value; }
    virtual int getH() const { return h_; }
    virtual void setH(int value) { h_ = value; }
    /// Column and row of the cell.
    virtual int getX() const { return x_; }
    virtual void setX(int value) { x_ = value; }
    virtual int getY() const { return y_; }
    virtual void setY(int value) { y_ = value; }
    virtual int getPage() const { return page_; }
    virtual void setPage(int value) { page_ = value; }
    virtual bool getOpen() const { return open_; }
    virtual void setOpen(bool value) { open_ = value; }
    virtual int getEnemyID() const { return enemyID_; }
    virtual void setEnemyID(int value) { enemyID_ = value; }
    virtual int getEnemyPos() const { return enemyPos_; }
    virtual void setEnemyPos(int value) { enemyPos_ = value; }
    virtual int getEnemyFloor() const { return enemyFloor_; }
    virtual void setEnemyFloor(int value) { enemyFloor_ = value; }
    virtual int getEnemyFace() const { return enemyFace_; }
    virtual void setEnemyFace(int value) { enemyFace_ = value; }
    virtual bool getIsMoveAble() const { return isMoveAble_; }
    virtual void setIsMoveAble(bool value) { isMoveAble_ = value; }

private:
    int g_ = 0;
    int h_ = 0;
    int x_ = 0;
    int y_ = 0;
    int page_ = 0;
    bool open_ = true;
    int enemyID_ = 0;
    int enemyPos_ = 0;
    int enemyFloor_ = 0;
    int enemyFace_ = kFaceEnemy;
    bool isMoveAble_ = true;
};
