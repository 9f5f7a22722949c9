// The state file: what a restart gets back, atomic replacement, and state
// files that must not be taken (nor overwritten).
#include <gtest/gtest.h>

#include <map>

#include "StateFile.h"
#include "engine/files/FileSystem.h"
#include "support/TableTest.h"
#include "support/TempDir.h"

namespace devserver::test {
namespace {

// A world of two accounts whose values the tests below rely on: user "u1" without a role, and user
// "u2" with role "p1" and cards "c1" and "c2". The bad-state rows edit its encoded text, so a
// changed value here may need its marker changed there.
World sampleWorld()
{
    World world;
    // An account that logged in but has no role yet must be saved and read as well.
    Account& empty = world.account(0, "02:00:00:00:00:01");
    (void)empty;
    Account& full = world.account(30, "channel-7");
    Role role;
    role.playerId = world.newPlayerId();
    // Non-ASCII bytes and quotes, which the JSON text has to bring back unchanged. The space
    // before "Bei" is needed: a hex escape takes every hex digit that follows, and B is one.
    role.name = "\xe5\x88\x98 Bei \"quoted\"";
    role.sex = 2;
    role.avatarId = 2;
    role.level = 4;
    // Too large for 32 bits, so a time cut to an int on the way would show.
    role.createTime = 1700000000123LL;
    // Ten different values, so that two fields swapped in reading cannot go unseen.
    role.assets = RoleAssets{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    for (int cardId : {1015, 1016}) {
        OwnedCard card;
        card.playerCardId = world.newPlayerCardId();
        card.cardId = cardId;
        card.level = 3;
        card.exp = 7;
        card.createTime = 1700000001;
        role.cards.push_back(card);
    }
    // Out of order on purpose: the places in a group must be kept, not sorted. Group 2 is empty
    // and must still come back as a group.
    role.groups[1] = {"c2", "c1"};
    role.groups[2] = {};
    role.currentGroupId = 2;
    role.reinforceCardId = "c2";
    role.guideStep = 32;
    role.teachPassed = true;
    role.teachRewardClaimed = true;
    role.teachStep = 2;
    role.actionTime = 1700000456;
    role.campaign.maxLevelId = 103;
    // Chapters and levels run from high to low, again to show that the order in the file is the
    // order in memory.
    ChapterProgress second{2, ChapterProgress::kNew, false, {303, 304, 305}, {0, 0, 0}, {{201, LevelProgress::kNew}}};
    ChapterProgress first{1, 3, true, {300, 301, 302}, {2, 1, 0}, {{103, 3}, {102, 4}, {101, 5}}};
    role.campaign.chapters = {second, first};
    role.techLevels = {{1, 2}, {4, 1}};
    full.role = role;
    return world;
}

TEST(StateFile, SavedWorldComesBackWhole)
{
    eng::test::TempDir dir;
    const StateFile file(dir.file("sub/state.json"));
    const World world = sampleWorld();
    ASSERT_TRUE(file.save(world));
    std::optional<World> back = file.load();
    ASSERT_TRUE(back);
    // Comparing the texts covers whatever encode writes. A field it forgot would be absent from
    // both sides, which is why single fields are checked below against their known values.
    EXPECT_EQ(StateFile::encode(*back), StateFile::encode(world));
    const Role& role = *back->findByUserId("u2")->role;
    EXPECT_EQ(role.name, "\xe5\x88\x98 Bei \"quoted\"");
    EXPECT_EQ(role.createTime, 1700000000123LL);
    EXPECT_EQ(role.groups.at(1), (std::vector<std::string>{"c2", "c1"}));
    EXPECT_TRUE(role.groups.at(2).empty());
    EXPECT_EQ(role.assets.musouPoint, 100);
    EXPECT_EQ(role.actionTime, 1700000456);
    ASSERT_EQ(role.campaign.chapters.size(), 2u);
    // The sample lists chapter 2 first, so chapter 1 is at index 1.
    const ChapterProgress& first = role.campaign.chapters[1];
    EXPECT_EQ(first.stageId, 1);
    EXPECT_TRUE(first.hasNewReward);
    EXPECT_EQ(first.rewardStatus, (std::array<int, 3>{2, 1, 0}));
    ASSERT_EQ(first.levels.size(), 3u);
    EXPECT_EQ(first.levels[2].levelId, 101);
    EXPECT_EQ(first.levels[2].status, 5);
    EXPECT_EQ(role.campaign.maxLevelId, 103);
    EXPECT_EQ(role.techLevels, (std::map<int, int>{{1, 2}, {4, 1}}));
    // The file may be read and written by its owner alone.
    EXPECT_EQ(eng::test::fileMode(file.path()), 0600);
}

TEST(StateFile, IdsGoOnAfterTheSavedOnes)
{
    // The counters must go on after a restart, or a new role or card would get an id already in
    // use. The sample used up p1, c1 and c2, u1 and u2.
    std::optional<World> back = StateFile::decode(StateFile::encode(sampleWorld()), nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->newPlayerId(), "p2");
    EXPECT_EQ(back->newPlayerCardId(), "c3");
    EXPECT_EQ(back->account(0, "a new device").userId, "u3");
}

// The sample's text without the member `key` of the role (an object or one
// value up to its comma).
std::string sampleWithout(const std::string& key)
{
    std::string text = StateFile::encode(sampleWorld());
    // Looks for the key exactly as the JSON writer spaces it, and takes its first place in the
    // text. A key that is not there leaves the text whole, which the callers notice by the value
    // still being read.
    const std::size_t at = text.find("\"" + key + "\" : ");
    if (at == std::string::npos) return text;
    // Whichever comes first tells the kind of value: a brace for an object such as the campaign, a
    // comma for a plain value such as the action time.
    std::size_t end = text.find_first_of("{,", at);
    if (text[end] == '{') {
        // Starts on the opening brace and stops on the one that closes it, passing over the nested
        // chapters. The comma after it is then the end of the member, so the member must not be
        // the last of its object.
        for (int depth = 0; end < text.size(); ++end) {
            if (text[end] == '{') ++depth;
            if (text[end] == '}' && --depth == 0) break;
        }
        end = text.find(',', end);
    }
    // The comma goes too, or the text would no longer be JSON.
    return text.erase(at, end + 1 - at);
}

TEST(StateFile, ARoleSavedBeforeCampaignsWereKeptIsReadWithoutOne)
{
    std::string why;
    std::optional<World> back = StateFile::decode(sampleWithout("campaign"), &why);
    ASSERT_TRUE(back) << why;
    EXPECT_TRUE(back->findByUserId("u2")->role->campaign.chapters.empty());
    back = StateFile::decode(sampleWithout("actionTime"), &why);
    ASSERT_TRUE(back) << why;
    // A missing time reads as 0 and takes nothing else with it: the campaign is still there.
    EXPECT_EQ(back->findByUserId("u2")->role->actionTime, 0);
    EXPECT_EQ(back->findByUserId("u2")->role->campaign.chapters.size(), 2u);
}

// Declared ahead because the definition stands with the bad states, further down.
std::string sampleWith(std::initializer_list<std::pair<std::string, std::string>> edits);

TEST(StateFile, ARoleSavedBeforeTechnologiesWereKeptHasRaisedNone)
{
    std::string why;
    // A member the server does not know is passed over.
    std::optional<World> back = StateFile::decode(sampleWith({{"\"techs\" : ", "\"formerly\" : "}}), &why);
    ASSERT_TRUE(back) << why;
    EXPECT_TRUE(back->findByUserId("u2")->role->techLevels.empty());
    EXPECT_EQ(back->findByUserId("u2")->role->assets.techPoint, 90);
}

TEST(StateFile, MissingFileIsAnEmptyWorld)
{
    eng::test::TempDir dir;
    // No file at all is a first start and gives an empty world; a file that is there but cannot be
    // read gives nothing.
    std::optional<World> world = StateFile(dir.file("none.json")).load();
    ASSERT_TRUE(world);
    EXPECT_TRUE(world->accounts().empty());
}

// Columns: name, the state file text, a part of the reason given.
struct BadState {
    const char* name;
    std::string text;
    const char* why;
};

class BadStates : public ::testing::TestWithParam<BadState> {};

TEST_P(BadStates, AreRefusedAndLeftAsTheyAre)
{
    const BadState& c = GetParam();
    // An edit that found no marker leaves this message as the text. It is not JSON either, so
    // without the check it could pass for a refused state.
    ASSERT_EQ(c.text.rfind("marker not found", 0), std::string::npos) << c.text;
    std::string why;
    EXPECT_FALSE(StateFile::decode(c.text, &why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    eng::test::TempDir dir;
    dir.write("state.json", c.text);
    EXPECT_FALSE(StateFile(dir.file("state.json")).load());
    // A refused file must keep its bytes, so that nothing is lost by trying to load it.
    EXPECT_EQ(eng::fs::readFile(dir.file("state.json")), c.text);
}

// The sample's text with each (from, to) replaced once.
std::string sampleWith(std::initializer_list<std::pair<std::string, std::string>> edits)
{
    std::string text = StateFile::encode(sampleWorld());
    // Edits run in order, each on the text the last one left, and change the first match only.
    for (const auto& [from, to] : edits) {
        const std::size_t at = text.find(from);
        // Given back as text because the rows are built outside a test, where there is no
        // assertion to stop at; AreRefusedAndLeftAsTheyAre checks for it.
        if (at == std::string::npos) return "marker not found: " + from;
        text.replace(at, from.size(), to);
    }
    return text;
}

// Each row breaks one rule and names a piece of the reason, so a refusal for another cause fails.
// Where a value is replaced, the old one goes on under an unknown key, as in `"campaign" : 7,
// "old" : {`, to keep the text valid JSON. The same login twice needs two edits, since an account
// is told apart by login type and name together: 30 becomes 0 and "channel-7" becomes the first
// account's name.
INSTANTIATE_TEST_SUITE_P(
    Load, BadStates,
    ::testing::Values(
        BadState{"notJson", "{\"format\": 1, \"accounts\": [", "not JSON"}, BadState{"empty", "", "not JSON"},
        BadState{"otherFormat", "{\"format\": 2, \"accounts\": []}", "\"format\""},
        BadState{"noAccounts", "{\"format\": 1}", "\"accounts\" is missing"},
        BadState{"accountsNotAList", "{\"format\": 1, \"accounts\": {}}", "\"accounts\" has the wrong type"},
        BadState{"levelAsText", sampleWith({{"\"level\" : 4", "\"level\" : \"4\""}}), "\"level\" has the wrong type"},
        BadState{"roleWithoutName", sampleWith({{"\"name\" : ", "\"nam\" : "}}), "\"name\" is missing"},
        BadState{"groupOfACardNotOwned", sampleWith({{"\"c2\",", "\"c9\","}}), "c9"},
        BadState{"reinforcementNotOwned",
                 sampleWith({{"\"reinforceCardId\" : \"c2\"", "\"reinforceCardId\" : \"c9\""}}), "c9"},
        BadState{"actionTimeAsText", sampleWith({{"\"actionTime\" : 1700000456", "\"actionTime\" : \"soon\""}}),
                 "\"actionTime\" is not a time"},
        BadState{"campaignAsANumber",
                 sampleWith({{"\"campaign\" : \n        {", "\"campaign\" : 7, \"old\" : \n        {"}}),
                 "\"campaign\" has the wrong type"},
        BadState{"twoStarRewards",
                 sampleWith({{"},\n                {\n                  \"id\" : 305,\n                  \"status\" : "
                              "0\n                }",
                              "}"}}),
                 "\"rewards\" is not one per star tier"},
        BadState{"levelStatusAsText",
                 sampleWith({{"\"levelId\" : 101,\n                  \"status\" : 5",
                              "\"levelId\" : 101,\n                  \"status\" : \"5\""}}),
                 "\"status\" has the wrong type"},
        BadState{"techLevelBelowZero", sampleWith({{"\"level\" : 2", "\"level\" : -2"}}),
                 "\"level\" of a technology is below 0"},
        BadState{"sameTechTwice", sampleWith({{"\"techId\" : 4", "\"techId\" : 1"}}), "repeats a technology"},
        BadState{"techsAsAnObject", sampleWith({{"\"techs\" : ", "\"techs\" : {}, \"formerly\" : "}}),
                 "\"techs\" has the wrong type"},
        BadState{"sameUserIdTwice", sampleWith({{"\"u2\"", "\"u1\""}}), "repeats"},
        BadState{"sameLoginTwice",
                 sampleWith({{"\"loginType\" : 30", "\"loginType\" : 0"}, {"\"channel-7\"", "\"02:00:00:00:00:01\""}}),
                 "repeats"}),
    eng::test::RowName());

TEST(StateFile, FolderInThePlaceOfTheFileIsRefused)
{
    eng::test::TempDir dir;
    // Writing a file below it makes state.json a folder. It exists, so it must not be taken for
    // the missing file of a first start.
    dir.write("state.json/inside", "x");
    EXPECT_FALSE(StateFile(dir.file("state.json")).load());
}

}  // namespace
}  // namespace devserver::test
