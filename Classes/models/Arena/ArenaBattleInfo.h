#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One match of the arena's knockout (answer 970): its round, both players
/// and the winner, with who lost derived from them. Reference-counted; main
/// thread only.
class ArenaBattleInfo : public eng::Object {
public:
    /// Values of `LevelId`.
    static constexpr int kRoundOf16 = 1;
    static constexpr int kQuarterFinal = 2;
    static constexpr int kSemiFinal = 3;
    static constexpr int kFinal = 4;

    static ArenaBattleInfo* create() { return eng::make<ArenaBattleInfo>(); }
    bool init();
    /// `i32 levelId | str attId | i32 attPic | i32 attEvolveStatus | i32
    /// attLv | i32 attScore | str defId | i32 defPic | i32 defEvolveStatus |
    /// i32 defLv | i32 defScore | str winnerId`, then the lose flags: none
    /// for a match not yet filled (both scores 0, no first player), else the
    /// second player lost when the first is the winner, otherwise the first
    /// lost. False when the body ends inside it (the flags are then untouched).
    [[nodiscard]] bool initWithData(eng::Text* body);

    /// The round: kRoundOf16 … kFinal.
    virtual int getLevelId() const { return levelId_; }
    virtual void setLevelId(int value) { levelId_ = value; }
    virtual eng::Text* getAttId() const { return attId_.get(); }
    virtual void setAttId(eng::Text* value) { attId_ = value; }
    /// The first player's picture number, evolve status, level and score.
    virtual int getAttPic() const { return attPic_; }
    virtual void setAttPic(int value) { attPic_ = value; }
    virtual int getAttEvolveStatus() const { return attEvolveStatus_; }
    virtual void setAttEvolveStatus(int value) { attEvolveStatus_ = value; }
    virtual int getAttLv() const { return attLv_; }
    virtual void setAttLv(int value) { attLv_ = value; }
    virtual int getAttScore() const { return attScore_; }
    virtual void setAttScore(int value) { attScore_ = value; }
    virtual eng::Text* getDefId() const { return defId_.get(); }
    virtual void setDefId(eng::Text* value) { defId_ = value; }
    /// The second player's picture number, evolve status, level and score.
    virtual int getDefPic() const { return defPic_; }
    virtual void setDefPic(int value) { defPic_ = value; }
    virtual int getDefEvolveStatus() const { return defEvolveStatus_; }
    virtual void setDefEvolveStatus(int value) { defEvolveStatus_ = value; }
    virtual int getDefLv() const { return defLv_; }
    virtual void setDefLv(int value) { defLv_ = value; }
    virtual int getDefScore() const { return defScore_; }
    virtual void setDefScore(int value) { defScore_ = value; }
    /// The winner's id; empty while the match is not decided.
    virtual eng::Text* getWinnerId() const { return winnerId_.get(); }
    virtual void setWinnerId(eng::Text* value) { winnerId_ = value; }
    /// Derived when read: the first or the second player lost.
    virtual bool getIsAttLose() const { return isAttLose_; }
    virtual void setIsAttLose(bool value) { isAttLose_ = value; }
    virtual bool getIsDefLose() const { return isDefLose_; }
    virtual void setIsDefLose(bool value) { isDefLose_ = value; }

private:
    int levelId_ = 0;
    eng::Ref<eng::Text> attId_;
    int attPic_ = 0;
    int attEvolveStatus_ = 0;
    int attLv_ = 0;
    int attScore_ = 0;
    eng::Ref<eng::Text> defId_;
    int defPic_ = 0;
    int defEvolveStatus_ = 0;
    int defLv_ = 0;
    int defScore_ = 0;
    eng::Ref<eng::Text> winnerId_;
    bool isAttLose_ = false;
    bool isDefLose_ = false;
};
