/*
 * Turns one guild request of a role into the frames to send back. The caller asks handles whether
 * a command belongs here, builds the service for the request and calls answer, which reads the
 * fields from the body, lets GuildRules look up or change the guilds, and writes the result with
 * BodyWriter. Fields are read before any rule runs, so a body that cannot be read leaves the world
 * as it was. Each outcome also says whether the world must be saved, which the small helpers set
 * along with the answer.
 */
#include "GuildService.h"

#include <string>

#include "GuildGrowth.h"
#include "Records.h"
#include "engine/core/Log.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {

namespace {

WireFrame frame(short command, std::string body)
{
    return WireFrame{command, std::move(body)};
}

// Wraps one body as the sole frame of an outcome. The default for changed suits plain queries; a
// command that alters the world must pass true, or its change is not reported for saving.
GuildOutcome answered(short command, std::string body, bool changed = false)
{
    GuildOutcome outcome;
    outcome.frames.push_back(frame(command, std::move(body)));
    outcome.changed = changed;
    return outcome;
}

// The same flag becomes the answer byte and the changed mark, so this suits commands whose success
// alters the role or the world, and refusals of any command. A query that succeeds should use
// answered instead.
GuildOutcome okAnswer(short command, bool ok)
{
    return answered(command, BodyWriter().u8(ok ? 1 : 0), ok);
}

// Carries no frames and leaves changed false, so the caller learns of the failure from the flag
// alone.
GuildOutcome unreadableBody()
{
    GuildOutcome outcome;
    outcome.unreadable = true;
    return outcome;
}

}  // namespace

// Keep this list in step with the switch in answer, and for the officer commands with the one in
// ownGuild too. A command accepted here but absent there ends in their default branch and is
// reported as an unreadable body.
bool GuildService::handles(short command)
{
    switch (command) {
        case kCmdGuildList:
        case kCmdMyGuild:
        case kCmdGuildCreate:
        case kCmdGuildSearch:
        case kCmdGuildMyApplyList:
        case kCmdGuildApply:
        case kCmdGuildApplyList:
        case kCmdGuildWithdraw:
        case kCmdGuildMemberList:
        case kCmdGuildLeave:
        case kCmdGuildDissolve:
        case kCmdGuildTechList:
        case kCmdGuildDecideApply:
        case kCmdGuildKick:
        case kCmdGuildRejectAll:
        case kCmdGuildNotice:
        case kCmdGuildPostRefresh:
        case kCmdGuildTransfer:
            return true;
        default:
            return false;
    }
}

// World and data are held by reference and must outlive the service. The time is fixed once, so
// everything done or listed in one request carries the same moment.
GuildService::GuildService(World& world, const GameData& data, std::int64_t now) : world_(world), data_(data), now_(now)
{
}

// The fields go out back to back without names, so their order and widths are the format. The
// guild lists and the own-guild answer both use this record, and a change here alters them all.
std::string GuildService::guildRecord(const GuildView& g)
{
    return BodyWriter()
        .str(g.id)
        .str(g.name)
        .i32(g.level)
        .i32(g.pic)
        .i32(g.member)
        .i32(g.totalMember)
        .i32(g.rank)
        .str(g.desc)
        .str(g.leader)
        .i32(g.mode)
        .i32(g.money)
        .i32(g.exp);
}

std::string GuildService::guildList(const std::vector<GuildView>& guilds)
{
    BodyWriter body;
    body.i16(static_cast<short>(guilds.size()));
    for (const GuildView& guild : guilds) body.raw(guildRecord(guild));
    return body;
}

std::string GuildService::personRecord(const GuildExtra& person) const
{
    OwnedCard card;
    // The card exists only for this record, so its id is made from the player's: player 17 shows
    // card h17. The table id on the next line decides which card it is.
    card.playerCardId = "h" + person.playerId;
    card.cardId = person.cardId;
    return BodyWriter()
        .str(person.playerId)
        .str(person.name)
        .i32(person.level)
        .i32(0)  // friend points
        .i32(0)  // help count
        .i32(Records::wireTime(now_))
        .str(person.playerId)
        .u8(1)  // usable
        .raw(Records::card(card, false, data_));
}

// The body is consumed as it is read, so each branch must take its fields in the order they were
// sent.
GuildOutcome GuildService::answer(short command, Role& role, eng::Text& body)
{
    switch (command) {
        case kCmdGuildList: {
            int start = 0;
            int count = 0;
            if (!ParseUtil::readInt(body, start) || !ParseUtil::readInt(body, count)) return unreadableBody();
            // The start is zero-based while ranks begin at 1: start 5 with count 5 gives ranks 6
            // to 10.
            return answered(command, guildList(GuildRules::page(world_, start, count)));
        }
        case kCmdMyGuild:
            return myGuild(role);
        case kCmdGuildCreate:
            return create(role, body);
        case kCmdGuildSearch: {
            std::string text;
            if (!ParseUtil::readString(body, text)) return unreadableBody();
            return answered(command, guildList(GuildRules::search(world_, text)));
        }
        case kCmdGuildMyApplyList:
            return answered(command, guildList(GuildRules::applications(world_, role)));
        case kCmdGuildApply:
            return apply(role, body);
        case kCmdGuildWithdraw: {
            std::string guildId;
            if (!ParseUtil::readString(body, guildId)) return unreadableBody();
            return okAnswer(command, GuildRules::withdraw(role, guildId));
        }
        case kCmdGuildApplyList:
        case kCmdGuildMemberList:
            return people(command, role, body);
        case kCmdGuildLeave:
            return okAnswer(command, GuildRules::leave(role));
        case kCmdGuildDissolve:
            return okAnswer(command, GuildRules::dissolve(world_, role));
        case kCmdGuildTechList:
            return technologies(role, body);
        case kCmdGuildDecideApply:
        case kCmdGuildKick:
        case kCmdGuildRejectAll:
        case kCmdGuildNotice:
        case kCmdGuildPostRefresh:
        case kCmdGuildTransfer:
            return ownGuild(command, role, body);
        default:
            return unreadableBody();
    }
}

GuildOutcome GuildService::myGuild(const Role& role) const
{
    const std::vector<GuildView> own = GuildRules::ownGuild(world_, role);
    // A role whose guild was dissolved also lands here, since GuildRules counts it as being in
    // none. The answer is then the single byte 0, with no record after it.
    if (own.empty()) return answered(kCmdMyGuild, BodyWriter().u8(0));
    const GuildStanding& standing = role.guild;
    return answered(kCmdMyGuild, BodyWriter()
                                     .u8(1)
                                     .raw(guildRecord(own.front()))
                                     .i32(standing.donate)
                                     .i32(standing.prestige)
                                     .i32(standing.post));
}

GuildOutcome GuildService::create(Role& role, eng::Text& body)
{
    std::string name;
    int pic = 0;
    if (!ParseUtil::readString(body, name) || !ParseUtil::readInt(body, pic)) return unreadableBody();
    // A taken or empty name, or a role already in a guild, is an ordinary refusal answered with 0,
    // not an unreadable body.
    const bool made = GuildRules::create(world_, role, name, pic, now_);
    eng::log("devserver: role %s %s the guild \"%s\"", role.playerId.c_str(), made ? "founds" : "may not found",
             name.c_str());
    return okAnswer(kCmdGuildCreate, made);
}

GuildOutcome GuildService::apply(Role& role, eng::Text& body)
{
    std::string guildId;
    if (!ParseUtil::readString(body, guildId)) return unreadableBody();
    switch (GuildRules::apply(world_, role, guildId)) {
        case GuildRules::Apply::Joined: {
            // The role's other applications end with its joining.
            GuildOutcome outcome = okAnswer(kCmdGuildApply, true);
            // Pushed after the answer because the answer must be the first frame. The answer byte
            // is 1 for a waiting application as well, so this extra frame is what marks an
            // immediate joining.
            outcome.frames.push_back(frame(kCmdGuildApplyClear, std::string()));
            return outcome;
        }
        case GuildRules::Apply::Waiting:
            return okAnswer(kCmdGuildApply, true);
        case GuildRules::Apply::Refused:
            break;
    }
    return okAnswer(kCmdGuildApply, false);
}

// Serves two commands with one row format. The member list also reads a page and adds three
// numbers to each row; the applicant list has neither and is sent whole.
GuildOutcome GuildService::people(short command, const Role& role, eng::Text& body) const
{
    std::string guildId;
    if (!ParseUtil::readString(body, guildId)) return unreadableBody();
    const bool members = command == kCmdGuildMemberList;
    int start = 0;
    int count = 0;
    if (members && (!ParseUtil::readInt(body, start) || !ParseUtil::readInt(body, count))) return unreadableBody();
    // Only the role's own guild shows its people.
    std::vector<GuildExtra> rows;
    // Another guild's id gives an empty list, not an error. The test for an empty id keeps a role
    // with no guild id from matching it.
    if (!guildId.empty() && guildId == role.guild.guildId) {
        rows = members ? GuildRules::members(world_, guildId) : GuildRules::applicants(world_, guildId);
    }
    BodyWriter out;
    // The rows are picked before anything is written because their count goes first. The pointers
    // lead into rows, which must stay unchanged until the loop below is done.
    std::vector<const GuildExtra*> shown;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // With start 10 and count 5, rows 10 to 14 pass. Adding 0LL makes the sum in long long, so
        // a large start plus count does not overflow int.
        const bool inPage =
            !members || (static_cast<long long>(k) >= start && static_cast<long long>(k) < 0LL + start + count);
        if (inPage) shown.push_back(&rows[k]);
    }
    out.i16(static_cast<short>(shown.size()));
    for (const GuildExtra* person : shown) {
        out.raw(personRecord(*person));
        if (members) out.i32(person->donate).i32(person->prestige).i32(person->post);
    }
    return answered(command, out);
}

GuildOutcome GuildService::technologies(const Role& role, eng::Text& body) const
{
    std::string guildId;
    if (!ParseUtil::readString(body, guildId)) return unreadableBody();
    BodyWriter out;
    // The count and the loop use the same id list, so the number announced matches the entries
    // that follow.
    out.i16(static_cast<short>(data_.guildTechIds().size()));
    // The levels the guild and the role raised them to (GuildGrowth).
    for (int techId : data_.guildTechIds()) {
        out.i32(techId)
            .i32(GuildGrowth::guildTechLevel(world_, guildId, techId))
            .i32(GuildGrowth::ownTechLevel(role, techId));
    }
    return answered(kCmdGuildTechList, out);
}

namespace {

/// `u8 1 | i16 n | n × (str playerId | i32 post)`.
GuildOutcome postsAnswer(short command, const std::vector<GuildRules::PostPair>& pairs)
{
    BodyWriter out;
    out.u8(1).i16(static_cast<short>(pairs.size()));
    for (const GuildRules::PostPair& pair : pairs) out.str(pair.first).i32(pair.second);
    return answered(command, out, true);
}

/// `u8 1 | str playerId` for a yes, `u8 0` for a refusal.
GuildOutcome idAnswer(short command, bool ok, const std::string& playerId)
{
    if (!ok) return okAnswer(command, false);
    return answered(command, BodyWriter().u8(1).str(playerId), true);
}

}  // namespace

GuildOutcome GuildService::ownGuild(short command, Role& role, eng::Text& body)
{
    std::string id;
    switch (command) {
        case kCmdGuildDecideApply: {
            unsigned char accept = 0;
            if (!ParseUtil::readByte(body, accept) || !ParseUtil::readString(body, id)) return unreadableBody();
            // The yes tells that the decision was carried out, not that the applicant got in:
            // turning down a valid applicant with accept 0 also answers 1 and the id.
            return idAnswer(command, GuildRules::decide(world_, role, id, accept != 0), id);
        }
        case kCmdGuildKick:
            if (!ParseUtil::readString(body, id)) return unreadableBody();
            return idAnswer(command, GuildRules::kick(world_, role, id), id);
        case kCmdGuildRejectAll:
            return okAnswer(command, GuildRules::refuseAll(world_, role));
        case kCmdGuildNotice: {
            std::string notice;
            if (!ParseUtil::readString(body, id) || !ParseUtil::readString(body, notice)) return unreadableBody();
            return okAnswer(command, GuildRules::setNotice(world_, role, id, notice));
        }
        case kCmdGuildPostRefresh: {
            std::vector<GuildRules::PostPair> pairs;
            if (!GuildRules::posts(world_, role, pairs)) return okAnswer(command, false);
            GuildOutcome outcome = postsAnswer(command, pairs);
            // postsAnswer marks the world as changed, which fits a transfer; this command only
            // reads the posts, so the mark is taken back to avoid a needless save.
            outcome.changed = false;
            return outcome;
        }
        case kCmdGuildTransfer: {
            if (!ParseUtil::readString(body, id)) return unreadableBody();
            std::vector<GuildRules::PostPair> pairs;
            if (!GuildRules::transfer(world_, role, id, pairs)) return okAnswer(command, false);
            // The pairs hold just the two posts that changed, so the body is 1, a count of 2 and
            // two pairs, in the same form as the full post list.
            return postsAnswer(command, pairs);
        }
        default:
            return unreadableBody();
    }
}

}  // namespace devserver
