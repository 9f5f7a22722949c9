#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"

/// The five-player team tournament of the session, filled by its subsystem.
/// A singleton of the logged-in session (reference-counted, created on first
/// use, released at logout). Main thread only.
class FiveMonsterModel : public eng::Object {
public:
    static FiveMonsterModel* sharedFiveMonsterModel();
    /// Drops the singleton (logout); the next sharedFiveMonsterModel() builds a fresh one.
    static void purgeFiveMonsterModel();
    bool init();
    ~FiveMonsterModel() override;

    /// The featured players of the tournament, in the server's order;
    /// empty until the tournament view arrives.
    virtual eng::List* getFives() const { return fives_.get(); }
    virtual void setFives(eng::List* value) { fives_ = value; }
    /// The tournament's start (server seconds), from the hub's home answer;
    /// 0 until it arrives.
    virtual int getFiveStartTime() const { return fiveStartTime_; }
    virtual void setFiveStartTime(int value) { fiveStartTime_ = value; }
    /// The role's charm, the charm shop's currency; set by the arena's
    /// points answers (940, 930). 0 until one arrives.
    virtual int getCharm() const { return charm_; }
    virtual void setCharm(int value) { charm_ = value; }

    /// Asks for the charm shop's list (command 696).
    void FiveShopList();
    /// Answer 696: posts kPostFiveShopList (the list itself is read by the
    /// charm shop screen).
    void doFiveShopList(eng::Object* object);

private:
    eng::Ref<eng::List> fives_;
    int fiveStartTime_ = 0;
    int charm_ = 0;
};
