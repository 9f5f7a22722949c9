#pragma once
#include <string>

#include "PkStanding.h"

namespace devserver {

/// What a running battle is in PK play, settled when it ends. Plain value.
struct PkFight {
    /// 0: no PK fight; else PkReport::kSolo, PkReport::kRob or kReplay.
    static constexpr int kReplay = 9;
    int kind = 0;
    /// The opponent as its row showed it when the fight began.
    PkPlayer opponent;
    /// Rob: what the target held when the fight began.
    int coin = 0;
    int chip = 0;
};

}  // namespace devserver
