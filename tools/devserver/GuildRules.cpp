#include "GuildRules.h"

#include <algorithm>

namespace devserver {

namespace {

// Heroes of the card table the fixed guilds' people show.
constexpr int kLeaderCard = 1002;
constexpr int kMemberCard = 1004;
constexpr int kApplicantCard = 1005;
// The guilds that take an applicant in at once: the first two ranks.
constexpr int kAcceptingRanks = 2;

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
    guild.view.mode = level / 2 + 1;
    guild.view.money = 1000 * level;
    guild.view.exp = 800 * level;
    guild.people.push_back(GuildExtra{"npc" + n + "-0", leader, 20 + level, kLeaderCard, 900, 0});
    int k = 1;
    for (const char* member : members) {
        guild.people.push_back(GuildExtra{"npc" + n + "-" + std::to_string(k), member, 10 + level + k, kMemberCard,
                                          100 * k, k == 1 ? 1 : 2});
        ++k;
    }
    guild.acceptsAtOnce = rank <= kAcceptingRanks;
    return guild;
}

bool inGuild(const Role& role, const std::string& guildId)
{
    return !guildId.empty() && role.guild.guildId == guildId;
}

int cardShownBy(const Role& role)
{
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
    for (const Account& account : world.accounts()) {
        if (account.role) visit(*account.role);
    }
}

}  // namespace

const std::vector<FixedGuild>& GuildRules::fixedGuilds()
{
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

std::vector<GuildView> GuildRules::ranked(const World& world)
{
    std::vector<GuildView> guilds;
    for (const FixedGuild& guild : fixedGuilds()) guilds.push_back(guild.view);
    std::vector<const Role*> founders;
    eachRole(world, [&](const Role& role) {
        if (!role.guild.foundedName.empty()) founders.push_back(&role);
    });
    std::stable_sort(founders.begin(), founders.end(), [](const Role* a, const Role* b) {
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
        view.leader = founder->name;
        guilds.push_back(view);
    }
    for (std::size_t k = 0; k < guilds.size(); ++k) {
        GuildView& view = guilds[k];
        view.rank = static_cast<int>(k) + 1;
        const FixedGuild* fixedOne = fixedGuild(view.id);
        view.member = fixedOne != nullptr ? static_cast<int>(fixedOne->people.size()) : 0;
        eachRole(world, [&](const Role& role) {
            if (inGuild(role, view.id)) ++view.member;
        });
    }
    return guilds;
}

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
    for (std::size_t k = static_cast<std::size_t>(start);
         k < all.size() && shown.size() < static_cast<std::size_t>(count); ++k)
        shown.push_back(all[k]);
    return shown;
}

std::vector<GuildView> GuildRules::search(const World& world, const std::string& text)
{
    std::vector<GuildView> found;
    if (text.empty()) return found;
    for (const GuildView& view : ranked(world)) {
        if (view.name.find(text) != std::string::npos) found.push_back(view);
    }
    return found;
}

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
    if (!ownGuild(world, role).empty() || !nameFree(world, name)) return false;
    GuildStanding& standing = role.guild;
    standing.guildId = roleGuildId(role.playerId);
    standing.post = 0;
    standing.foundedName = name;
    standing.foundedPic = pic;
    standing.foundedDesc.clear();
    standing.foundedTime = now;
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
    if (fixedOne != nullptr && fixedOne->acceptsAtOnce) {
        standing.guildId = guildId;
        standing.post = kJoinPost;
        standing.applications.clear();
        return Apply::Joined;
    }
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
    if (standing.guildId.empty() || standing.guildId == roleGuildId(role.playerId)) return false;
    standing.guildId.clear();
    standing.post = 0;
    return true;
}

bool GuildRules::dissolve(World& world, Role& role)
{
    const std::string id = roleGuildId(role.playerId);
    if (role.guild.foundedName.empty() || role.guild.guildId != id) return false;
    std::vector<std::string> others;
    eachRole(world, [&](const Role& other) { others.push_back(other.playerId); });
    for (const std::string& playerId : others) {
        Account* account = world.findByPlayerId(playerId);
        if (account == nullptr || !account->role) continue;
        GuildStanding& standing = account->role->guild;
        if (standing.guildId == id) {
            standing.guildId.clear();
            standing.post = 0;
        }
        (void)withdraw(*account->role, id);
    }
    role.guild.foundedName.clear();
    role.guild.foundedDesc.clear();
    return true;
}

std::vector<GuildExtra> GuildRules::members(const World& world, const std::string& guildId)
{
    std::vector<GuildExtra> rows;
    eachRole(world, [&](const Role& role) {
        if (inGuild(role, guildId)) rows.push_back(memberRow(role));
    });
    if (const FixedGuild* fixedOne = fixedGuild(guildId)) {
        rows.insert(rows.end(), fixedOne->people.begin(), fixedOne->people.end());
    }
    return rows;
}

std::vector<GuildExtra> GuildRules::applicants(const World& world, const std::string& guildId)
{
    std::vector<GuildExtra> rows;
    if (fixedGuild(guildId) != nullptr || find(ranked(world), guildId) == nullptr) return rows;
    rows.push_back(GuildExtra{"ap1", "Roaming Blade", 9, kApplicantCard, 0, 2});
    rows.push_back(GuildExtra{"ap2", "Mountain Hermit", 11, kApplicantCard, 0, 2});
    eachRole(world, [&](const Role& role) {
        const auto& applied = role.guild.applications;
        if (std::find(applied.begin(), applied.end(), guildId) != applied.end()) rows.push_back(memberRow(role));
    });
    return rows;
}

}  // namespace devserver
