#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GameData.h"
#include "Role.h"
#include "World.h"
#include "engine/core/Text.h"
#include "net/WireFrame.h"

namespace devserver {

/// What one card command comes to; GameService frames it (the alert push
/// for a refusal, the save, the asset push). Plain value.
struct CardOutcome {
    /// The answer; none for a command that has none (104).
    std::optional<WireFrame> answer;
    /// The alert text of a refusal (no answer then), or null.
    const char* refusal = nullptr;
    /// The body after the player id cannot be read.
    bool unreadable = false;
    /// The role changed and must be saved.
    bool changed = false;
    /// The role's silver changed: push 9003 after the answer.
    bool assetsChanged = false;
};

/// The card commands of a role: level-up by feeding (102), the current card
/// group (104), selling (107), the skill books (130, none here), merging
/// (190) and deifying (3001). A card in a card group or lent as the
/// reinforcement is locked: it can be neither fed, sold, merged away nor
/// spent on a deify. Plain value made for one request; the server's network
/// thread.
class CardService {
public:
    /// Whether `command` is one of the card commands above.
    static bool handles(short command);
    /// Whether the card table holds the cards a merge makes (one log line naming the one missing).
    [[nodiscard]] static bool checkData(const GameData& data);

    /// `world` gives the ids of new cards; `now` is their creation time.
    CardService(World& world, const GameData& data, std::int64_t now);

    /// The outcome of `command` whose body after the player id is `body`.
    CardOutcome answer(short command, Role& role, eng::Text& body);

    /// The card table ids a merge of kind 1 and of kind 2 makes.
    static constexpr int kMergeOneStarResult = 1017;
    static constexpr int kMergeTwoStarResult = 1019;
    /// The evolve status a deified card gets.
    static constexpr int kDeifiedStatus = 3;

    /// Alert texts of the level-up refusals.
    static constexpr const char* kNotYourCard = "That card is not yours.";
    static constexpr const char* kNoFood = "Choose the cards to feed first.";
    static constexpr const char* kRepeatedCard = "A card can be fed only once, and not to itself.";
    static constexpr const char* kFoodLocked = "Cards in a card group or lent as reinforcement cannot be fed.";
    static constexpr const char* kHeroAtCap = "That card is at its highest level.";
    static constexpr const char* kTooLittleSilver = "You do not have enough silver for that.";

    /// Takes the cards `ids` away from the role (ids it does not hold are skipped).
    static void removeCards(Role& role, const std::vector<std::string>& ids);

private:
    CardOutcome levelUp(Role& role, eng::Text& body);
    CardOutcome setCurrentGroup(Role& role, eng::Text& body);
    CardOutcome sell(Role& role, eng::Text& body);
    CardOutcome merge(Role& role, eng::Text& body);
    CardOutcome deify(Role& role, eng::Text& body);

    static CardOutcome unreadableBody();
    /// The answer `command` with the single byte 0 (refused), logged with `why`.
    static CardOutcome refusedAnswer(short command, const Role& role, const char* why);
    /// Whether `ids` are cards the role owns, no one twice.
    static bool ownedAndDistinct(const Role& role, const std::vector<std::string>& ids);
    static bool anyLocked(const Role& role, const std::vector<std::string>& ids);
    /// The card's record as the card list shows it.
    std::string cardRecord(const Role& role, const OwnedCard& card) const;

    World& world_;
    const GameData& data_;
    std::int64_t now_;
};

}  // namespace devserver
