#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Role.h"
#include "net/WireFrame.h"

namespace eng {
class Text;
}

namespace devserver {

/// Where a chat line goes besides its sender: every role in the game, or
/// the members of one guild. Plain value.
struct ChatAudience {
    /// Empty: every role in the game; else the members of this guild.
    std::string guildId;
};

/// What one chat command comes to; GameService frames it. Plain value.
struct ChatOutcome {
    /// The body after the player id cannot be read.
    bool unreadable = false;
    /// The alert text of a refused line; null when it was not refused.
    const char* refusal = nullptr;
    /// The frames for the sender, in sending order.
    std::vector<WireFrame> frames;
    /// An accepted line's push for the other connections of its audience.
    std::vector<WireFrame> broadcast;
    ChatAudience audience;
};

/// The chat of the development server: the world channel (1) and a guild
/// channel (2) per guild, each keeping its kKeptLines newest lines in
/// memory (a restart forgets them). A line (600) is accepted
/// kWorldCoolDown s (world) or kGuildCoolDown s (guild) after the role's
/// last accepted line of that channel on the server clock, and on the
/// guild channel only from a guild member; it is answered 601 (1), then
/// pushed as 600 to the sender and to its audience. The chat record (605)
/// pushes the world lines and the role's guild lines as 600, oldest first,
/// then a system line with the HTTP site's link, then answers 605 itself
/// (empty), which ends the client's wait. Used by the server's network
/// thread; owned by GameService.
class ChatService {
public:
    static constexpr std::size_t kKeptLines = 30;
    static constexpr int kWorldChannel = 1;
    static constexpr int kGuildChannel = 2;
    static constexpr int kWorldCoolDown = 10;
    static constexpr int kGuildCoolDown = 3;
    /// Line kinds on the wire.
    static constexpr int kPlainLine = 1;
    static constexpr int kSystemLine = 4;
    /// The longest line kept, in bytes (the client types at most 60 characters).
    static constexpr std::size_t kMaxLineBytes = 240;
    static constexpr const char* kSystemText = "Welcome to the development server. Tap here for its page.";
    static constexpr const char* kTooSoon = "Wait a moment before you say more.";
    static constexpr const char* kNoGuild = "Join a guild to talk in its channel.";
    static constexpr const char* kNoSuchChannel = "There is no such channel.";
    static constexpr const char* kEmptyLine = "Say something first.";
    static constexpr const char* kLineTooLong = "That line is too long.";

    /// Whether `command` is one of the chat's: 600 and 605.
    static bool handles(short command);

    /// The link the system line of the chat record carries.
    void setSiteLink(std::string link) { siteLink_ = std::move(link); }
    const std::string& siteLink() const { return siteLink_; }

    /// The outcome of `command` of `role` at server time `now`, whose body
    /// after the player id is `body`.
    ChatOutcome answer(short command, const Role& role, eng::Text& body, std::int64_t now);

private:
    struct Line {
        /// Order of acceptance across the channels.
        std::uint64_t sequence = 0;
        int channel = kWorldChannel;
        std::string playerId;
        std::string name;
        /// The sender's guild post on the guild channel; 0 on the world channel.
        int post = 0;
        std::string text;
    };

    ChatOutcome say(const Role& role, eng::Text& body, std::int64_t now);
    ChatOutcome record(const Role& role) const;
    static WireFrame push(const Line& line);
    WireFrame systemPush() const;
    std::deque<Line>& channelOf(int channel, const std::string& guildId);

    std::deque<Line> world_;
    std::map<std::string, std::deque<Line>> guilds_;
    /// Server time of each role's last accepted line, by channel and player id.
    std::map<int, std::map<std::string, std::int64_t>> lastLine_;
    std::uint64_t sequence_ = 0;
    std::string siteLink_ = "http://";
};

}  // namespace devserver
