#include "Strangers.h"

#include "Records.h"
#include "util/BodyWriter.h"

namespace devserver {

const std::vector<Stranger>& Strangers::all()
{
    // Three heroes of the card table, a little ahead of a new role, so that
    // a helper's card is worth taking. A stranger earns the one friend point
    // by which the client's friend box knows to offer a friend request.
    static const std::vector<Stranger> strangers = {
        {"s1", "Wandering Swordsman", 8, 1, "900001", 1002, 3},
        {"s2", "Border Captain", 10, 1, "900002", 1004, 4},
        {"s3", "Hermit Strategist", 12, 1, "900003", 1005, 5},
    };
    return strangers;
}

const Stranger* Strangers::find(const std::string& friendId)
{
    for (const Stranger& stranger : all()) {
        if (stranger.friendId == friendId) return &stranger;
    }
    return nullptr;
}

OwnedCard Strangers::card(const Stranger& stranger)
{
    OwnedCard card;
    card.playerCardId = "h" + stranger.friendId;
    card.cardId = stranger.cardId;
    card.level = stranger.cardLevel;
    return card;
}

std::string Strangers::helperList(const GameData& data, std::int64_t now)
{
    BodyWriter body;
    body.i16(static_cast<short>(all().size()));
    for (const Stranger& stranger : all()) {
        body.str(stranger.friendId)
            .str(stranger.name)
            .i32(stranger.level)
            .i32(stranger.friendPoint)
            .i32(0)  // help count
            .i32(Records::wireTime(now))
            .str(stranger.searchId)
            .u8(1)  // usable
            .raw(Records::card(card(stranger), false, data));
    }
    return body;
}

}  // namespace devserver
