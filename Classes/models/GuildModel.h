#pragma once
#include "engine/core/Object.h"

/// The role's guild of the session, filled by its subsystem. A singleton of
/// the logged-in session (reference-counted, created on first use, released
/// at logout). Main thread only.
class GuildModel : public eng::Object {
public:
    static GuildModel* sharedGuildModel();
    /// Drops the singleton (logout); the next sharedGuildModel() builds a fresh one.
    static void purgeGuildModel();
    bool init() { return true; }
    ~GuildModel() override;
};
