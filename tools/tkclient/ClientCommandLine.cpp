/*
 * Turns the program's arguments into a ClientConfig, starting from the given defaults and
 * overwriting what the options name. ToolOptions first sorts the arguments into flags and options
 * with values; the constructor then applies the flags, checks each value with a small helper and
 * last tests that options for the bot come with the bot. A helper that refuses a value goes
 * through fail(), which records the message and the error outcome, and the constructor stops
 * there. The outcome must be looked at before the configuration, since options handled before an
 * error have already been stored.
 */
#include "ClientCommandLine.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "DeviceAccount.h"
#include "ToolOptions.h"

namespace tkclient {

namespace {

// Three days, 259200 seconds; the limit itself is still accepted.
constexpr double kMaxPauseSeconds = 3 * 24 * 3600.0;
// Seven days, 604800 seconds, shared by the wall-clock and the virtual timeout.
constexpr double kMaxTimeoutSeconds = 7 * 24 * 3600.0;
// Small enough for the cast to int when the count is stored.
constexpr long kMaxCycles = 1000000;

// Reads a plain decimal such as "2.5", ".5" or "5.". `out` may be written even when the result is
// false, so callers should pass a temporary, as seconds() does.
bool decimal(const std::string& text, double& out)
{
    if (text.empty() || text.size() > 16) return false;
    for (char c : text) {
        // Letting through nothing but digits and points keeps out what strtod() would otherwise
        // take: signs, exponents, hex, leading spaces, "inf" and "nan". A negative time is
        // therefore impossible.
        if ((c < '0' || c > '9') && c != '.') return false;
    }
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text must have been used. "1.2.3" stops after "1.2", and a lone "." converts
    // nothing, so both are refused.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// Accepts digits alone, leading zeros included, and both limits count as valid. As in decimal(),
// `out` can hold a number that was refused for its range.
bool wholeNumber(const std::string& text, long min, long max, long& out)
{
    // Nine digits reach at most 999999999, which fits even a 32-bit long, so strtol() cannot
    // overflow.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    out = std::strtol(text.c_str(), nullptr, 10);
    return out >= min && out <= max;
}

}  // namespace

// Builds the text from the same defaults the constructor starts with, so the folders and timeouts
// shown are those in force without options. The timeouts are cut to whole seconds for display:
// 90.5 would read 90.
std::string ClientCommandLine::helpText(const ClientConfig& defaults)
{
    return "usage: tkclient [options]\n"
           "\n"
           "The game's client without a screen: the real client library and its frame\n"
           "loop, printing what happens (scenes, screens, alerts, requests and answers,\n"
           "the wait overlay). With --bot it plays the road into the game like a player:\n"
           "it waits for the title screen, starts, logs in with the device account,\n"
           "creates a role with a random name when the account is new and enters the\n"
           "game; it exits with 0 once on the hub (and after --pause and --logout),\n"
           "or once its --goal is reached, otherwise with 1 and a message saying why.\n"
           "Without --bot it runs until\n"
           "SIGINT, SIGTERM or --timeout.\n"
           "\n"
           "servers:\n"
           "  --update-host URL      update server with the server list and the patches\n"
           "                         (default: the game's built-in host)\n"
           "  --server-list URL      address of the server list page (default: on the host)\n"
           "  --patch-version URL    address of the patch version file (default: on the host)\n"
           "  --patch-package URL    address of the patch package (default: on the host)\n"
           "bot:\n"
           "  --bot                  drive the road into the game and end on the hub\n"
           "  --pause S              then S seconds in the background and back (the\n"
           "                         session goes on, or ends if the hour has changed)\n"
           "  --logout               then log out through the settings list (through the\n"
           "                         channel account while the tutorial covers the hub)\n"
           "  --cycles N             login, enter and logout N times (implies --logout)\n"
           "  --goal NAME            hub (the default); battle: fight the battle the game\n"
           "                         server starts on entry (the dev server's\n"
           "                         --fight-on-entry) to its result and end on the page\n"
           "                         the result leads to; level: from the hub, play the\n"
           "                         first level of chapter 1 with the first helper and\n"
           "                         end on the level list; chapter: the same for each\n"
           "                         level of chapter 1 in turn; cards: from the hub, reorder\n"
           "                         and edit the card group, feed a card two others,\n"
           "                         merge five one-star cards and sell two, and end on\n"
           "                         the card groups; tech: from the hub, open the first\n"
           "                         technology's popup and page it, then raise it;\n"
           "                         dungeon: from the hub, enter the first nightmare\n"
           "                         dungeon, fight its nearest enemy, open a chest and\n"
           "                         end on the dungeon list; home: a round of the hub\n"
           "                         (a locked button, the settings, the sound switch,\n"
           "                         the catalogue, the reinforcement, the workbench);\n"
           "                         side: the chat, the ticker, the events and a\n"
           "                         reward, a share and two silver trades; visit:\n"
           "                         open each mode the campaign unlocks from the hub\n"
           "                         and come back; evolve: from the hub, evolve a card\n"
           "                         with the first card of each picker; tour: chapter,\n"
           "                         then home, then visit, back on the hub between;\n"
           "                         boss: from the daily events, attack\n"
           "                         the world boss, fight to the result, try the bonus\n"
           "                         once with gold, read the ranking and come back;\n"
           "                         skill: from the hub, learn the\n"
           "                         first book into the first evolved card's empty\n"
           "                         slot and end on the skill screen;\n"
           "                         equip: from the hub, put the first piece no\n"
           "                         card wears on the first card of the card list\n"
           "                         and end on the equipment list; tower: from\n"
           "                         the hub, climb the first tower pass by pass, take\n"
           "                         its position 1 and come back; arena: from the\n"
           "                         daily events, have the dev server push the arena,\n"
           "                         sign up for the famous arena with the first cards\n"
           "                         of three stars or fewer, open the bracket and an\n"
           "                         opponent's detail and come back; gold: from the\n"
           "                         hub, buy the gold shop's second row through the\n"
           "                         payment service and come back; draw: from the\n"
           "                         hub, draw the first box, draw again, draw ten,\n"
           "                         and come back; nanban: from the daily events,\n"
           "                         have the dev server push the Nanban view, pick\n"
           "                         a group of five, save it, open the defence and\n"
           "                         the enemy, defend the round to its result, buy a\n"
           "                         prop and come back; tournament: from the daily\n"
           "                         events, have the dev server push the tournament\n"
           "                         view, worship, save a line-up of five, create a\n"
           "                         keyed team, sign it up, see its three rounds and\n"
           "                         vote, buy charm goods and come back\n"
           "  --auto-battle          in a fight, tap automatic play instead of choosing\n"
           "                         the cards each turn\n"
           "clock:\n"
           "  --stepped              frames as fast as they run instead of 60 a second\n"
           "  --timeout S            give up after S seconds of wall time (default " +
           std::to_string(static_cast<long>(defaults.timeoutSeconds)) +
           ", 0: never;\n"
           "                         the time in the background is not counted)\n"
           "  --virtual-timeout S    give up after S seconds of the client's own time\n"
           "                         (default " +
           std::to_string(static_cast<long>(defaults.virtualTimeoutSeconds)) +
           ", 0: never; the time in the background\n"
           "                         is not counted)\n"
           "trace:\n"
           "  --hex                  request and answer bodies in hex (secrets hidden)\n"
           "  --log                  the engine's log lines too\n"
           "folders:\n"
           "  --home FOLDER          writable folder: settings, secrets, patches, device id\n"
           "                         (default " +
           defaults.homeDir +
           ")\n"
           "  --resources FOLDER     the package root (default " +
           defaults.resourcesDir +
           ")\n"
           "  --data FOLDER          folder with confData.zip (default " +
           defaults.dataDir +
           ")\n"
           "  --device ID            device account for the login (default: one made on\n"
           "                         the first run and kept in the home folder)\n"
           "  --help                 this text\n";
}

ClientCommandLine::ClientCommandLine(const std::vector<std::string>& args, const ClientConfig& defaults)
    : config_(defaults)
{
    // The first list holds the flags, the second the options that take a value. A new option has
    // to be entered here and handled below as well; the help text is written by hand.
    toolcli::ToolOptions options(
        {"--bot", "--stepped", "--logout", "--hex", "--log", "--auto-battle"},
        {"--pause", "--cycles", "--goal", "--timeout", "--virtual-timeout", "--update-host", "--server-list",
         "--patch-version", "--patch-package", "--home", "--resources", "--data", "--device"});
    if (!options.parse(args)) {
        fail(options.error());
        return;
    }
    // Help ends the work before the values are checked, so once parsing has succeeded "--help
    // --cycles 0" gives the help and not an error about the cycles.
    if (options.helpAsked()) {
        outcome_ = Outcome::Help;
        return;
    }
    // Flags can only switch something on: what the defaults already have on stays on, as no option
    // turns it off.
    config_.bot = config_.bot || options.has("--bot");
    config_.stepped = config_.stepped || options.has("--stepped");
    config_.logout = config_.logout || options.has("--logout");
    config_.hex = config_.hex || options.has("--hex");
    config_.log = config_.log || options.has("--log");
    config_.autoBattle = config_.autoBattle || options.has("--auto-battle");
    // Remembers whether something was asked for that has no meaning without the bot. Pause, cycles
    // and goal set it by being given at all, even with the default value, as in "--goal hub".
    bool botOnly = config_.autoBattle;
    for (const auto& [option, value] : options.given()) {
        bool ok = true;
        if (option == "--pause") {
            ok = seconds(option, value, kMaxPauseSeconds, config_.pauseSeconds);
            botOnly = true;
        } else if (option == "--cycles") {
            long cycles = 0;
            // fail() returns false, so the || both records the message and leaves `ok` false; a
            // valid number never calls it.
            ok = wholeNumber(value, 1, kMaxCycles, cycles) ||
                 fail("--cycles takes a whole number from 1 to " + std::to_string(kMaxCycles) + ", not " + value);
            config_.cycles = static_cast<int>(cycles);
            botOnly = true;
        } else if (option == "--goal") {
            ok = goal(value);
            botOnly = true;
        } else if (option == "--timeout") {
            ok = seconds(option, value, kMaxTimeoutSeconds, config_.timeoutSeconds);
        } else if (option == "--virtual-timeout") {
            ok = seconds(option, value, kMaxTimeoutSeconds, config_.virtualTimeoutSeconds);
        } else if (option == "--update-host") {
            ok = address(option, value, config_.updateHost);
        } else if (option == "--server-list") {
            ok = address(option, value, config_.serverListUrl);
        } else if (option == "--patch-version") {
            ok = address(option, value, config_.patchVersionUrl);
        } else if (option == "--patch-package") {
            ok = address(option, value, config_.patchPackageUrl);
        } else if (option == "--home") {
            // The three folders are taken as they are given; nothing here tests that they exist.
            config_.homeDir = value;
        } else if (option == "--resources") {
            config_.resourcesDir = value;
        } else if (option == "--data") {
            config_.dataDir = value;
        } else {
            // This last branch stands for --device because each other option with a value is named
            // above. An option added to the list without a branch of its own would end up here and
            // be taken as a device id.
            ok = DeviceAccount::isValid(value) ||
                 fail("--device takes 1 to 64 letters, digits and \":._-\", not " + value);
            config_.deviceId = value;
        }
        // The first bad value ends the parsing, so its message is not overwritten by a later one.
        if (!ok) return;
    }
    // Another cycle starts with a login, so more than one needs the logout between them; with one
    // cycle the setting stays as it was. This comes before the test below so that a logout
    // switched on here is also held to need the bot.
    if (config_.cycles > 1) config_.logout = true;
    // Options such as --stepped, --hex and the timeouts are left out of this test, as they apply
    // to a run without the bot too.
    if (!config_.bot && (botOnly || config_.logout)) {
        fail("--pause, --logout, --cycles, --goal and --auto-battle drive the bot: add --bot");
        return;
    }
}

// Returns false each time so that a helper can refuse a value with a single "return fail(...)".
bool ClientCommandLine::fail(std::string message)
{
    outcome_ = Outcome::Error;
    error_ = std::move(message);
    return false;
}

// Looks the name up in one table that serves both the match and the error message, so a goal added
// there is accepted and listed at once.
bool ClientCommandLine::goal(const std::string& value)
{
    using Goal = ClientConfig::Goal;
    static const std::pair<const char*, Goal> kGoals[] = {
        {"hub", Goal::Hub},
        {"battle", Goal::Battle},
        {"level", Goal::Level},
        {"chapter", Goal::Chapter},
        {"cards", Goal::Cards},
        {"tech", Goal::Tech},
        {"dungeon", Goal::Dungeon},
        {"home", Goal::Home},
        {"friends", Goal::Friends},
        {"guild", Goal::Guild},
        {"pk", Goal::Pk},
        {"side", Goal::Side},
        {"visit", Goal::Visit},
        {"evolve", Goal::Evolve},
        {"tour", Goal::Tour},
        {"boss", Goal::Boss},
        {"tutorial", Goal::Tutorial},
        {"skill", Goal::Skill},
        {"equip", Goal::Equip},
        {"tower", Goal::Tower},
        {"arena", Goal::Arena},
        {"gold", Goal::Gold},
        {"draw", Goal::Draw},
        {"nanban", Goal::Nanban},
        {"tournament", Goal::Tournament},
    };
    // The match is exact and case-sensitive. Inside the loop `goal` is the table's value, not this
    // method.
    for (const auto& [name, goal] : kGoals) {
        if (value != name) continue;
        config_.goal = goal;
        return true;
    }
    std::string names;
    for (std::size_t i = 0; i < std::size(kGoals); ++i) {
        // Puts nothing before the first name, " or " before the last and a comma before those
        // between, giving "hub, battle, ... nanban or tournament".
        names += (i == 0 ? "" : i + 1 == std::size(kGoals) ? " or " : ", ") + std::string(kGoals[i].first);
    }
    return fail("--goal takes " + names + ", not " + value);
}

// Stores the time when it lies between 0 and `max`, both included, and otherwise leaves `out` as
// it was. With a limit of 604800, "604800" passes and "604801" is refused with a message naming
// the option, the limit and the value.
bool ClientCommandLine::seconds(const std::string& option, const std::string& value, double max, double& out)
{
    double number = 0;
    if (!decimal(value, number) || number > max) {
        return fail(option + " takes seconds from 0 to " + std::to_string(static_cast<long>(max)) + ", not " + value);
    }
    out = number;
    return true;
}

// Checks the form of the address and nothing more: a lower-case http or https prefix, something
// after it, and plain visible ASCII throughout. `out` changes only on success.
bool ClientCommandLine::address(const std::string& option, const std::string& value, std::string& out)
{
    // compare() with a text shorter than the prefix simply finds it different, so short and empty
    // values need no length test of their own.
    const bool web = value.compare(0, 7, "http://") == 0 || value.compare(0, 8, "https://") == 0;
    const bool hasHost = web && value.size() > (value[4] == 's' ? 8u : 7u);
    bool printable = true;
    // Refuses spaces, control characters and DEL. Bytes from 0x80 up fail too, whichever way char
    // is signed: as negative numbers they miss the lower bound, as positive ones the upper.
    for (char c : value) printable = printable && c > ' ' && c < 0x7f;
    if (!hasHost || !printable) return fail(option + " takes an http:// or https:// address, not " + value);
    out = value;
    return true;
}

}  // namespace tkclient
