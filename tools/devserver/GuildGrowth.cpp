/*
 * Carries out the four commands that make a guild grow, and answers what level a guild or a role
 * has in a technology. Each command reads its body, finds the guild's growth through grownGuild,
 * makes its checks, and only then takes the price and writes the result. Growth lives in the World
 * by guild id; a guild without an entry is worked on in a scratch copy that keep() files after
 * success. Changes to an existing entry reach the World directly, so no check may come after the
 * first write.
 */
#include "GuildGrowth.h"

#include <algorithm>
#include <climits>

#include "ActionPoints.h"
#include "GuildService.h"
#include "engine/core/Log.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace {
// Constants of the donation rates, in ten-thousandths: funds and prestige,
// then experience and contribution, for gold (kind 1) and silver (kind 2).
constexpr int kGoldFundsRate = 26;
constexpr int kSilverFundsRate = 25;
constexpr int kGoldExpRate = 28;
constexpr int kSilverExpRate = 27;
// The divisor for the rates above. A donation of 20000 at a rate of 500 brings 20000 * 500 / 10000
// = 1000, before the VIP factor.
constexpr long long kRateUnit = 10000;
// A VIP role's donations count twice.
constexpr int kVipFactor = 2;
}  // namespace

namespace devserver {

namespace {

GrowthOutcome refused(const char* text)
{
    GrowthOutcome outcome;
    outcome.refusal = text;
    return outcome;
}

GrowthOutcome unreadableBody()
{
    GrowthOutcome outcome;
    outcome.unreadable = true;
    return outcome;
}

// Every answered command marks the world as changed, so GameService saves it; `assetsChanged` is
// separate because contribution and guild funds are not part of the role's purse.
GrowthOutcome answered(short command, std::string body, bool assetsChanged)
{
    GrowthOutcome outcome;
    outcome.answer = WireFrame{command, std::move(body)};
    outcome.changed = true;
    outcome.assetsChanged = assetsChanged;
    return outcome;
}

/// `value` held to the i32 the answers carry.
int toInt(long long value)
{
    // Sums are made in long long and clamped here, so a total past INT_MAX stays at INT_MAX
    // instead of wrapping to a negative balance.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool isGuildTech(const GameData& data, int techId)
{
    const std::vector<int>& ids = data.guildTechIds();
    return std::find(ids.begin(), ids.end(), techId) != ids.end();
}

}  // namespace

bool GuildGrowth::handles(short command)
{
    return command == kCmdGuildDonate || command == kCmdGuildScaleUp || command == kCmdGuildTechUpgrade ||
           command == kCmdGuildTechBuy;
}

GuildGrowth::GuildGrowth(World& world, const GameData& data) : world_(world), data_(data) {}

GrowthOutcome GuildGrowth::answer(short command, Role& role, eng::Text& body)
{
    switch (command) {
        case kCmdGuildDonate:
            return donate(role, body);
        case kCmdGuildScaleUp:
            return scaleUp(role, body);
        case kCmdGuildTechUpgrade:
            return raiseTech(role, body);
        case kCmdGuildTechBuy:
            return buyTech(role, body);
        default:
            // A command that handles() does not name ends like a body that cannot be read.
            return unreadableBody();
    }
}

void GuildGrowth::overlay(const World& world, GuildView& view)
{
    // Only guilds with an entry are changed; name, rank, leader and member count stay as the
    // caller filled them in.
    auto it = world.guildGrowth().find(view.id);
    if (it == world.guildGrowth().end()) return;
    const GuildGrowthState& grown = it->second;
    view.level = grown.level;
    view.exp = grown.exp;
    view.money = grown.money;
    view.mode = grown.mode;
    view.totalMember = grown.memberLimit;
}

int GuildGrowth::guildTechLevel(const World& world, const std::string& guildId, int techId)
{
    auto guild = world.guildGrowth().find(guildId);
    // A guild that never grew and a grown guild that never raised this technology both come out at
    // the same default level.
    if (guild == world.guildGrowth().end()) return GuildService::kGuildTechLevel;
    auto tech = guild->second.techLevels.find(techId);
    return tech != guild->second.techLevels.end() ? tech->second : GuildService::kGuildTechLevel;
}

int GuildGrowth::ownTechLevel(const Role& role, int techId)
{
    auto tech = role.guild.ownTechLevels.find(techId);
    return tech != role.guild.ownTechLevels.end() ? tech->second : GuildService::kOwnTechLevel;
}

// The pointer leads either into the World's map or to fresh_, and the caller writes through it
// without knowing which. Once keep() has copied fresh_, later writes through the pointer would no
// longer reach the World, so keep() has to follow the last change.
GuildGrowthState* GuildGrowth::grownGuild(const Role& role)
{
    const std::vector<GuildView> own = GuildRules::ownGuild(world_, role);
    if (own.empty()) return nullptr;
    const GuildView& view = own.front();
    auto it = world_.guildGrowth().find(view.id);
    if (it != world_.guildGrowth().end()) return &it->second;
    // Copies the figures of the guild's ranked view, so growth continues from what the guild
    // showed before. techLevels starts empty, which reads as the default level.
    fresh_ = GuildGrowthState();
    fresh_.level = view.level;
    fresh_.exp = view.exp;
    fresh_.money = view.money;
    fresh_.mode = view.mode;
    fresh_.memberLimit = view.totalMember;
    freshId_ = view.id;
    return &fresh_;
}

void GuildGrowth::keep()
{
    // An empty freshId_ means the guild already had an entry and was edited in place. Clearing the
    // id after filing makes a second call do nothing.
    if (freshId_.empty()) return;
    world_.guildGrowth().emplace(freshId_, fresh_);
    freshId_.clear();
}

int GuildGrowth::memberLimit(const GuildGrowthState& guild) const
{
    const GuildTables& tables = data_.guildTables();
    // The largest of three limits wins: the stored one, the level's and the scale's. With 30
    // stored, 35 for the level and 32 for the scale the result is 35; a missing table row is
    // passed over.
    int limit = guild.memberLimit;
    if (const GuildTables::Level* level = tables.level(guild.level)) limit = std::max(limit, level->memberCnt);
    if (const GuildTables::Scale* scale = tables.scale(guild.mode)) limit = std::max(limit, scale->memberCnt);
    return limit;
}

GrowthOutcome GuildGrowth::donate(Role& role, eng::Text& body)
{
    unsigned char kind = 0;
    int amount = 0;
    if (!ParseUtil::readByte(body, kind) || !ParseUtil::readInt(body, amount)) return unreadableBody();
    GuildGrowthState* guild = grownGuild(role);
    if (guild == nullptr) return refused(kNoGuild);
    const bool gold = kind == kGoldKind;
    // Zero and negative amounts must stop here: taking a negative amount from the purse would add
    // to it.
    if ((!gold && kind != kSilverKind) || amount < 1 || (gold && amount < kGoldLeast)) return refused(kNoDonation);
    int& purse = gold ? role.assets.gold : role.assets.silver;
    if (purse < amount) return refused(gold ? kTooLittleGold : kTooLittleSilver);
    const int factor = ActionPoints::kVipLevel > 0 ? kVipFactor : 1;
    const long long fundsRate = data_.constant(gold ? kGoldFundsRate : kSilverFundsRate).value_or(0);
    const long long expRate = data_.constant(gold ? kGoldExpRate : kSilverExpRate).value_or(0);
    // Multiplies before dividing, and the division drops the fraction: 3 silver at a rate of 5000
    // with factor 1 gives 15000 / 10000 = 1. A missing constant counts as rate 0, so the donation
    // is taken and brings nothing.
    const int expGain = toInt(amount * expRate * factor / kRateUnit);
    const int fundsGain = toInt(amount * fundsRate * factor / kRateUnit);
    purse -= amount;
    // The leading 0LL widens the sum before it is added, so toInt clamps a true total and not one
    // that has already overflowed.
    role.guild.donate = toInt(0LL + role.guild.donate + expGain);
    role.guild.prestige = toInt(0LL + role.guild.prestige + fundsGain);
    guild->exp = toInt(0LL + guild->exp + expGain);
    guild->money = toInt(0LL + guild->money + fundsGain);
    // A level is reached once the experience passes its total.
    for (int lev = guild->level; lev <= kTopLevel; ++lev) {
        const GuildTables::Level* row = data_.guildTables().level(lev);
        // The comparison is strict: experience equal to the row's total does not reach the level.
        // The loop runs on to the top, so one large donation can raise several levels.
        if (row != nullptr && guild->exp > row->allExp) guild->level = lev;
    }
    // Comes after the level loop, because the new level's row may allow more members.
    guild->memberLimit = memberLimit(*guild);
    eng::log("devserver: role %s donates %d %s: +%d experience, +%d funds", role.playerId.c_str(), amount,
             gold ? "gold" : "silver", expGain, fundsGain);
    keep();
    return answered(kCmdGuildDonate, BodyWriter().u8(1).i32(expGain).i32(fundsGain).i32(guild->memberLimit), true);
}

GrowthOutcome GuildGrowth::scaleUp(Role& role, eng::Text& body)
{
    int target = 0;
    if (!ParseUtil::readInt(body, target)) return unreadableBody();
    GuildGrowthState* guild = grownGuild(role);
    if (guild == nullptr) return refused(kNoGuild);
    // Posts count downwards in rank: 0 is the leader, 1 the second rank, and both pass.
    if (role.guild.post >= 2) return refused(kOfficersOnly);
    const GuildTables::Scale* row = data_.guildTables().scale(target);
    // Scales are climbed one at a time: a guild at scale 3 accepts only target 4. The null check
    // also guards the reads of `row` below.
    if (target != guild->mode + 1 || target > kTopScale || row == nullptr) return refused(kNoScale);
    if (role.assets.gold < row->costGold) return refused(kTooLittleGold);
    role.assets.gold -= row->costGold;
    guild->mode = target;
    guild->memberLimit = memberLimit(*guild);
    eng::log("devserver: role %s enlarges its guild to scale %d for %d gold", role.playerId.c_str(), target,
             row->costGold);
    keep();
    // The answer's contribution and prestige changes: a scale-up brings none.
    return answered(kCmdGuildScaleUp, BodyWriter().u8(1).i32(0).i32(0).i32(guild->mode).i32(guild->memberLimit),
                    row->costGold > 0);
}

GrowthOutcome GuildGrowth::raiseTech(Role& role, eng::Text& body)
{
    int techId = 0;
    if (!ParseUtil::readInt(body, techId)) return unreadableBody();
    GuildGrowthState* guild = grownGuild(role);
    if (guild == nullptr) return refused(kNoGuild);
    if (role.guild.post != 0) return refused(kLeaderOnly);
    const std::string guildId = role.guild.guildId;
    // Read from the World and not from `guild`; for a guild just started both mean the default
    // level, as its techLevels is empty.
    const int level = guildTechLevel(world_, guildId, techId);
    const GuildTables::TechLevel* next = data_.guildTables().techLevel(techId, level + 1);
    if (!isGuildTech(data_, techId) || next == nullptr) return refused(kNoTechLevel);
    // The price comes out of the guild's funds, not the leader's purse, hence no asset push in the
    // answer.
    if (guild->money < next->needExp) return refused(kTooLittleFunds);
    guild->money -= next->needExp;
    guild->techLevels[techId] = level + 1;
    eng::log("devserver: guild %s raises technology %d to %d", guildId.c_str(), techId, level + 1);
    keep();
    return answered(kCmdGuildTechUpgrade, BodyWriter().u8(1).i32(next->needExp).i32(techId).i32(level + 1), false);
}

GrowthOutcome GuildGrowth::buyTech(Role& role, eng::Text& body)
{
    int techId = 0;
    if (!ParseUtil::readInt(body, techId)) return unreadableBody();
    // Serves only as a membership check. Growth it may have started is not kept, since buying
    // changes the role and not the guild.
    if (grownGuild(role) == nullptr) return refused(kNoGuild);
    const int own = ownTechLevel(role, techId);
    const GuildTables::TechLevel* next = data_.guildTables().techLevel(techId, own + 1);
    if (!isGuildTech(data_, techId) || next == nullptr) return refused(kNoTechLevel);
    // The role may draw level with the guild but not pass it: with the guild at 3, a role at 2 may
    // buy 3, and a role at 3 is refused.
    if (own + 1 > guildTechLevel(world_, role.guild.guildId, techId)) return refused(kNotBelowGuild);
    if (role.guild.donate < next->guildPoint) return refused(kTooLittleContribution);
    role.guild.donate -= next->guildPoint;
    role.guild.ownTechLevels[techId] = own + 1;
    eng::log("devserver: role %s buys technology %d level %d", role.playerId.c_str(), techId, own + 1);
    return answered(kCmdGuildTechBuy, BodyWriter().u8(1).i32(next->guildPoint).i32(techId).i32(own + 1), false);
}

}  // namespace devserver
