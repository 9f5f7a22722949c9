/*
 * Works out which technologies a role holds from the technology table, the role's level, its
 * raised levels and the tour step, rather than storing that list. The wire answer and the level-up
 * both go through held(), so a role can raise exactly what it is shown. Only levelUp changes the
 * role, after its checks pass.
 */
#include "TechRules.h"

#include "TutorialTech.h"
#include "util/BodyWriter.h"

namespace devserver {

std::string TechRules::roleTechIdOf(int techId)
{
    return "t" + std::to_string(techId);
}

std::vector<HeldTech> TechRules::held(const Role& role, const GameData& data)
{
    std::vector<HeldTech> techs;
    const bool tourStop = TutorialTech::inStop(role.guideStep);
    for (const auto& [techId, row] : data.techs()) {
        auto raised = role.techLevels.find(techId);
        // A technology once raised stays held, even one the tour opened early.
        const bool tourTech = tourStop && techId == data.techs().begin()->first;
        // A technology held but never raised has no techLevels entry and is listed at level 0.
        if (row.openLev > role.level && raised == role.techLevels.end() && !tourTech) continue;
        techs.push_back(HeldTech{roleTechIdOf(techId), techId, raised == role.techLevels.end() ? 0 : raised->second});
    }
    return techs;
}

std::string TechRules::listAnswer(const Role& role, const GameData& data)
{
    const std::vector<HeldTech> techs = held(role, data);
    BodyWriter body;
    body.i16(static_cast<short>(techs.size()));
    for (const HeldTech& tech : techs) body.str(tech.roleTechId).i32(tech.techId).i32(tech.level);
    return body;
}

TechRules::Levelup TechRules::levelUp(Role& role, const std::string& roleTechId, const GameData& data)
{
    for (const HeldTech& tech : held(role, data)) {
        if (tech.roleTechId != roleTechId) continue;
        const std::vector<int>& costs = data.techs().at(tech.techId).needExp;
        // Without the constant the level rows alone bound the level.
        const int cap = data.constant(kLevelCapConstant).value_or(static_cast<int>(costs.size()));
        // The second test keeps the cost index in range when the cap exceeds the row count.
        if (tech.level >= cap || tech.level >= static_cast<int>(costs.size())) return Levelup::AtTop;
        const bool tourLevelup = TutorialTech::inStop(role.guideStep) && tech.level == 0;
        // With costs {10, 20}, level 0 pays 10, level 1 pays 20, and level 2 is AtTop.
        const int cost = tourLevelup ? 0 : costs[static_cast<std::size_t>(tech.level)];
        if (role.assets.techPoint < cost) return Levelup::TooFewPoints;
        role.assets.techPoint -= cost;
        // The first raise creates the entry that keeps a tour technology held after the stop.
        role.techLevels[tech.techId] = tech.level + 1;
        return Levelup::Done;
    }
    return Levelup::NotHeld;
}

}  // namespace devserver
