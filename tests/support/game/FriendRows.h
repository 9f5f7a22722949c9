#pragma once
// Wire bodies of the friend records (Friend's friend and request forms),
// for scripted answers and pushes in tests. Header-only.
#include <string>

#include "support/game/Body.h"
#include "support/game/Records.h"

namespace eng::test {

/// The friend form: `str id | str name | i32 lv | i32 point (1) | i32 help
/// (3) | i32 lastOnline | str searchId ("S-" + id) | u8 usable (7) | card`.
inline std::string friendRow(const std::string& id, const std::string& name = "Zhao Yun", int level = 12,
                             int lastOnline = 0, const std::string& cardId = "fc-1")
{
    CardRow card;
    card.playerCardId = cardId;
    return Body().str(id).str(name).i32(level).i32(1).i32(3).i32(lastOnline).str("S-" + id).u8(7).raw(cardRecord(card));
}

/// The request form: `str id | str name | i32 lv | i32 lastOnline | card`.
inline std::string requestRow(const std::string& id, const std::string& name = "Ma Chao", int level = 20,
                              int lastOnline = 0, const std::string& cardId = "rc-1")
{
    CardRow card;
    card.playerCardId = cardId;
    return Body().str(id).str(name).i32(level).i32(lastOnline).raw(cardRecord(card));
}

}  // namespace eng::test
