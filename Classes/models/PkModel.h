#pragma once
#include "engine/core/Map.h"
#include "engine/core/Object.h"

/// The solo PK and robbing state, as far as the main scene and the paged
/// list read it: the robbing coins and chips now and at the last look, and
/// the rank rows by their 1-based index. A singleton of the logged-in
/// session (reference-counted, created on first use, released at logout).
/// Main thread only.
class PkModel : public eng::Object {
public:
    static PkModel* sharedPkModel();
    /// Drops the singleton (logout); the next sharedPkModel() builds a fresh one.
    static void purgePkModel();
    bool init();
    ~PkModel() override;

    virtual int getMyCoin() const { return myCoin_; }
    virtual void setMyCoin(int value) { myCoin_ = value; }
    virtual int getMyChips() const { return myChips_; }
    virtual void setMyChips(int value) { myChips_ = value; }
    virtual int getMyLastCoin() const { return myLastCoin_; }
    virtual void setMyLastCoin(int value) { myLastCoin_ = value; }
    virtual int getMyLastChips() const { return myLastChips_; }
    virtual void setMyLastChips(int value) { myLastChips_ = value; }
    /// Rank rows keyed by their absolute index, from 1.
    virtual eng::Map* getRankDic() const { return rankDic_.get(); }
    virtual void setRankDic(eng::Map* value) { rankDic_ = value; }

private:
    int myCoin_ = 0;
    int myChips_ = 0;
    int myLastCoin_ = 0;
    int myLastChips_ = 0;
    eng::Ref<eng::Map> rankDic_;
};
