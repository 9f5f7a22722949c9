/*
 * Turns a tool's arguments into switches seen and option values in the order given, using a CLI11
 * parser built for the call. Faults come back as false with a text, not as exceptions. Call parse
 * once on an object, since its results are added to the fields and never cleared.
 */
#include "ToolOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <map>

namespace toolcli {

ToolOptions::ToolOptions(std::vector<std::string> switches, std::vector<std::string> valued)
    : switches_(std::move(switches)), valued_(std::move(valued))
{
}

bool ToolOptions::parse(const std::vector<std::string>& args)
{
    CLI::App app{"tool"};
    // The tools print their own help text and word their own faults.
    app.set_help_flag();
    app.allow_extras();
    app.add_flag("-h,--help", help_);
    for (const std::string& name : switches_) app.add_flag(name);
    for (const std::string& name : valued_) {
        // Zero values are taken so that a missing one is worded like an empty one.
        app.add_option(name)->expected(0, 1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    }
    // CLI11 takes a vector of arguments last one first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& fault) {
        error_ = fault.what();
        return false;
    }
    const std::vector<std::string> unknown = app.remaining();
    if (!unknown.empty()) {
        error_ = "unknown option " + unknown.front();
        return false;
    }
    // Help ends the reading here, so has() and given() stay empty, and a missing value is no
    // fault.
    if (help_) return true;
    std::map<const CLI::Option*, std::size_t> occurrence;
    for (const CLI::Option* option : app.parse_order()) {
        const std::string name = option->get_name();
        // Pairs the nth sighting of an option with its nth result: after "--a 1 --b 2 --a 3" the
        // second --a has index 1 and takes 3.
        const std::size_t index = occurrence[option]++;
        if (std::find(switches_.begin(), switches_.end(), name) != switches_.end()) {
            switchesSeen_.push_back(name);
            continue;
        }
        if (std::find(valued_.begin(), valued_.end(), name) == valued_.end()) continue;
        const std::string value = index < option->results().size() ? option->results()[index] : std::string();
        if (value.empty()) {
            error_ = name + " needs a value";
            return false;
        }
        given_.push_back({name, value});
    }
    return true;
}

bool ToolOptions::has(const std::string& option) const
{
    return std::find(switchesSeen_.begin(), switchesSeen_.end(), option) != switchesSeen_.end();
}

}  // namespace toolcli
