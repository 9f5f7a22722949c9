#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"
#include "models/Pk/PvpReport.h"

/// Player-versus-player play outside the arena: the role's own PK and rob
/// standing, the solo opponents and rob targets, the ranking entries received
/// so far with the lucky ranks, and the battle reports of every mode with the
/// one chosen for replay. It sends every PK command (400 to 432) and reads
/// the answers no screen reads itself. A singleton of the logged-in session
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
    /// targetType: why the own information was asked for.
    static constexpr int kTargetFromHub = 1;
    static constexpr int kTargetRanking = 3;
    /// The cool-down a clear (command 412) is for.
    static constexpr int kCoolDownSolo = 1;
    static constexpr int kCoolDownRob = 2;
    /// Report kinds of answer 404 and reportType.
    static constexpr int kSoloReports = PvpReport::kTypeSolo;
    static constexpr int kRobReports = PvpReport::kTypeRob;
    static constexpr int kTowerReports = PvpReport::kTypeTower;
    static constexpr int kFiveReports = PvpReport::kTypeFive;
    static constexpr int kArenaReports = PvpReport::kTypeArena;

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

    /// Asks for the role's own PK information (command 408).
    void myInfo();
    /// Answer 408: myRank, myWinCnt, myLoseCnt, myCount, myCD; then asks
    /// for the lucky ranks when targetType is 3, else for the rob
    /// information while it was not fetched this session. Posts nothing; a
    /// cut body keeps what was read whole, logs and asks nothing.
    void doMyInfo(eng::Object* object);
    /// Asks for the role's own rob information (command 420).
    void myRobInfo();
    /// Answer 420: myCoin, myChips, myCount, myCD2; the first one of a
    /// session then asks for the rob targets. Posts nothing; a cut body
    /// keeps what was read whole, logs and asks nothing.
    void doMyRobInfo(eng::Object* object);
    /// Asks for the rob targets (command 416).
    void robList();
    /// Asks for the lucky ranks now (command 430).
    void curLuckyRank();
    /// Answer 430: replaces luckyRankList, empties the ranking entries and
    /// asks the pages around the role's own rank (while it is at most 1000)
    /// or the first pages, whose answer opens the ranking. A cut row ends
    /// the list with the rows before it kept.
    void doCurLuckyRank(eng::Object* object);
    /// Asks for the lucky-rank winners (command 432).
    void nextLuckyRank();
    /// Answer 432: replaces luckyRankLastList, then posts "got1007", also
    /// after a cut row (the rows before it are kept).
    void doNextLuckyRank(eng::Object* object);
    /// A solo PK fight against `opponentId` (command 402); the next battle
    /// is of kind 5. The campaign's selections are the caller's to clear.
    void soloFight(const std::string& opponentId);
    /// A rob fight against `targetId` (command 418); the next battle is of
    /// kind 6.
    void robFight(const std::string& targetId);
    /// Chooses `report` for replay: it becomes curReport and the next
    /// battle is of kind 9, even if the replay is then not asked for.
    void chooseReplay(PvpReport* report);
    /// Asks for the replay of curReport (command 406); nothing without one.
    void replay();
    /// Buys one more challenge (command 410); its sender reads the answer.
    void buyChallenge();
    /// Clears the cool-down of `kind` (kCoolDownSolo or kCoolDownRob;
    /// command 412); its sender reads the answer.
    void clearCoolDown(int kind);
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
    /// 10 five-player tournament, 20 arena).
    void reportList(int type);
    /// Answer 404: empties every report list, fills the one of its kind and
    /// posts "got31", "got32", "got33", "got80" or "got_arena_2005" by kind
    /// (a cut row ends the list, which is posted with the rows before it);
    /// the arena's list gets a banner row before each row whose stage
    /// differs from the row before it, except before the first and before a
    /// row of stage 6. A body cut before its kind, or another kind, posts
    /// nothing.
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
    /// Arena reports (PvpReport) with stage banner rows, of the last answer
    /// 404 of kind 20.
    virtual eng::List* getArenaReportList() const { return arenaReportList_.get(); }
    /// The report list of kind `type` (2, 3, 4, 10 or 20); null for any
    /// other kind.
    eng::List* reportListOf(int type) const;
    /// The lucky ranks now (LuckyRank, answer 430) and the winners (answer 432).
    virtual eng::List* getLuckyRankList() const { return luckyRankList_.get(); }
    virtual eng::List* getLuckyRankLastList() const { return luckyRankLastList_.get(); }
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
    /// The role's PK wins and losses.
    virtual int getMyWinCnt() const { return myWinCnt_; }
    virtual void setMyWinCnt(int value) { myWinCnt_ = value; }
    virtual int getMyLoseCnt() const { return myLoseCnt_; }
    virtual void setMyLoseCnt(int value) { myLoseCnt_ = value; }
    /// Challenges left; solo PK and robbing draw on the same count.
    virtual int getMyCount() const { return myCount_; }
    virtual void setMyCount(int value) { myCount_ = value; }
    /// Server time (seconds) at which the solo PK and the rob cool-downs end.
    virtual int getMyCD() const { return myCD_; }
    virtual void setMyCD(int value) { myCD_ = value; }
    virtual int getMyCD2() const { return myCD2_; }
    virtual void setMyCD2(int value) { myCD2_ = value; }
    /// True until the rob information was fetched once this session.
    virtual bool getIsNeedGetRob() const { return isNeedGetRob_; }
    virtual void setIsNeedGetRob(bool value) { isNeedGetRob_ = value; }

private:
    void askRanks(int start, int count);
    void readArenaReports(eng::Text& body);

    eng::Ref<eng::List> soloList_;
    eng::Ref<eng::List> robList_;
    eng::Ref<eng::List> soloReportList_;
    eng::Ref<eng::List> robReportList_;
    eng::Ref<eng::List> musouReportList_;
    eng::Ref<eng::List> fiveReportList_;
    eng::Ref<eng::List> arenaReportList_;
    eng::Ref<eng::List> luckyRankList_;
    eng::Ref<eng::List> luckyRankLastList_;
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
    int myWinCnt_ = 0;
    int myLoseCnt_ = 0;
    int myCount_ = 0;
    int myCD_ = 0;
    int myCD2_ = 0;
    bool isNeedGetRob_ = true;
};
