// The two evolution stages against the real development server on
// loopback: a veteran role's growth cards, the refusals that change
// nothing, an evolve and an evil priced as the client's tables preview them
// with the materials gone and the hero's new status kept over a restart, and
// the evil flag of the home information.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ClientModels.h"
#include "EvolveService.h"
#include "GameData.h"
#include "GameService.h"
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "StateFile.h"
#include "World.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/ConstantData.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace devserver::test {
namespace {

using eng::test::Body;

constexpr const char* kDevice = "02:00:00:00:00:51";

// A veteran role p1 owns c1 to c3 (its starters, group 1), c4 to c13 (spare
// militia), then its growth cards: c14 and c15 Zhao Yun and c16 Zhang Liao
// (level 10, unevolved), c17 and c18 Gan Ning (level 15, evolved), c19 Diao
// Chan (level 1, unevolved); all four cards have 4 stars.
class EvolveOnLoopback : public ServerFixture {
protected:
    DevServerConfig veteranConfig() const
    {
        DevServerConfig c = config();
        c.veteran = true;
        return c;
    }

    /// A client logged in as the device that has entered the game with role
    /// p1 (created first when `create`), its cards read by the client's models.
    std::unique_ptr<RawClient> enter(bool create)
    {
        auto client = std::make_unique<RawClient>(server->gamePort());
        EXPECT_TRUE(client->connected());
        EXPECT_TRUE(ask(*client, 2, deviceLogin(kDevice), 2));
        if (create) EXPECT_TRUE(ask(*client, 30, Body().str("u1").u8(1).str("Hero").u8(1), 30));
        EXPECT_TRUE(ask(*client, 3, Body().str("p1"), 180));
        EXPECT_TRUE(ask(*client, 100, Body().str("p1"), 100));
        return client;
    }

    static std::string stageBody(const std::string& hero, const std::string& sameName, const std::string& sameStar)
    {
        return Body().str("p1").str(hero).str(sameName).str(sameStar);
    }

    /// Whether the next frame is the asset push; it goes to the client's models.
    static bool assetsFollow(RawClient& client)
    {
        std::optional<WireFrame> next = client.readFrame();
        if (!next || next->command != 9003) return false;
        eng::Notifications::shared().post(commandName(next->command), eng::Text::create(next->body));
        return true;
    }

    static Player* player() { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    static long long silver() { return player()->getPlayerAsset()->getSilver(); }
    static Card* card(const char* id) { return player()->getCardDict()->get<Card>(id); }

    /// The silver a stage costs as the client previews it: the materials'
    /// experience at the hero's price per point, and the fixed part.
    static int clientCost(int heroCardId, int materialExp, int basePriceConstant)
    {
        ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
        const int stars = config->getCardData(heroCardId)->getStar();
        return materialExp * config->getConstantData(14 + stars)->getConstantNum() +
               config->getConstantData(basePriceConstant + 2 * (stars - 3))->getConstantNum();
    }

    std::string savedWorld() const
    {
        std::optional<World> world = StateFile(dir.file("state.json")).load();
        return world ? StateFile::encode(*world) : std::string();
    }

    eng::test::GameSession game;
};

TEST_F(EvolveOnLoopback, AnEvolveThenAnEvilSpendTheMaterialsAndTheSilverTheClientPreviews)
{
    ASSERT_TRUE(startServer(veteranConfig()));
    std::unique_ptr<RawClient> client = enter(true);
    ASSERT_NE(player(), nullptr);
    ASSERT_EQ(player()->getCardList()->size(), 20u);
    ASSERT_EQ(silver(), GameService::kVeteranSilver);
    for (const char* id : {"c14", "c15", "c16", "c17", "c18", "c19"}) ASSERT_NE(card(id), nullptr) << id;
    EXPECT_EQ(card("c14")->getCardId(), 1004);
    EXPECT_EQ(card("c14")->getLevel(), 10);
    EXPECT_EQ(card("c14")->getEvolveStatus(), 0);
    EXPECT_EQ(card("c16")->getCardId(), 1008);
    EXPECT_EQ(card("c17")->getCardId(), 1011);
    EXPECT_EQ(card("c17")->getLevel(), 15);
    EXPECT_EQ(card("c17")->getEvolveStatus(), 1);
    EXPECT_EQ(card("c19")->getCardId(), 1013);
    EXPECT_EQ(card("c19")->getLevel(), 1);
    std::optional<GameData> data = GameData::load(TK_DEVSERVER_RESOURCES);
    ASSERT_TRUE(data);
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();

    // One stage's answer with the hero's stats at `level`, then the asset push.
    const auto expectStage = [&](short command, const char* hero, const char* sameName, const char* sameStar,
                                 int cardId, int level, int exp) {
        std::optional<WireFrame> answer = ask(*client, command, stageBody(hero, sameName, sameStar), command);
        ASSERT_TRUE(answer);
        const auto [attack, hp] = data->stats(cardId, level);
        EXPECT_EQ(answer->body, Body().u8(1).str(hero).i32(hp).i32(attack).i32(level).i32(0).i32(exp).bytes());
        ASSERT_TRUE(assetsFollow(*client));
    };

    // Evolve: two materials of 200 experience each. The sample level-up
    // table stops at level 5, below the hero's level 10, which it keeps.
    const int evolveExp = config->getCardData(1004)->getExp() + config->getCardData(1008)->getExp();
    const int evolveCost = clientCost(1004, evolveExp, 60);
    ASSERT_EQ(evolveCost, 400 * 18 + 10000);
    expectStage(122, "c14", "c15", "c16", 1004, 10, evolveExp);
    EXPECT_EQ(silver(), GameService::kVeteranSilver - evolveCost);

    // Evil: an evolved copy and an unevolved card of the same stars.
    const int evilExp = config->getCardData(1011)->getExp() + config->getCardData(1013)->getExp();
    const int evilCost = clientCost(1011, evilExp, 61);
    ASSERT_EQ(evilCost, 400 * 18 + 20000);
    expectStage(126, "c17", "c18", "c19", 1011, 15, evilExp);
    const long long left = GameService::kVeteranSilver - evolveCost - evilCost;
    EXPECT_EQ(silver(), left);

    // The next card list: the materials are gone, the heroes evolved; and
    // so it stays after a restart.
    for (bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "before a restart");
        if (restarted) {
            client.reset();
            ASSERT_TRUE(startServer(veteranConfig()));
            client = enter(false);
        } else {
            ASSERT_TRUE(ask(*client, 100, Body().str("p1"), 100));
        }
        EXPECT_EQ(player()->getCardList()->size(), 16u);
        for (const char* gone : {"c15", "c16", "c18", "c19"}) EXPECT_EQ(card(gone), nullptr) << gone;
        ASSERT_NE(card("c14"), nullptr);
        EXPECT_EQ(card("c14")->getEvolveStatus(), 1);
        EXPECT_EQ(card("c14")->getLevel(), 10);
        EXPECT_EQ(card("c14")->getCurExp(), evolveExp);
        ASSERT_NE(card("c17"), nullptr);
        EXPECT_EQ(card("c17")->getEvolveStatus(), 2);
        EXPECT_EQ(card("c17")->getCurExp(), evilExp);
        EXPECT_EQ(silver(), left);
    }
}

// Columns: name, what the saved role is made of first, the request, its
// hero, same-name and same-star cards, the alert.
struct StageRefusal {
    const char* name;
    std::function<void(Role&)> prepare;
    short command;
    std::string hero;
    std::string sameName;
    std::string sameStar;
    std::string alert;
};

class StageRefusals : public EvolveOnLoopback, public ::testing::WithParamInterface<StageRefusal> {
protected:
    /// Saves a veteran role p1 of account u1 (the device's), changed by `prepare`.
    void saveVeteranRole(const std::function<void(Role&)>& prepare)
    {
        std::optional<GameData> data = GameData::load(TK_DEVSERVER_RESOURCES);
        ASSERT_TRUE(data);
        World world;
        GameService service(
            world, *data, nullptr, [] { return static_cast<std::int64_t>(kNow); }, 3u);
        service.setVeteran(true);
        Session session;
        session.connection = 1;
        service.handle(session, WireFrame{2, deviceLogin(kDevice)});
        service.handle(session, WireFrame{30, Body().str(session.userId).u8(1).str("Hero").u8(1)});
        Account* account = world.findByUserId(session.userId);
        ASSERT_TRUE(account != nullptr && account->role);
        ASSERT_EQ(account->role->playerId, "p1");
        if (prepare) prepare(*account->role);
        ASSERT_TRUE(StateFile(dir.file("state.json")).save(world));
    }
};

TEST_P(StageRefusals, AlertAndChangeNothing)
{
    const StageRefusal& row = GetParam();
    saveVeteranRole(row.prepare);
    ASSERT_TRUE(startServer(veteranConfig()));
    std::unique_ptr<RawClient> client = enter(false);
    const std::string before = savedWorld();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(client->sendFrame(row.command, stageBody(row.hero, row.sameName, row.sameStar)));
    std::optional<WireFrame> refused = client->readFrame();
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, alert(row.alert));
    // The card list asked next comes straight after: no asset push between.
    ASSERT_TRUE(client->sendFrame(100, Body().str("p1")));
    std::optional<WireFrame> sentinel = client->readFrame();
    ASSERT_TRUE(sentinel);
    EXPECT_EQ(sentinel->command, 100);
    EXPECT_EQ(savedWorld(), before);
}

void setLevel(Role& role, const char* id, int level)
{
    role.findCard(id)->level = level;
}
void setStatus(Role& role, const char* id, int status)
{
    role.findCard(id)->evolveStatus = status;
}

INSTANTIATE_TEST_SUITE_P(
    Stages, StageRefusals,
    ::testing::Values(
        StageRefusal{"heroNotOwned", nullptr, 122, "c99", "c15", "c16", CardService::kNotYourCard},
        StageRefusal{"materialNotOwned", nullptr, 126, "c17", "c18", "c99", CardService::kNotYourCard},
        StageRefusal{"sameCardTwice", nullptr, 122, "c14", "c15", "c15", EvolveService::kCardTwice},
        StageRefusal{"heroAsItsOwnMaterial", nullptr, 122, "c14", "c14", "c16", EvolveService::kCardTwice},
        StageRefusal{"heroInACardGroup", [](Role& r) { r.groups[2] = {"c14"}; }, 122, "c14", "c15", "c16",
                     EvolveService::kCardLocked},
        StageRefusal{"materialLentAsReinforcement", [](Role& r) { r.reinforceCardId = "c16"; }, 122, "c14", "c15",
                     "c16", EvolveService::kCardLocked},
        StageRefusal{"evolveHeroAtLevel9", [](Role& r) { setLevel(r, "c14", 9); }, 122, "c14", "c15", "c16",
                     "Only an unevolved card of 3 stars or more at level 10 can evolve."},
        StageRefusal{"evolveHeroEvolvedBefore", [](Role& r) { setStatus(r, "c14", 1); }, 122, "c14", "c15", "c16",
                     "Only an unevolved card of 3 stars or more at level 10 can evolve."},
        StageRefusal{"evolveHeroOfTwoStars",
                     [](Role& r) {
                         r.findCard("c14")->cardId = 1017;
                         r.findCard("c15")->cardId = 1017;
                         r.findCard("c16")->cardId = 1018;
                     },
                     122, "c14", "c15", "c16", "Only an unevolved card of 3 stars or more at level 10 can evolve."},
        StageRefusal{"evilHeroAtLevel14", [](Role& r) { setLevel(r, "c17", 14); }, 126, "c17", "c18", "c19",
                     "Only an evolved card of 3 stars or more at level 15 can evolve again."},
        StageRefusal{"evilHeroNotEvolved", nullptr, 126, "c14", "c15", "c16",
                     "Only an evolved card of 3 stars or more at level 15 can evolve again."},
        StageRefusal{"evolveSameNameOfAnotherCard", nullptr, 122, "c14", "c16", "c15",
                     "The first material must be an unevolved copy of the hero."},
        StageRefusal{"evolveSameNameEvolved", [](Role& r) { setStatus(r, "c15", 1); }, 122, "c14", "c15", "c16",
                     "The first material must be an unevolved copy of the hero."},
        StageRefusal{"evilSameNameNotEvolved", [](Role& r) { setStatus(r, "c18", 0); }, 126, "c17", "c18", "c19",
                     "The first material must be an evolved copy of the hero."},
        StageRefusal{"sameStarOfOneStar", nullptr, 122, "c14", "c15", "c4", EvolveService::kSameStarBroken},
        StageRefusal{"sameStarEvolved", [](Role& r) { setStatus(r, "c19", 1); }, 126, "c17", "c18", "c19",
                     EvolveService::kSameStarBroken},
        StageRefusal{"evolveSilverOnePieceShort", [](Role& r) { r.assets.silver = 400 * 18 + 10000 - 1; }, 122, "c14",
                     "c15", "c16", CardService::kTooLittleSilver},
        StageRefusal{"evilSilverOnePieceShort", [](Role& r) { r.assets.silver = 400 * 18 + 20000 - 1; }, 126, "c17",
                     "c18", "c19", CardService::kTooLittleSilver}),
    eng::test::RowName());

// Columns: name, whether the server makes veteran roles, the evil byte of 1010.
struct EvilFlag {
    const char* name;
    bool veteran;
    int evilOpen;
};

class EvilFlags : public EvolveOnLoopback, public ::testing::WithParamInterface<EvilFlag> {};

TEST_P(EvilFlags, TheHomeInformationOpensEvilForVeteransOnly)
{
    DevServerConfig c = config();
    c.veteran = GetParam().veteran;
    ASSERT_TRUE(startServer(c));
    std::unique_ptr<RawClient> client = enter(true);
    std::optional<WireFrame> home = ask(*client, 1010, Body().str("p1"), 1010);
    ASSERT_TRUE(home);
    // World boss closed, evil as the server makes roles, no skill reset, the first payment on offer.
    EXPECT_EQ(home->body, Body().u8(0).u8(GetParam().evilOpen).u8(0).u8(1).i32(0).u8(0).i16(0).i32(0).i32(0).bytes());
}

INSTANTIATE_TEST_SUITE_P(Stages, EvilFlags,
                         ::testing::Values(EvilFlag{"veteranRole", true, 1}, EvilFlag{"newRole", false, 0}),
                         eng::test::RowName());

}  // namespace
}  // namespace devserver::test
