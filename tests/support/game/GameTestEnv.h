#pragma once
#include <string>
#include <vector>

#include "support/LoopbackPorts.h"
#include "support/TempDir.h"

namespace eng::test {

/// What a test of the screen framework needs around the engine harness: a
/// private writable folder (the saved settings start empty), the shipped
/// resources on the search paths (layouts, art, text tables), the text
/// tables loaded, the layout classes registered, and the update server
/// (server list, patches) pointed at a loopback port that refuses every
/// connection, so no test reaches out of the machine; on destruction every
/// game singleton is dropped and the audio is silenced, so the next test
/// starts from scratch. Make it after the Harness. Plain value on the
/// test's stack.
class GameTestEnv {
public:
    /// The search paths the tests use: the shipped resource folders.
    static std::vector<std::string> resourcePaths();

    GameTestEnv();
    ~GameTestEnv();
    GameTestEnv(const GameTestEnv&) = delete;
    GameTestEnv& operator=(const GameTestEnv&) = delete;

    const ScopedWritablePath& writable() const { return writable_; }

private:
    ScopedWritablePath writable_;
    std::vector<std::string> previousPaths_;
    RefusingPort updateServer_;
};

}  // namespace eng::test
