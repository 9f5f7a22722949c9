#pragma once
#include <optional>
#include <string>

#include "GameService.h"

namespace devserver {

/// How to run the development server: addresses, folders and the state
/// file. Plain value; the command line fills it (CommandLine).
struct DevServerConfig {
    /// Address both listeners bind to (IPv4).
    std::string bindAddress = "127.0.0.1";
    /// 0: a free port, chosen at start.
    int gamePort = 0;
    int httpPort = 0;
    /// The folder holding confData/ with the game tables.
    std::string resourcesDir;
    /// The patch folder served over HTTP; empty for the empty patch state.
    std::string patchDir;
    /// The JSON file with the accounts and roles.
    std::string statePath;
    /// A connection that sends no whole request for this long is closed (0: never).
    int idleTimeoutSeconds = 300;
    /// Battles are played to their end at once and pushed with 503.
    bool autoEnd = false;
    /// New roles start past the tutorial, as a player who finished it.
    bool veteran = false;
    /// New roles have the edition's extra features on (the all-rewards
    /// page, the share boxes) and owe one share of kind 1.
    bool featureSwitch = false;
    /// A campaign level whose fresh fight follows every entry into the game
    /// (answer 504); 0: none.
    int fightOnEntryLevel = 0;
    /// New roles start with every campaign level before this one passed
    /// and this one open; 0: a fresh campaign.
    int progressLevel = 0;
    /// The world boss's window opens this many seconds after the start and
    /// lasts an hour; empty: open from a minute before the start for a day.
    std::optional<int> bossOpensIn;
    /// The arena's stage (0 … 7; 1 sign-up open); the next one begins an
    /// hour after the start.
    int arenaStage = 1;
    /// Server time in seconds; empty: the system clock.
    GameService::Clock clock;
    /// Seed of the name maker; 0: a random one.
    unsigned seed = 0;
};

}  // namespace devserver
