#pragma once

namespace eng::test {

/// Drops every game singleton (joining the connection's threads), so that
/// the next use of each builds a fresh one: every model that enlisted with
/// the model registry, the socket client, the app entry and the util
/// singletons; clears the headless Java side, channel SDK and audio.
void resetGameSingletons();

}  // namespace eng::test
