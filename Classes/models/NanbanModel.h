#pragma once
#include "engine/core/Object.h"

/// The Nanban defence mode as the battle needs it: the monster a defence
/// battle (battle type 15) is fought against, and the report of its
/// outcome. A singleton of the process (reference-counted, created on
/// first use, kept across logins). Main thread only.
class NanbanModel : public eng::Object {
public:
    static NanbanModel* sharedNanbanModel();
    /// Drops the singleton (test isolation); the next sharedNanbanModel() builds a fresh one.
    static void purgeNanbanModel();
    bool init() { return true; }
    ~NanbanModel() override;

    /// Sends request 2005: the session role's id, then `result` as an i32.
    void postBattleResult(int result);

    /// The Nanban monster of the current defence battle; 0 until set.
    virtual int getMonsterId() const { return monsterId_; }
    virtual void setMonsterId(int value) { monsterId_ = value; }

private:
    int monsterId_ = 0;
};
