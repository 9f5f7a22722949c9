/*
 * Holds the numbers of one player level as plain values behind getters and setters. A new record
 * is all zeros until initWithDict fills it from a config row. The setters store what they are
 * given: nothing is checked, and no field is worked out from another.
 */
#pragma once
#include "engine/core/Object.h"

namespace eng {
class Map;
}

/// One player level, a row of "levelExpData.plist". Reference-counted; the config tables own it.
class LevelExpData : public eng::Object {
public:
    static LevelExpData* create() { return eng::make<LevelExpData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }
    virtual long long getNeedExp() const { return needExp_; }
    virtual void setNeedExp(long long value) { needExp_ = value; }
    virtual long long getAllExp() const { return allExp_; }
    virtual void setAllExp(long long value) { allExp_ = value; }
    virtual int getHp() const { return hp_; }
    virtual void setHp(int value) { hp_ = value; }
    virtual int getCardGroupCnt() const { return cardGroupCnt_; }
    virtual void setCardGroupCnt(int value) { cardGroupCnt_ = value; }
    virtual int getCardInGroup() const { return cardInGroup_; }
    virtual void setCardInGroup(int value) { cardInGroup_ = value; }
    virtual int getFriendCnt() const { return friendCnt_; }
    virtual void setFriendCnt(int value) { friendCnt_ = value; }
    virtual int getActionCnt() const { return actionCnt_; }
    virtual void setActionCnt(int value) { actionCnt_ = value; }

private:
    int level_ = 0;
    // Both experience amounts are 64-bit and are read with int64At, so a value such as 3000000000,
    // which is past the int limit of 2147483647, fits in them.
    long long needExp_ = 0;
    long long allExp_ = 0;
    int hp_ = 0;
    int cardGroupCnt_ = 0;
    int cardInGroup_ = 0;
    int friendCnt_ = 0;
    int actionCnt_ = 0;
};
