// The arena commands of the game service (ArenaService answers them).
#include "ArenaReports.h"
#include "ArenaService.h"
#include "GameService.h"
#include "net/Command.h"
#include "util/ParseUtil.h"

namespace devserver {

// Nothing is saved for an unreadable body or a refusal: both return before persist(), which runs
// only when the answer reports a change.
GameService::Frames GameService::arenaCommand(const Session& session, short command, Role& role, eng::Text& body)
{
    ArenaOutcome outcome = ArenaService(data_, arenaSchedule_).answer(command, role, body);
    if (outcome.unreadable) return unreadable(session, command);
    if (outcome.refusal != nullptr) return refuse(session, command, outcome.refusal);
    if (outcome.changed) persist();
    // The frames are a member of the local outcome, so without std::move they would be copied on
    // return.
    return std::move(outcome.frames);
}

GameService::Frames GameService::arenaRounds(const Session& session, eng::Text& body)
{
    int kind = 0;
    if (!ParseUtil::readInt(body, kind)) return unreadable(session, kCmdArenaRounds);
    // No player id: the connection's login names the role.
    if (session.userId.empty()) return refuse(session, kCmdArenaRounds, kNotLoggedIn);
    return {frame(kCmdArenaRounds, ArenaService::rounds(kind))};
}

// The command number alone does not decide: the body must also ask for the arena's reports or name
// one of them, otherwise the result is false.
bool GameService::isArenaPkCommand(short command, const eng::Text& body)
{
    if (command == kCmdPkReportList) return ArenaReports::asksForThem(body);
    return command == kCmdPkReplay && ArenaReports::namesOne(body);
}

// Whatever is not the report list is read as a replay, so isArenaPkCommand has to accept the
// command first.
GameService::Frames GameService::arenaPkCommand(const Session& session, short command, Role& role, eng::Text& body)
{
    if (command == kCmdPkReportList) return {frame(kCmdPkReportList, ArenaReports::list(clock_()))};
    std::optional<PkBattle> replay = ArenaReports::replay(body, role, data_);
    if (!replay) return unreadable(session, command);
    RoleBattle& battle = battles_.open(std::move(replay->own), std::move(replay->opponent), CampaignLevelRow{}, 0);
    // The recorded fight has to be in the filed battle before sendBattle is handed it.
    battle.pk = std::move(replay->fight);
    return sendBattle(command, role, battle);
}

// Gives nothing for a connection without a login, an unknown account or an account that has no
// role yet.
std::optional<WireFrame> GameService::arenaViewPush(const Session& session) const
{
    if (session.userId.empty()) return std::nullopt;
    const Account* account = world_.findByUserId(session.userId);
    if (account == nullptr || !account->role) return std::nullopt;
    return WireFrame{kCmdArenaView, ArenaService(data_, arenaSchedule_).view(*account->role)};
}

}  // namespace devserver
