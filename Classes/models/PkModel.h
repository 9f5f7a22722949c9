#pragma once
#include "engine/core/Map.h"
#include "engine/core/Object.h"

/// Player-versus-player play outside the arena, as far as the main scene
/// and the paged list read it: the robbing totals now and at the last look,
/// and the ranking entries received so far. A singleton of the logged-in
/// session (reference-counted, created on first use, released at logout).
/// Main thread only.
class PkModel : public eng::Object {
public:
    static PkModel* sharedPkModel();
    /// Drops the singleton (logout); the next sharedPkModel() builds a fresh one.
    static void purgePkModel();
    bool init();
    ~PkModel() override;

    /// Which page the ranking opens on: 1 the player's own, 2 the first.
    virtual int getMode() const { return mode_; }
    virtual void setMode(int value) { mode_ = value; }
    /// The player's own rank, 1 being the first.
    virtual int getMyRank() const { return myRank_; }
    virtual void setMyRank(int value) { myRank_ = value; }
    /// The highest rank the server has told of: the ranking's length.
    virtual int getMaxRankCnt() const { return maxRankCnt_; }
    virtual void setMaxRankCnt(int value) { maxRankCnt_ = value; }
    /// Ranking entries (Friend) keyed by their rank, 1 being the first.
    virtual eng::Map* getRankDic() const { return rankDic_.get(); }
    virtual void setRankDic(eng::Map* value) { rankDic_ = value; }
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
    int mode_ = 0;
    int myRank_ = 0;
    int maxRankCnt_ = 0;
    eng::Ref<eng::Map> rankDic_;
    int myCoin_ = 0;
    int myChips_ = 0;
    int myLastCoin_ = 0;
    int myLastChips_ = 0;
};
