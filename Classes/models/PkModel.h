#pragma once
#include "engine/core/Map.h"
#include "engine/core/Object.h"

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
    /// Why the own information was asked for: 1 from the hub, 3 from the
    /// rank button.
    virtual int getTargetType() const { return targetType_; }
    virtual void setTargetType(int value) { targetType_ = value; }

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
