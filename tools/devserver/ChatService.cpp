/*
 * Keeps recent chat lines in memory, one queue for the world and one for each guild, and turns
 * them into pushes. `say` checks a line, stores it and returns frames for the speaker and for the
 * audience; `record` replays what the role may see. One sequence number runs across all queues, so
 * that lines from different channels can be put back in the order they were said.
 */
#include "ChatService.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {
namespace {

constexpr short kPlayerColour[] = {255, 255, 255};
constexpr short kSystemColour[] = {255, 215, 0};

std::string lineBody(int type, int channel, const std::string& playerId, const std::string& name, int packed,
                     const std::string& text, const short (&colour)[3])
{
    return BodyWriter()
        .u8(type)
        .u8(channel)
        .str(playerId)
        .str(name)
        .i32(packed)
        .str(text)
        .i16(colour[0])
        .i16(colour[1])
        .i16(colour[2]);
}

}  // namespace

bool ChatService::handles(short command)
{
    return command == kCmdTalkInfo || command == kCmdTalkRecord;
}

ChatOutcome ChatService::answer(short command, const Role& role, eng::Text& body, std::int64_t now)
{
    if (command == kCmdTalkInfo) return say(role, body, now);
    // Every command but `kCmdTalkInfo` lands here, so `handles` must have accepted it first.
    return record(role);
}

std::deque<ChatService::Line>& ChatService::channelOf(int channel, const std::string& guildId)
{
    // A guild's queue is created on first use; for the world channel `guildId` is ignored.
    return channel == kGuildChannel ? guilds_[guildId] : world_;
}

ChatOutcome ChatService::say(const Role& role, eng::Text& body, std::int64_t now)
{
    ChatOutcome outcome;
    std::string text;
    unsigned char channel = 0;
    if (!ParseUtil::readString(body, text) || !ParseUtil::readByte(body, channel)) {
        outcome.unreadable = true;
        return outcome;
    }
    if (channel != kWorldChannel && channel != kGuildChannel) {
        outcome.refusal = kNoSuchChannel;
        return outcome;
    }
    const std::string& guildId = role.guild.guildId;
    if (channel == kGuildChannel && guildId.empty()) {
        outcome.refusal = kNoGuild;
        return outcome;
    }
    if (text.empty()) {
        outcome.refusal = kEmptyLine;
        return outcome;
    }
    // The limit counts bytes, so a character encoded in three bytes uses up three.
    if (text.size() > kMaxLineBytes) {
        outcome.refusal = kLineTooLong;
        return outcome;
    }
    // Times are kept per channel, so a world line does not delay a guild line.
    std::map<std::string, std::int64_t>& last = lastLine_[channel];
    const auto said = last.find(role.playerId);
    const int coolDown = channel == kGuildChannel ? kGuildCoolDown : kWorldCoolDown;
    // With a cool-down of 10, a line at 100 blocks one at 109 and lets one at 110 through.
    if (said != last.end() && now - said->second < coolDown) {
        outcome.refusal = kTooSoon;
        return outcome;
    }
    // Set only after every check has passed, so a refused line does not prolong the wait.
    last[role.playerId] = now;

    Line line;
    line.sequence = ++sequence_;
    line.channel = channel;
    line.playerId = role.playerId;
    line.name = role.name;
    line.post = channel == kGuildChannel ? role.guild.post : 0;
    line.text = text;
    std::deque<Line>& kept = channelOf(channel, guildId);
    kept.push_back(line);
    // One line is added at a time, so dropping one keeps the limit.
    if (kept.size() > kKeptLines) kept.pop_front();

    outcome.frames.push_back({kCmdTalkSent, BodyWriter().u8(1)});
    outcome.frames.push_back(push(line));
    outcome.broadcast.push_back(push(line));
    if (channel == kGuildChannel) outcome.audience.guildId = guildId;
    return outcome;
}

ChatOutcome ChatService::record(const Role& role) const
{
    std::vector<const Line*> lines;
    for (const Line& line : world_) lines.push_back(&line);
    if (!role.guild.guildId.empty()) {
        // `find` rather than `channelOf`, which would create a queue for a guild that has said
        // nothing.
        const auto guild = guilds_.find(role.guild.guildId);
        if (guild != guilds_.end()) {
            for (const Line& line : guild->second) lines.push_back(&line);
        }
    }
    // The client puts each line it is pushed first: the oldest goes first.
    std::sort(lines.begin(), lines.end(), [](const Line* a, const Line* b) { return a->sequence < b->sequence; });
    ChatOutcome outcome;
    for (const Line* line : lines) outcome.frames.push_back(push(*line));
    outcome.frames.push_back(systemPush());
    // The empty record answer closes the replay, after the stored lines and the system line.
    outcome.frames.push_back({kCmdTalkRecord, std::string()});
    return outcome;
}

WireFrame ChatService::push(const Line& line)
{
    return {kCmdTalkInfo,
            lineBody(kPlainLine, line.channel, line.playerId, line.name, line.post, line.text, kPlayerColour)};
}

WireFrame ChatService::systemPush() const
{
    // The link follows the common fields, so a system line's body is one string longer than a
    // player's.
    return {kCmdTalkInfo,
            lineBody(kSystemLine, kWorldChannel, std::string(), std::string(), 0, kSystemText, kSystemColour) +
                BodyWriter().str(siteLink_).bytes()};
}

}  // namespace devserver
