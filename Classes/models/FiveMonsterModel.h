#pragma once
#include "engine/core/Object.h"

/// The five-player team tournament of the session, filled by its subsystem.
/// A singleton of the logged-in session (reference-counted, created on first
/// use, released at logout). Main thread only.
class FiveMonsterModel : public eng::Object {
public:
    static FiveMonsterModel* sharedFiveMonsterModel();
    /// Drops the singleton (logout); the next sharedFiveMonsterModel() builds a fresh one.
    static void purgeFiveMonsterModel();
    bool init() { return true; }
    ~FiveMonsterModel() override;
};
