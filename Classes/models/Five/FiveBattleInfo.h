#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One match of the tournament's knockout round (push 684). The lose flags
/// are the model's: `FiveMonsterModel::setStatus` marks a beaten team in
/// every match that holds it. Reference-counted; main thread only.
class FiveBattleInfo : public eng::Object {
public:
    static FiveBattleInfo* create() { return eng::make<FiveBattleInfo>(); }
    bool init() { return true; }
    /// `i32 levelId | i32 attId | i32 attPic | u8 attEvolveStatus | i32 attLv
    /// | i32 attScore | i32 defId | i32 defPic | u8 defEvolveStatus | i32 defLv
    /// | i32 defScore | i32 winnerId`; both lose flags false. False when the
    /// body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);

    virtual int getLevelId() const { return levelId_; }
    virtual void setLevelId(int value) { levelId_ = value; }
    virtual int getAttId() const { return attId_; }
    virtual void setAttId(int value) { attId_ = value; }
    virtual int getAttPic() const { return attPic_; }
    virtual void setAttPic(int value) { attPic_ = value; }
    virtual int getAttEvolveStatus() const { return attEvolveStatus_; }
    virtual void setAttEvolveStatus(int value) { attEvolveStatus_ = value; }
    virtual int getAttLv() const { return attLv_; }
    virtual void setAttLv(int value) { attLv_ = value; }
    virtual int getAttScore() const { return attScore_; }
    virtual void setAttScore(int value) { attScore_ = value; }
    virtual bool getIsAttLose() const { return isAttLose_; }
    virtual void setIsAttLose(bool value) { isAttLose_ = value; }
    virtual int getDefId() const { return defId_; }
    virtual void setDefId(int value) { defId_ = value; }
    virtual int getDefPic() const { return defPic_; }
    virtual void setDefPic(int value) { defPic_ = value; }
    virtual int getDefEvolveStatus() const { return defEvolveStatus_; }
    virtual void setDefEvolveStatus(int value) { defEvolveStatus_ = value; }
    virtual int getDefLv() const { return defLv_; }
    virtual void setDefLv(int value) { defLv_ = value; }
    virtual int getDefScore() const { return defScore_; }
    virtual void setDefScore(int value) { defScore_ = value; }
    virtual bool getIsDefLose() const { return isDefLose_; }
    virtual void setIsDefLose(bool value) { isDefLose_ = value; }
    /// The winning team's id; 0 while the match is undecided.
    virtual int getWinnerId() const { return winnerId_; }
    virtual void setWinnerId(int value) { winnerId_ = value; }

private:
    int levelId_ = 0;
    int attId_ = 0;
    int attPic_ = 0;
    int attEvolveStatus_ = 0;
    int attLv_ = 0;
    int attScore_ = 0;
    bool isAttLose_ = false;
    int defId_ = 0;
    int defPic_ = 0;
    int defEvolveStatus_ = 0;
    int defLv_ = 0;
    int defScore_ = 0;
    bool isDefLose_ = false;
    int winnerId_ = 0;
};
