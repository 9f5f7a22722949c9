// What the trace says of the game connection: a connection that closes and
// is made again between two frames still shows as closed and connected.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "SceneWatcher.h"
#include "Trace.h"
#include "net/SocketClient.h"
#include "support/WaitUntil.h"
#include "support/game/GameSession.h"

namespace tkclient {
namespace {

class SceneWatcherTest : public ::testing::Test {
protected:
    void SetUp() override { stream = open_memstream(&buffer, &size); }
    void TearDown() override
    {
        if (stream != nullptr) std::fclose(stream);
        std::free(buffer);
    }
    std::string printed()
    {
        std::fflush(stream);
        return std::string(buffer, size);
    }
    static int count(const std::string& text, const std::string& part)
    {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
        return n;
    }

    eng::test::GameSession game;
    std::FILE* stream = nullptr;
    char* buffer = nullptr;
    std::size_t size = 0;
};

TEST_F(SceneWatcherTest, AReconnectBetweenTwoFramesShowsAsClosedAndConnected)
{
    Trace trace(stream, false);
    SceneWatcher watcher(trace);
    ASSERT_TRUE(game.startServer());
    ASSERT_TRUE(game.connect());
    watcher.afterFrame();
    ASSERT_EQ(count(printed(), "net    connected"), 1) << printed();

    // No frame runs while the connection goes and comes back.
    SocketClient* client = SocketClient::shareSocketClient();
    const int before = client->connectionCount();
    client->disconnect();
    client->initConnect(false);
    ASSERT_TRUE(eng::test::waitUntil([&] { return client->getConnectResult() == SocketClient::kConnected; }));
    ASSERT_EQ(client->connectionCount(), before + 1);
    watcher.afterFrame();

    const std::string out = printed();
    EXPECT_EQ(count(out, "net    connection closed"), 1) << out;
    EXPECT_EQ(count(out, "net    connected"), 2) << out;
    // The next frame, with nothing new, adds nothing.
    watcher.afterFrame();
    EXPECT_EQ(printed(), out);
}

}  // namespace
}  // namespace tkclient
