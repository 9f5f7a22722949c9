/*
 * Answers the arena commands for one role, at the stage of the schedule copied in at construction.
 * answer dispatches on the command; sign-up, team change and conversion write to role.arena and
 * set changed when they do, while the others only read it. A body that cannot be read gives an
 * outcome without frames, whereas a sign-up or team change that breaks a rule is answered with a
 * refusal byte. Opponents come from ArenaPlayers, so charts, details and the knockout agree about
 * a player.
 */
#include "ArenaService.h"

#include <algorithm>
#include <set>

#include "ArenaPlayers.h"
#include "Records.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {

namespace {

constexpr int kFamous = 1;
constexpr int kGold = 2;
constexpr int kGranted = 1;
constexpr int kRefused = 0;
/// A won knockout match's score.
constexpr int kWinnerScore = 3;
constexpr int kLoserScore = 1;

ArenaOutcome answered(short command, std::string body)
{
    ArenaOutcome outcome;
    outcome.frames.push_back(WireFrame{command, std::move(body)});
    return outcome;
}

ArenaOutcome unreadableBody()
{
    ArenaOutcome outcome;
    outcome.unreadable = true;
    return outcome;
}

bool isKind(int kind)
{
    return kind == kFamous || kind == kGold;
}

// Conversion lowers the current and the convertible points alike but not the total. A fresh role
// reads 120, 480, 60, 0, and after converting 60, 480, 0, 60.
std::string points(const ArenaStanding& arena)
{
    return BodyWriter()
        .i32(ArenaService::kCurrentPoints - arena.converted)
        .i32(ArenaService::kTotalPoints)
        .i32(ArenaService::kConvertiblePoints - arena.converted)
        .i32(arena.charm);
}

void featured(BodyWriter& out, const ArenaPlayer& player, int kind)
{
    out.str(player.id).i32(kind).i32(player.pic).str(player.name).i32(player.level);
}

}  // namespace

// Keep this list in step with the switch in answer: a command accepted here without a case there
// falls to the default and gets the reward texts.
bool ArenaService::handles(short command)
{
    switch (command) {
        case kCmdArenaView:
        case kCmdArenaCharm:
        case kCmdArenaConvert:
        case kCmdArenaSignUpView:
        case kCmdArenaSignUp:
        case kCmdArenaChangeTeam:
        case kCmdArenaCharts:
        case kCmdArenaChartsPage:
        case kCmdArenaRoundDetail:
        case kCmdArenaRewards:
            return true;
        default:
            return false;
    }
}

ArenaService::ArenaService(const GameData& data, const ArenaSchedule& schedule) : data_(data), schedule_(schedule) {}

ArenaOutcome ArenaService::answer(short command, Role& role, eng::Text& body) const
{
    ArenaStanding& arena = role.arena;
    switch (command) {
        case kCmdArenaView:
            return answered(command, view(role));
        case kCmdArenaCharm:
            return answered(command, points(arena));
        case kCmdArenaConvert: {
            // Converts all that is left at once, so a second request finds 0, changes nothing and
            // is answered with the same points.
            const int convertible = kConvertiblePoints - arena.converted;
            ArenaOutcome outcome;
            if (convertible > 0) {
                arena.charm += convertible;
                arena.converted += convertible;
                outcome.changed = true;
            }
            outcome.frames.push_back(WireFrame{command, points(arena)});
            return outcome;
        }
        case kCmdArenaSignUpView: {
            // Results are kept by no arena yet: a role has none.
            BodyWriter out;
            // The second to last field tells whether the role is signed up; if it is not, the body
            // ends after the kind and no team count follows.
            out.i32(0).i32(0).i32(0).i32(0).u8(arena.kind != 0 ? 1 : 0).u8(arena.kind);
            if (arena.kind != 0) {
                out.i16(static_cast<short>(arena.team.size()));
                for (const std::string& id : arena.team) out.str(id);
            }
            return answered(command, out);
        }
        case kCmdArenaSignUp:
            return signUp(role, body);
        case kCmdArenaChangeTeam:
            return changeTeam(role, body);
        // Both commands read the same body and get the same rows; the reply goes out under the one
        // that was asked.
        case kCmdArenaCharts:
        case kCmdArenaChartsPage:
            return charts(command, body);
        case kCmdArenaRoundDetail:
            return detail(body);
        default:
            return answered(kCmdArenaRewards, BodyWriter()
                                                  .i32(kFamous)
                                                  .str("Famous arena, first: 500 gold")
                                                  .str("Famous arena, second: 300 gold")
                                                  .str("Famous arena, third: 100 gold")
                                                  .i32(kGold)
                                                  .str("Gold arena, first: 1000 gold")
                                                  .str("Gold arena, second: 600 gold")
                                                  .str("Gold arena, third: 200 gold"));
    }
}

std::string ArenaService::view(const Role& role) const
{
    BodyWriter out;
    out.u8(schedule_.stage).i32(static_cast<int>(schedule_.nextStageTime));
    featured(out, ArenaPlayers::player(kFamous, 1), kFamous);
    featured(out, ArenaPlayers::player(kGold, 1), kGold);
    out.i32(role.arena.kind != 0 ? 1 : 0).i32(role.arena.kind);
    return out;
}

// Appends to the team, so the caller passes an empty one; when the body is cut it may keep the ids
// read so far. A zero or negative count reads no ids and succeeds, and fitsKind then refuses the
// empty team.
bool ArenaService::readTeam(eng::Text& body, std::vector<std::string>& team)
{
    short n = 0;
    if (!ParseUtil::readShort(body, n)) return false;
    for (int k = 0; k < n; ++k) {
        std::string id;
        if (!ParseUtil::readString(body, id)) return false;
        team.push_back(std::move(id));
    }
    return true;
}

bool ArenaService::fitsKind(const Role& role, const std::vector<std::string>& team, int kind) const
{
    if (!isKind(kind) || team.empty() || team.size() > static_cast<std::size_t>(kTeamCards)) return false;
    std::set<std::string> seen;
    for (const std::string& id : team) {
        // A card listed twice refuses the whole team.
        if (!seen.insert(id).second) return false;
        const OwnedCard* card = role.findCard(id);
        // A card the role does not have and a card without a growth row both end as null here, and
        // either refuses the team.
        const CardGrowthRow* growth = card != nullptr ? data_.cardGrowth(card->cardId) : nullptr;
        if (growth == nullptr) return false;
        // Both comparisons must agree. A star 4 card in the famous arena gives true against false
        // and is refused; a star 3 card in the gold arena gives false against true and is refused
        // too.
        if ((kind == kFamous) != (growth->star <= kFamousTopStar)) return false;
    }
    return true;
}

ArenaOutcome ArenaService::signUp(Role& role, eng::Text& body) const
{
    unsigned char kind = 0;
    std::vector<std::string> team;
    if (!ParseUtil::readByte(body, kind) || !readTeam(body, team)) return unreadableBody();
    // The body is read to its end before the stage is checked, so a cut body is reported as
    // unreadable at any stage. An earlier sign-up is no obstacle: a new one replaces both kind and
    // team.
    if (schedule_.stage != ArenaSchedule::kSignUpStage || !fitsKind(role, team, kind)) {
        return answered(kCmdArenaSignUp, BodyWriter().u8(kRefused));
    }
    role.arena.kind = kind;
    role.arena.team = std::move(team);
    ArenaOutcome outcome = answered(kCmdArenaSignUp, BodyWriter().u8(kGranted));
    outcome.changed = true;
    return outcome;
}

ArenaOutcome ArenaService::changeTeam(Role& role, eng::Text& body) const
{
    std::vector<std::string> team;
    if (!readTeam(body, team)) return unreadableBody();
    // The kind is the one signed up for and cannot be changed here. A role that has not signed up
    // has kind 0, which fitsKind refuses.
    if (schedule_.stage != ArenaSchedule::kTeamChangeStage || !fitsKind(role, team, role.arena.kind)) {
        return answered(kCmdArenaChangeTeam, BodyWriter().u8(kRefused));
    }
    role.arena.team = std::move(team);
    ArenaOutcome outcome = answered(kCmdArenaChangeTeam, BodyWriter().u8(kGranted));
    outcome.changed = true;
    return outcome;
}

ArenaOutcome ArenaService::charts(short command, eng::Text& body) const
{
    int kind = 0;
    int start = 0;
    int count = 0;
    if (!ParseUtil::readInt(body, kind) || !ParseUtil::readInt(body, start) || !ParseUtil::readInt(body, count)) {
        return unreadableBody();
    }
    // Rows start..start+count-1 (0 the first), within the kind's players.
    const int first = std::max(start, 0);
    // Start 90 with count 20 ends at 100 and lists ranks 91 to 100. An unknown kind, or a negative
    // count from a start within the list, gives an empty range; start 150 puts the end before the
    // first row, which the size below turns into 0.
    const int end = isKind(kind) ? std::min(ArenaPlayers::kPlayers, first + std::max(count, 0)) : first;
    BodyWriter out;
    out.i16(static_cast<short>(std::max(end - first, 0)));
    for (int k = first; k < end; ++k) {
        const ArenaPlayer p = ArenaPlayers::player(kind, k + 1);
        out.str(p.id).str(p.name).i32(p.level).i32(p.pic).i32(k + 1).i32(p.score);
    }
    // The role's score is its total points; every generated player above it ranks before it.
    int rank = 1;
    // A player's score depends on the rank alone, so counting the famous players serves both
    // kinds. The lowest score, 1040, is above 480, so the role comes out at rank 101.
    for (int k = 1; k <= ArenaPlayers::kPlayers; ++k)
        if (ArenaPlayers::player(kFamous, k).score > kTotalPoints) ++rank;
    out.i32(kTotalPoints).i32(rank);
    return answered(command, out);
}

ArenaOutcome ArenaService::detail(eng::Text& body) const
{
    std::string roleId;
    if (!ParseUtil::readString(body, roleId)) return unreadableBody();
    const std::optional<ArenaPlayer> player = ArenaPlayers::find(roleId);
    // The string was readable but names no player, so the outcome carries an alert text instead of
    // the unreadable flag.
    if (!player) {
        ArenaOutcome outcome;
        outcome.refusal = kUnknownPlayer;
        return outcome;
    }
    const std::vector<OwnedCard> team = ArenaPlayers::team(*player);
    BodyWriter out;
    out.i32(player->pic).str(player->name).i32(player->level).i16(static_cast<short>(team.size()));
    for (const OwnedCard& card : team) out.raw(Records::card(card, false, data_));
    for (int level : player->techLevels) out.i32(level);
    return answered(kCmdArenaRoundDetail, out);
}

std::string ArenaService::rounds(int kind)
{
    BodyWriter out;
    if (!isKind(kind)) {
        out.i16(0);
        return out;
    }
    // Round by round, each pair of the players left meets; the first of a
    // pair wins, so player 1 takes the final.
    std::vector<int> left;
    for (int rank = 1; rank <= ArenaPlayers::kBracket; ++rank) left.push_back(rank);
    // Collected apart, because the count is written ahead of the matches and is known only after
    // the last round.
    BodyWriter matches;
    int count = 0;
    // Sixteen players make 8, 4, 2 and 1 matches, 15 in all. Winners keep their order, so round 2
    // pairs 1 with 3 and 5 with 7, and the final is 1 against 9.
    for (int round = 1; left.size() > 1; ++round) {
        std::vector<int> winners;
        for (std::size_t k = 0; k + 1 < left.size(); k += 2) {
            const ArenaPlayer att = ArenaPlayers::player(kind, left[k]);
            const ArenaPlayer def = ArenaPlayers::player(kind, left[k + 1]);
            matches.i32(round).str(att.id).i32(att.pic).i32(att.evolveStatus).i32(att.level).i32(kWinnerScore);
            matches.str(def.id).i32(def.pic).i32(def.evolveStatus).i32(def.level).i32(kLoserScore).str(att.id);
            winners.push_back(left[k]);
            ++count;
        }
        left = std::move(winners);
    }
    out.i16(static_cast<short>(count)).raw(matches.bytes());
    return out;
}

}  // namespace devserver
