#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One PK battle report of the report list (answer 404): the fight's id and
/// outcome, the opponent, and the fields of its report kind. A new report
/// has empty strings and zero numbers. Reference-counted; main thread.
class PvpReport : public eng::Object {
public:
    /// `battleResult` of a fight the player won; 2 is a lost one.
    static constexpr int kWon = 1;

    static PvpReport* create() { return eng::make<PvpReport>(); }
    bool init();
    /// The common row: `str reportId | u8 battleResult | str id | str name |
    /// i32 level | i32 pic | u8 evolveStatus | i32 time`. False when the
    /// body ends inside it (the fields before the cut keep their new values).
    [[nodiscard]] bool initWithData(eng::Text* body);
    /// The fields of report kind `type` after the common row (2: `i32 rank`;
    /// 3: `i32 coin | i32 chip`; 4: `i32 towerId | i32 postId`; 10: none),
    /// and `type` set. False when the body ends inside them or the kind is
    /// none of these.
    [[nodiscard]] bool initWithTypeData(eng::Text* body, int type);

    virtual eng::Text* getReportId() const { return reportId_.get(); }
    virtual void setReportId(eng::Text* value) { reportId_ = value; }
    virtual int getBattleResult() const { return battleResult_; }
    virtual void setBattleResult(int value) { battleResult_ = value; }
    /// The opponent's id and name.
    virtual eng::Text* getId() const { return id_.get(); }
    virtual void setId(eng::Text* value) { id_ = value; }
    virtual eng::Text* getName() const { return name_.get(); }
    virtual void setName(eng::Text* value) { name_ = value; }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }
    /// The opponent's head picture number and its evolve status.
    virtual int getPic() const { return pic_; }
    virtual void setPic(int value) { pic_ = value; }
    virtual int getEvolveStatus() const { return evolveStatus_; }
    virtual void setEvolveStatus(int value) { evolveStatus_ = value; }
    /// Unix time of the fight, in seconds.
    virtual int getTime() const { return time_; }
    virtual void setTime(int value) { time_ = value; }
    /// Solo PK: the rank change (negative: moved up).
    virtual int getRank() const { return rank_; }
    virtual void setRank(int value) { rank_ = value; }
    /// Robbing: coin and chips gained (positive) or lost (negative).
    virtual int getCoin() const { return coin_; }
    virtual void setCoin(int value) { coin_ = value; }
    virtual int getChip() const { return chip_; }
    virtual void setChip(int value) { chip_ = value; }
    /// Tower: the tower and its position.
    virtual int getTowerId() const { return towerId_; }
    virtual void setTowerId(int value) { towerId_ = value; }
    virtual int getPostId() const { return postId_; }
    virtual void setPostId(int value) { postId_ = value; }
    /// The report kind (2, 3, 4 or 10); 4 replays on the tower battlefield.
    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }

private:
    eng::Ref<eng::Text> reportId_;
    int battleResult_ = 0;
    eng::Ref<eng::Text> id_;
    eng::Ref<eng::Text> name_;
    int level_ = 0;
    int pic_ = 0;
    int time_ = 0;
    int rank_ = 0;
    int coin_ = 0;
    int chip_ = 0;
    int towerId_ = 0;
    int postId_ = 0;
    int type_ = 0;
    int evolveStatus_ = 0;
};
