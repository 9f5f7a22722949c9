// The rules of the two evolution stages over a level-up table that reaches
// past the heroes' levels: the level the materials' experience lifts the
// hero to, stopped at the stage's cap; the price, spent to the last piece;
// the hp and attack of the new level; a cut request.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "EvolveService.h"
#include "GameData.h"
#include "GameService.h"
#include "Role.h"
#include "ServiceFixture.h"
#include "StateFile.h"
#include "World.h"
#include "support/TableTest.h"
#include "support/TempDir.h"
#include "support/game/Body.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// Zhao Yun (1004, 4 stars) gathers all_exp 500 × L at levels 6 to 25 (the
// sample table ends at level 5 with 1000); attack 1000 + L, hp 3000 + L.
constexpr int kCard = 1004;
constexpr int kFirstExtraLevel = 6;
constexpr int kLastExtraLevel = 25;
constexpr int allExp(int level)
{
    return 500 * level;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string extraLevelRows()
{
    std::string rows;
    for (int level = kFirstExtraLevel; level <= kLastExtraLevel; ++level) {
        const auto integer = [](const char* key, int value) {
            return std::string("\t\t<key>") + key + "</key><integer>" + std::to_string(value) + "</integer>\n";
        };
        rows += "\t<dict>\n" + integer("card_id", kCard) + integer("level", level) + integer("need_exp", 500) +
                integer("all_exp", allExp(level)) + integer("attack", 1000 + level) + integer("hp", 3000 + level) +
                "\t</dict>\n";
    }
    return rows;
}

// A veteran role whose c14 and c15 are Zhao Yun and c16 Zhang Liao, over
// the sample tables with the extra level rows; the stage's three cards are
// shaped by each case.
class EvolveRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path source = std::filesystem::path(TK_DEVSERVER_RESOURCES) / "confData";
        for (const auto& entry : std::filesystem::directory_iterator(source)) {
            std::string text = readFile(entry.path());
            if (entry.path().filename() == "cardLevelupData.plist") {
                const std::size_t end = text.rfind("</array>");
                ASSERT_NE(end, std::string::npos);
                text.insert(end, extraLevelRows());
            }
            dir.write("confData/" + entry.path().filename().string(), text);
        }
        data = GameData::load(dir.path());
        ASSERT_TRUE(data);
        ASSERT_EQ(data->allExp(kCard, kLastExtraLevel), allExp(kLastExtraLevel));
        service.emplace(
            world, *data, nullptr, [] { return static_cast<std::int64_t>(1700000000); }, 3u);
        service->setVeteran(true);
        session.connection = 1;
        service->handle(session, WireFrame{2, deviceLogin("02:00:00:00:00:61")});
        service->handle(session, WireFrame{30, Body().str(session.userId).u8(1).str("Hero").u8(1)});
        ASSERT_NE(role().findCard("c16"), nullptr);
        ASSERT_EQ(role().findCard("c15")->cardId, kCard);
    }

    Role& role() { return *world.findByUserId(session.userId)->role; }

    std::vector<WireFrame> send(short command, const std::string& body)
    {
        return service->handle(session, WireFrame{command, body});
    }

    eng::test::TempDir dir;
    std::optional<GameData> data;
    World world;
    std::optional<GameService> service;
    Session session;
};

// Columns: name, the request, the hero's and the same-name material's own
// experience, the hero's level after.
struct LevelAfter {
    const char* name;
    short command;
    int heroExp;
    int sameNameExp;
    int level;
};

class LevelsAfter : public EvolveRules, public ::testing::WithParamInterface<LevelAfter> {};

TEST_P(LevelsAfter, TheHeroReachesTheLevelItsExperienceGathersUpToTheCap)
{
    const LevelAfter& row = GetParam();
    const bool evil = row.command == 126;
    OwnedCard& hero = *role().findCard("c14");
    hero.level = evil ? 15 : 10;
    hero.evolveStatus = evil ? 1 : 0;
    hero.exp = row.heroExp;
    role().findCard("c15")->evolveStatus = evil ? 1 : 0;
    role().findCard("c15")->exp = row.sameNameExp;
    // Two cards of 200 table experience and the same-name card's own.
    const int exp = 400 + row.sameNameExp;
    const int price = exp * 18 + (evil ? 20000 : 10000);
    role().assets.silver = price;

    const std::vector<WireFrame> frames = send(row.command, Body().str("p1").str("c14").str("c15").str("c16"));
    ASSERT_EQ(commands(frames), (std::vector<short>{row.command, 9003}));
    EXPECT_EQ(frames[0].body, Body()
                                  .u8(1)
                                  .str("c14")
                                  .i32(3000 + row.level)
                                  .i32(1000 + row.level)
                                  .i32(row.level)
                                  .i32(0)
                                  .i32(row.heroExp + exp)
                                  .bytes());
    EXPECT_EQ(role().assets.silver, 0) << "the price is spent to the last piece";
    EXPECT_EQ(role().findCard("c14")->evolveStatus, evil ? 2 : 1);
    EXPECT_EQ(role().findCard("c15"), nullptr);
    EXPECT_EQ(role().findCard("c16"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, LevelsAfter,
    ::testing::Values(LevelAfter{"evolveKeepsItsLevelBelowTheNextRow", 122, allExp(10), 0, 10},
                      LevelAfter{"evolveReachesARowExactly", 122, allExp(10), allExp(14) - allExp(10) - 400, 14},
                      LevelAfter{"evolveStopsOnePointShortOfARow", 122, allExp(10), allExp(14) - allExp(10) - 401, 13},
                      LevelAfter{"evolveStopsAtItsCap", 122, allExp(10), allExp(20), 15},
                      LevelAfter{"evilReachesItsCap", 126, allExp(15), allExp(20) - allExp(15) - 400, 20},
                      LevelAfter{"evilStopsAtItsCap", 126, allExp(15), allExp(20) * 2, 20},
                      LevelAfter{"aHeroShortOfItsOwnLevelsRowKeepsItsLevel", 126, 0, 0, 15}),
    eng::test::RowName());

TEST_F(EvolveRules, ACutRequestEndsTheWaitSilentlyAndChangesNothing)
{
    const std::string before = StateFile::encode(world);
    EXPECT_EQ(send(122, Body().str("p1").str("c14").str("c15")), std::vector<WireFrame>{alert("error")});
    EXPECT_EQ(send(126, Body().str("p1").str("c14")), std::vector<WireFrame>{alert("error")});
    EXPECT_EQ(StateFile::encode(world), before);
}

}  // namespace
}  // namespace devserver::test
