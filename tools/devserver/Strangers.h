#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "GameData.h"
#include "Role.h"

namespace devserver {

/// One helper the server offers for a campaign fight: a player who is not
/// a friend, with the leader card that fights beside the role. Plain value.
struct Stranger {
    std::string friendId;
    std::string name;
    int level = 1;
    /// Friend points the role earns for taking this helper.
    int friendPoint = 0;
    std::string searchId;
    /// Card table id and level of the leader card.
    int cardId = 0;
    int cardLevel = 1;
};

/// The three fixed strangers of answer 510 and the cards they lend. Static
/// operations only.
class Strangers {
public:
    /// The strangers, in the order 510 offers them.
    static const std::vector<Stranger>& all();
    /// The stranger with this friend id, or null ("" and unknown ids).
    static const Stranger* find(const std::string& friendId);
    /// The leader card as the role's battle shows it: player card id "h" +
    /// the friend id.
    static OwnedCard card(const Stranger& stranger);
    /// Answer 510: i16 n, then each stranger's friend record with its card
    /// record (`now` is its last time online).
    static std::string helperList(const GameData& data, std::int64_t now);
};

}  // namespace devserver
