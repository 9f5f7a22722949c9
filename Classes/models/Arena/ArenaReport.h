#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One of the role's arena rows (answer 1970). Reference-counted; main
/// thread only.
class ArenaReport : public eng::Object {
public:
    static ArenaReport* create() { return eng::make<ArenaReport>(); }
    bool init();
    /// `i32 round | i32 score | i32 rank | i32 level | i32 isWin | i32
    /// startTime | i32 endTime`; `ReportId` is not on the wire and stays
    /// empty. False when the body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);

    virtual int getRound() const { return round_; }
    virtual void setRound(int value) { round_ = value; }
    virtual int getScore() const { return score_; }
    virtual void setScore(int value) { score_ = value; }
    virtual int getRank() const { return rank_; }
    virtual void setRank(int value) { rank_ = value; }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }
    virtual int getIsWin() const { return isWin_; }
    virtual void setIsWin(int value) { isWin_ = value; }
    /// Server seconds.
    virtual int getStartTime() const { return startTime_; }
    virtual void setStartTime(int value) { startTime_ = value; }
    virtual int getEndTime() const { return endTime_; }
    virtual void setEndTime(int value) { endTime_ = value; }
    /// Empty for the rows of answer 1970.
    virtual eng::Text* getReportId() const { return reportId_.get(); }
    virtual void setReportId(eng::Text* value) { reportId_ = value; }

private:
    int round_ = 0;
    int score_ = 0;
    int rank_ = 0;
    int level_ = 0;
    int isWin_ = 0;
    int startTime_ = 0;
    int endTime_ = 0;
    eng::Ref<eng::Text> reportId_;
};
