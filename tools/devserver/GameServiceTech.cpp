// The technology commands of the game service: the level-up (the list is
// TechRules' answer).
#include "GameService.h"
#include "TechRules.h"
#include "engine/core/Log.h"
#include "net/Command.h"
#include "util/ParseUtil.h"

namespace devserver {

GameService::Frames GameService::levelUpTech(const Session& session, Role& role, eng::Text& body)
{
    std::string roleTechId;
    if (!ParseUtil::readString(body, roleTechId)) return unreadable(session, kCmdTechLevelup);
    // Only Done leaves the switch without returning. A refused level-up therefore neither saves
    // the world nor logs a raise, and gets no asset push.
    switch (TechRules::levelUp(role, roleTechId, data_)) {
        case TechRules::Levelup::NotHeld:
            return refuse(session, kCmdTechLevelup, kTechNotHeld);
        case TechRules::Levelup::AtTop:
            return refuse(session, kCmdTechLevelup, kTechAtTop);
        case TechRules::Levelup::TooFewPoints:
            return refuse(session, kCmdTechLevelup, kTooFewTechPoints);
        case TechRules::Levelup::Done:
            break;
    }
    persist();
    eng::log("devserver: role %s raised technology %s", role.playerId.c_str(), roleTechId.c_str());
    // Built after levelUp has changed the role, so the asset push is made from the role as it
    // stands after the raise, and it follows the one-byte answer.
    return {byteAnswer(kCmdTechLevelup, 1), assetPush(role)};
}

}  // namespace devserver
