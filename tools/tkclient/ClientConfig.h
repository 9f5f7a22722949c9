#pragma once
#include <string>

namespace tkclient {

/// How to run the headless client: folders, addresses, the clock and what
/// the bot does. Plain value; the command line fills it (ClientCommandLine).
struct ClientConfig {
    /// The package root (what the game reads by name).
    std::string resourcesDir;
    /// The folder holding the built confData.zip.
    std::string dataDir;
    /// The client's writable folder: settings, secrets, patches, device id.
    std::string homeDir;
    /// The update server (server list and patches); empty: the game's
    /// built-in host.
    std::string updateHost;
    /// Addresses of their own for the three update files; empty: on the host.
    std::string serverListUrl;
    std::string patchVersionUrl;
    std::string patchPackageUrl;
    /// The device account; empty: the one kept in the writable folder.
    std::string deviceId;

    /// Where the bot's run ends: on the hub; after a fight that the game
    /// server starts on entry, on the page its result leads to; or after
    /// playing the first campaign level from the hub, on its level list;
    /// or after working on the role's cards from the hub (reorder, edit,
    /// feed, merge, sell), on the card groups; or after raising a
    /// technology from the hub, on its level-up screen; or after a fight
    /// and a chest in a nightmare dungeon, on the dungeon list; or after a
    /// round of the hub (locks, settings, catalogue, reinforcement,
    /// workbench), on the hub; or after the social page's friend requests,
    /// search and friend list, on the hub; or after founding a guild and
    /// working in it, on the hub; or after a solo PK fight and the ranking,
    /// on the hub; or after the chat, the ticker, the events, a share and
    /// two trades, on the hub; or after a world boss attack, a bonus attempt
    /// and the boss ranking, on the hub; or after learning a skill into a
    /// card's empty slot from the hub, on the skill screen; or after putting
    /// a piece of equipment on a card from the hub, on the equipment list; or
    /// after climbing the first tower and taking its position 1, on the hub;
    /// or after the famous arena's sign-up, its bracket and an opponent's
    /// detail, on the hub; or after buying gold through the payment service,
    /// on the hub; or after a free draw, a draw again and a ten-card draw, on
    /// the hub.
    enum class Goal {
        Hub,
        Battle,
        Level,
        Cards,
        Tech,
        Dungeon,
        Home,
        Friends,
        Guild,
        Pk,
        Side,
        Chapter,
        Visit,
        Evolve,
        Tour,
        Boss,
        Tutorial,
        Skill,
        Equip,
        Tower,
        Arena,
        Gold,
        Draw,
        Nanban,
        Tournament
    };

    /// Drive the road into the game like a player.
    bool bot = false;
    Goal goal = Goal::Hub;
    /// In a fight, tap automatic play instead of choosing the cards.
    bool autoBattle = false;
    /// Frames one after the other on the stepped clock instead of 60 a
    /// second on the wall clock.
    bool stepped = false;
    /// Seconds in the background once on the hub (0: none).
    double pauseSeconds = 0;
    /// Log out through the settings list once on the hub.
    bool logout = false;
    /// Login, enter, logout this many times (more than one implies logout).
    int cycles = 1;

    /// Request and answer bodies in hex (secrets hidden).
    bool hex = false;
    /// The engine's log lines in the trace.
    bool log = false;

    /// Give up after this much wall time, and after this much of the
    /// client's own time (seconds; 0: no bound).
    double timeoutSeconds = 120;
    double virtualTimeoutSeconds = 900;
};

}  // namespace tkclient
