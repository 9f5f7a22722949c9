#pragma once
#include <cstdint>
#include <vector>

#include "GameData.h"
#include "Role.h"
#include "World.h"
#include "net/WireFrame.h"

namespace devserver {

/// The guided tour's card draw (purchase 290 at the tour's shop step): the
/// tour buys a draw before it can pay for one, so a role whose saved guide
/// step is the one the shop step saves draws the tour's fixed cards free,
/// whatever draw it picked. Other purchases are not served here. Static
/// operations; the server's network thread.
class TutorialDraw {
public:
    /// The guide step the tour saves as it opens its purchase.
    static constexpr int kDrawStep = 66;
    /// The card table ids the tour's draw grants, in reward order.
    static const std::vector<int>& cards();

    /// Whether a purchase from a role at saved guide step `guideStep` is the
    /// tour's draw.
    static bool isTourDraw(int guideStep) { return guideStep == kDrawStep; }
    /// Grants the tour's cards to `role` (new ids from `world`, made at
    /// `now`): answer 290 (u8 1, i32 0, u8 0, i32 word id, i32 progress 0,
    /// u8 no bonus), then push 9002 with one card reward per card.
    static std::vector<WireFrame> draw(Role& role, World& world, const GameData& data, std::int64_t now);
};

}  // namespace devserver
