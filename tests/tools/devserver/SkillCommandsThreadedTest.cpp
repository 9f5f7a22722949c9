// The skill commands against the real development server on loopback with
// veteran roles: the book stacks (130), a refused and an accepted learn
// (132), an extraction (136) and the stacks it leaves, all in exact bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "SkillService.h"
#include "net/Command.h"
#include "support/game/Body.h"

namespace devserver::test {
namespace {

using eng::test::Body;

class SkillsOnLoopback : public ServerFixture {
protected:
    void SetUp() override
    {
        DevServerConfig c = config();
        c.veteran = true;
        ASSERT_TRUE(startServer(std::move(c)));
        client = enterGame("02:00:00:00:00:61", true);
    }

    /// The first frame after sending `command` with `body`.
    std::optional<WireFrame> ask(short command, const std::string& body)
    {
        client->sendFrame(command, body);
        return client->readFrame();
    }

    std::unique_ptr<RawClient> client;
};

TEST_F(SkillsOnLoopback, TheStacksALearnAndAnExtraction)
{
    std::optional<WireFrame> books = ask(kCmdSkillBookList, Body().str("p1"));
    ASSERT_TRUE(books);
    ASSERT_EQ(books->command, kCmdSkillBookList);
    EXPECT_EQ(books->body.substr(0, 2), std::string(Body().i16(3)));
    EXPECT_EQ(books->body.substr(2, 8), std::string(Body().str("b1").i32(4)));

    // The veteran's skill card follows its three starters, ten spares and
    // the six cards of the two evolution stages.
    const std::string hero = "c20";
    std::optional<WireFrame> refused = ask(kCmdSkillLearn, Body().str("p1").str(hero).i32(15).str("b9"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, alert(SkillService::kNoSuchBooks));

    std::optional<WireFrame> learned = ask(kCmdSkillLearn, Body().str("p1").str(hero).i32(15).str("b1"));
    ASSERT_TRUE(learned);
    EXPECT_EQ(*learned, (WireFrame{kCmdSkillLearn, Body().u8(1).u8(1)}));

    std::optional<WireFrame> extracted = ask(kCmdExtractSkill, Body().str("p1").str(hero).i32(1));
    ASSERT_TRUE(extracted);
    EXPECT_EQ(*extracted, (WireFrame{kCmdExtractSkill, Body().u8(1).u8(1).i32(0).i32(0)}));

    // Book 2 had no stack: a fourth, after b1 lost its copy to the learn.
    std::optional<WireFrame> after = ask(kCmdSkillBookList, Body().str("p1"));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->body.substr(0, 2), std::string(Body().i16(4)));
    EXPECT_EQ(after->body.substr(2, 8), std::string(Body().str("b1").i32(4)));
    EXPECT_NE(after->body.find(std::string(Body().str("b4").i32(2))), std::string::npos);
}

}  // namespace
}  // namespace devserver::test
