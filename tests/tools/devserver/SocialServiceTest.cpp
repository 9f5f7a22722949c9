// The development server's friends, request by request without the
// network: the search by search id over roles and NPCs, requests to an NPC
// (accepted at once) and to a role (pushed with its next answer), the
// answer to requests, removals both ways, a veteran's start and the state
// file.
#include <gtest/gtest.h>
#include <json/json.h>

#include <sstream>

#include "GameService.h"
#include "Records.h"
#include "ServiceFixture.h"
#include "SocialWorld.h"
#include "StateFile.h"
#include "engine/core/Text.h"
#include "models/Social/Friend.h"
#include "support/game/GameSingletons.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"

namespace devserver::test {
namespace {

using eng::test::Body;

/// The ids of a list of rows in friend form (`request`: request form).
std::vector<std::string> ids(const std::string& bytes, bool request = false)
{
    // The bytes go through the client's own Friend reader, so a row the client could not read
    // fails here as well. Request rows and friend rows have different readers, which is why the
    // caller has to say which form it expects.
    eng::Text* body = eng::Text::create();
    body->assign(bytes);
    std::vector<std::string> out;
    // EXPECT and not ASSERT, since gtest's fatal checks need a function returning void. A bad row
    // is reported and the ids read so far still come back.
    EXPECT_TRUE(readList(*body, "rows", [&](eng::Text& b) {
        eng::Ref<Friend> row = Friend::create();
        if (!(request ? row->initWithApplyData(&b) : row->initWithData(&b))) return false;
        out.push_back(row->getFriendId()->str());
        return true;
    }));
    // Nothing may be left over: a row written with one field too many would otherwise pass
    // unnoticed when it is the last one.
    EXPECT_EQ(body->size(), 0u);
    return out;
}

/// The id of one friend-form row.
std::string rowId(const std::string& bytes)
{
    eng::Text* body = eng::Text::create();
    body->assign(bytes);
    eng::Ref<Friend> row = Friend::create();
    EXPECT_TRUE(row->initWithData(body));
    return row->getFriendId()->str();
}

// Two roles on two sessions of one service, so that a test can let one side act and then see what
// the other side is told.
class SocialService : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        a = roleFor("mac-a", "Hero");
        // `session` is taken right after each roleFor, before the next login goes through the same
        // fixture member.
        sessionA = session;
        b = roleFor("mac-b", "Rival");
        sessionB = session;
    }
    void TearDown() override { eng::test::resetGameSingletons(); }

    // Sends as the given side instead of through the fixture's `session`. The result is the answer
    // first, then whatever pushes were waiting for that side.
    std::vector<WireFrame> as(Session& who, short command, const std::string& body)
    {
        return service->handle(who, WireFrame{command, body});
    }
    // Reaches into the server's own state, to check it or to set it up without a request. The id
    // must be of an account that has a role, as neither step is checked.
    Role& role(const std::string& playerId) { return *world.findByPlayerId(playerId)->role; }

    std::string a;
    std::string b;
    Session sessionA;
    Session sessionB;
};

TEST_F(SocialService, ASearchFindsRolesAndNpcsButNotTheRoleItself)
{
    // A search takes the search id, which is not the player id that the found row carries.
    const std::string searchB = Records::searchId(role(b));
    std::vector<WireFrame> found = as(sessionA, 272, Body().str(a).str(searchB));
    ASSERT_EQ(found.size(), 1u);
    // A hit is the byte 1 followed by one friend row, hence the substr(1) before the row is read.
    ASSERT_EQ(found[0].body.substr(0, 1), std::string(1, '\1'));
    EXPECT_EQ(rowId(found[0].body.substr(1)), b);

    found = as(sessionA, 272, Body().str(a).str("800002"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(rowId(found[0].body.substr(1)), "n2");

    // A miss is the single byte 0 with no row behind it. Searching for oneself gives the same
    // answer as an id nobody has.
    EXPECT_EQ(as(sessionA, 272, Body().str(a).str("424242")), (std::vector<WireFrame>{{272, Body().u8(0)}}));
    EXPECT_EQ(as(sessionA, 272, Body().str(a).str(Records::searchId(role(a)))),
              (std::vector<WireFrame>{{272, Body().u8(0)}}));
}

TEST_F(SocialService, AnNpcAcceptsAtOnce)
{
    const std::vector<WireFrame> frames = as(sessionA, 273, Body().str(a).str("n2"));
    // Both frames come in one answer: 273 with 0 for a request that was sent, then 277 with the
    // new friend's row. A role's accept arrives later under the same 277.
    ASSERT_EQ(commands(frames), (std::vector<short>{273, 277}));
    EXPECT_EQ(frames[0].body, std::string(Body().u8(0)));
    EXPECT_EQ(rowId(frames[1].body), "n2");
    const std::vector<WireFrame> list = as(sessionA, 270, Body().str(a));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(ids(list[0].body), std::vector<std::string>{"n2"});
    // Asked again: already a friend, not sent.
    EXPECT_EQ(as(sessionA, 273, Body().str(a).str("n2")), (std::vector<WireFrame>{{273, Body().u8(1)}}));
}

TEST_F(SocialService, ARequestToARoleReachesItAndItsAcceptReachesTheAsker)
{
    // The asker gets only the 0 for "sent". Nothing about friendship follows until B has answered.
    EXPECT_EQ(as(sessionA, 273, Body().str(a).str(b)), (std::vector<WireFrame>{{273, Body().u8(0)}}));
    // B's next request brings the push.
    std::vector<WireFrame> frames = as(sessionB, 0, "");
    // Command 0 with an empty body asks for nothing itself, so the second frame can only be the
    // waiting push.
    ASSERT_EQ(commands(frames), (std::vector<short>{0, 276}));
    frames = as(sessionB, 271, Body().str(b));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(ids(frames[0].body, true), std::vector<std::string>{a});

    // The body is the role's own id, 1 to accept or 0 to refuse, a 16-bit count and that many
    // asker ids.
    frames = as(sessionB, 274, Body().str(b).u8(1).i16(1).str(a));
    ASSERT_EQ(frames.size(), 1u);
    // The answer opens with 1 for success and the accept byte sent back; the rows of the new
    // friends start at offset 2.
    EXPECT_EQ(frames[0].body.substr(0, 2), std::string("\1\1"));
    EXPECT_EQ(ids(frames[0].body.substr(2)), std::vector<std::string>{a});
    EXPECT_TRUE(role(b).friendRequestIds.empty());
    frames = as(sessionA, 0, "");
    ASSERT_EQ(commands(frames), (std::vector<short>{0, 277}));
    EXPECT_EQ(rowId(frames[1].body), b);
    // One accept has to fill both lists, A's as well as B's.
    EXPECT_EQ(ids(as(sessionA, 270, Body().str(a))[0].body), std::vector<std::string>{b});
    EXPECT_EQ(ids(as(sessionB, 270, Body().str(b))[0].body), std::vector<std::string>{a});

    // A removal leaves both lists and tells the other.
    EXPECT_EQ(as(sessionB, 275, Body().str(b).str(a)), (std::vector<WireFrame>{{275, Body().u8(1).str(a)}}));
    frames = as(sessionA, 0, "");
    ASSERT_EQ(commands(frames), (std::vector<short>{0, 278}));
    // The push of a removal carries just the id of the role that removed, not a friend row.
    EXPECT_EQ(frames[1].body, std::string(Body().str(b)));
    EXPECT_TRUE(role(a).friendIds.empty());
}

TEST_F(SocialService, ARefusalAddsNobodyAndUnknownIdsAreRefused)
{
    (void)as(sessionA, 273, Body().str(a).str(b));
    (void)as(sessionB, 0, "");  // takes the push of the request
    std::vector<WireFrame> frames = as(sessionB, 274, Body().str(b).u8(0).i16(1).str(a));
    ASSERT_EQ(frames.size(), 1u);
    // The length is given because the second byte is zero: built from the bare literal, the string
    // would end after "\1".
    EXPECT_EQ(frames[0].body.substr(0, 2), std::string("\1\0", 2));
    EXPECT_TRUE(role(b).friendIds.empty());
    EXPECT_TRUE(role(b).friendRequestIds.empty());
    // The refusal above emptied B's requests, and "nobody" never asked, so the accept is answered
    // with a lone 0 and no list.
    EXPECT_EQ(as(sessionB, 274, Body().str(b).u8(1).i16(1).str("nobody")),
              (std::vector<WireFrame>{{274, Body().u8(0)}}));
    EXPECT_EQ(as(sessionB, 275, Body().str(b).str("nobody")), (std::vector<WireFrame>{{275, Body().u8(0)}}));
    // The count says 2 but one id follows. A body that ends early gets the error alert, not an
    // answer for the ids that could be read.
    EXPECT_EQ(as(sessionB, 274, Body().str(b).u8(1).i16(2).str(a)), std::vector<WireFrame>{alert("error")});
}

TEST_F(SocialService, AFriendlyPkFightsAFriendWithItsTechnologyAndRefusesAStranger)
{
    EXPECT_EQ(as(sessionA, 280, Body().str(a).str(b)),
              std::vector<WireFrame>{alert(devserver::SocialService::kNotAFriend)});
    (void)as(sessionA, 273, Body().str(a).str(b));
    (void)as(sessionB, 0, "");  // takes the push of the request
    (void)as(sessionB, 274, Body().str(b).u8(1).i16(1).str(a));
    (void)as(sessionA, 0, "");  // takes the push of the accept
    // Set straight on the role, with one technology at level 0 to show that such an entry is sent
    // too.
    role(b).techLevels = {{1, 3}, {3, 0}};
    // No answer 280: the friend's technology levels by slot, then its leader
    // card under a battle id of its own.
    std::vector<WireFrame> frames = as(sessionA, 280, Body().str(a).str(b));
    ASSERT_EQ(commands(frames), (std::vector<short>{520, 500}));
    // Two entries, then id and level of each: 1 at 3, 3 at 0.
    EXPECT_EQ(frames[0].body, std::string(Body().i16(2).i32(1).i32(3).i32(3).i32(0)));
    // Only these pieces of the battle are looked for; the rest of the frame is left open.
    EXPECT_NE(frames[1].body.find(Body().u8(1).str(b).str("Rival").bytes()), std::string::npos);
    EXPECT_NE(frames[1].body.find(Body().str("o1").bytes()), std::string::npos);
}

TEST_F(SocialService, AnEntryDropsThePushesItsListsBringWhole)
{
    (void)as(sessionA, 273, Body().str(a).str(b));
    // B has a 276 waiting from the request above. The exact list of commands shows that the entry
    // leaves it out.
    EXPECT_EQ(commands(as(sessionB, 3, Body().str(b))),
              (std::vector<short>{3, 9003, 1009, 1015, 1020, 229, 293, 299, 180}));
    // The push is gone, not put off to the next answer, while the request itself stays in list
    // 271.
    EXPECT_EQ(commands(as(sessionB, 0, "")), (std::vector<short>{0}));
    EXPECT_EQ(ids(as(sessionB, 271, Body().str(b))[0].body, true), std::vector<std::string>{a});
}

TEST_F(SocialService, AVeteranStartsWithAnNpcFriendAndTwoNpcRequests)
{
    // Must come before roleFor, as the option works when a role is made. `send` then speaks for
    // this newest role.
    service->setVeteran(true);
    const std::string vet = roleFor("mac-v", "Veteran");
    EXPECT_EQ(ids(send(270, Body().str(vet))[0].body), std::vector<std::string>{"n1"});
    EXPECT_EQ(ids(send(271, Body().str(vet))[0].body, true), (std::vector<std::string>{"n2", "n3"}));
}

TEST_F(SocialService, TheStateFileKeepsFriendsAndRequestsAndOldFilesLoad)
{
    (void)as(sessionA, 273, Body().str(a).str("n1"));
    (void)as(sessionA, 273, Body().str(a).str(b));
    std::string error;
    std::optional<World> back = StateFile::decode(StateFile::encode(world), &error);
    ASSERT_TRUE(back) << error;
    // The NPC accepted at once and so is in A's friends. The request to B is still open and is
    // kept on B's side, under the asker's id.
    EXPECT_EQ(back->findByPlayerId(a)->role->friendIds, std::vector<std::string>{"n1"});
    EXPECT_EQ(back->findByPlayerId(b)->role->friendRequestIds, std::vector<std::string>{a});

    // A file saved before friends were kept.
    Json::Value state;
    // The old file is made from today's text by taking the two members out, so everything else in
    // it stays valid.
    std::istringstream in(StateFile::encode(world));
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &state, &error)) << error;
    int stripped = 0;
    for (Json::Value& account : state["accounts"]) {
        if (!account.isMember("role")) continue;
        account["role"].removeMember("friends");
        account["role"].removeMember("friendRequests");
        ++stripped;
    }
    // Both roles from SetUp must have been found, or the text decoded below would not be an old
    // one.
    ASSERT_EQ(stripped, 2);
    const std::string old = Json::writeString(Json::StreamWriterBuilder(), state);
    back = StateFile::decode(old, &error);
    ASSERT_TRUE(back) << error;
    // A had the friend "n1" in the full text, so an empty list also proves that the member was
    // really taken out.
    EXPECT_TRUE(back->findByPlayerId(a)->role->friendIds.empty());
}

}  // namespace
}  // namespace devserver::test
