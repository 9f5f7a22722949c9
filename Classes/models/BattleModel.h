#pragma once
#include "engine/core/Object.h"

/// The battle state the session side reads: the kind of the current or last
/// battle. A process-wide singleton (reference-counted, created on first
/// use). Main thread only.
class BattleModel : public eng::Object {
public:
    /// The defence mode: participants carry their current HP.
    static constexpr int kBattleTypeNanban = 15;

    static BattleModel* shareBattleModel();
    /// Tests only: drops the singleton; the next shareBattleModel() builds a fresh one.
    static void purgeBattleModel();
    bool init() { return true; }
    ~BattleModel() override;

    virtual int getBattleType() const { return battleType_; }
    virtual void setBattleType(int value) { battleType_ = value; }

private:
    int battleType_ = 0;
};
