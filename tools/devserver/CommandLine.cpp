/*
 * Turns the argument strings into a DevServerConfig, or into a help request or an error text. The
 * constructor does all the work: it starts from a copy of the defaults, lets ToolOptions split the
 * arguments, then walks the given options and hands each numeric value to a checker. The checkers
 * share wholeNumber and the same habit: on a bad value they fill error_ and return false, and the
 * constructor sets the outcome and stops. Callers look at outcome() first, because config() may be
 * half filled after an error.
 */
#include "CommandLine.h"

#include <cstdlib>

#include "ArenaSchedule.h"
#include "ToolOptions.h"

namespace devserver {

namespace {

// Accepts plain decimal digits only, so a sign, a space or a unit fails: "-5" and "10s" are
// refused, "007" gives 7. On a range failure `out` already holds the parsed number, which is why
// callers pass a local and copy it to the configuration only on true.
bool wholeNumber(const std::string& text, long min, long max, long& out)
{
    // Nine digits at most keep the value within a 32-bit long, so strtol cannot overflow. A
    // ten-digit number is refused here, even one with leading zeros.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    // Needs no end pointer or errno check, as the loop has proved that every character is a digit.
    out = std::strtol(text.c_str(), nullptr, 10);
    return out >= min && out <= max;
}

}  // namespace

// Builds the text from `defaults` where it quotes the bind address, the two paths and the idle
// timeout. The other defaults, such as port 0 or arena stage 1, are written out as words and have
// to be edited here when the configuration's own defaults change. The ready line near the end
// repeats the form of DevServer::readyLine.
std::string CommandLine::helpText(const DevServerConfig& defaults)
{
    return "usage: devserver [options]\n"
           "\n"
           "A small game server for development: it lets the client run through\n"
           "the road into the game (server list, patch check, login, role creation,\n"
           "entering the game, cards and card groups, the tutorial saves) without the\n"
           "real game server. It is a development tool, not the real game server: it\n"
           "plays battles by simple rules of its own, checks no login token and\n"
           "keeps everything in one file.\n"
           "\n"
           "options:\n"
           "  --bind ADDRESS      IPv4 address of both listeners (default " +
           defaults.bindAddress +
           ")\n"
           "  --game-port PORT    TCP port of the game protocol (default 0: a free one)\n"
           "  --http-port PORT    port of the HTTP site (default 0: a free one)\n"
           "  --data FOLDER       folder holding confData/ with the game tables\n"
           "                      (default " +
           defaults.resourcesDir +
           ")\n"
           "  --patch FOLDER      patch folder served over HTTP: version_valerun and\n"
           "                      patch_valerun.zip (default none: no patch offered)\n"
           "  --state FILE        JSON file keeping accounts and roles across restarts\n"
           "                      (default " +
           defaults.statePath +
           ")\n"
           "  --idle-timeout S    close a connection that sends no whole request for\n"
           "                      S seconds (default " +
           std::to_string(defaults.idleTimeoutSeconds) +
           ", 0: never)\n"
           "  --auto-end          play every battle to its end at once and push it\n"
           "                      whole (503) instead of turn by turn\n"
           "  --veteran           new roles start past the tutorial (the guided tour\n"
           "                      over, the teaching passed), at level 25 with more\n"
           "                      gold, silver, technology points and spare cards\n"
           "  --feature-switch    new roles have the edition's extra features on (the\n"
           "                      all-rewards page, the share boxes) and owe one\n"
           "                      share reward of kind 1\n"
           "  --fight-on-entry LEVEL\n"
           "                      after every entry into the game, a fresh fight on\n"
           "                      campaign level LEVEL as answer 504 (turn 0, every\n"
           "                      card in hand); the level must be in the game tables\n"
           "  --progress LEVEL    new roles start with every campaign level before\n"
           "                      LEVEL passed with three stars and LEVEL open; the\n"
           "                      level must be in the campaign tables\n"
           "  --boss-opens-in S   the world boss's window opens S seconds after the\n"
           "                      start and lasts an hour (default: open from a minute\n"
           "                      before the start, for a day)\n"
           "  --arena-stage N     the arena's stage, 0 to 7 (default 1: sign-up open);\n"
           "                      the next stage begins an hour after the start\n"
           "  --help              this text\n"
           "\n"
           "Once both ports listen it prints one line to standard output:\n"
           "  devserver ready game=HOST:PORT http=http://HOST:PORT/\n"
           "The HTTP site serves /ip_zv_1.html (the server list), /patch/version_valerun\n"
           "and /patch/patch_valerun.zip. SIGINT or SIGTERM stops it; it exits with 0.\n";
}

CommandLine::CommandLine(const std::vector<std::string>& args, const DevServerConfig& defaults) : config_(defaults)
{
    // The first list holds options without a value, the second those followed by one. A new option
    // goes into one of these lists and also needs handling below and a paragraph in helpText.
    toolcli::ToolOptions options(
        {"--auto-end", "--veteran", "--feature-switch"},
        {"--bind", "--game-port", "--http-port", "--data", "--patch", "--state", "--idle-timeout", "--fight-on-entry",
         "--progress", "--boss-opens-in", "--arena-stage"});
    if (!options.parse(args)) {
        outcome_ = Outcome::Error;
        error_ = options.error();
        return;
    }
    // Help is settled before any value is checked, so --help together with a bad port still yields
    // Help, while arguments that ToolOptions cannot parse are reported as an error first.
    if (options.helpAsked()) {
        outcome_ = Outcome::Help;
        return;
    }
    // The three switches are joined with the defaults by "or": an option can turn one on, but none
    // can turn off a switch the defaults already have on.
    config_.autoEnd = config_.autoEnd || options.has("--auto-end");
    config_.veteran = config_.veteran || options.has("--veteran");
    config_.featureSwitch = config_.featureSwitch || options.has("--feature-switch");
    // Only the first bad value is reported. Values stored before it stay in config_.
    for (const auto& [option, value] : options.given()) {
        bool ok = true;
        if (option == "--bind")
            config_.bindAddress = value;
        else if (option == "--game-port")
            ok = port(option, value, config_.gamePort);
        else if (option == "--http-port")
            ok = port(option, value, config_.httpPort);
        else if (option == "--data")
            config_.resourcesDir = value;
        else if (option == "--patch")
            config_.patchDir = value;
        else if (option == "--state")
            config_.statePath = value;
        else if (option == "--fight-on-entry")
            ok = level(option, value, config_.fightOnEntryLevel);
        else if (option == "--progress")
            ok = level(option, value, config_.progressLevel);
        else if (option == "--boss-opens-in")
            ok = bossOpensIn(value);
        else if (option == "--arena-stage")
            ok = arenaStage(value);
        else {
            // Reached by elimination: of the options with a value, only --idle-timeout has no
            // branch above. Another such option without its own branch would land here and be read
            // as seconds.
            long seconds = 0;
            ok = wholeNumber(value, 0, 24L * 3600, seconds);
            if (ok)
                config_.idleTimeoutSeconds = static_cast<int>(seconds);
            else
                error_ = "--idle-timeout takes whole seconds from 0 to 86400, not " + value;
        }
        if (!ok) {
            outcome_ = Outcome::Error;
            return;
        }
    }
}

// Shared by --fight-on-entry and --progress, hence the option name for the message. Zero is
// refused; the upper bound of 999999999 is also the largest number the nine digits of wholeNumber
// can spell.
bool CommandLine::level(const std::string& option, const std::string& value, int& out)
{
    // Whether the tables hold the level is known once they are read, at start.
    long number = 0;
    if (!wholeNumber(value, 1, kMaxLevelId, number)) {
        error_ = option + " takes a campaign level id from 1 to " + std::to_string(kMaxLevelId) + ", not " + value;
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

// Stores a delay, not a time: DevServer::start combines it with the server clock when it makes the
// boss window. The limit is 7 * 24 * 3600 = 604800, so "604800" passes and "604801" is refused.
bool CommandLine::bossOpensIn(const std::string& value)
{
    long seconds = 0;
    if (!wholeNumber(value, 0, kMaxBossDelay, seconds)) {
        error_ = "--boss-opens-in takes whole seconds from 0 to " + std::to_string(kMaxBossDelay) + ", not " + value;
        return false;
    }
    config_.bossOpensIn = static_cast<int>(seconds);
    return true;
}

// Takes its upper bound from ArenaSchedule, so the check and the message follow when kLastStage
// changes; the help text names the range in words and does not.
bool CommandLine::arenaStage(const std::string& value)
{
    long stage = 0;
    if (!wholeNumber(value, 0, ArenaSchedule::kLastStage, stage)) {
        error_ =
            "--arena-stage takes a stage from 0 to " + std::to_string(ArenaSchedule::kLastStage) + ", not " + value;
        return false;
    }
    config_.arenaStage = static_cast<int>(stage);
    return true;
}

// Zero passes and asks for a free port. The upper bound keeps the game port within the unsigned
// short that DevServer::start casts it to.
bool CommandLine::port(const std::string& option, const std::string& value, int& out)
{
    long number = 0;
    if (!wholeNumber(value, 0, 65535, number)) {
        error_ = option + " takes a port from 0 to 65535, not " + value;
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

}  // namespace devserver
