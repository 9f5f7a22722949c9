#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One PK battle report of the report list (answer 404): the fight's id and
/// outcome, the opponent, and the fields of its report kind; or, in the
/// arena's list, a stage banner row. A new report has empty strings and zero
/// numbers. Reference-counted; main thread.
class PvpReport : public eng::Object {
public:
    /// `battleResult` of a fight the player won; 2 is a lost one.
    static constexpr int kWon = 1;
    /// Report kinds (`type`): solo PK, rob, tower, five-player tournament, arena.
    static constexpr int kTypeSolo = 2;
    static constexpr int kTypeRob = 3;
    static constexpr int kTypeTower = 4;
    static constexpr int kTypeFive = 10;
    static constexpr int kTypeArena = 20;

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
    /// The arena row: `str reportId | u8 battleResult | str id | str name |
    /// i32 level | i32 time | i32 round | i32 arenaLevel | i32 score | i32 pic
    /// | i32 rank | i32 isPromoted`; evolveStatus and type stay 0. False when
    /// the body ends inside it (the fields before the cut keep their new
    /// values).
    [[nodiscard]] bool initWithArenaReportData(eng::Text* body);
    /// The arena list's banner before the rows of stage `stage` (non-zero):
    /// isPromoted holds the stage, every other field stays empty.
    static PvpReport* stageSeparator(int stage);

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
    /// The report kind (2, 3, 4, 10 or 20; 0 for a stage banner); 4 replays
    /// on the tower battlefield.
    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }
    /// Arena: the stage reached when above 0 (a banner row); 0 on a fight.
    virtual int getIsPromoted() const { return isPromoted_; }
    virtual void setIsPromoted(int value) { isPromoted_ = value; }
    /// Arena: the round within the stage.
    virtual int getRound() const { return round_; }
    virtual void setRound(int value) { round_ = value; }
    /// Arena: the score of the fight.
    virtual int getScore() const { return score_; }
    virtual void setScore(int value) { score_ = value; }
    /// Arena: the stage of the fight, 1 to 7.
    virtual int getArenaLevel() const { return arenaLevel_; }
    virtual void setArenaLevel(int value) { arenaLevel_ = value; }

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
    int isPromoted_ = 0;
    int round_ = 0;
    int score_ = 0;
    int arenaLevel_ = 0;
};
