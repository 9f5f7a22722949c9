#pragma once
#include "engine/core/Object.h"

/// The tower mode (Musou) of the session: passes, occupied positions and the
/// DLD list, filled by its subsystem. A singleton of the logged-in session
/// (reference-counted, created on first use, released at logout). Main
/// thread only.
class MusouModel : public eng::Object {
public:
    static MusouModel* sharedMusouModel();
    /// Drops the singleton (logout); the next sharedMusouModel() builds a fresh one.
    static void purgeMusouModel();
    bool init() { return true; }
    ~MusouModel() override;
};
