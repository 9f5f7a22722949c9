#pragma once
#include <string>
#include <vector>

#include "CardService.h"
#include "EvolveStages.h"
#include "GameData.h"
#include "Role.h"
#include "engine/core/Text.h"

namespace devserver {

/// A card a veteran role starts with for the evolution stages to work on.
/// Plain value.
struct VeteranGrowthCard {
    int cardId = 0;
    int level = 1;
    int evolveStatus = 0;
    int count = 1;
};

/// The two evolution stages of a card (evolve 122, evil 126): a hero, a
/// same-name and a same-star material, checked against the stage's rules
/// and priced as the client previews it; the materials are spent, the hero
/// takes the next evolve status and the level its new experience reaches.
/// Plain value made for one request; the server's network thread.
class EvolveService {
public:
    /// Whether `command` is one of the two stage requests.
    static bool handles(short command);
    /// Whether the card table holds every card of veteranCards() (one log line naming the one missing).
    [[nodiscard]] static bool checkData(const GameData& data);
    /// The cards a veteran role holds besides its others, in no card group:
    /// enough for one evolve and one evil.
    static const std::vector<VeteranGrowthCard>& veteranCards();
    /// How many cards veteranCards() comes to.
    static int veteranCardCount();
    /// How much older than its role (in seconds) a veteran role's growth cards are.
    static constexpr int kVeteranCardsAge = 24 * 60 * 60;

    explicit EvolveService(const GameData& data) : data_(data) {}

    /// The outcome of stage request `command` whose body after the player id
    /// is `body`: a refusal changes nothing.
    CardOutcome answer(short command, Role& role, eng::Text& body);

    /// Alert texts of the refusals shared by both stages.
    static constexpr const char* kCardTwice = "Choose three different cards.";
    static constexpr const char* kCardLocked =
        "Cards in a card group or lent as reinforcement cannot take part in an evolution.";
    static constexpr const char* kSameStarBroken =
        "The second material must be an unevolved card with as many stars as the hero.";

private:
    /// The alert text when the three cards break a rule of `stage`, or null.
    const char* refusal(const EvolveStage& stage, const Role& role, const std::vector<std::string>& ids) const;
    /// Experience the materials bring: each its card table exp and its own.
    int materialExp(const Role& role, const std::vector<std::string>& materials) const;
    /// The silver the stage costs for a hero of `stars` given `exp` experience.
    long long price(const EvolveStage& stage, int stars, int exp) const;
    /// The level the hero reaches with `exp` experience gathered.
    int levelAfter(const EvolveStage& stage, const OwnedCard& hero, int exp) const;
    int stars(int cardId) const;

    const GameData& data_;
};

}  // namespace devserver
