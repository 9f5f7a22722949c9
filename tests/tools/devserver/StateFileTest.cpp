// The state file: what a restart gets back, atomic replacement, and state
// files that must not be taken (nor overwritten).
#include <gtest/gtest.h>

#include "StateFile.h"
#include "engine/files/FileSystem.h"
#include "support/TableTest.h"
#include "support/TempDir.h"

namespace devserver::test {
namespace {

World sampleWorld()
{
    World world;
    Account& empty = world.account(0, "02:00:00:00:00:01");
    (void)empty;
    Account& full = world.account(30, "channel-7");
    Role role;
    role.playerId = world.newPlayerId();
    role.name = "\xe5\x88\x98 Bei \"quoted\"";
    role.sex = 2;
    role.avatarId = 2;
    role.level = 4;
    role.createTime = 1700000000123LL;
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
    role.groups[1] = {"c2", "c1"};
    role.groups[2] = {};
    role.currentGroupId = 2;
    role.reinforceCardId = "c2";
    role.guideStep = 32;
    role.teachPassed = true;
    role.teachRewardClaimed = true;
    role.teachStep = 2;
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
    EXPECT_EQ(StateFile::encode(*back), StateFile::encode(world));
    const Role& role = *back->findByUserId("u2")->role;
    EXPECT_EQ(role.name, "\xe5\x88\x98 Bei \"quoted\"");
    EXPECT_EQ(role.createTime, 1700000000123LL);
    EXPECT_EQ(role.groups.at(1), (std::vector<std::string>{"c2", "c1"}));
    EXPECT_TRUE(role.groups.at(2).empty());
    EXPECT_EQ(role.assets.musouPoint, 100);
    EXPECT_EQ(eng::test::fileMode(file.path()), 0600);
}

TEST(StateFile, IdsGoOnAfterTheSavedOnes)
{
    std::optional<World> back = StateFile::decode(StateFile::encode(sampleWorld()), nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->newPlayerId(), "p2");
    EXPECT_EQ(back->newPlayerCardId(), "c3");
    EXPECT_EQ(back->account(0, "a new device").userId, "u3");
}

TEST(StateFile, MissingFileIsAnEmptyWorld)
{
    eng::test::TempDir dir;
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
    ASSERT_EQ(c.text.rfind("marker not found", 0), std::string::npos) << c.text;
    std::string why;
    EXPECT_FALSE(StateFile::decode(c.text, &why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    eng::test::TempDir dir;
    dir.write("state.json", c.text);
    EXPECT_FALSE(StateFile(dir.file("state.json")).load());
    EXPECT_EQ(eng::fs::readFile(dir.file("state.json")), c.text);
}

// The sample's text with each (from, to) replaced once.
std::string sampleWith(std::initializer_list<std::pair<std::string, std::string>> edits)
{
    std::string text = StateFile::encode(sampleWorld());
    for (const auto& [from, to] : edits) {
        const std::size_t at = text.find(from);
        if (at == std::string::npos) return "marker not found: " + from;
        text.replace(at, from.size(), to);
    }
    return text;
}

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
        BadState{"sameUserIdTwice", sampleWith({{"\"u2\"", "\"u1\""}}), "repeats"},
        BadState{"sameLoginTwice",
                 sampleWith({{"\"loginType\" : 30", "\"loginType\" : 0"}, {"\"channel-7\"", "\"02:00:00:00:00:01\""}}),
                 "repeats"}),
    eng::test::RowName());

TEST(StateFile, FolderInThePlaceOfTheFileIsRefused)
{
    eng::test::TempDir dir;
    dir.write("state.json/inside", "x");
    EXPECT_FALSE(StateFile(dir.file("state.json")).load());
}

}  // namespace
}  // namespace devserver::test
