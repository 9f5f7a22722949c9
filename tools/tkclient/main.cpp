// The headless client's program: options, the run, and a clean end on
// SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "ClientCommandLine.h"
#include "ClientRunner.h"

#ifndef TK_CLIENT_RESOURCES
#error "TK_CLIENT_RESOURCES must name the default package root"
#endif
#ifndef TK_CLIENT_DATA
#error "TK_CLIENT_DATA must name the default folder of confData.zip"
#endif
#ifndef TK_CLIENT_HOME
#error "TK_CLIENT_HOME must name the default writable folder"
#endif

namespace {
// SIGINT and SIGTERM share this handler and the signal number is dropped, so both ask for the same
// stop.
extern "C" void onStopSignal(int)
{
    // This runs in signal context, possibly midway through any other call, so everything reached
    // from here must stay async-signal-safe: no locks, allocation or stdio.
    tkclient::ClientRunner::requestStop();
}
}  // namespace

int main(int argc, char** argv)
{
    tkclient::ClientConfig defaults;
    defaults.resourcesDir = TK_CLIENT_RESOURCES;
    defaults.dataDir = TK_CLIENT_DATA;
    defaults.homeDir = TK_CLIENT_HOME;
    // Starting at argv + 1 drops the program name, so "tkclient --help" passes a single string,
    // "--help".
    const tkclient::ClientCommandLine line(std::vector<std::string>(argv + 1, argv + argc), defaults);
    switch (line.outcome()) {
        case tkclient::ClientCommandLine::Outcome::Help:
            std::fputs(tkclient::ClientCommandLine::helpText(defaults).c_str(), stdout);
            return 0;
        case tkclient::ClientCommandLine::Outcome::Error:
            std::fprintf(stderr, "tkclient: %s (see --help)\n", line.error().c_str());
            // Exit code 2 marks a rejected command line; help ends with 0.
            return 2;
        case tkclient::ClientCommandLine::Outcome::Run:
            break;
    }

    // A server that vanishes must not kill the client through a write.
    std::signal(SIGPIPE, SIG_IGN);
    // Installed before the runner is built, so a Ctrl-C during its construction reaches the
    // handler instead of killing the process.
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    tkclient::ClientRunner runner(line.config(), stdout);
    const int status = runner.run();
    if (status != 0) std::fprintf(stderr, "tkclient: %s\n", runner.message().c_str());
    return status;
}
