// The development game server's program: options, the ready line, and a
// clean stop on SIGINT or SIGTERM.
#include <asio/io_context.hpp>
#include <asio/signal_set.hpp>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DevServer.h"
#include "engine/core/Log.h"

#ifndef TK_DEVSERVER_RESOURCES
#error "TK_DEVSERVER_RESOURCES must name the default resources folder"
#endif
#ifndef TK_DEVSERVER_STATE
#error "TK_DEVSERVER_STATE must name the default state file"
#endif

int main(int argc, char** argv)
{
    devserver::DevServerConfig defaults;
    defaults.resourcesDir = TK_DEVSERVER_RESOURCES;
    defaults.statePath = TK_DEVSERVER_STATE;
    const devserver::CommandLine line(std::vector<std::string>(argv + 1, argv + argc), defaults);
    switch (line.outcome()) {
        case devserver::CommandLine::Outcome::Help:
            std::fputs(devserver::CommandLine::helpText(defaults).c_str(), stdout);
            return 0;
        case devserver::CommandLine::Outcome::Error:
            std::fprintf(stderr, "devserver: %s (see --help)\n", line.error().c_str());
            return 2;
        case devserver::CommandLine::Outcome::Run:
            break;
    }

    // A client that vanishes must not kill the server through a write.
    std::signal(SIGPIPE, SIG_IGN);
    // Set up before any thread starts, so that every thread leaves the two
    // signals to this handler.
    asio::io_context signals;
    asio::signal_set stopSignals(signals, SIGINT, SIGTERM);
    int received = 0;
    stopSignals.async_wait([&](const std::error_code& error, int number) {
        if (!error) received = number;
    });

    devserver::DevServer server(line.config());
    if (!server.start()) {
        std::fprintf(stderr, "devserver: not started\n");
        return 1;
    }
    std::printf("%s\n", server.readyLine().c_str());
    std::fflush(stdout);

    signals.run();
    eng::log("devserver: signal %d, stopping", received);
    server.stop();
    std::printf("devserver stopped\n");
    std::fflush(stdout);
    return 0;
}
