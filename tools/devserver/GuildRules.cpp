/*
 * Works out the guilds, their members and their applicants, and carries out joining, leaving and
 * the officers' commands. No guild of a role is stored as an object: the founder's role holds its
 * name, notice and applicant lists, and each member's role holds the guild id and post. ranked()
 * builds the views from the fixed guilds and the founders on each call, and the lookups filter
 * that list. Officers' commands find the founder's role first, since the guild's shared data is
 * written there even after the leadership has passed on.
 */
#include "GuildRules.h"

#include <algorithm>

#include "GuildGrowth.h"

namespace devserver {

namespace {

// Heroes of the card table the fixed guilds' people show.
constexpr int kLeaderCard = 1002;
constexpr int kMemberCard = 1004;
constexpr int kApplicantCard = 1005;
// The guilds that take an applicant in at once: the first two ranks.
constexpr int kAcceptingRanks = 2;

// Builds one fixed guild from its rank. The id comes from the rank and the people's ids from the
// guild's, with the leader as number 0: rank 1 gives \"npc1\" and \"npc1-0\".
FixedGuild fixed(int rank, const char* name, int pic, int level, const char* leader, const char* desc,
                 std::vector<const char*> members)
{
    FixedGuild guild;
    const std::string n = std::to_string(rank);
    guild.view.id = "npc" + n;
    guild.view.name = name;
    guild.view.level = level;
    guild.view.pic = pic;
    guild.view.totalMember = GuildRules::kFixedGuildLimit;
    guild.view.rank = rank;
    guild.view.desc = desc;
    guild.view.leader = leader;
    // Integer division: level 8 gives scale 5, and level 5 gives scale 3.
    guild.view.mode = level / 2 + 1;
    guild.view.money = 1000 * level;
    guild.view.exp = 800 * level;
    guild.people.push_back(GuildExtra{"npc" + n + "-0", leader, 20 + level, kLeaderCard, 900, 0});
    int k = 1;
    for (const char* member : members) {
        // In the rank 1 guild of level 8, the second member (k = 2) gets level 10 + 8 + 2 = 20,
        // prestige 200 and post 2. Only the first member gets post 1.
        guild.people.push_back(GuildExtra{"npc" + n + "-" + std::to_string(k), member, 10 + level + k, kMemberCard,
                                          100 * k, k == 1 ? 1 : 2});
        ++k;
    }
    guild.acceptsAtOnce = rank <= kAcceptingRanks;
    return guild;
}

bool inGuild(const Role& role, const std::string& guildId)
{
    // A role in no guild has an empty id. Without the first test, an empty `guildId` would match
    // all of those roles.
    return !guildId.empty() && role.guild.guildId == guildId;
}

int cardShownBy(const Role& role)
{
    // Shows the reinforcement card if the role still holds it, otherwise its first card, and 0 for
    // a role without cards.
    if (const OwnedCard* card = role.findCard(role.reinforceCardId)) return card->cardId;
    return role.cards.empty() ? 0 : role.cards.front().cardId;
}

GuildExtra memberRow(const Role& role)
{
    return GuildExtra{role.playerId,       role.name,       role.level,       cardShownBy(role),
                      role.guild.prestige, role.guild.post, role.guild.donate};
}

// Roles in no order but their accounts'.
template <typename Visit>
void eachRole(const World& world, Visit visit)
{
    // Accounts without a role are skipped. The visitor gets the role as const, which is why
    // commands that change many roles collect player ids first and look each one up again.
    for (const Account& account : world.accounts()) {
        if (account.role) visit(*account.role);
    }
}

/// The two applicants every role's guild starts with, who are nobody's roles.
const std::vector<GuildExtra>& fixedApplicants()
{
    // One list shared by all role guilds. What became of these two in a given guild is recorded
    // only in its founder's settledApplicants and takenApplicants.
    static const std::vector<GuildExtra> people = {
        GuildExtra{"ap1", "Roaming Blade", 9, kApplicantCard, 0, GuildRules::kJoinPost},
        GuildExtra{"ap2", "Mountain Hermit", 11, kApplicantCard, 0, GuildRules::kJoinPost},
    };
    return people;
}

bool listed(const std::vector<std::string>& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

/// The founder of the role's guild `guildId` (which keeps the guild), or
/// null for a fixed guild, a dissolved one or an unknown id.
Role* founderOf(World& world, const std::string& guildId)
{
    // Undoes roleGuildId: \"g42\" leads to player \"42\". The size test turns away an empty id and
    // a bare \"g\".
    if (guildId.size() < 2 || guildId[0] != 'g') return nullptr;
    Account* account = world.findByPlayerId(guildId.substr(1));
    if (account == nullptr || !account->role || account->role->guild.foundedName.empty()) return nullptr;
    // Makes sure the account found really produces this guild id before its role is treated as the
    // founder.
    if (GuildRules::roleGuildId(account->role->playerId) != guildId) return nullptr;
    return &*account->role;
}

const Role* founderOf(const World& world, const std::string& guildId)
{
    // The const_cast only reuses the lookup above, which writes nothing itself; the result is
    // handed out as const again.
    return founderOf(const_cast<World&>(world), guildId);
}

/// The role guild the officer (leader or second rank) is in, with its
/// founder; null when the role is no officer of a role's guild.
Role* officersGuild(World& world, const Role& officer)
{
    // A role in no guild may also have post 0. It passes this test, but its empty guild id then
    // makes founderOf return null.
    if (officer.guild.post > 1) return nullptr;
    return founderOf(world, officer.guild.guildId);
}

/// The role (not the founder's copy) in `guildId` with the leader's post, or null.
const Role* leaderOf(const World& world, const std::string& guildId)
{
    const Role* leader = nullptr;
    eachRole(world, [&](const Role& role) {
        if (leader == nullptr && inGuild(role, guildId) && role.guild.post == 0) leader = &role;
    });
    return leader;
}

}  // namespace

const std::vector<FixedGuild>& GuildRules::fixedGuilds()
{
    // Built on the first call and kept for the whole run, so pointers given out by fixedGuild stay
    // valid.
    static const std::vector<FixedGuild> guilds = {
        fixed(1, "Peach Garden", 1, 8, "Elder Sun", "Brothers in arms, open to all.",
              {"Iron Vanguard", "Quiet Archer"}),
        fixed(2, "Red Cliff Watch", 2, 7, "Admiral Lu", "We guard the river; join and row.", {"River Scout"}),
        fixed(3, "Northern Riders", 3, 6, "Khan Ma", "Only the swift.", {"Plains Lancer", "Horse Master"}),
        fixed(4, "Jade Scholars", 1, 5, "Master Xu", "Study first, fight later.", {"Young Clerk"}),
        fixed(5, "Yellow Sky", 2, 4, "Sage Zhang", "The sky will change.", {"Turban Monk", "Village Healer"}),
    };
    return guilds;
}

const FixedGuild* GuildRules::fixedGuild(const std::string& guildId)
{
    for (const FixedGuild& guild : fixedGuilds()) {
        if (guild.view.id == guildId) return &guild;
    }
    return nullptr;
}

std::string GuildRules::roleGuildId(const std::string& playerId)
{
    return "g" + playerId;
}

// Fixed guilds come first in their own order, then role guilds from the oldest to the newest. The
// lookups, name check and membership test in this class all rest on this list, so a guild missing
// here does not exist for them.
std::vector<GuildView> GuildRules::ranked(const World& world)
{
    std::vector<GuildView> guilds;
    for (const FixedGuild& guild : fixedGuilds()) guilds.push_back(guild.view);
    std::vector<const Role*> founders;
    eachRole(world, [&](const Role& role) {
        if (!role.guild.foundedName.empty()) founders.push_back(&role);
    });
    std::stable_sort(founders.begin(), founders.end(), [](const Role* a, const Role* b) {
        // Equal founding times fall back to the player id, so ranks do not depend on the order of
        // the accounts.
        if (a->guild.foundedTime != b->guild.foundedTime) return a->guild.foundedTime < b->guild.foundedTime;
        return a->playerId < b->playerId;
    });
    for (const Role* founder : founders) {
        GuildView view;
        view.id = roleGuildId(founder->playerId);
        view.name = founder->guild.foundedName;
        view.pic = founder->guild.foundedPic;
        view.totalMember = kRoleGuildLimit;
        view.desc = founder->guild.foundedDesc;
        // The founder leads until it hands the leadership over.
        const Role* leader = leaderOf(world, view.id);
        view.leader = leader != nullptr ? leader->name : founder->name;
        guilds.push_back(view);
    }
    for (std::size_t k = 0; k < guilds.size(); ++k) {
        GuildView& view = guilds[k];
        // The rank is the place in the list. With five fixed guilds ahead, the oldest role guild
        // has rank 6.
        view.rank = static_cast<int>(k) + 1;
        const FixedGuild* fixedOne = fixedGuild(view.id);
        const Role* founder = founderOf(world, view.id);
        // Starts with the people who are nobody's roles: the fixed guild's own, or the applicants
        // taken in. The loop below adds the real roles, which matches what members() lists.
        view.member = fixedOne != nullptr  ? static_cast<int>(fixedOne->people.size())
                      : founder != nullptr ? static_cast<int>(founder->guild.takenApplicants.size())
                                           : 0;
        eachRole(world, [&](const Role& role) {
            if (inGuild(role, view.id)) ++view.member;
        });
        // What donations, scale-ups and technologies made of it.
        GuildGrowth::overlay(world, view);
    }
    return guilds;
}

// The pointer leads into the caller's vector and is valid only as long as that vector is; callers
// copy the view before their list goes away.
const GuildView* GuildRules::find(const std::vector<GuildView>& ranked, const std::string& guildId)
{
    for (const GuildView& view : ranked) {
        if (view.id == guildId) return &view;
    }
    return nullptr;
}

std::vector<GuildView> GuildRules::page(const World& world, int start, int count)
{
    std::vector<GuildView> all = ranked(world);
    std::vector<GuildView> shown;
    if (start < 0 || count <= 0) return shown;
    // `start` counts from 0. With 7 guilds, start 5 and count 10 show the two at places 5 and 6; a
    // start past the end shows none.
    for (std::size_t k = static_cast<std::size_t>(start);
         k < all.size() && shown.size() < static_cast<std::size_t>(count); ++k)
        shown.push_back(all[k]);
    return shown;
}

std::vector<GuildView> GuildRules::search(const World& world, const std::string& text)
{
    std::vector<GuildView> found;
    // An empty text is contained in every name and would otherwise return the whole list. The
    // match is case-sensitive and may be anywhere in the name.
    if (text.empty()) return found;
    for (const GuildView& view : ranked(world)) {
        if (view.name.find(text) != std::string::npos) found.push_back(view);
    }
    return found;
}

// Gives one view or none. An id that no longer names a guild counts as being in none, so callers
// test this and not whether guildId is empty.
std::vector<GuildView> GuildRules::ownGuild(const World& world, const Role& role)
{
    std::vector<GuildView> all = ranked(world);
    if (const GuildView* view = find(all, role.guild.guildId)) return {*view};
    return {};
}

std::vector<GuildView> GuildRules::applications(const World& world, const Role& role)
{
    std::vector<GuildView> all = ranked(world);
    std::vector<GuildView> applied;
    for (const std::string& id : role.guild.applications) {
        // Ids of guilds no longer in the list are left out of the answer but stay in the role's
        // applications.
        if (const GuildView* view = find(all, id)) applied.push_back(*view);
    }
    return applied;
}

bool GuildRules::nameFree(const World& world, const std::string& name)
{
    if (name.empty()) return false;
    for (const GuildView& view : ranked(world)) {
        if (view.name == name) return false;
    }
    return true;
}

bool GuildRules::create(World& world, Role& role, const std::string& name, int pic, std::int64_t now)
{
    // Both checks come before the first write, so a failed founding leaves the role as it was.
    if (!ownGuild(world, role).empty() || !nameFree(world, name)) return false;
    GuildStanding& standing = role.guild;
    standing.guildId = roleGuildId(role.playerId);
    standing.post = 0;
    standing.foundedName = name;
    standing.foundedPic = pic;
    standing.foundedDesc.clear();
    standing.foundedTime = now;
    // Joining or founding a guild ends the role's open applications elsewhere.
    standing.applications.clear();
    return true;
}

GuildRules::Apply GuildRules::apply(const World& world, Role& role, const std::string& guildId)
{
    if (!ownGuild(world, role).empty()) return Apply::Refused;
    std::vector<GuildView> all = ranked(world);
    if (find(all, guildId) == nullptr) return Apply::Refused;
    const FixedGuild* fixedOne = fixedGuild(guildId);
    GuildStanding& standing = role.guild;
    // The fixed guilds of the first two ranks take the role in on the spot; for any other guild
    // the request is only noted on the role.
    if (fixedOne != nullptr && fixedOne->acceptsAtOnce) {
        standing.guildId = guildId;
        standing.post = kJoinPost;
        standing.applications.clear();
        return Apply::Joined;
    }
    // Applying twice to the same guild keeps one entry and still answers Waiting.
    if (std::find(standing.applications.begin(), standing.applications.end(), guildId) == standing.applications.end())
        standing.applications.push_back(guildId);
    return Apply::Waiting;
}

bool GuildRules::withdraw(Role& role, const std::string& guildId)
{
    auto& applied = role.guild.applications;
    auto it = std::find(applied.begin(), applied.end(), guildId);
    if (it == applied.end()) return false;
    applied.erase(it);
    return true;
}

bool GuildRules::leave(Role& role)
{
    GuildStanding& standing = role.guild;
    // The leader of a role's guild dissolves it instead (roles in a fixed
    // guild are never its leader).
    const bool fixedOne = fixedGuild(standing.guildId) != nullptr;
    if (standing.guildId.empty() || (!fixedOne && standing.post == 0)) return false;
    standing.guildId.clear();
    standing.post = 0;
    return true;
}

bool GuildRules::dissolve(World& world, Role& role)
{
    // A copy, not a reference: the loop below clears guildId on the members' roles, and the
    // leader's own may be among them.
    const std::string id = role.guild.guildId;
    Role* founder = founderOf(world, id);
    if (founder == nullptr || role.guild.post != 0) return false;
    std::vector<std::string> others;
    eachRole(world, [&](const Role& other) { others.push_back(other.playerId); });
    for (const std::string& playerId : others) {
        Account* account = world.findByPlayerId(playerId);
        if (account == nullptr || !account->role) continue;
        GuildStanding& standing = account->role->guild;
        // Roles in the guild lose id and post together; applications to it are withdrawn from
        // every role, member or not.
        if (standing.guildId == id) {
            standing.guildId.clear();
            standing.post = 0;
        }
        (void)withdraw(*account->role, id);
    }
    // With foundedName empty, founderOf no longer finds the guild and ranked() no longer lists it.
    // Emptying the two applicant lists lets a later guild of this founder start with both fixed
    // applicants again.
    GuildStanding& kept = founder->guild;
    kept.foundedName.clear();
    kept.foundedDesc.clear();
    kept.settledApplicants.clear();
    kept.takenApplicants.clear();
    return true;
}

// Joins three sources: real roles, a fixed guild's own people, and the fixed applicants a role
// guild took in. An unknown id gives an empty list unless some role still carries it.
std::vector<GuildExtra> GuildRules::members(const World& world, const std::string& guildId)
{
    std::vector<GuildExtra> rows;
    eachRole(world, [&](const Role& role) {
        if (inGuild(role, guildId)) rows.push_back(memberRow(role));
    });
    if (const FixedGuild* fixedOne = fixedGuild(guildId)) {
        rows.insert(rows.end(), fixedOne->people.begin(), fixedOne->people.end());
    }
    if (const Role* founder = founderOf(world, guildId)) {
        for (const GuildExtra& person : fixedApplicants()) {
            if (listed(founder->guild.takenApplicants, person.playerId)) rows.push_back(person);
        }
    }
    return rows;
}

std::vector<GuildExtra> GuildRules::applicants(const World& world, const std::string& guildId)
{
    std::vector<GuildExtra> rows;
    const Role* founder = founderOf(world, guildId);
    // Fixed guilds have no founder and so never list applicants.
    if (founder == nullptr) return rows;
    for (const GuildExtra& person : fixedApplicants()) {
        // Settled means decided either way, so an accepted or refused applicant does not show up
        // again.
        if (!listed(founder->guild.settledApplicants, person.playerId)) rows.push_back(person);
    }
    eachRole(world, [&](const Role& role) {
        const auto& applied = role.guild.applications;
        if (std::find(applied.begin(), applied.end(), guildId) != applied.end()) rows.push_back(memberRow(role));
    });
    return rows;
}

namespace {

/// The role of another account with this player id, or null.
Role* roleWithId(World& world, const std::string& playerId)
{
    Account* account = world.findByPlayerId(playerId);
    return account != nullptr && account->role ? &*account->role : nullptr;
}

int memberCount(const World& world, const std::string& guildId)
{
    return static_cast<int>(GuildRules::members(world, guildId).size());
}

}  // namespace

bool GuildRules::decide(World& world, const Role& officer, const std::string& playerId, bool accept)
{
    Role* founder = officersGuild(world, officer);
    if (founder == nullptr) return false;
    const std::string& guildId = officer.guild.guildId;
    // Only accepting needs room; a full guild can still refuse applicants.
    if (accept && memberCount(world, guildId) >= kRoleGuildLimit) return false;
    GuildStanding& kept = founder->guild;
    for (const GuildExtra& person : fixedApplicants()) {
        if (person.playerId != playerId) continue;
        if (listed(kept.settledApplicants, playerId)) return false;
        // Recorded for a refusal as well, which is what makes a second decision on the same person
        // fail above.
        kept.settledApplicants.push_back(playerId);
        if (accept) kept.takenApplicants.push_back(playerId);
        return true;
    }
    Role* applicant = roleWithId(world, playerId);
    // The player must have applied to this very guild, so an officer cannot pull in a role that
    // never asked.
    if (applicant == nullptr || !listed(applicant->guild.applications, guildId)) return false;
    if (!accept) return withdraw(*applicant, guildId);
    // A role that already carries a guild id is not moved out of it by being accepted here.
    if (!applicant->guild.guildId.empty()) return false;
    applicant->guild.guildId = guildId;
    applicant->guild.post = kJoinPost;
    applicant->guild.applications.clear();
    return true;
}

bool GuildRules::refuseAll(World& world, const Role& officer)
{
    Role* founder = officersGuild(world, officer);
    if (founder == nullptr) return false;
    const std::string guildId = officer.guild.guildId;
    for (const GuildExtra& person : fixedApplicants()) {
        if (!listed(founder->guild.settledApplicants, person.playerId))
            founder->guild.settledApplicants.push_back(person.playerId);
    }
    // The ids are gathered before any application is withdrawn, because eachRole shows the roles
    // as const.
    std::vector<std::string> applying;
    eachRole(world, [&](const Role& role) {
        if (listed(role.guild.applications, guildId)) applying.push_back(role.playerId);
    });
    for (const std::string& id : applying) {
        if (Role* role = roleWithId(world, id)) (void)withdraw(*role, guildId);
    }
    return true;
}

bool GuildRules::setNotice(World& world, const Role& officer, const std::string& guildId, const std::string& notice)
{
    Role* founder = officersGuild(world, officer);
    // The id sent must name the officer's own guild. The text goes to the founder's role, where
    // ranked() reads the description.
    if (founder == nullptr || guildId != officer.guild.guildId) return false;
    founder->guild.foundedDesc = notice;
    return true;
}

bool GuildRules::kick(World& world, const Role& officer, const std::string& playerId)
{
    Role* founder = officersGuild(world, officer);
    if (founder == nullptr) return false;
    std::vector<std::string>& taken = founder->guild.takenApplicants;
    // Fixed applicants are looked for first, as they have no account. They stay settled after the
    // kick and do not apply again.
    auto extra = std::find(taken.begin(), taken.end(), playerId);
    if (extra != taken.end()) {
        // Nobody's roles hold a member's post, below every officer.
        taken.erase(extra);
        return true;
    }
    Role* member = roleWithId(world, playerId);
    // The member's post number must be larger than the officer's: post 1 can remove post 2 but not
    // another 1 or the leader, and nobody can remove themselves.
    if (member == nullptr || !inGuild(*member, officer.guild.guildId) || member->guild.post <= officer.guild.post)
        return false;
    member->guild.guildId.clear();
    member->guild.post = 0;
    return true;
}

bool GuildRules::posts(const World& world, const Role& role, std::vector<PostPair>& into)
{
    if (ownGuild(world, role).empty()) return false;
    // Rows are added to `into` without clearing what it already holds.
    for (const GuildExtra& member : members(world, role.guild.guildId)) into.emplace_back(member.playerId, member.post);
    return true;
}

bool GuildRules::transfer(World& world, Role& leader, const std::string& playerId, std::vector<PostPair>& into)
{
    // officersGuild returns null for a fixed guild, so only a role guild's leader can hand over,
    // and not to itself.
    if (leader.guild.post != 0 || officersGuild(world, leader) == nullptr || playerId == leader.playerId) return false;
    // The heir must be a real role; a fixed applicant taken in has no account and cannot lead.
    Role* heir = roleWithId(world, playerId);
    if (heir == nullptr || !inGuild(*heir, leader.guild.guildId)) return false;
    // Both posts change together so that the guild keeps exactly this one new leader in place of
    // the old. The founder's record and the guild id stay as they are, and ranked() picks up the
    // new leader's name through leaderOf.
    heir->guild.post = 0;
    leader.guild.post = 1;
    into.emplace_back(heir->playerId, 0);
    into.emplace_back(leader.playerId, 1);
    return true;
}

}  // namespace devserver
