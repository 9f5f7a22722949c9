#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Role.h"
#include "engine/core/Text.h"
#include "net/WireFrame.h"

namespace devserver {

/// What one hub command comes to; GameService frames it. Plain value.
struct HomeOutcome {
    /// The answer; none when the body after the player id cannot be read.
    std::optional<WireFrame> answer;
    /// The role changed and must be saved.
    bool changed = false;
};

/// The hub's commands as a development role meets them: the home
/// information (1010: world boss closed, evil evolve open only on a server
/// of veteran roles, no skill reset,
/// the first payment on offer until the role's first purchase, the month card's days left, no double gold, no
/// tournament) and the share reward (38: granted while the role has one owed of that
/// kind, which it then spends). Also the hub-icon push 1015 of entry. Static
/// operations only; the server's network thread.
class HomeService {
public:
    /// Whether `command` is one of the hub commands above.
    static bool handles(short command);
    /// The outcome of `command` whose body after the player id is `body`;
    /// `evilOpen` sets the evil evolve flag of 1010.
    static HomeOutcome answer(short command, Role& role, eng::Text& body, bool evilOpen = false);
    /// The hub-icon push of entry at server time `now`: nothing on offer, or
    /// for a veteran role the sign-in and first-payment offers and a
    /// super-item offer ending kVeteranOfferSeconds later.
    static WireFrame homeIcons(bool veteran, std::int64_t now);

    /// How long a veteran role's super-item offer runs after entry.
    static constexpr int kVeteranOfferSeconds = 90 * 60;
    static constexpr int kSuperItemId = 1;
    static constexpr int kSuperItemPrice = 100;
    static constexpr const char* kSuperItemDesc = "A chest of silver";
    /// What the chest holds: silver, paid as a reward push.
    static constexpr int kSuperItemSilver = 20000;
};

}  // namespace devserver
