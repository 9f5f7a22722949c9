#pragma once
#include <string>
#include <vector>

#include "DevServerConfig.h"

namespace devserver {

/// The program's command line: options into a DevServerConfig, and the
/// help text. Plain value.
class CommandLine {
public:
    enum class Outcome {
        Run,    ///< config() is filled
        Help,   ///< --help was asked for
        Error,  ///< error() says what is wrong
    };

    /// `defaults` holds the folders and file used when no option names
    /// them (the program's build-time defaults).
    CommandLine(const std::vector<std::string>& args, const DevServerConfig& defaults);

    Outcome outcome() const { return outcome_; }
    const DevServerConfig& config() const { return config_; }
    const std::string& error() const { return error_; }

    static std::string helpText(const DevServerConfig& defaults);

private:
    bool port(const std::string& option, const std::string& value, int& out);
    bool level(const std::string& option, const std::string& value, int& out);
    bool bossOpensIn(const std::string& value);
    bool arenaStage(const std::string& value);

    /// The largest level id --fight-on-entry and --progress take.
    static constexpr long kMaxLevelId = 999999999;
    /// The latest --boss-opens-in: a week.
    static constexpr long kMaxBossDelay = 7L * 24 * 3600;

    Outcome outcome_ = Outcome::Run;
    DevServerConfig config_;
    std::string error_;
};

}  // namespace devserver
