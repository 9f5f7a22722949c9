#pragma once
#include "engine/core/Object.h"

/// The role's equipment of the session, filled by its subsystem. A singleton
/// of the logged-in session (reference-counted, created on first use,
/// released at logout). Main thread only.
class PropModel : public eng::Object {
public:
    static PropModel* sharedPropModel();
    /// Drops the singleton (logout); the next sharedPropModel() builds a fresh one.
    static void purgePropModel();
    bool init() { return true; }
    ~PropModel() override;
};
