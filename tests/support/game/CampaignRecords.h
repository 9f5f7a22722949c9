#pragma once
#include <string>

#include "models/Stage/Level.h"
#include "support/game/Body.h"
#include "support/game/Records.h"

namespace eng::test {

/// A campaign level record with its id, status and stars as the answers
/// set them (its name and text not looked up). Autoreleased.
inline Level* levelRecord(int id, int status, int star)
{
    Level* l = Level::create();
    l->setLevelId(id);
    l->setLevelStatus(status);
    l->setLevelStar(star);
    return l;
}

/// A stranger offering help in the friend form (friend point 1: not yet a
/// friend): `str id | str name | i32 lv | i32 point | i32 help | i32
/// lastOnline | str searchId | u8 usable | card record` of card `cardId`.
inline std::string strangerRecord(const std::string& id, const std::string& cardId)
{
    CardRow card;
    card.playerCardId = cardId;
    return Body().str(id).str("Helper " + id).i32(20).i32(1).i32(0).i32(0).str("S-" + id).u8(1).raw(cardRecord(card));
}

}  // namespace eng::test
