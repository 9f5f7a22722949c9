// The development server's guilds through its game service: the five fixed
// guilds ranked ahead of the roles' guilds, founding, the search, the
// applications (the first two fixed guilds take a role in at once), the
// people of a guild, leaving, dissolving and the technologies, and the
// state file keeping it all (an older file without guilds still loads),
// the applicants decided too.
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "GuildRules.h"
#include "GuildService.h"
#include "ServiceFixture.h"
#include "StateFile.h"
#include "engine/core/Text.h"
#include "models/Guild/GuildInfo.h"
#include "models/Social/Friend.h"
#include "net/Command.h"
#include "support/game/Body.h"
#include "util/ParseUtil.h"

namespace devserver::test {
namespace {

using eng::test::Body;

/// The guild records of an `i16 n | n × guild record` body, in order.
std::vector<GuildView> readGuilds(const std::string& bytes)
{
    // Reads the records with the GuildInfo model, one after another from the same body, so each
    // read starts where the last one ended.
    eng::Text body;
    body.assign(bytes);
    short count = 0;
    std::vector<GuildView> guilds;
    // A body too short to hold the count reads as no guilds, the same as a count of zero.
    if (!ParseUtil::readShort(body, count)) return guilds;
    for (int k = 0; k < count; ++k) {
        eng::Ref<GuildInfo> info = GuildInfo::create();
        // A record that cannot be read ends the list early. The guilds before it are kept, and the
        // shorter result then fails the caller's comparison.
        if (!info->initWithData(&body)) break;
        GuildView view;
        view.id = info->getGuildId()->str();
        view.name = info->getGuildName()->str();
        view.rank = info->getGuildRank();
        view.member = info->getGuildMember();
        view.pic = info->getGuildPic();
        view.leader = info->getGuildLeaderName()->str();
        guilds.push_back(view);
    }
    return guilds;
}

// Writes each guild as "rank:name " with a trailing space, so one string comparison checks ranks,
// names and order together. An empty list gives an empty string.
std::string names(const std::vector<GuildView>& guilds)
{
    std::string text;
    for (const GuildView& g : guilds) text += std::to_string(g.rank) + ":" + g.name + " ";
    return text;
}

// Tests change the acting role by assigning `me`; ask() and role() follow it. The session belongs
// to the last login, so the two have to be moved together.
class GuildServiceTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        me = roleFor(kFirstDevice, "Liu Bei");
        ASSERT_FALSE(me.empty());
    }

    std::vector<WireFrame> ask(short command, const std::string& rest = std::string())
    {
        return send(command, Body().str(me).raw(rest));
    }
    /// The one answer of `command`, its body.
    std::string answerOf(short command, const std::string& rest = std::string())
    {
        // Looks only at the first frame and checks its command, so an alert in place of the answer
        // fails here. Tests that care about further frames use ask() instead.
        std::vector<WireFrame> frames = ask(command, rest);
        EXPECT_FALSE(frames.empty());
        if (frames.empty()) return std::string();
        EXPECT_EQ(frames.front().command, command);
        return frames.front().body;
    }
    // `start` is an offset from zero into the ranking: start 3 with count 2 gives ranks 4 and 5.
    std::vector<GuildView> list(int start, int count)
    {
        return readGuilds(answerOf(kCmdGuildList, Body().i32(start).i32(count)));
    }
    // Returns the raw body rather than checking it, so the same helper serves accepted and refused
    // foundings.
    std::string create(const std::string& name, int pic = 2)
    {
        return answerOf(kCmdGuildCreate, Body().str(name).i32(pic));
    }
    Role& role() { return *world.findByPlayerId(me)->role; }
    /// Logs the session in again as the first role's device.
    void backToTheFirstRole()
    {
        // The login has to come first, because the role is then found through the session's user
        // id.
        send(2, deviceLogin(kFirstDevice));
        me = world.findByUserId(session.userId)->role->playerId;
    }
    static constexpr const char* kFirstDevice = "02:00:00:00:00:01";
    // A refusal by the guild rules is an ordinary answer with a zero byte. It differs from the
    // alert that a cut body gets.
    static std::string ok() { return Body().u8(1); }
    static std::string refused() { return Body().u8(0); }

    std::string me;
};

TEST_F(GuildServiceTest, TheFixedGuildsLeadTheListAndTheRolesGuildsFollow)
{
    // Asking for 60 when only five guilds exist gives just those five.
    EXPECT_EQ(names(list(0, 60)), "1:Peach Garden 2:Red Cliff Watch 3:Northern Riders 4:Jade Scholars 5:Yellow Sky ");
    EXPECT_EQ(create("Oath Keepers"), ok());
    const std::vector<GuildView> all = list(0, 60);
    ASSERT_EQ(all.size(), 6u);
    // A founded guild's id is derived from its founder's player id, so tests can name the guild
    // without reading it from an answer.
    EXPECT_EQ(all[5].id, GuildRules::roleGuildId(me));
    EXPECT_EQ(all[5].leader, "Liu Bei");
    EXPECT_EQ(all[5].pic, 2);
    EXPECT_EQ(all[5].member, 1);
    EXPECT_EQ(names(list(3, 2)), "4:Jade Scholars 5:Yellow Sky ");
    // A start past the end or below zero gives an empty list, not an error.
    EXPECT_EQ(names(list(60, 20)), "");
    EXPECT_EQ(names(list(-1, 20)), "");
}

TEST_F(GuildServiceTest, FoundingNeedsAFreeNameAndNoGuild)
{
    EXPECT_EQ(create(""), refused());
    // The names of the fixed guilds count as taken.
    EXPECT_EQ(create("Peach Garden"), refused());
    EXPECT_EQ(create("Oath Keepers"), ok());
    EXPECT_GT(saves, 0);
    // This name is free, so the refusal comes from the role already having a guild.
    EXPECT_EQ(create("Second Oath"), refused());
    // The own guild: the record, then contribution, prestige and post 0.
    const std::string mine = answerOf(kCmdMyGuild, Body().str(""));
    eng::Text body;
    body.assign(mine);
    unsigned char has = 0;
    // The leading byte tells whether a guild record follows; it must be consumed before the record
    // can be read.
    ASSERT_TRUE(ParseUtil::readByte(body, has));
    EXPECT_EQ(has, 1);
    eng::Ref<GuildInfo> info = GuildInfo::create();
    ASSERT_TRUE(info->initWithData(&body));
    EXPECT_EQ(info->getGuildName()->str(), "Oath Keepers");
    // Ranks go on after the five fixed guilds, so the first founded guild is sixth.
    EXPECT_EQ(info->getGuildRank(), 6);
    // Starting from -1 keeps a value that was not read from passing as the founder's post 0.
    int donate = -1, prestige = -1, post = -1;
    ASSERT_TRUE(ParseUtil::readInt(body, donate) && ParseUtil::readInt(body, prestige) &&
                ParseUtil::readInt(body, post));
    EXPECT_EQ(post, 0);
    // A second role may not take the name either.
    me = roleFor("02:00:00:00:00:02", "Cao Cao");
    // The second role has no guild of its own, so only the taken name can be the reason.
    EXPECT_EQ(create("Oath Keepers"), refused());
}

TEST_F(GuildServiceTest, WithoutAGuildTheOwnGuildAnswerSaysNone)
{
    EXPECT_EQ(answerOf(kCmdMyGuild, Body().str("")), std::string(Body().u8(0)));
}

TEST_F(GuildServiceTest, TheSearchFindsNamesContainingTheText)
{
    EXPECT_EQ(names(readGuilds(answerOf(kCmdGuildSearch, Body().str("Sky")))), "5:Yellow Sky ");
    // The search is case-sensitive: "Red Cliff Watch" has only a capital R and is left out.
    EXPECT_EQ(names(readGuilds(answerOf(kCmdGuildSearch, Body().str("r")))),
              "1:Peach Garden 3:Northern Riders 4:Jade Scholars ");
    EXPECT_EQ(names(readGuilds(answerOf(kCmdGuildSearch, Body().str("nobody")))), "");
    // An empty text finds nothing, although it is contained in any name.
    EXPECT_EQ(names(readGuilds(answerOf(kCmdGuildSearch, Body().str("")))), "");
}

TEST_F(GuildServiceTest, TheFirstTwoFixedGuildsTakeTheRoleInAtOnce)
{
    // Leaves an application pending at another guild, so that the check below can show that
    // joining clears it.
    EXPECT_EQ(answerOf(kCmdGuildApply, Body().str("npc3")), ok());
    const std::vector<WireFrame> frames = ask(kCmdGuildApply, Body().str("npc1"));
    // Being taken in adds a second frame to the answer, which a plain application does not need.
    EXPECT_EQ(commands(frames), (std::vector<short>{kCmdGuildApply, kCmdGuildApplyClear}));
    EXPECT_EQ(frames.front().body, ok());
    EXPECT_EQ(role().guild.guildId, "npc1");
    EXPECT_EQ(role().guild.post, GuildRules::kJoinPost);
    EXPECT_TRUE(role().guild.applications.empty());
    EXPECT_EQ(list(0, 1).front().member, 4);
    // In a guild: no more applications, no founding.
    EXPECT_EQ(answerOf(kCmdGuildApply, Body().str("npc4")), refused());
    EXPECT_EQ(create("Oath Keepers"), refused());
}

TEST_F(GuildServiceTest, OtherGuildsKeepTheApplicationUntilWithdrawn)
{
    EXPECT_EQ(answerOf(kCmdGuildApply, Body().str("npc3")), ok());
    EXPECT_EQ(answerOf(kCmdGuildApply, Body().str("npc5")), ok());
    // Applying again is accepted but not stored twice: the list below shows the guild once.
    EXPECT_EQ(answerOf(kCmdGuildApply, Body().str("npc3")), ok());
    // An id that names no guild is refused and leaves the list alone.
    EXPECT_EQ(answerOf(kCmdGuildApply, Body().str("nowhere")), refused());
    EXPECT_EQ(names(readGuilds(answerOf(kCmdGuildMyApplyList))), "3:Northern Riders 5:Yellow Sky ");
    EXPECT_EQ(answerOf(kCmdGuildWithdraw, Body().str("npc3")), ok());
    // The first withdrawal removed the application, so nothing is left to withdraw.
    EXPECT_EQ(answerOf(kCmdGuildWithdraw, Body().str("npc3")), refused());
    EXPECT_EQ(names(readGuilds(answerOf(kCmdGuildMyApplyList))), "5:Yellow Sky ");
}

/// The player ids of an `i16 n | n × (friend form [| i32 donate | i32 prestige | i32 post])` body.
std::vector<std::string> peopleIds(const std::string& bytes, bool members)
{
    eng::Text body;
    body.assign(bytes);
    short count = 0;
    std::vector<std::string> ids;
    if (!ParseUtil::readShort(body, count)) return ids;
    for (int k = 0; k < count; ++k) {
        eng::Ref<Friend> person = Friend::create();
        if (!person->initWithData(&body)) break;
        int skipped = 0;
        // Members carry three numbers after the friend form. They must be read even though the
        // values are dropped, or the next person would be read from the wrong position.
        if (members && !(ParseUtil::readInt(body, skipped) && ParseUtil::readInt(body, skipped) &&
                         ParseUtil::readInt(body, skipped)))
            break;
        ids.push_back(person->getFriendId()->str());
    }
    return ids;
}

TEST_F(GuildServiceTest, ARolesGuildHasTwoFixedApplicantsAndItsMembers)
{
    ASSERT_EQ(create("Oath Keepers"), ok());
    const std::string guildId = GuildRules::roleGuildId(me);
    // Kept because `me` is about to become the second role.
    const std::string leader = me;
    me = roleFor("02:00:00:00:00:02", "Cao Cao");
    EXPECT_EQ(answerOf(kCmdGuildApply, Body().str(guildId)), ok());
    // The applicants are asked for as the guild's leader, so the session and `me` both go back.
    backToTheFirstRole();
    // The two fixed applicants come first, then the second role, whose player id is p2.
    EXPECT_EQ(peopleIds(answerOf(kCmdGuildApplyList, Body().str(guildId)), false),
              (std::vector<std::string>{"ap1", "ap2", "p2"}));
    // Having applied does not make p2 a member.
    EXPECT_EQ(peopleIds(answerOf(kCmdGuildMemberList, Body().str(guildId).i32(0).i32(120)), true),
              (std::vector<std::string>{leader}));
    // Another guild's people are not shown.
    EXPECT_TRUE(peopleIds(answerOf(kCmdGuildMemberList, Body().str("npc1").i32(0).i32(120)), true).empty());
}

TEST_F(GuildServiceTest, AFixedGuildsMembersFollowTheRoleIn)
{
    ASSERT_EQ(ask(kCmdGuildApply, Body().str("npc2")).front().body, ok());
    // The role leads the list, and the fixed members follow with ids made of the guild's id and an
    // index.
    EXPECT_EQ(peopleIds(answerOf(kCmdGuildMemberList, Body().str("npc2").i32(0).i32(120)), true),
              (std::vector<std::string>{me, "npc2-0", "npc2-1"}));
    // The role takes offset 0, so start 1 is the first fixed member.
    EXPECT_EQ(peopleIds(answerOf(kCmdGuildMemberList, Body().str("npc2").i32(1).i32(1)), true),
              (std::vector<std::string>{"npc2-0"}));
    EXPECT_TRUE(peopleIds(answerOf(kCmdGuildApplyList, Body().str("npc2")), false).empty());
}

TEST_F(GuildServiceTest, LeavingAndDissolving)
{
    // Without a guild there is nothing to leave.
    EXPECT_EQ(answerOf(kCmdGuildLeave), refused());
    ASSERT_EQ(ask(kCmdGuildApply, Body().str("npc1")).front().body, ok());
    // A role taken into a fixed guild can leave it but not dissolve it.
    EXPECT_EQ(answerOf(kCmdGuildDissolve), refused());
    EXPECT_EQ(answerOf(kCmdGuildLeave), ok());
    EXPECT_EQ(answerOf(kCmdMyGuild, Body().str("")), std::string(Body().u8(0)));
    ASSERT_EQ(create("Oath Keepers"), ok());
    const std::string guildId = GuildRules::roleGuildId(me);
    // The leader of the guild it founded dissolves it, it does not leave it.
    EXPECT_EQ(answerOf(kCmdGuildLeave), refused());
    // The second role's application gives the dissolving something to clean up in another role's
    // state.
    me = roleFor("02:00:00:00:00:02", "Cao Cao");
    EXPECT_EQ(answerOf(kCmdGuildApply, Body().str(guildId)), ok());
    backToTheFirstRole();
    EXPECT_EQ(answerOf(kCmdGuildDissolve), ok());
    // Only the five fixed guilds are left in the ranking.
    EXPECT_EQ(list(0, 60).size(), 5u);
    EXPECT_EQ(answerOf(kCmdMyGuild, Body().str("")), std::string(Body().u8(0)));
    // Dissolving also removes the pending application held by p2, which would otherwise name a
    // guild that is gone.
    EXPECT_TRUE(world.findByPlayerId("p2")->role->guild.applications.empty());
    // The name is free again.
    EXPECT_EQ(create("Oath Keepers"), ok());
}

TEST_F(GuildServiceTest, TheTechnologiesAreThoseOfTheTable)
{
    // After the count of 3 come three numbers per technology: its id, the guild's level 1 and the
    // role's own level 0. The role is not in this guild and still gets the list.
    EXPECT_EQ(answerOf(kCmdGuildTechList, Body().str("npc1")),
              std::string(Body().i16(3).i32(1).i32(1).i32(0).i32(2).i32(1).i32(0).i32(3).i32(1).i32(0)));
}

TEST_F(GuildServiceTest, CutBodiesGetTheSilentError)
{
    // Each body lacks its last number: the picture here, the count in the two below.
    EXPECT_EQ(ask(kCmdGuildCreate, Body().str("Oath Keepers")), (std::vector<WireFrame>{alert("error")}));
    EXPECT_EQ(ask(kCmdGuildList, Body().i32(0)), (std::vector<WireFrame>{alert("error")}));
    EXPECT_EQ(ask(kCmdGuildMemberList, Body().str("npc1").i32(0)), (std::vector<WireFrame>{alert("error")}));
    // The name had arrived whole, yet nothing was founded: a request is not half carried out when
    // a later field is missing.
    EXPECT_TRUE(role().guild.foundedName.empty());
}

TEST_F(GuildServiceTest, TheStateFileKeepsTheGuildsAndOlderFilesLoad)
{
    // Pending when the guild is founded, so the empty list checked after decoding shows that
    // founding drops applications.
    ASSERT_EQ(answerOf(kCmdGuildApply, Body().str("npc4")), ok());
    // Picture 3 differs from the helper's default of 2, so the decoded value must come from this
    // request.
    ASSERT_EQ(create("Oath Keepers", 3), ok());
    std::string error;
    std::optional<World> back = StateFile::decode(saved, &error);
    ASSERT_TRUE(back) << error;
    const GuildStanding& guild = back->findByPlayerId(me)->role->guild;
    EXPECT_EQ(guild.guildId, GuildRules::roleGuildId(me));
    EXPECT_EQ(guild.foundedName, "Oath Keepers");
    EXPECT_EQ(guild.foundedPic, 3);
    EXPECT_EQ(guild.foundedTime, kNow);
    EXPECT_TRUE(guild.applications.empty());
    // Encoding the decoded world must give the same text again. A value lost or reordered on the
    // way through would show up here.
    EXPECT_EQ(StateFile::encode(*back), saved);
    // A file written before guilds were kept: no role has the member.
    Json::Value root;
    ASSERT_TRUE(Json::Reader().parse(saved, root));
    // Taken by reference so that the removal changes the parsed file itself.
    for (Json::Value& account : root["accounts"]) {
        // An account may have no role yet, and such accounts are left as they are.
        if (account.isMember("role")) account["role"].removeMember("guild");
    }
    std::optional<World> older = StateFile::decode(Json::StyledWriter().write(root), &error);
    ASSERT_TRUE(older) << error;
    // A missing guild member loads as a role without a guild, not as an error.
    EXPECT_TRUE(older->findByPlayerId(me)->role->guild.guildId.empty());
    EXPECT_TRUE(older->findByPlayerId(me)->role->guild.foundedName.empty());
}

TEST_F(GuildServiceTest, TheStateFileKeepsTheDecidedApplicantsAndOlderFilesLoad)
{
    ASSERT_EQ(create("Oath Keepers"), ok());
    // The request's byte is the decision, 1 to accept and 0 to decline. The answer's byte only
    // says that the request succeeded, so declining ap2 is answered with 1 as well.
    ASSERT_EQ(answerOf(kCmdGuildDecideApply, Body().u8(1).str("ap1")), std::string(Body().u8(1).str("ap1")));
    ASSERT_EQ(answerOf(kCmdGuildDecideApply, Body().u8(0).str("ap2")), std::string(Body().u8(1).str("ap2")));
    ASSERT_EQ(answerOf(kCmdGuildNotice, Body().str(GuildRules::roleGuildId(me)).str("Hold the pass")), ok());
    std::string error;
    std::optional<World> back = StateFile::decode(saved, &error);
    ASSERT_TRUE(back) << error;
    const GuildStanding& guild = back->findByPlayerId(me)->role->guild;
    // Accepted and declined applicants are both settled, which keeps them from applying again;
    // only the accepted one is also taken.
    EXPECT_EQ(guild.settledApplicants, (std::vector<std::string>{"ap1", "ap2"}));
    EXPECT_EQ(guild.takenApplicants, (std::vector<std::string>{"ap1"}));
    EXPECT_EQ(guild.foundedDesc, "Hold the pass");
    // The founder and the accepted ap1.
    EXPECT_EQ(GuildRules::members(*back, guild.guildId).size(), 2u);
    EXPECT_TRUE(GuildRules::applicants(*back, guild.guildId).empty());
    EXPECT_EQ(StateFile::encode(*back), saved);
    // A file written before applicants were decided: they apply again.
    Json::Value root;
    ASSERT_TRUE(Json::Reader().parse(saved, root));
    for (Json::Value& account : root["accounts"]) {
        if (!account.isMember("role")) continue;
        // Only the two lists go. The guild itself stays, so the file still loads with its founder
        // and id.
        account["role"]["guild"].removeMember("settledApplicants");
        account["role"]["guild"].removeMember("takenApplicants");
    }
    std::optional<World> older = StateFile::decode(Json::StyledWriter().write(root), &error);
    ASSERT_TRUE(older) << error;
    // With nobody settled, ap1 and ap2 both apply again, and ap1 is no longer a member, which
    // leaves the founder alone.
    EXPECT_EQ(GuildRules::applicants(*older, guild.guildId).size(), 2u);
    EXPECT_EQ(GuildRules::members(*older, guild.guildId).size(), 1u);
}

}  // namespace
}  // namespace devserver::test
