#pragma once
#include <string>
#include <utility>
#include <vector>

namespace toolcli {

/// A tool's command line read with CLI11: switches, options taking one
/// value, and the faults worded the way the tools' users know them.
/// Plain value; the tool checks each value itself.
class ToolOptions {
public:
    /// One option taking a value, as given on the command line.
    struct Given {
        std::string option;
        std::string value;
    };

    /// `switches` take no value ("--help" and "-h" are always known);
    /// `valued` take one.
    ToolOptions(std::vector<std::string> switches, std::vector<std::string> valued);

    /// Reads `args`; false with error() set on an unknown option or a
    /// missing or empty value.
    [[nodiscard]] bool parse(const std::vector<std::string>& args);

    bool helpAsked() const { return help_; }
    /// Whether the switch was given.
    bool has(const std::string& option) const;
    /// Every valued option given, in command-line order.
    const std::vector<Given>& given() const { return given_; }
    const std::string& error() const { return error_; }

private:
    std::vector<std::string> switches_;
    std::vector<std::string> valued_;
    std::vector<std::string> switchesSeen_;
    std::vector<Given> given_;
    bool help_ = false;
    std::string error_;
};

}  // namespace toolcli
