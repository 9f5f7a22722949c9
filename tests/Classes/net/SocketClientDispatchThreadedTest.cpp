// Frames from the fake game server to the observers: cutting, hand-over to
// the main thread and the one-frame-per-engine-frame dispatch.
#include <climits>

#include "SocketClientFixture.h"
#include "net/WireLimits.h"
#include "support/TableTest.h"
#include "util/ParseUtil.h"

namespace {

using eng::test::Body;
using eng::test::FakeGameServer;

/// Posts as "name@offset", the offset in frames counted from the first post
/// (so the test does not depend on how many frames the hand-over took).
std::vector<std::string> relativePosts(const std::vector<eng::PostRecord>& records)
{
    std::vector<std::string> out;
    // front() on an empty vector is undefined, so this returns first.
    if (records.empty()) return out;
    const unsigned long long first = records.front().frame;
    // Records are in posting order, so the unsigned difference cannot go below zero. Posts on
    // frames 12, 12 and 13 become @0, @0 and @1.
    for (const eng::PostRecord& r : records) out.push_back(r.name + "@" + std::to_string(r.frame - first));
    return out;
}

TEST_F(SocketClientFixture, TwoFramesInOneReadGoOutOnTwoSuccessiveFrames)
{
    startServer();
    ASSERT_TRUE(connect());
    std::vector<std::string> seen;
    // The observers capture the test's locals by reference, so dispatching must happen while those
    // are in scope.
    observe("cmd7", [&](eng::Text* body) {
        std::string id;
        int value = 0;
        ParseUtil::readString(*body, id);
        ParseUtil::readInt(*body, value);
        seen.push_back(id + ":" + std::to_string(value));
    });
    server.pushRaw(FakeGameServer::frame(7, Body().str("p1").i32(42)) + FakeGameServer::frame(9002, Body().i16(0)));
    // Both frames must be queued before the first step; otherwise a late second frame could widen
    // the gap between the posts.
    ASSERT_TRUE(waitForQueued(2));
    // More steps than two frames need, so that a repeated post would show up.
    step(10);
    EXPECT_EQ(relativePosts(harness->posts()),
              (std::vector<std::string>{"cmd7@0", "lcmd7@0", "cmd9002@1", "lcmd9002@1"}));
    EXPECT_EQ(seen, std::vector<std::string>{"p1:42"});
    // Idle again: the dispatch step pauses itself.
    EXPECT_TRUE(eng::Scheduler::shared().isPaused(client));
}

TEST_F(SocketClientFixture, TheTraceSeesEveryWrittenRequestAndEveryFrameBeforeItsPost)
{
    startServer();
    ASSERT_TRUE(connect());
    client->sendData(0);
    client->sendData(3, Body().str("p1"));
    using Traced = std::vector<std::pair<short, std::string>>;
    // Compared without waiting: the trace is complete once sendData returns.
    EXPECT_EQ(sentTrace, (Traced{{0, ""}, {3, Body().str("p1")}}));

    // Each received entry ends in "|" and the number of posts recorded so far, so the count has to
    // start from zero here.
    eng::Notifications::shared().clearRecords();
    // The first frame is traced at "|0". It then makes its cmd and lcmd posts, so the second, with
    // an empty body, reads "|2".
    server.pushRaw(FakeGameServer::frame(3, Body().str("role")) + FakeGameServer::frame(9003, ""));
    ASSERT_TRUE(waitForQueued(2));
    step(10);
    // The second frame's trace comes after the first frame's two posts.
    EXPECT_EQ(receivedTrace, (Traced{{3, Body().str("role").bytes() + "|0"}, {9003, "|2"}}));
}

TEST_F(SocketClientFixture, ObserversShareTheBodyAndSeeWhatEarlierOnesLeft)
{
    startServer();
    ASSERT_TRUE(connect());
    eng::Ref<Listener> second = eng::make<Listener>();
    std::string id;
    int value = 0;
    std::size_t leftForSecond = 0;
    observe("cmd100", [&](eng::Text* body) { ParseUtil::readString(*body, id); });
    // Registered after the first observer and therefore run after it, on the same body object.
    eng::Notifications::shared().observe(second.get(), "cmd100", [&](eng::Object* o) {
        auto* body = dynamic_cast<eng::Text*>(o);
        leftForSecond = body->size();
        ParseUtil::readInt(*body, value);
    });
    server.push(100, Body().str("card-1").i32(-9));
    ASSERT_TRUE(waitForQueued(1));
    step(5);
    EXPECT_EQ(id, "card-1");
    // readString consumed the string from the shared body, leaving only the 4 bytes of the
    // integer.
    EXPECT_EQ(leftForSecond, 4u);
    EXPECT_EQ(value, -9);
    // The callback refers to this test's locals, so it is removed before they go out of scope.
    eng::Notifications::shared().forgetAll(second.get());
}

TEST_F(SocketClientFixture, BodyKeepsZeroBytesAndNegativeCommandsKeepTheirSign)
{
    startServer();
    ASSERT_TRUE(connect());
    std::string got;
    observe("cmd-5", [&](eng::Text* body) { got = body->str(); });
    // The size is given because the body begins with zero bytes, which would end a plain literal.
    server.push(-5, std::string("\0\0x", 3));
    ASSERT_TRUE(waitForQueued(1));
    step(5);
    EXPECT_EQ(got, std::string("\0\0x", 3));
    EXPECT_TRUE(eng::Notifications::shared().wasPosted("lcmd-5"));
}

TEST_F(SocketClientFixture, UnobservedCommandIsPostedAndLogged)
{
    startServer();
    ASSERT_TRUE(connect());
    server.push(4321, "abcd");
    ASSERT_TRUE(waitForQueued(1));
    step(5);
    // Both posts are made even with nobody listening; the log line is an addition, not a
    // replacement.
    EXPECT_TRUE(eng::Notifications::shared().wasPosted("cmd4321"));
    EXPECT_TRUE(eng::Notifications::shared().wasPosted("lcmd4321"));
    EXPECT_TRUE(eng::Log::shared().contains("no observer for cmd4321 (4 bytes)"));
}

// Columns: name, write pieces of the server (cycled), frames pushed.
struct SplitCase {
    const char* name;
    std::vector<std::size_t> pieces;
    int frames;
};
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class SplitDelivery : public SocketClientFixture, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitDelivery, FramesArriveWholeAndInOrder)
{
    const SplitCase& c = GetParam();
    startServer();
    ASSERT_TRUE(connect());
    std::vector<std::string> bodies;
    for (int i = 0; i < c.frames; ++i) {
        // Each frame has its own command number, so an observer fires for its frame alone and
        // `bodies` records the order of arrival.
        observe("cmd" + std::to_string(20 + i), [&](eng::Text* body) { bodies.push_back(body->str()); });
    }
    // The chunking is set before the push so that it applies to the whole stream.
    server.setWriteChunks(c.pieces, std::chrono::microseconds(500));
    std::string stream;
    for (int i = 0; i < c.frames; ++i) {
        stream += FakeGameServer::frame(static_cast<short>(20 + i), Body().str("body-" + std::to_string(i)).i32(i));
    }
    server.pushRaw(stream);
    ASSERT_TRUE(waitForQueued(static_cast<std::size_t>(c.frames)));
    // One step per frame, with three to spare for the hand-over and for surplus posts to appear.
    step(c.frames + 3);
    ASSERT_EQ(bodies.size(), static_cast<std::size_t>(c.frames));
    for (int i = 0; i < c.frames; ++i) {
        EXPECT_EQ(bodies[static_cast<std::size_t>(i)], Body().str("body-" + std::to_string(i)).i32(i).bytes());
    }
}

// Pieces of 2 and 3 first cut inside the 4-byte length, then between the two command bytes. Frames
// here are at least 16 bytes, so pieces of 13 end at shifting places and span frame boundaries.
INSTANTIATE_TEST_SUITE_P(SocketClient, SplitDelivery,
                         ::testing::Values(SplitCase{"trickle", {1}, 2}, SplitCase{"lengthFieldSplit", {2, 3, 7}, 3},
                                           SplitCase{"headerThenBody", {6, 100}, 2},
                                           SplitCase{"piecesAcrossFrames", {13}, 4}),
                         eng::test::RowName());

// Columns: name, declared length of the frame after a good one.
struct BadLengthCase {
    const char* name;
    int length;
};
void PrintTo(const BadLengthCase& c, std::ostream* os)
{
    *os << c.name;
}

class BadLength : public SocketClientFixture, public ::testing::WithParamInterface<BadLengthCase> {};

TEST_P(BadLength, EndsTheReceiveThreadButQueuedFramesStillGoOut)
{
    startServer();
    ASSERT_TRUE(connect());
    server.pushRaw(FakeGameServer::frame(7, "ok") + FakeGameServer::header(GetParam().length, 8) + "more");
    // The receive thread stops by itself at the bad header, so this is waited for, not triggered
    // by the test.
    ASSERT_TRUE(eng::test::waitUntil([&] { return !client->isConnected(); }));
    // The two queries differ: isConnected() turns false once receiving has ended, while
    // hasConnection() stays true because the dead connection has not been cleared away yet.
    EXPECT_TRUE(client->hasConnection());
    // The good frame stays in the queue and the malformed one never enters it.
    EXPECT_EQ(client->queuedResponses(), 1u);
    step(10);
    EXPECT_EQ(relativePosts(harness->posts()), (std::vector<std::string>{"cmd7@0", "lcmd7@0"}));
    EXPECT_TRUE(eng::Log::shared().contains("out of range"));
    // Dead: the next request reconnects.
    client->sendData(1);
    EXPECT_EQ(startChecks, 1);
}

// The rows lie on both sides of the valid range: five is one less than the header size and
// overMaximum one more than the largest frame.
INSTANTIATE_TEST_SUITE_P(SocketClient, BadLength,
                         ::testing::Values(BadLengthCase{"zero", 0}, BadLengthCase{"five", 5},
                                           BadLengthCase{"negative", -1}, BadLengthCase{"mostNegative", INT_MIN},
                                           BadLengthCase{"overMaximum", WireLimits::kMaxFrameLength + 1}),
                         eng::test::RowName());

TEST_F(SocketClientFixture, FramesFasterThanTheDispatchDropTheConnectionAtTheQueueLimit)
{
    startServer();
    ASSERT_TRUE(connect());
    // Two frames this large and the small one fit under the limit; the third
    // large one does not, and the frame after it is never read.
    const std::string large(WireLimits::kMaxBodyLength - 100, 'b');
    // Checks the premise against the current limits: 8 is the size of "small!!!", and each queued
    // frame counts its header too. Changing a limit could otherwise quietly alter how many frames
    // fit.
    ASSERT_LE(2 * (large.size() + WireLimits::kHeaderSize) + 8 + WireLimits::kHeaderSize, WireLimits::kMaxQueuedBytes);
    std::string flood = FakeGameServer::frame(7, "small!!!");
    for (int i = 0; i < 3; ++i) flood += FakeGameServer::frame(9, large);
    flood += FakeGameServer::frame(8, "after");
    // No step runs while the flood arrives, so nothing leaves the queue and the limit is reached.
    server.pushRaw(flood);
    ASSERT_TRUE(eng::test::waitUntil([&] { return !client->isConnected(); }));
    // The small frame and two large ones. The frame that would cross the limit is dropped, not
    // stored in part.
    EXPECT_EQ(client->queuedResponses(), 3u);
    EXPECT_TRUE(eng::Log::shared().contains("frame 9 would take the undispatched frames over"));
    step(10);
    // Dropping the connection does not discard what was queued, and the pace stays at one frame
    // per engine frame.
    EXPECT_EQ(relativePosts(harness->posts()),
              (std::vector<std::string>{"cmd7@0", "lcmd7@0", "cmd9@1", "lcmd9@1", "cmd9@2", "lcmd9@2"}));
    // Dead: the next request reconnects.
    client->sendData(1);
    EXPECT_EQ(startChecks, 1);
}

TEST_F(SocketClientFixture, CloseInTheMiddleOfAFrameDispatchesOnlyWholeFrames)
{
    startServer();
    ASSERT_TRUE(connect());
    const std::string cut = FakeGameServer::frame(31, "never whole");
    // The second frame lacks just its last byte, the closest an incomplete frame can come to being
    // whole.
    server.pushRaw(FakeGameServer::frame(30, "whole") + cut.substr(0, cut.size() - 1));
    server.closeClient();
    ASSERT_TRUE(eng::test::waitUntil([&] { return !client->isConnected(); }));
    step(10);
    EXPECT_EQ(relativePosts(harness->posts()), (std::vector<std::string>{"cmd30@0", "lcmd30@0"}));
}

TEST_F(SocketClientFixture, SilentServerLeavesTheWaitOpen)
{
    startServer();
    server.setSilent(true);
    ASSERT_TRUE(connect());
    client->sendData(3, Body().str("p1"));
    ASSERT_TRUE(server.waitForRequests(1));
    // Long enough to show that a missing answer causes neither a post nor a disconnect within 120
    // engine frames.
    step(120);
    EXPECT_EQ(overlays, std::vector<std::string>{"cmd3"});
    EXPECT_TRUE(harness->posts().empty());
    EXPECT_TRUE(client->isConnected());
}

TEST_F(SocketClientFixture, AnsweredRequestReleasesItsWait)
{
    startServer();
    // Scripted before the request is sent, so the server has the answer ready when it arrives.
    server.answer(3, Body().u8(1));
    ASSERT_TRUE(connect());
    client->sendData(3, Body().str("p1"));
    ASSERT_TRUE(waitForQueued(1));
    step(5);
    // The list reads the same as with the silent server: the entry stays after the answer, so it
    // is the posts below that tell the two cases apart.
    EXPECT_EQ(overlays, std::vector<std::string>{"cmd3"});
    EXPECT_EQ(relativePosts(harness->posts()), (std::vector<std::string>{"cmd3@0", "lcmd3@0"}));
}

TEST_F(SocketClientFixture, ObserverThatDisconnectsLeavesTheStepPaused)
{
    startServer();
    ASSERT_TRUE(connect());
    // Disconnects from within the post of cmd40, while the dispatch step is still working on that
    // frame.
    observe("cmd40", [&](eng::Text*) { client->disconnect(); });
    server.pushRaw(FakeGameServer::frame(40, "") + FakeGameServer::frame(41, ""));
    // Command 41 must already be queued, so that its absence from the posts is due to the
    // disconnect.
    ASSERT_TRUE(waitForQueued(2));
    step(10);
    // lcmd40 still goes out because the frame being dispatched is finished, while the queued 41 is
    // forgotten.
    EXPECT_EQ(relativePosts(harness->posts()), (std::vector<std::string>{"cmd40@0", "lcmd40@0"}));
    // The step must stay paused after the observer returns, since there is no connection left to
    // serve.
    EXPECT_TRUE(eng::Scheduler::shared().isPaused(client));
    EXPECT_FALSE(client->hasConnection());
    EXPECT_EQ(client->queuedResponses(), 0u);
    EXPECT_TRUE(server.waitForNoConnection());
}

TEST_F(SocketClientFixture, ObserverMaySendFromInsideTheDispatch)
{
    startServer();
    // A request with command 50 is answered under command 51, whose observer then sends 52.
    server.answer(50, 51, "");
    ASSERT_TRUE(connect());
    // Sending has to work while a frame is being dispatched: a lock held across the observers and
    // also needed by sendData would hang here.
    observe("cmd51", [&](eng::Text*) { client->sendData(52); });
    client->sendData(50);
    ASSERT_TRUE(waitForQueued(1));
    step(3);
    ASSERT_TRUE(server.waitForRequests(2));
    // Requests are kept in order of arrival: index 0 is the 50 sent by the test, index 1 the one
    // sent by the observer.
    EXPECT_EQ(server.requests()[1].command, 52);
}

}  // namespace
