/*
 * Answers the tournament and charm shop requests of one role on the development server. A request
 * enters through answer(), which picks a handler; the handler reads its fields from the body,
 * checks the role's state, changes it where needed and returns the frames to send. Server teams
 * and players are worked out from their numbers rather than stored, so the same id gives the same
 * name, level and head each time. Progress is kept in role.five, next to the role's charm, cards
 * and assets. The steps depend on each other: a team must exist before its leader signs up, round
 * requests advance only after sign-up, and voting opens with round 2.
 */
#include "FiveService.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "GameService.h"
#include "Records.h"
#include "engine/core/TextUtil.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {

namespace {

// These values serve both as the reward type of a goods row and as the type sent in the reward
// frame, so changing one changes what the client receives.
constexpr int kRewardSilver = 1;
constexpr int kRewardGold = 2;
constexpr int kRewardCard = 4;
constexpr int kRewardActionPoints = 6;
constexpr short kNoRewardPage = 0;

/// The server players: the featured ones are 1 to 5, the members of server
/// team t (0-based) kTeamMembers + t × kTeamSize onwards, the applicants to
/// the role's team kApplicants onwards.
constexpr int kTeamMembers = 100;
// createTeam() queues numbers 900 and 901. An accepted applicant keeps its number as a mate, so
// its id, name and level stay the same after the move.
constexpr int kApplicants = 900;
constexpr int kApplicantCount = 2;

// Indexed by player number modulo the table size: with 24 names, player 100 takes index 4 and
// applicant 900 index 12. Reordering or resizing the table renames players but leaves their ids
// alone.
constexpr const char* kNames[] = {"Zhang Liao", "Gan Ning",  "Ma Chao",   "Huang Zhong", "Xu Huang",  "Lu Meng",
                                  "Pang De",    "Zhou Tai",  "Wei Yan",   "Yue Jin",     "Ling Tong", "Cheng Pu",
                                  "Yu Jin",     "Ding Feng", "Guan Ping", "Zhang Bao",   "Li Dian",   "Han Dang",
                                  "Jiang Wei",  "Deng Ai",   "Xu Sheng",  "Zhu Ran",     "Cao Ren",   "Sun Huan"};
constexpr int kNameCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));

/// One goods row of the charm shop and what a purchase grants.
struct CharmGoods {
    // The client sends this back to buy the row, so it must be unique: goodsRow() stops at the
    // first match.
    int id;
    const char* name;
    const char* desc;
    // Paid in charm, not in silver or gold.
    int price;
    int rewardType;
    // The amount added to the asset for silver, gold and action points. The card branch of buy()
    // grants a single card without reading it.
    int count;
};

constexpr CharmGoods kGoods[] = {
    {1, "Silver Chest", "Ten thousand silver.", 20, kRewardSilver, 10000},
    {2, "Gold Pouch", "Fifty gold.", 40, kRewardGold, 50},
    {3, "Field Rations", "Twenty action points.", 30, kRewardActionPoints, 20},
    {4, "Tournament Hero", "A hero card for the line-up.", 100, kRewardCard, 1},
};

// The pointer refers to the constant table, so it stays valid; nullptr means that no row has this
// id and the caller must refuse.
const CharmGoods* goodsRow(int id)
{
    for (const CharmGoods& g : kGoods) {
        if (g.id == id) return &g;
    }
    return nullptr;
}

WireFrame frame(short command, const std::string& body)
{
    return WireFrame{command, body};
}

// Builds the usual one-frame answer. A handler that altered the role must pass true for `changed`,
// since that flag is how the caller learns of it; pure queries rely on the default.
FiveOutcome answered(short command, const std::string& body, bool changed = false)
{
    FiveOutcome outcome;
    outcome.frames.push_back(frame(command, body));
    outcome.changed = changed;
    return outcome;
}

/// The answer 0 the client reads, then the alert saying why.
FiveOutcome refused(short command, const char* text)
{
    FiveOutcome outcome;
    outcome.frames.push_back(frame(command, BodyWriter().u8(0)));
    outcome.frames.push_back(frame(kCmdGameAlert, BodyWriter().str(text)));
    return outcome;
}

// For a body that could not be parsed: the outcome carries the flag and no frames, unlike a
// refusal, which still sends an answer and an alert.
FiveOutcome unreadableBody()
{
    FiveOutcome outcome;
    outcome.unreadable = true;
    return outcome;
}

// The inverse of playerNumber(): 900 gives "five-900", which reads back as 900.
std::string playerId(int number)
{
    return "five-" + std::to_string(number);
}

/// The server player of id `id`, or 0.
int playerNumber(const std::string& id)
{
    const std::string prefix = "five-";
    if (id.size() <= prefix.size() || id.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string digits = id.substr(prefix.size());
    // At most six digits are let through, so the stoi below can neither overflow nor meet a
    // character it cannot read. The result 0 stands for a foreign id, which worship() refuses as
    // being below 1.
    if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(digits);
}

int headOf(int number)
{
    const std::vector<int>& cards = GameService::starterCards();
    // The modulo needs a starter card list that is not empty and a number that is not negative.
    // Number 0 is used as the fallback head for a role with no line-up card.
    return cards[static_cast<std::size_t>(number) % cards.size()];
}

std::string nameOf(int number)
{
    return kNames[number % kNameCount];
}

int levelOf(int number)
{
    // Gives levels 10 to 39: player 100 has level 20, player 129 level 19.
    return 10 + number % 30;
}

/// The 0-based index of server team `teamId`, or -1.
int serverTeam(int teamId)
{
    const int t = teamId - FiveService::kFirstTeamId;
    return t >= 0 && t < FiveService::kServerTeams ? t : -1;
}

std::string serverTeamName(int t)
{
    return "Banner " + std::to_string(FiveService::kFirstTeamId + t);
}

// A team whose id is a multiple of kKeyEvery has the key "k" followed by its id. An empty result
// means an open team, which is what apply() tests for.
std::string serverTeamKey(int t)
{
    const int id = FiveService::kFirstTeamId + t;
    return id % FiveService::kKeyEvery == 0 ? "k" + std::to_string(id) : std::string();
}

/// Members of server team t: one to four, so that a keyless one has room.
int serverTeamCount(int t)
{
    return 1 + t % 4;
}

// Member k of team t, with k = 0 as the leader. As k stays below kTeamSize, the number ranges of
// neighbouring teams do not overlap.
int serverMember(int t, int k)
{
    return kTeamMembers + t * FiveService::kTeamSize + k;
}

// The field order must match the records built in teamRecord(), because search() sends either kind
// to the same reader.
std::string serverTeamRecord(int t)
{
    const int leader = serverMember(t, 0);
    return BodyWriter()
        .i32(FiveService::kFirstTeamId + t)
        .str("A team of the development server.")
        .i32(serverTeamCount(t))
        .str(serverTeamKey(t))
        .i32(headOf(leader))
        .u8(0)
        .i32(levelOf(leader))
        .str(serverTeamName(t));
}

// An empty key passes, which is how a team without a key is made. The cast matters because isalnum
// is undefined for negative char values.
bool isKeyText(const std::string& key)
{
    return std::all_of(key.begin(), key.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Reads a short count and then that many strings. On false the list may be partly filled, so the
// caller must drop it.
bool readIdList(eng::Text& body, std::vector<std::string>& ids)
{
    short count = 0;
    if (!ParseUtil::readShort(body, count) || count < 0) return false;
    ids.resize(static_cast<std::size_t>(count));
    for (std::string& id : ids) {
        if (!ParseUtil::readString(body, id)) return false;
    }
    return true;
}

}  // namespace

// Must name the same commands as the switch in answer(): one accepted here but absent there would
// be reported as an unreadable body.
bool FiveService::handles(short command)
{
    switch (command) {
        case kCmdFiveView:
        case kCmdFiveApplyView:
        case kCmdFiveLeave:
        case kCmdFiveKick:
        case kCmdFiveChangeCards:
        case kCmdFiveSignUp:
        case kCmdFiveEncourage:
        case kCmdFiveTeamList:
        case kCmdFiveCreateTeam:
        case kCmdFiveSearch:
        case kCmdFiveTeamInfo:
        case kCmdFiveSupportTeamInfo:
        case kCmdFiveApply:
        case kCmdFiveApplyList:
        case kCmdFiveDecideApply:
        case kCmdFiveCurrentRound:
        case kCmdFiveSupport:
        case kCmdFiveWorship:
        case kCmdFiveGainWorship:
        case kCmdFiveDayWorship:
        case kCmdFiveShopList:
        case kCmdFiveShopBuy:
            return true;
        default:
            return false;
    }
}

int FiveService::ownTeamId(const Role& role)
{
    const std::int64_t id = eng::text::toInt64(Records::searchId(role));
    // Clamped while still 64 bits wide, so an id beyond the int range becomes the largest int
    // instead of wrapping to some other team's id.
    return static_cast<int>(std::clamp<std::int64_t>(id, 0, std::numeric_limits<int>::max()));
}

int FiveService::phaseOf(const Role& role)
{
    // The phase moves past sign-up only for a signed-up role with a round under way: round 2 gives
    // kSignUpPhase + 2. A round value left without a sign-up therefore has no effect.
    return role.five.signedUp && role.five.round > 0 ? kSignUpPhase + role.five.round : kSignUpPhase;
}

// Handlers take their fields from `body` in wire order, so reading must not start before the
// dispatch. Handlers given a non-const role may change it and report so through `changed`.
FiveOutcome FiveService::answer(short command, Role& role, eng::Text& body)
{
    switch (command) {
        case kCmdFiveView:
            return FiveOutcome{{view(role)}};
        case kCmdFiveApplyView:
            return teamView(role);
        case kCmdFiveWorship:
            return worship(role, body);
        case kCmdFiveGainWorship:
            return collect(role);
        case kCmdFiveDayWorship:
            return dailyWorship(role);
        case kCmdFiveTeamList:
            return teamList(body);
        case kCmdFiveSearch:
            return search(role, body);
        case kCmdFiveTeamInfo:
        case kCmdFiveSupportTeamInfo:
            return teamInfo(command, role, body);
        case kCmdFiveCreateTeam:
            return createTeam(role, body);
        case kCmdFiveApply:
            return apply(role, body);
        case kCmdFiveApplyList:
            return applicants(role);
        case kCmdFiveDecideApply:
            return decide(role, body);
        case kCmdFiveLeave:
            return leave(role);
        case kCmdFiveKick:
            return kick(role, body);
        case kCmdFiveChangeCards:
            return changeCards(role, body);
        case kCmdFiveEncourage:
            return encourage(role, body);
        case kCmdFiveSignUp:
            return signUp(role, body);
        case kCmdFiveCurrentRound:
            return nextRound(role);
        case kCmdFiveSupport:
            return vote(role, body);
        case kCmdFiveShopList:
            return shopList();
        case kCmdFiveShopBuy:
            return buy(role, body);
        default:
            return unreadableBody();
    }
}

WireFrame FiveService::view(const Role& role) const
{
    const RoleFive& five = role.five;
    BodyWriter body;
    body.i16(kFeatured);
    for (int number = 1; number <= kFeatured; ++number) {
        const std::string id = playerId(number);
        // Looked up with find() because the role is const here; a player not yet worshipped has no
        // entry and counts as 0 worships and time 0.
        const auto done = five.worships.find(id);
        const auto next = five.nextWorship.find(id);
        body.str(id)
            .i32(headOf(number))
            .u8(0)
            .str(nameOf(number))
            .i32(levelOf(number))
            .i32(kFeaturedCounter - (done == five.worships.end() ? 0 : done->second))
            .i32(Records::wireTime(next == five.nextWorship.end() ? 0 : next->second));
    }
    body.i32(five.gains)
        .i32(Records::wireTime(five.nextDailyWorship))
        .i32(five.worshipsLeft)
        .u8(five.signedUp ? 1 : 0)
        .i32(role.arena.charm)
        .i32(std::max(five.maxCharm, role.arena.charm))
        .i32(phaseOf(role));
    return frame(kCmdFiveView, body);
}

// Use this when charm is earned, so that the highest value reached is kept. buy() lowers charm
// directly: after reaching 120 and spending 40, charm is 80 and the maximum stays 120.
void FiveService::setCharm(Role& role, int charm)
{
    role.arena.charm = charm;
    role.five.maxCharm = std::max(role.five.maxCharm, charm);
}

FiveOutcome FiveService::worship(Role& role, eng::Text& body) const
{
    std::string id;
    if (!ParseUtil::readString(body, id)) return unreadableBody();
    const int number = playerNumber(id);
    // Only the featured players can be worshipped. A foreign id arrives here as 0, and team
    // members and applicants have numbers above kFeatured.
    if (number < 1 || number > kFeatured) return refused(kCmdFiveWorship, kNoSuchPlayer);
    RoleFive& five = role.five;
    // The [] lookup creates a zero entry for a player worshipped for the first time, so both tests
    // pass at once. Afterwards the count and the pause each block on their own.
    if (five.worships[id] >= kFeaturedCounter || five.nextWorship[id] > now_) {
        return refused(kCmdFiveWorship, kNotYet);
    }
    ++five.worships[id];
    // Stored before the answer is built, since the answer reads the new time back from the map.
    five.nextWorship[id] = now_ + kWorshipPause;
    setCharm(role, role.arena.charm + kWorshipCharm);
    return answered(kCmdFiveWorship,
                    BodyWriter().u8(1).i32(Records::wireTime(five.nextWorship[id])).i32(role.arena.charm), true);
}

FiveOutcome FiveService::collect(Role& role) const
{
    RoleFive& five = role.five;
    if (five.gains <= 0) return refused(kCmdFiveGainWorship, kNoGains);
    // Saved before the reset because the answer needs both values: with 7 gains it sends 0
    // remaining, then 7 collected. The charm granted is one kWorshipCharm however many gains were
    // waiting.
    const int collected = five.gains;
    five.gains = 0;
    setCharm(role, role.arena.charm + kWorshipCharm);
    return answered(kCmdFiveGainWorship, BodyWriter().u8(1).i32(five.gains).i32(collected).i32(role.arena.charm), true);
}

FiveOutcome FiveService::dailyWorship(Role& role) const
{
    RoleFive& five = role.five;
    // Both limits must allow it: a worship must be left and the pause since the last one must be
    // over. This pause is separate from those of the featured players.
    if (five.worshipsLeft <= 0 || five.nextDailyWorship > now_) return refused(kCmdFiveDayWorship, kNotYet);
    --five.worshipsLeft;
    five.nextDailyWorship = now_ + kWorshipPause;
    setCharm(role, role.arena.charm + kWorshipCharm);
    return answered(
        kCmdFiveDayWorship,
        BodyWriter().u8(1).i32(five.worshipsLeft).i32(Records::wireTime(five.nextDailyWorship)).i32(role.arena.charm),
        true);
}

// Every id returned belongs to a card the role owns, which is why callers dereference findCard()
// without a test. The order is kept, and the first card supplies the head shown for the role.
std::vector<std::string> FiveService::lineUpOf(const Role& role) const
{
    std::vector<std::string> ids;
    for (const std::string& id : role.five.lineUp) {
        if (role.findCard(id) != nullptr) ids.push_back(id);
    }
    // The fallback to the current card group applies only when no line-up was chosen. A chosen
    // line-up whose cards are all gone gives an empty list, not the group.
    if (!role.five.lineUp.empty()) return ids;
    const auto group = role.groups.find(role.currentGroupId);
    if (group == role.groups.end()) return ids;
    for (const std::string& id : group->second) {
        // The group may hold more cards than the line-up allows, so the first kLineUpSize owned
        // ones are taken.
        if (static_cast<int>(ids.size()) == kLineUpSize) break;
        if (role.findCard(id) != nullptr) ids.push_back(id);
    }
    return ids;
}

std::string FiveService::memberRecord(const Role& role) const
{
    const std::vector<std::string> ids = lineUpOf(role);
    // Without a line-up card the record shows the head of number 0 and evolve status 0.
    const OwnedCard* lead = ids.empty() ? nullptr : role.findCard(ids.front());
    BodyWriter body;
    body.str(role.playerId)
        .i32(lead != nullptr ? lead->cardId : headOf(0))
        .u8(lead != nullptr ? lead->evolveStatus : 0)
        .str(role.name)
        .i32(role.level)
        .i32(role.five.encourage)
        .i16(static_cast<short>(ids.size()));
    // Exactly as many cards must follow as the count written just before, or the reader loses its
    // place in the body.
    for (const std::string& id : ids) body.raw(Records::card(*role.findCard(id), role.isLocked(id), data_));
    return body;
}

// Same layout as the role's own record, with a card count of 0. The encourage value is made up
// from the number: player 100 gets 1.
std::string FiveService::memberRecord(int number)
{
    return BodyWriter()
        .str(playerId(number))
        .i32(headOf(number))
        .u8(0)
        .str(nameOf(number))
        .i32(levelOf(number))
        .i32(number % 3)
        .i16(0);
}

// Returns a count followed by the member records, or an empty string for an unknown team. A known
// team yields at least the count, so callers can test for emptiness.
std::string FiveService::members(const Role& role, int teamId) const
{
    const RoleFive& five = role.five;
    // The test against 0 keeps a request for team 0 from matching a role that has no team.
    const bool mine = five.teamId != 0 && teamId == five.teamId;
    const int t = serverTeam(teamId);
    if (!mine && t < 0) return std::string();
    std::vector<int> numbers;
    if (t >= 0) {
        // For a joined server team these come first and the role last: team t = 2 has three server
        // members, so the count sent is 4.
        for (int k = 0; k < serverTeamCount(t); ++k) numbers.push_back(serverMember(t, k));
    }
    if (mine) numbers.insert(numbers.end(), five.mates.begin(), five.mates.end());
    BodyWriter body;
    body.i16(static_cast<short>(numbers.size() + (mine ? 1 : 0)));
    // The leader comes first: the role before its mates in the team it made.
    if (mine && five.leads) body.raw(memberRecord(role));
    for (int number : numbers) body.raw(memberRecord(number));
    if (mine && !five.leads) body.raw(memberRecord(role));
    return body;
}

// Covers three cases: the team the role leads, built from its saved state; a server team; and a
// server team the role joined. An empty string means that there is no such team.
std::string FiveService::teamRecord(const Role& role, int teamId) const
{
    const RoleFive& five = role.five;
    const int t = serverTeam(teamId);
    if (five.teamId != 0 && teamId == five.teamId && five.leads) {
        const std::vector<std::string> ids = lineUpOf(role);
        const OwnedCard* lead = ids.empty() ? nullptr : role.findCard(ids.front());
        return BodyWriter()
            .i32(five.teamId)
            .str("")
            .i32(1 + static_cast<int>(five.mates.size()))
            .str(five.teamKey)
            .i32(lead != nullptr ? lead->cardId : headOf(0))
            .u8(lead != nullptr ? lead->evolveStatus : 0)
            .i32(role.level)
            .str(five.teamName);
    }
    if (t < 0) return std::string();
    if (five.teamId != teamId) return serverTeamRecord(t);
    // The server team the role joined counts the role too.
    const int leader = serverMember(t, 0);
    return BodyWriter()
        .i32(teamId)
        .str("A team of the development server.")
        .i32(serverTeamCount(t) + 1)
        .str(serverTeamKey(t))
        .i32(headOf(leader))
        .u8(0)
        .i32(levelOf(leader))
        .str(serverTeamName(t));
}

FiveOutcome FiveService::teamView(const Role& role) const
{
    const RoleFive& five = role.five;
    const std::vector<std::string> ids = lineUpOf(role);
    BodyWriter body;
    body.u8(five.signedUp ? 1 : 0).i32(0).i32(0).i16(static_cast<short>(ids.size()));
    for (const std::string& id : ids) body.raw(Records::card(*role.findCard(id), role.isLocked(id), data_));
    std::string leader;
    if (five.teamId != 0) {
        const int t = serverTeam(five.teamId);
        // The leader is the role itself unless it joined a server team, where member 0 leads. With
        // no team the id is sent as an empty string.
        leader = five.leads || t < 0 ? role.playerId : playerId(serverMember(t, 0));
    }
    body.i32(five.teamId).str(five.teamKey).str(leader);
    if (five.teamId != 0) {
        body.raw(members(role, five.teamId));
    } else {
        // members() returns nothing at all for team 0, so the zero count is written here to keep
        // the layout complete.
        body.i16(0);
    }
    return answered(kCmdFiveApplyView, body);
}

FiveOutcome FiveService::teamList(eng::Text& body) const
{
    int start = 0;
    int count = 0;
    if (!ParseUtil::readInt(body, start) || !ParseUtil::readInt(body, count)) return unreadableBody();
    BodyWriter out;
    // Out-of-range requests are cut down instead of refused: a negative start becomes 0, a
    // negative count gives an empty page, and a start past the end gives one too. Bounding both
    // values first also keeps the sum from overflowing.
    const int from = std::clamp(start, 0, kServerTeams);
    const int to = std::clamp(from + std::clamp(count, 0, kMaxPage), from, kServerTeams);
    out.i16(static_cast<short>(to - from));
    for (int t = from; t < to; ++t) out.raw(serverTeamRecord(t));
    return answered(kCmdFiveTeamList, out);
}

FiveOutcome FiveService::search(const Role& role, eng::Text& body) const
{
    int teamId = 0;
    if (!ParseUtil::readInt(body, teamId)) return unreadableBody();
    const std::string record = teamRecord(role, teamId);
    if (record.empty()) return refused(kCmdFiveSearch, kNoSuchTeam);
    return answered(kCmdFiveSearch, BodyWriter().u8(1).raw(record));
}

FiveOutcome FiveService::teamInfo(short command, const Role& role, eng::Text& body) const
{
    int teamId = 0;
    std::string key;
    if (!ParseUtil::readInt(body, teamId)) return unreadableBody();
    // The vote's form sends no key, so reading one for it would make a good body look unreadable.
    if (command == kCmdFiveTeamInfo && !ParseUtil::readString(body, key)) return unreadableBody();
    const std::string list = members(role, teamId);
    // Each request is answered under its own number: the client's wait for
    // the vote's form ends only on 671.
    if (list.empty()) return refused(command, kNoSuchTeam);
    if (command == kCmdFiveTeamInfo) {
        const int t = serverTeam(teamId);
        // A list that is not empty for a non-server id can only be the role's own team, so its
        // saved key applies. The role must give that key for its own team too.
        const std::string teamKey = t >= 0 ? serverTeamKey(t) : role.five.teamKey;
        if (!teamKey.empty() && key != teamKey) return refused(kCmdFiveTeamInfo, kWrongKey);
    }
    return answered(command, BodyWriter().u8(1).i32(teamId).raw(list));
}

// The checks come before any change, so a refused request leaves the role as it was.
FiveOutcome FiveService::createTeam(Role& role, eng::Text& body) const
{
    std::string name;
    std::string key;
    if (!ParseUtil::readString(body, name) || !ParseUtil::readString(body, key)) return unreadableBody();
    RoleFive& five = role.five;
    if (five.teamId != 0) return refused(kCmdFiveCreateTeam, kHasTeam);
    // Covers more than names in use: an empty name or one over 30 bytes is refused the same way.
    // The size counts bytes, so multi-byte characters use up the limit sooner.
    bool taken = name.empty() || name.size() > 30;
    for (int t = 0; t < kServerTeams && !taken; ++t) taken = serverTeamName(t) == name;
    if (taken) return refused(kCmdFiveCreateTeam, kBadName);
    if (key.size() > 30 || !isKeyText(key)) return refused(kCmdFiveCreateTeam, kBadKey);
    // From here the team state starts afresh, including sign-up, round and vote, which leave()
    // does not fully reset. The line-up and the encourage counters carry over.
    five.teamId = ownTeamId(role);
    five.teamName = name;
    five.teamKey = key;
    five.leads = true;
    five.mates.clear();
    five.applicants.clear();
    for (int k = 0; k < kApplicantCount; ++k) five.applicants.push_back(kApplicants + k);
    five.signedUp = false;
    five.round = 0;
    five.votedRound = 0;
    return answered(kCmdFiveCreateTeam, BodyWriter().u8(1).i32(five.teamId), true);
}

FiveOutcome FiveService::apply(Role& role, eng::Text& body) const
{
    int teamId = 0;
    if (!ParseUtil::readInt(body, teamId)) return unreadableBody();
    RoleFive& five = role.five;
    if (five.teamId != 0) return refused(kCmdFiveApply, kHasTeam);
    const int t = serverTeam(teamId);
    if (t < 0) return refused(kCmdFiveApply, kNoSuchTeam);
    // The request carries no key, so a keyed team cannot be joined this way.
    if (!serverTeamKey(t).empty()) return refused(kCmdFiveApply, kKeyed);
    if (serverTeamCount(t) >= kTeamSize) return refused(kCmdFiveApply, kTeamFull);
    five.teamId = teamId;
    five.teamName = serverTeamName(t);
    five.teamKey.clear();
    five.leads = false;
    // The mates list stays empty in a server team: its members are computed by members(), and
    // storing them would list them twice.
    five.mates.clear();
    five.applicants.clear();
    five.signedUp = false;
    five.round = 0;
    five.votedRound = 0;
    FiveOutcome outcome = answered(kCmdFiveApply, BodyWriter().u8(1), true);
    // A server team's leader accepts at once.
    outcome.frames.push_back(frame(kCmdFiveApplyPass, BodyWriter().u8(1)));
    return outcome;
}

FiveOutcome FiveService::applicants(const Role& role) const
{
    const RoleFive& five = role.five;
    BodyWriter body;
    const bool leads = five.teamId != 0 && five.leads;
    // A role that leads no team gets an empty list rather than a refusal.
    body.i16(static_cast<short>(leads ? five.applicants.size() : 0));
    if (leads) {
        for (int number : five.applicants) body.raw(memberRecord(number));
    }
    return answered(kCmdFiveApplyList, body);
}

FiveOutcome FiveService::decide(Role& role, eng::Text& body) const
{
    std::string id;
    unsigned char accept = 0;
    if (!ParseUtil::readString(body, id) || !ParseUtil::readByte(body, accept)) return unreadableBody();
    RoleFive& five = role.five;
    if (five.teamId == 0) return refused(kCmdFiveDecideApply, kNoTeam);
    if (!five.leads) return refused(kCmdFiveDecideApply, kNotLeader);
    const auto at = std::find(five.applicants.begin(), five.applicants.end(), playerNumber(id));
    if (at == five.applicants.end()) return refused(kCmdFiveDecideApply, kNoSuchApplicant);
    if (accept != 0) {
        // These two tests apply to acceptance alone; an applicant can still be turned down after
        // sign-up or when the team is full.
        if (five.signedUp) return refused(kCmdFiveDecideApply, kSignedUp);
        // The 1 is the role itself, which is not in the mates list.
        if (1 + static_cast<int>(five.mates.size()) >= kTeamSize) return refused(kCmdFiveDecideApply, kTeamFull);
        // Copied before the erase below, which invalidates the iterator.
        five.mates.push_back(*at);
    }
    five.applicants.erase(at);
    return answered(kCmdFiveDecideApply, BodyWriter().u8(1), true);
}

// A leader must first remove its mates with kick(), and no one leaves after sign-up. As signedUp
// is already false here, a leftover round does not affect the phase, and the next createTeam() or
// apply() clears it.
FiveOutcome FiveService::leave(Role& role) const
{
    RoleFive& five = role.five;
    if (five.teamId == 0) return refused(kCmdFiveLeave, kNoTeam);
    if (five.signedUp) return refused(kCmdFiveLeave, kSignedUp);
    if (five.leads && !five.mates.empty()) return refused(kCmdFiveLeave, kMatesLeft);
    five.teamId = 0;
    five.teamName.clear();
    five.teamKey.clear();
    five.leads = false;
    five.mates.clear();
    five.applicants.clear();
    return answered(kCmdFiveLeave, BodyWriter().u8(1), true);
}

// Works on the mates of a team the role leads. A removed mate does not go back to the applicants.
FiveOutcome FiveService::kick(Role& role, eng::Text& body) const
{
    std::string id;
    if (!ParseUtil::readString(body, id)) return unreadableBody();
    RoleFive& five = role.five;
    if (five.teamId == 0) return refused(kCmdFiveKick, kNoTeam);
    if (!five.leads) return refused(kCmdFiveKick, kNotLeader);
    if (five.signedUp) return refused(kCmdFiveKick, kSignedUp);
    const auto at = std::find(five.mates.begin(), five.mates.end(), playerNumber(id));
    if (at == five.mates.end()) return refused(kCmdFiveKick, kNoSuchMember);
    five.mates.erase(at);
    return answered(kCmdFiveKick, BodyWriter().u8(1), true);
}

FiveOutcome FiveService::changeCards(Role& role, eng::Text& body) const
{
    std::vector<std::string> ids;
    if (!readIdList(body, ids)) return unreadableBody();
    if (role.five.signedUp) return refused(kCmdFiveChangeCards, kSignedUp);
    // Sorting a copy brings duplicates side by side while the order sent is kept: b, a, b sorts to
    // a, b, b and is refused. The original order matters because the first card represents the
    // role.
    std::vector<std::string> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    if (static_cast<int>(ids.size()) > kLineUpSize || std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        return refused(kCmdFiveChangeCards, kLineUpTooBig);
    for (const std::string& id : ids) {
        if (role.findCard(id) == nullptr) return refused(kCmdFiveChangeCards, kNotYourCard);
    }
    // Reached only when every card is owned, so a refusal keeps the old line-up. An empty list is
    // accepted and brings back the card group fallback in lineUpOf().
    role.five.lineUp = ids;
    return answered(kCmdFiveChangeCards, BodyWriter().u8(1), true);
}

FiveOutcome FiveService::encourage(Role& role, eng::Text& body) const
{
    unsigned char kind = 0;
    if (!ParseUtil::readByte(body, kind)) return unreadableBody();
    RoleFive& five = role.five;
    if (kind != kSilverEncourage && kind != kGoldEncourage) return refused(kCmdFiveEncourage, kNoSuchEncourage);
    if (five.teamId == 0) return refused(kCmdFiveEncourage, kNoTeam);
    // Silver and gold share this counter, so a gold attempt shifts the silver pattern. From 0,
    // silver fails as attempt 1, gold succeeds as attempt 2, and the next silver fails as attempt
    // 3.
    ++five.attempts;
    // A silver encourage fails on every odd attempt; a gold one never fails.
    if (kind == kSilverEncourage && five.attempts % 2 == 1) {
        // A failure still reports a change, since the attempt was counted and decides the next
        // result. Its answer ends after the two flags, without the counters.
        return answered(kCmdFiveEncourage, BodyWriter().u8(1).u8(0), true);
    }
    ++five.encourage;
    return answered(kCmdFiveEncourage, BodyWriter().u8(1).u8(1).i32(five.attempts).i32(five.encourage), true);
}

FiveOutcome FiveService::signUp(Role& role, eng::Text& body) const
{
    int teamId = 0;
    if (!ParseUtil::readInt(body, teamId)) return unreadableBody();
    RoleFive& five = role.five;
    if (five.teamId == 0 || teamId != five.teamId) return refused(kCmdFiveSignUp, kNoTeam);
    if (!five.leads) return refused(kCmdFiveSignUp, kNotLeader);
    // Tested before signedUp, so a role already in the rounds is told that sign-up is closed,
    // while one still waiting for round 1 is told that it has signed up.
    if (phaseOf(role) > kSignUpPhase) return refused(kCmdFiveSignUp, kSignUpClosed);
    if (five.signedUp) return refused(kCmdFiveSignUp, kSignedUp);
    five.signedUp = true;
    FiveOutcome outcome = answered(kCmdFiveSignUp, BodyWriter().u8(1), true);
    outcome.frames.push_back(frame(kCmdFiveTeamApply, BodyWriter().u8(1)));
    return outcome;
}

// Each accepted request moves the role one round on, giving 1, 2, 3 and then 3 again. It reports a
// change even when the round stays at 3.
FiveOutcome FiveService::nextRound(Role& role) const
{
    RoleFive& five = role.five;
    if (five.teamId == 0 || !five.signedUp) {
        FiveOutcome outcome;
        // Built by hand because this command's answer has an empty body, where refused() would put
        // a 0 byte.
        outcome.frames.push_back(frame(kCmdFiveCurrentRound, std::string()));
        outcome.frames.push_back(frame(kCmdGameAlert, BodyWriter().str(kNotSignedUp)));
        return outcome;
    }
    // The rounds follow in turn; after the last the knockout stays shown.
    five.round = std::min(five.round + 1, 3);
    FiveOutcome outcome = answered(kCmdFiveCurrentRound, std::string(), true);
    outcome.frames.push_back(five.round == 1 ? round1(role) : five.round == 2 ? round2(role) : round3(role));
    return outcome;
}

WireFrame FiveService::round1(const Role& role) const
{
    const RoleFive& five = role.five;
    BodyWriter body;
    body.i32(five.teamId).i32(4).i16(1);
    body.i32(1).i32(3).i32(9).i32(4).i32(Records::wireTime(now_)).i32(Records::wireTime(now_ + kWorshipPause));
    // Last tournament's winners: the first two server teams.
    for (int t = 0; t < 2; ++t) {
        body.i16(static_cast<short>(serverTeamCount(t)));
        // The count before it and this loop use the same function, so they agree: team 0 sends one
        // member and team 1 sends two.
        for (int k = 0; k < serverTeamCount(t); ++k) body.raw(memberRecord(serverMember(t, k)));
    }
    return frame(kCmdFiveRound1, body);
}

WireFrame FiveService::round2(const Role& role) const
{
    const RoleFive& five = role.five;
    BodyWriter body;
    body.i16(kRound2Teams);
    for (int k = 0; k < kRound2Teams; ++k) {
        // Teams are tagged in fours and score 12, 9, 6 and 3 within each four: k = 5 gets tag 1
        // and score 9. The role's team is k = 0, so it heads the first four.
        const int tag = k / 4;
        const int score = 12 - 3 * (k % 4);
        if (k == 0) {
            const std::vector<std::string> ids = lineUpOf(role);
            const OwnedCard* lead = ids.empty() ? nullptr : role.findCard(ids.front());
            body.i32(five.teamId)
                .i32(tag)
                .i32(score)
                .i32(five.leads ? 1 + static_cast<int>(five.mates.size()) : kTeamSize)
                .i32(lead != nullptr ? lead->cardId : headOf(0))
                .u8(lead != nullptr ? lead->evolveStatus : 0)
                .i32(role.level)
                .str(five.teamName);
            continue;
        }
        // A server team the role joined stands once, as the role's.
        const int t = kFirstTeamId + k - 1 >= five.teamId && serverTeam(five.teamId) >= 0 ? k : k - 1;
        const int leader = serverMember(t, 0);
        body.i32(kFirstTeamId + t)
            .i32(tag)
            .i32(score)
            .i32(serverTeamCount(t))
            .i32(headOf(leader))
            .u8(0)
            .i32(levelOf(leader))
            .str(serverTeamName(t));
    }
    // The vote flag belongs to this round, so it is compared with 2; round 3 makes its own
    // comparison.
    body.u8(five.votedRound == 2 ? 1 : 0);
    return frame(kCmdFiveRound2, body);
}

// Plays a knockout of 16 teams in list order, pairing neighbours and carrying the winners into the
// next stage. That makes 8 + 4 + 2 + 1 = 15 matches, and kRound3Matches, written ahead of them,
// must agree.
WireFrame FiveService::round3(const Role& role) const
{
    const RoleFive& five = role.five;
    struct Side {
        int id;
        int pic;
        int lv;
    };
    std::vector<Side> teams;
    // The role's team must stand first: that makes it the attacker in its matches, which the rule
    // for its second match relies on.
    teams.push_back({five.teamId, headOf(0), role.level});
    for (int t = 0; teams.size() < 16; ++t) {
        // Skips the role's team so that it is not entered twice; the loop runs on until 16 teams
        // are found.
        if (kFirstTeamId + t == five.teamId) continue;
        teams.push_back({kFirstTeamId + t, headOf(serverMember(t, 0)), levelOf(serverMember(t, 0))});
    }
    BodyWriter body;
    body.i16(kRound3Matches);
    std::vector<Side> winners;
    std::vector<Side> playing = teams;
    int match = 0;
    for (int stage = 1; playing.size() > 1; ++stage) {
        winners.clear();
        for (std::size_t k = 0; k + 1 < playing.size(); k += 2, ++match) {
            const Side& att = playing[k];
            const Side& def = playing[k + 1];
            // The attacker wins, except that the role's team loses its second match.
            const bool attWins = !(stage == 2 && att.id == five.teamId);
            const Side& winner = attWins ? att : def;
            body.i32(stage)
                .i32(att.id)
                .i32(att.pic)
                .u8(0)
                .i32(att.lv)
                .i32(attWins ? 3 : 1)
                .i32(def.id)
                .i32(def.pic)
                .u8(0)
                .i32(def.lv)
                .i32(attWins ? 1 : 3)
                .i32(winner.id);
            winners.push_back(winner);
        }
        // Replaced only after the inner loop, because `att` and `def` refer into this vector.
        playing = winners;
    }
    body.u8(five.votedRound == 3 ? 1 : 0);
    return frame(kCmdFiveRound3, body);
}

FiveOutcome FiveService::vote(Role& role, eng::Text& body) const
{
    int teamId = 0;
    if (!ParseUtil::readInt(body, teamId)) return unreadableBody();
    RoleFive& five = role.five;
    // Voting opens with round 2, and one vote is allowed per round. As the round stays at 3, a
    // second vote there is refused.
    if (five.round < 2) return refused(kCmdFiveSupport, kNoVote);
    if (five.votedRound == five.round) return refused(kCmdFiveSupport, kVoted);
    if (teamId != five.teamId && serverTeam(teamId) < 0) return refused(kCmdFiveSupport, kNoSuchTeam);
    // Holds the round, not the team chosen, so the vote in round 3 replaces the mark of round 2.
    five.votedRound = five.round;
    return answered(kCmdFiveSupport, BodyWriter().u8(1), true);
}

FiveOutcome FiveService::shopList() const
{
    BodyWriter body;
    // Taken from the table, so a new row is listed without further changes here.
    body.i16(static_cast<short>(sizeof(kGoods) / sizeof(kGoods[0])));
    for (const CharmGoods& g : kGoods) {
        body.i32(g.id)
            .str(g.name)
            .str(g.desc)
            .i32(g.price)
            .u8(kCharmCoin)
            .i32(0)
            .str("")
            .u8(g.rewardType == kRewardCard ? 2 : 1)
            .i32(-1);
    }
    return answered(kCmdFiveShopList, body);
}

FiveOutcome FiveService::buy(Role& role, eng::Text& body)
{
    int id = 0;
    if (!ParseUtil::readInt(body, id)) return unreadableBody();
    const CharmGoods* goods = goodsRow(id);
    if (goods == nullptr) return refused(kCmdFiveShopBuy, kNotForSale);
    if (role.arena.charm < goods->price) return refused(kCmdFiveShopBuy, kTooLittleCharm);
    // Subtracted directly, since setCharm() is for gains and spending leaves the maximum alone.
    // With 45 charm, row 2 costs 40, leaves 5 and adds 50 gold.
    role.arena.charm -= goods->price;
    std::string granted;
    switch (goods->rewardType) {
        case kRewardSilver:
            role.assets.silver += goods->count;
            break;
        case kRewardGold:
            role.assets.gold += goods->count;
            break;
        case kRewardActionPoints:
            role.assets.actionPoint += goods->count;
            break;
        // A reward type without its own case ends up here and grants a card, so a new type needs a
        // case above.
        default: {
            OwnedCard card;
            card.playerCardId = world_.newPlayerCardId();
            card.cardId = GameService::starterCards().front();
            card.createTime = now_;
            role.cards.push_back(card);
            // The card reward is written by hand because it carries the full card record. Leaving
            // `granted` non-empty keeps the general reward below from replacing it.
            granted = BodyWriter()
                          .u8(kRewardCard)
                          .i32(card.cardId)
                          .i32(1)
                          .u8(1)
                          .raw(Records::card(card, false, data_))
                          .bytes();
            break;
        }
    }
    if (granted.empty()) granted = Records::reward(RewardItem{goods->rewardType, 0, goods->count});
    FiveOutcome outcome;
    // The grant comes before the answer, as the shop screen waits for both.
    outcome.frames.push_back(frame(kCmdRewardList, BodyWriter().i16(1).raw(granted).i16(kNoRewardPage)));
    outcome.frames.push_back(frame(kCmdFiveShopBuy, BodyWriter().u8(1)));
    outcome.changed = true;
    // Silver, gold and action points live in role.assets; a card purchase leaves them as they
    // were.
    outcome.assetsChanged = goods->rewardType != kRewardCard;
    return outcome;
}

}  // namespace devserver
