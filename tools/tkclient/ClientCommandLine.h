#pragma once
#include <string>
#include <vector>

#include "ClientConfig.h"

namespace tkclient {

/// The program's command line: options into a ClientConfig, and the help
/// text. Plain value.
class ClientCommandLine {
public:
    enum class Outcome {
        Run,    ///< config() is filled
        Help,   ///< --help was asked for
        Error,  ///< error() says what is wrong
    };

    /// `defaults` holds the folders used when no option names them (the
    /// program's build-time defaults).
    ClientCommandLine(const std::vector<std::string>& args, const ClientConfig& defaults);

    Outcome outcome() const { return outcome_; }
    const ClientConfig& config() const { return config_; }
    const std::string& error() const { return error_; }

    static std::string helpText(const ClientConfig& defaults);

private:
    bool fail(std::string message);
    bool goal(const std::string& value);
    bool seconds(const std::string& option, const std::string& value, double max, double& out);
    bool address(const std::string& option, const std::string& value, std::string& out);

    Outcome outcome_ = Outcome::Run;
    ClientConfig config_;
    std::string error_;
};

}  // namespace tkclient
