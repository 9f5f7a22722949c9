#pragma once
#include "engine/core/Text.h"

/// The home information answer (command 1010) stored where each field
/// belongs: the session's world boss, evil evolve and skill-reset flags, the
/// shop's first payment, month card and double-gold offer, and the
/// tournament's start. Static operations only; main thread.
class HomeInfo {
public:
    /// Which of the fields the hub redraws from arrived whole.
    struct Read {
        bool worldBoss = false;
        bool firstPay = false;
        bool monthDays = false;
    };

    /// Marks the answer held for this login, then reads `body` field by
    /// field into the models. A short body leaves every field after the cut
    /// at its previous value (one log line); a cut inside the double-gold
    /// list keeps the values before it.
    static Read store(eng::Text& body);
};
