#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// The role's team's standing in one round of the tournament (push 680).
/// Reference-counted; main thread only.
class FiveRoundInfo : public eng::Object {
public:
    static FiveRoundInfo* create() { return eng::make<FiveRoundInfo>(); }
    bool init() { return true; }
    /// `i32 round | i32 winCnt | i32 score | i32 rankNow | i32 timeStart |
    /// i32 timeEnd`. False when the body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);

    /// 1 to 3.
    virtual int getRound() const { return round_; }
    virtual void setRound(int value) { round_ = value; }
    virtual int getWinCnt() const { return winCnt_; }
    virtual void setWinCnt(int value) { winCnt_ = value; }
    virtual int getScore() const { return score_; }
    virtual void setScore(int value) { score_ = value; }
    virtual int getRankNow() const { return rankNow_; }
    virtual void setRankNow(int value) { rankNow_ = value; }
    /// Server seconds.
    virtual int getTimeStart() const { return timeStart_; }
    virtual void setTimeStart(int value) { timeStart_ = value; }
    /// Server seconds.
    virtual int getTimeEnd() const { return timeEnd_; }
    virtual void setTimeEnd(int value) { timeEnd_ = value; }

private:
    int round_ = 0;
    int winCnt_ = 0;
    int score_ = 0;
    int rankNow_ = 0;
    int timeStart_ = 0;
    int timeEnd_ = 0;
};
