#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BattleSide.h"
#include "GameData.h"
#include "Role.h"
#include "World.h"
#include "net/WireFrame.h"

namespace eng {
class Text;
}

namespace devserver {

/// Frames waiting for a role that is not the one asking: the pushes of the
/// other players' requests, delivered with the role's next answer.
using Outbox = std::map<std::string, std::vector<WireFrame>>;

/// The friend commands of one role: its friend list (270) and requests
/// (271), the search by search id (272), friend requests (273) to roles and
/// to the NPCs (who accept at once, push 277), the answer to requests
/// (274), the removal of a friend (275, push 278 to a role removed) and the
/// opponent of a friendly PK (280, which the game service fights). Plain
/// value used by the server's network thread for one request.
class SocialService {
public:
    /// The client's own commands among the friend commands.
    static bool handles(short command);
    /// The refusal of a friendly PK against a player who is no friend.
    static constexpr const char* kNotAFriend = "You can only duel your friends.";
    /// The client's battle type of a friendly PK.
    static constexpr int kFriendlyPkBattle = 3;

    SocialService(World& world, const GameData& data, std::int64_t now, Outbox& outbox)
        : world_(world), data_(data), now_(now), outbox_(outbox)
    {
    }

    /// The frames answering `command` of `role`, whose body after the player
    /// id is `body`; false (nothing in `frames`) for a body that cannot be
    /// read. `changed` tells whether the world must be saved.
    [[nodiscard]] bool answer(Role& role, short command, eng::Text& body, std::vector<WireFrame>& frames,
                              bool& changed);

    /// The friend `opponentId` of `role` as a friendly PK's opponent: its
    /// leader card (as "o1") at its level, with its level's hit points;
    /// nothing when it is no friend of the role or has no card.
    [[nodiscard]] std::optional<BattleSide> friendlyOpponent(const Role& role, const std::string& opponentId) const;
    /// The body of push 520 for a friendly PK against `opponentId`: `i16 n |
    /// n × (i32 slot | i32 level)`, a role's raised technologies by
    /// technology id; none for an NPC.
    std::string friendlyTechnology(const std::string& opponentId) const;

private:
    std::string friendList(const std::vector<std::string>& ids) const;
    std::string search(const Role& role, const std::string& searchId) const;
    void ask(Role& role, const std::string& targetId, std::vector<WireFrame>& frames, bool& changed);
    std::string decide(Role& role, int op, const std::vector<std::string>& ids, bool& changed);
    std::string remove(Role& role, const std::string& friendId, bool& changed);
    Role* roleOf(const std::string& playerId);

    World& world_;
    const GameData& data_;
    std::int64_t now_;
    Outbox& outbox_;
};

}  // namespace devserver
