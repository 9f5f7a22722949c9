#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// A role's currencies and action points, replaced by the asset push.
/// Reference-counted; the role owns it.
class PlayerAsset : public eng::Object {
public:
    static PlayerAsset* create() { return eng::make<PlayerAsset>(); }
    bool init() { return true; }
    /// The asset record `str playerId | i32 level | i32 exp | i32 silver |
    /// i32 gold | i32 freeGold | i32 actionPoint | i32 piece | i32 superPiece
    /// | i32 friendPoint | i32 techPoint | i32 musouPoint | i32 updateTime`.
    /// Applied (true) only when updateTime is newer than the last applied
    /// one; otherwise only playerId and updateTime change (false).
    bool updateWithData(eng::Text* body);

    virtual eng::Text* getPlayerId() const { return playerId_.get(); }
    virtual void setPlayerId(eng::Text* value) { playerId_ = value; }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }
    virtual long long getExp() const { return exp_; }
    virtual void setExp(long long value) { exp_ = value; }
    virtual long long getSilver() const { return silver_; }
    virtual void setSilver(long long value) { silver_ = value; }
    virtual int getGold() const { return gold_; }
    virtual void setGold(int value) { gold_ = value; }
    virtual int getFreeGold() const { return freeGold_; }
    virtual void setFreeGold(int value) { freeGold_ = value; }
    virtual int getActionPoint() const { return actionPoint_; }
    virtual void setActionPoint(int value) { actionPoint_ = value; }
    virtual int getPiece() const { return piece_; }
    virtual void setPiece(int value) { piece_ = value; }
    virtual int getSuperPiece() const { return superPiece_; }
    virtual void setSuperPiece(int value) { superPiece_ = value; }
    virtual int getFriendPoint() const { return friendPoint_; }
    virtual void setFriendPoint(int value) { friendPoint_ = value; }
    virtual int getTechPoint() const { return techPoint_; }
    virtual void setTechPoint(int value) { techPoint_ = value; }
    virtual int getMusouPoint() const { return musouPoint_; }
    virtual void setMusouPoint(int value) { musouPoint_ = value; }
    virtual int getUpdateTime() const { return updateTime_; }
    virtual void setUpdateTime(int value) { updateTime_ = value; }
    virtual int getLastTime() const { return lastTime_; }
    virtual void setLastTime(int value) { lastTime_ = value; }

private:
    eng::Ref<eng::Text> playerId_;
    int level_ = 0;
    long long exp_ = 0;
    long long silver_ = 0;
    int gold_ = 0;
    int freeGold_ = 0;
    int actionPoint_ = 0;
    int piece_ = 0;
    int superPiece_ = 0;
    int friendPoint_ = 0;
    int techPoint_ = 0;
    int musouPoint_ = 0;
    int updateTime_ = 0;
    int lastTime_ = 0;
};
