/*
 * Answers the PK commands of one role and settles its PK fights. answer() first runs ready(),
 * which gives the role a rank and the day's challenges, then hands the command to a handler that
 * returns frames, a refusal or a battle to start. A fight takes two steps: fight() checks the
 * target, spends the challenge and notes the stakes in a PkFight, and settle() later applies the
 * result to the standings and files a report. Both steps work on the role's PkStanding and the
 * ladder, which may have changed between them.
 */
#include "PkService.h"

#include <algorithm>

#include "BattleRules.h"
#include "BattleSides.h"
#include "PkReports.h"
#include "PkRivals.h"
#include "Records.h"
#include "engine/core/Log.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {

namespace {

constexpr std::int64_t kSecondsADay = 24 * 60 * 60;
constexpr int kGranted = 1;

WireFrame frame(short command, const BodyWriter& body)
{
    return WireFrame{command, body.bytes()};
}

PkOutcome answered(short command, const BodyWriter& body)
{
    PkOutcome outcome;
    outcome.frames.push_back(frame(command, body));
    return outcome;
}

// The outcome stores the pointer and not a copy, so `text` must outlive it; the constants of
// PkService do.
PkOutcome refused(const char* text)
{
    PkOutcome outcome;
    outcome.refusal = text;
    return outcome;
}

PkOutcome unreadableBody()
{
    PkOutcome outcome;
    outcome.unreadable = true;
    return outcome;
}

// i16 n | n × PK opponent row of the ranks first to last (within the ladder).
BodyWriter playerRows(const PkLadder& ladder, int first, int last)
{
    // Callers may pass ranks off the ladder. A role at rank 4 asks for -6 to 3 and gets three
    // rows; the role at rank 1 asks for -9 to 0, which leaves first = 1 and last = 0, so the count
    // is 0 and the loop does not run.
    first = std::max(first, 1);
    last = std::min(last, PkRivals::kLadderSize);
    BodyWriter body;
    body.i16(static_cast<short>(std::max(0, last - first + 1)));
    for (int rank = first; rank <= last; ++rank) body.raw(PkRecords::player(ladder.at(rank)));
    return body;
}

}  // namespace

// Keep this list in step with the switch in answer(): there, a command without a case of its own
// falls through to the lucky lists instead of being rejected.
bool PkService::handles(short command)
{
    switch (command) {
        case kCmdSoloList:
        case kCmdSoloFight:
        case kCmdPkReportList:
        case kCmdPkReplay:
        case kCmdPkMyInfo:
        case kCmdPkBuyChallenge:
        case kCmdPkClearCoolDown:
        case kCmdPkRankList:
        case kCmdRobList:
        case kCmdRobFight:
        case kCmdMyRobInfo:
        case kCmdCurLuckyRank:
        case kCmdNextLuckyRank:
            return true;
        default:
            return false;
    }
}

bool PkService::checkData(const GameData& data)
{
    // The handlers read these prices with value_or(0), so a missing constant would make the
    // purchase free instead of failing.
    for (int constant : {kChallengePriceConstant, kCoolDownPriceConstant}) {
        if (!data.constant(constant)) {
            eng::log("devserver: the constant table has no PK price %d", constant);
            return false;
        }
    }
    return PkRivals::checkData(data);
}

const std::vector<PkLuckyRank>& PkService::luckyRanks()
{
    static const std::vector<PkLuckyRank> ranks = {
        {"", "", 7, "500 gold"},
        {"", "", 77, "200 gold"},
        {"", "", 777, "100 gold"},
    };
    return ranks;
}

const std::vector<PkLuckyRank>& PkService::luckyWinners()
{
    static const std::vector<PkLuckyRank> winners = {
        {"r7", "Rival 7", 7, "500 gold"},
        {"r77", "Rival 77", 77, "200 gold"},
        {"r777", "Rival 777", 777, "100 gold"},
    };
    return winners;
}

PkService::PkService(World& world, const GameData& data, std::int64_t now)
    : world_(world), data_(data), now_(now), ladder_(world)
{
}

bool PkService::ready(Role& role, PkOutcome& outcome)
{
    PkStanding& pk = role.pk;
    // Rank 0 means not ranked yet. When enter() fails the function leaves before the day's reset,
    // so the standing stays as it was.
    if (pk.rank == 0) {
        if (!ladder_.enter(role)) return false;
        outcome.changed = true;
    }
    // Whole days counted from the zero of the server time, so the day turns at multiples of 86400
    // seconds and not 24 hours after the role's last request.
    const std::int64_t today = now_ / kSecondsADay;
    if (pk.challengeDay != today) {
        pk.challengeDay = today;
        // Sets the count instead of adding to it, so unused and bought challenges do not carry
        // over. Clearing robbedToday lets the rivals pay out again; the cool-downs run on across
        // the change of day.
        pk.challenges = kDailyChallenges;
        pk.robbedToday.clear();
        outcome.changed = true;
    }
    return true;
}

std::string PkService::soloStanding(const PkStanding& pk)
{
    return BodyWriter()
        .i32(pk.rank)
        .i32(pk.wins)
        .i32(pk.losses)
        .i32(pk.challenges)
        .i32(Records::wireTime(pk.soloCoolDownEnd));
}

std::string PkService::robStanding(const PkStanding& pk)
{
    return BodyWriter().i32(pk.coin).i32(pk.chips).i32(pk.challenges).i32(Records::wireTime(pk.robCoolDownEnd));
}

PkOutcome PkService::answer(short command, Role& role, eng::Text& body)
{
    // Kept apart from `outcome`, which the handlers replace as a whole. Its changed flag is merged
    // in at the end, so a first entry or a daily reset is saved even when the command itself is
    // refused or unreadable.
    PkOutcome entry;
    if (!ready(role, entry)) return refused(kLadderFull);
    PkOutcome outcome;
    const PkStanding& pk = role.pk;
    switch (command) {
        case kCmdPkMyInfo:
            outcome = answered(command, BodyWriter().raw(soloStanding(pk)));
            break;
        case kCmdMyRobInfo:
            outcome = answered(command, BodyWriter().raw(robStanding(pk)));
            break;
        case kCmdSoloList:
            outcome = soloList(role);
            break;
        case kCmdPkRankList:
            outcome = rankPage(body);
            break;
        case kCmdRobList:
            outcome = robList(role);
            break;
        case kCmdSoloFight:
        case kCmdRobFight:
            outcome = fight(command, role, body);
            break;
        case kCmdPkReportList:
            outcome = reports(role, body);
            break;
        case kCmdPkReplay:
            outcome = replay(role, body);
            break;
        case kCmdPkBuyChallenge:
            outcome = buyChallenge(role);
            break;
        case kCmdPkClearCoolDown:
            outcome = clearCoolDown(role, body);
            break;
        default:
            outcome = luckyList(command);
            break;
    }
    outcome.changed = outcome.changed || entry.changed;
    return outcome;
}

PkOutcome PkService::soloList(const Role& role) const
{
    return answered(kCmdSoloList, playerRows(ladder_, role.pk.rank - kSoloChoices, role.pk.rank - 1));
}

PkOutcome PkService::rankPage(eng::Text& body) const
{
    int start = 0;
    int count = 0;
    if (!ParseUtil::readInt(body, start) || !ParseUtil::readInt(body, count)) return unreadableBody();
    // Within the ladder whatever is asked (a negative start is the top).
    start = std::clamp(start, 0, PkRivals::kLadderSize);
    // `start` has to be clamped first: it keeps the upper bound here from going negative, which
    // std::clamp does not allow. Start 990 with count 50 becomes count 10, giving ranks 991 to
    // 1000.
    count = std::clamp(count, 0, PkRivals::kLadderSize - start);
    return answered(kCmdPkRankList, playerRows(ladder_, start + 1, start + count));
}

// Both robList() and fight() call this, so the stakes of a fight follow the same rules as the list
// shown. They are worked out anew on each call and can differ from an earlier list if the ladder
// or a role's holdings have changed.
std::vector<PkService::RobTarget> PkService::robTargets(const Role& role) const
{
    std::vector<RobTarget> targets;
    const int last = std::min(role.pk.rank + kRobChoices, PkRivals::kLadderSize);
    for (int rank = role.pk.rank + 1; rank <= last; ++rank) {
        RobTarget target;
        target.player = ladder_.at(rank);
        if (const Role* other = ladder_.roleAt(rank)) {
            target.coin = other->pk.coin;
            target.chip = other->pk.chips;
        } else {
            const std::vector<std::string>& robbed = role.pk.robbedToday;
            // k is the place in the list, and places held by roles count too. Rivals at places 1
            // to 5 offer 0, 100, 200, 300 and 400 coin with 0, 1, 0, 1 and 0 chips; one already
            // robbed today stays listed with nothing.
            const int k = static_cast<int>(targets.size()) + 1;
            if (std::find(robbed.begin(), robbed.end(), target.player.id) == robbed.end()) {
                target.coin = kRobCoinStep * (k - 1);
                target.chip = (k - 1) % 2;
            }
        }
        targets.push_back(target);
    }
    return targets;
}

PkOutcome PkService::robList(const Role& role) const
{
    const std::vector<RobTarget> targets = robTargets(role);
    BodyWriter body;
    body.i16(static_cast<short>(targets.size()));
    for (const RobTarget& t : targets) body.raw(PkRecords::robTarget(t.player, t.coin, t.chip));
    return answered(kCmdRobList, body);
}

PkOutcome PkService::fight(short command, Role& role, eng::Text& body)
{
    std::string targetId;
    if (!ParseUtil::readString(body, targetId)) return unreadableBody();
    PkStanding& pk = role.pk;
    const bool solo = command == kCmdSoloFight;
    // A reference into the standing, so the assignment further down starts the cool-down of this
    // kind and leaves the other alone.
    std::int64_t& coolDownEnd = solo ? pk.soloCoolDownEnd : pk.robCoolDownEnd;
    if (pk.challenges <= 0) return refused(kNoChallenges);
    if (now_ < coolDownEnd) return refused(solo ? kSoloCooling : kRobCooling);
    PkFight fight;
    fight.kind = solo ? PkReport::kSolo : PkReport::kRob;
    // The role's own id is turned into rank 0, which the solo check refuses. A rob needs no such
    // check, since its targets start one rank below the role.
    const int targetRank = targetId == role.playerId ? 0 : ladder_.rankOf(targetId);
    if (solo) {
        // Accepts the same ranks that soloList() shows: a role at rank 950 may challenge 940 to
        // 949.
        if (targetRank == 0 || targetRank >= pk.rank || targetRank < pk.rank - kSoloChoices)
            return refused(kNotAboveYou);
        fight.opponent = ladder_.at(targetRank);
    } else {
        const std::vector<RobTarget> targets = robTargets(role);
        auto target =
            std::find_if(targets.begin(), targets.end(), [&](const RobTarget& t) { return t.player.id == targetId; });
        if (target == targets.end()) return refused(kNotBelowYou);
        fight.opponent = target->player;
        fight.coin = target->coin;
        fight.chip = target->chip;
    }
    // Past this point nothing refuses the fight. The challenge and the cool-down are charged at
    // the start, so they are spent whether the battle is won, lost or never finished. With now_ at
    // 1000 the next fight of this kind is possible from 1300 on.
    --pk.challenges;
    coolDownEnd = now_ + kCoolDownSeconds;
    const int battleType = solo ? BattleSide::kSoloPkBattle : BattleSide::kRobBattle;
    PkBattle battle;
    battle.own = BattleSides::role(role, data_, battleType);
    // A rank held by a role gives that role's own side; otherwise the id is a rival's, and its
    // number yields the generated side.
    const Role* other = ladder_.roleAt(targetRank);
    battle.opponent = other ? BattleSides::role(*other, data_, battleType)
                            : PkRivals::side(PkRivals::numberOf(targetId), data_, battleType);
    battle.fight = fight;
    PkOutcome outcome;
    outcome.battle = std::move(battle);
    outcome.changed = true;
    eng::log("devserver: role %s %s %s at rank %d", role.playerId.c_str(), solo ? "challenges" : "robs",
             targetId.c_str(), targetRank);
    return outcome;
}

bool PkService::settle(Role& role, const RoleBattle& battle)
{
    const PkFight& fight = battle.pk;
    // Result 0 is a battle still running. A replay carries kReplay as its kind, so it ends here
    // and leaves standings and reports alone.
    if (battle.result == 0 || (fight.kind != PkReport::kSolo && fight.kind != PkReport::kRob)) return false;
    const bool won = battle.result == BattleRules::kWin;
    PkStanding& pk = role.pk;
    PkReport report;
    report.type = fight.kind;
    report.battleResult = won ? PkReport::kWon : PkReport::kLost;
    report.opponent = fight.opponent;
    report.time = now_;
    report.own = PkReports::team(battle.own);
    report.rival = PkReports::team(battle.opponent);
    if (fight.kind == PkReport::kSolo) {
        // Copied because the swap changes pk.rank. The reported change is negative for a climb:
        // from 950 to 945 gives -5.
        const int before = pk.rank;
        // The opponent may have moved while the battle ran: only a win over
        // a player still ranked above swaps.
        const int targetRank = ladder_.rankOf(fight.opponent.id);
        if (won && targetRank > 0 && targetRank < before) ladder_.swap(role, targetRank);
        // Counts the result even when no swap took place. Robs leave wins and losses untouched.
        ++(won ? pk.wins : pk.losses);
        report.rankChange = pk.rank - before;
    } else if (won) {
        Account* account = world_.findByPlayerId(fight.opponent.id);
        if (account != nullptr && account->role) {
            PkStanding& theirs = account->role->pk;
            // The stakes were noted when the fight began, and the target may have lost some since.
            // With 300 noted and 120 left, 120 is taken, so the target's holdings do not drop
            // below zero and no coin is created.
            report.coin = std::min(fight.coin, theirs.coin);
            report.chip = std::min(fight.chip, theirs.chips);
            theirs.coin -= report.coin;
            // A rival has no stored holdings, so robbedToday is what limits it to one payout a
            // day. The test is repeated here because the stakes were fixed when the fight started,
            // before this result was known.
            theirs.chips -= report.chip;
        } else if (std::find(pk.robbedToday.begin(), pk.robbedToday.end(), fight.opponent.id) == pk.robbedToday.end()) {
            report.coin = fight.coin;
            report.chip = fight.chip;
            pk.robbedToday.push_back(fight.opponent.id);
        }
        pk.coin += report.coin;
        pk.chips += report.chip;
    }
    eng::log("devserver: role %s %s its PK fight against %s", role.playerId.c_str(), won ? "won" : "lost",
             fight.opponent.id.c_str());
    PkReports::keep(pk, std::move(report));
    return true;
}

PkOutcome PkService::reports(const Role& role, eng::Text& body) const
{
    int type = 0;
    if (!ParseUtil::readInt(body, type)) return unreadableBody();
    // Gathered first because the row count goes out ahead of the rows. The order stays newest
    // first, as PkReports::keep() files them, and a type without reports gives an empty list.
    std::vector<const PkReport*> kept;
    for (const PkReport& report : role.pk.reports) {
        if (report.type == type) kept.push_back(&report);
    }
    BodyWriter answer;
    answer.i32(type).i16(static_cast<short>(kept.size()));
    for (const PkReport* report : kept) answer.raw(PkRecords::report(*report));
    return answered(kCmdPkReportList, answer);
}

PkOutcome PkService::replay(const Role& role, eng::Text& body) const
{
    std::string reportId;
    if (!ParseUtil::readString(body, reportId)) return unreadableBody();
    const PkReport* report = PkReports::find(role.pk, reportId);
    if (report == nullptr) return refused(kUnknownReport);
    PkBattle battle;
    battle.own = PkReports::side(report->own, data_, BattleSide::kReplayBattle);
    battle.opponent = PkReports::side(report->rival, data_, BattleSide::kReplayBattle);
    // No challenge, cool-down or stake is involved, and `changed` stays false. The kind is what
    // makes settle() pass over the battle when it ends.
    battle.fight.kind = PkFight::kReplay;
    battle.fight.opponent = report->opponent;
    PkOutcome outcome;
    outcome.battle = std::move(battle);
    return outcome;
}

bool PkService::pay(Role& role, int price)
{
    // Gold is left untouched on failure, so callers make their own changes only after this has
    // returned true.
    if (role.assets.gold < price) return false;
    role.assets.gold -= price;
    return true;
}

PkOutcome PkService::buyChallenge(Role& role)
{
    if (!pay(role, data_.constant(kChallengePriceConstant).value_or(0))) return refused(kTooLittleGold);
    // Adds to today's count, which may rise above kDailyChallenges until ready() sets it again on
    // the next day.
    ++role.pk.challenges;
    PkOutcome outcome = answered(kCmdPkBuyChallenge, BodyWriter().u8(kGranted).i32(role.pk.challenges));
    outcome.changed = outcome.assetsChanged = true;
    return outcome;
}

PkOutcome PkService::clearCoolDown(Role& role, eng::Text& body)
{
    unsigned char kind = 0;
    if (!ParseUtil::readByte(body, kind)) return unreadableBody();
    if (kind != kSoloCoolDown && kind != kRobCoolDown) return refused(kUnknownCoolDown);
    std::int64_t& end = kind == kSoloCoolDown ? role.pk.soloCoolDownEnd : role.pk.robCoolDownEnd;
    // Every started minute is paid for.
    const std::int64_t left = std::max<std::int64_t>(0, end - now_);
    // Rounds up: 61 seconds left cost 2 minutes and 60 cost 1. A cool-down that has already ended
    // costs 0, so the request succeeds without spending gold.
    const std::int64_t minutes = (left + 59) / 60;
    const int price = static_cast<int>(minutes) * data_.constant(kCoolDownPriceConstant).value_or(0);
    if (!pay(role, price)) return refused(kTooLittleGold);
    end = now_;
    PkOutcome outcome = answered(kCmdPkClearCoolDown, BodyWriter().u8(kGranted).i32(Records::wireTime(end)));
    outcome.changed = outcome.assetsChanged = true;
    return outcome;
}

PkOutcome PkService::luckyList(short command) const
{
    const bool current = command == kCmdCurLuckyRank;
    const std::vector<PkLuckyRank>& rows = current ? luckyRanks() : luckyWinners();
    BodyWriter body;
    body.i16(static_cast<short>(rows.size()));
    // Each row is copied on purpose: the holder's id and name are filled into the copy, while the
    // static table shared between requests stays unchanged.
    for (PkLuckyRank row : rows) {
        if (current) {
            const PkPlayer holder = ladder_.at(row.rank);
            row.id = holder.id;
            row.name = holder.name;
        }
        body.raw(PkRecords::luckyRank(row));
    }
    return answered(command, body);
}

}  // namespace devserver
