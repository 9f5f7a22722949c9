#pragma once
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"
#include "models/Pk/PvpReport.h"

/// Player-versus-player play outside the arena, as far as the main scene
/// and the ranking use it: the robbing totals now and at the last look, and
/// the ranking entries received so far with the rank-page requests and
/// their answer (command 414). A singleton of the logged-in session
/// (reference-counted, created on first use, released at logout). Main
/// thread only.
class PkModel : public eng::Object {
public:
    /// What the outstanding rank request was for, so that its answer posts
    /// the notification its asker waits on.
    static constexpr int kRankRequestFurther = 0;
    static constexpr int kRankRequestMine = 1;
    static constexpr int kRankRequestFirst = 2;
    /// Ranks past this one are never asked for.
    static constexpr int kLastAskedRank = 1000;

    static PkModel* sharedPkModel();
    /// Drops the singleton (logout); the next sharedPkModel() builds a fresh one.
    static void purgePkModel();
    bool init();
    ~PkModel() override;

    /// Answer 414: stores each row under its rank (replacing an older
    /// entry), raises maxRankCnt to the highest rank seen, then posts
    /// "got29" (page around the player's own rank), "got30" (first page)
    /// or "got43" (any further page) by the outstanding request's kind,
    /// which goes back to none. A row the body is too short for ends the
    /// reading with a log line; the rows before it are stored.
    void doRankList(eng::Object* object);
    /// The pages around the player's own rank (use only while myRank is at
    /// most 1000): when that rank is not held, asks 100 ranks from two
    /// pages before its page (never before the first, never past rank
    /// 1000) and returns true; else sends nothing and returns false.
    bool LazyrankMineList();
    /// The first three pages: asks ranks 1 to 60 and returns true, unless
    /// an entry is held under key 0 (which ranks from 1 never are), so in
    /// practice the first pages are always fetched afresh.
    bool LazyrankFirstList();

    /// Which page the ranking opens on: 1 the player's own, 2 the first.
    virtual int getMode() const { return mode_; }
    virtual void setMode(int value) { mode_ = value; }
    /// The player's own rank, 1 being the first.
    virtual int getMyRank() const { return myRank_; }
    virtual void setMyRank(int value) { myRank_ = value; }
    /// The highest rank the server has told of: the ranking's length.
    virtual int getMaxRankCnt() const { return maxRankCnt_; }
    virtual void setMaxRankCnt(int value) { maxRankCnt_ = value; }

    /// Asks for the role's own PK information.
    void myInfo();
    /// Asks for the solo PK opponents.
    void soloList();
    /// Answer 400: replaces soloList with its rows sorted by rank
    /// (ascending), then posts "got27", also after a cut row (the rows
    /// before it are kept).
    void doSoloList(eng::Object* object);
    /// Answer 416: replaces robList with its rows (a PK opponent row, then
    /// coin and chip), then posts "got28", also after a cut row.
    void doRobList(eng::Object* object);
    /// Asks for the battle reports of one kind (2 solo PK, 3 rob, 4 tower,
    /// 10 five-player tournament).
    void reportList(int type);
    /// Answer 404: empties every report list, fills the one of its kind and
    /// posts "got31", "got32", "got33" or "got80" by kind (a cut row ends
    /// the list, which is posted with the rows before it); a body cut before
    /// its kind, or another kind, posts nothing.
    void doReportList(eng::Object* object);
    /// Why the own information was asked for: 1 from the hub, 3 from the
    /// rank button.
    virtual int getTargetType() const { return targetType_; }
    virtual void setTargetType(int value) { targetType_ = value; }

    /// Solo PK opponents (Friend) of the last answer 400, by rank.
    virtual eng::List* getSoloList() const { return soloList_.get(); }
    /// Rob targets (Friend) of the last answer 416.
    virtual eng::List* getRobList() const { return robList_.get(); }
    /// Reports (PvpReport) of the last answer 404 of each kind.
    virtual eng::List* getSoloReportList() const { return soloReportList_.get(); }
    virtual eng::List* getRobReportList() const { return robReportList_.get(); }
    virtual eng::List* getMusouReportList() const { return musouReportList_.get(); }
    virtual eng::List* getFiveReportList() const { return fiveReportList_.get(); }
    /// The report chosen for replay (battle type 9); none until chosen.
    virtual PvpReport* getCurReport() const { return curReport_.get(); }
    virtual void setCurReport(PvpReport* value) { curReport_ = value; }
    /// The report kind the report screen shows; whoever opens it sets it.
    virtual int getReportType() const { return reportType_; }
    virtual void setReportType(int value) { reportType_ = value; }

    /// Ranking entries (Friend) keyed by their rank, 1 being the first.
    virtual eng::Map* getRankDic() const { return rankDic_.get(); }
    virtual void setRankDic(eng::Map* value) { rankDic_ = value; }
    /// The kind of the outstanding rank request (kRankRequest*).
    virtual int getRankRequestKind() const { return rankRequestKind_; }
    virtual void setRankRequestKind(int value) { rankRequestKind_ = value; }
    /// The role's coin and chip totals shown on the robbing screen.
    virtual int getMyCoin() const { return myCoin_; }
    virtual void setMyCoin(int value) { myCoin_ = value; }
    virtual int getMyChips() const { return myChips_; }
    virtual void setMyChips(int value) { myChips_ = value; }
    /// The same totals as taken before the last confirmed rob.
    virtual int getMyLastCoin() const { return myLastCoin_; }
    virtual void setMyLastCoin(int value) { myLastCoin_ = value; }
    virtual int getMyLastChips() const { return myLastChips_; }
    virtual void setMyLastChips(int value) { myLastChips_ = value; }

private:
    void askRanks(int start, int count);

    eng::Ref<eng::List> soloList_;
    eng::Ref<eng::List> robList_;
    eng::Ref<eng::List> soloReportList_;
    eng::Ref<eng::List> robReportList_;
    eng::Ref<eng::List> musouReportList_;
    eng::Ref<eng::List> fiveReportList_;
    eng::Ref<PvpReport> curReport_;
    int reportType_ = 0;
    int mode_ = 0;
    int myRank_ = 0;
    int maxRankCnt_ = 0;
    eng::Ref<eng::Map> rankDic_;
    int rankRequestKind_ = kRankRequestFurther;
    int myCoin_ = 0;
    int myChips_ = 0;
    int myLastCoin_ = 0;
    int myLastChips_ = 0;
    int targetType_ = 0;
};
