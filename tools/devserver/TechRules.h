#pragma once
#include <string>
#include <vector>

#include "GameData.h"
#include "Role.h"

namespace devserver {

/// One technology a role holds, as answer 250 carries it. Plain value.
struct HeldTech {
    std::string roleTechId;
    int techId = 0;
    int level = 0;
};

/// Which technologies a role holds and how one is raised: a role holds every
/// technology whose `open_lev` it has reached or that it has raised (and,
/// in the guided tour's technology stop, the first one: TutorialTech); a
/// level-up costs the technology points of the level row at its level
/// (nothing in the tour's stop) and stops at constant 101 and at the end of
/// its level rows. Static operations only.
class TechRules {
public:
    /// The game constant that caps a technology's level.
    static constexpr int kLevelCapConstant = 101;

    enum class Levelup {
        Done,          ///< points spent, level + 1
        NotHeld,       ///< no technology of the role has that id
        AtTop,         ///< at the cap or past its level rows
        TooFewPoints,  ///< fewer technology points than the next level costs
    };

    /// The technologies `role` holds, by technology id.
    static std::vector<HeldTech> held(const Role& role, const GameData& data);
    /// Answer 250: i16 n, then n × (str roleTechId | i32 techId | i32 techLv).
    static std::string listAnswer(const Role& role, const GameData& data);
    /// Raises the held technology `roleTechId` by one level, its points
    /// spent; nothing changes unless Done.
    [[nodiscard]] static Levelup levelUp(Role& role, const std::string& roleTechId, const GameData& data);
    /// The id a role's technology goes by on the wire.
    static std::string roleTechIdOf(int techId);
};

}  // namespace devserver
