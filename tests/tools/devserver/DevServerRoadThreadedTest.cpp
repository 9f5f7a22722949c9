// The road into the game against the real development server, driven by
// the client's own connection (SocketClient with its threads and its
// per-frame dispatch): every answer byte-checked against the layouts the
// client reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BattleRules.h"
#include "EvolveService.h"
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "StateFile.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/Battle/Battle.h"
#include "models/Battle/BattleResumeCard.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/Card/Fetters.h"
#include "models/CardGroup.h"
#include "models/DeputyModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/ResultInfo.h"
#include "models/Technology/Technology.h"
#include "models/TechnologyModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "support/Harness.h"
#include "support/WaitUntil.h"
#include "support/game/Body.h"
#include "support/game/GameSingletons.h"
#include "util/ParseUtil.h"

namespace devserver::test {
namespace {

using eng::test::Body;

struct Listener : eng::Object {
    bool init() { return true; }
    ~Listener() override { eng::Notifications::shared().forgetAll(this); }
};

class Road : public ServerFixture {
protected:
    /// The server's configuration for the fixture's tests.
    virtual DevServerConfig serverConfig() const { return config(); }

    void SetUp() override
    {
        ASSERT_TRUE(startServer(serverConfig()));
        SocketClient::resetForTesting();
        harness.emplace();
        client = SocketClient::shareSocketClient();
        client->hooks().chosenServer = [this]() -> std::optional<SocketClientHooks::Endpoint> {
            return SocketClientHooks::Endpoint{"127.0.0.1", server->gamePort()};
        };
        listener = eng::make<Listener>();
        for (int id : {0, 2, 3, 30, 34, 100, 106, 180, 250, 251, 270, 1009, 1015, 1020, 1500, 9000, 9003}) {
            eng::Notifications::shared().observe(listener.get(), "cmd" + std::to_string(id),
                                                 [this, id](eng::Object* o) {
                                                     auto* body = dynamic_cast<eng::Text*>(o);
                                                     received.emplace_back(id, body ? body->str() : std::string());
                                                 });
        }
    }

    void TearDown() override
    {
        SocketClient::resetForTesting();
        listener.reset();
        eng::test::resetGameSingletons();
        harness.reset();
        ServerFixture::TearDown();
    }

    bool connect()
    {
        client->initConnect(false);
        return eng::test::waitUntil([&] { return client->getConnectResult() != SocketClient::kConnecting; }) &&
               client->getConnectResult() == SocketClient::kConnected;
    }

    /// Sends a request and runs engine frames until the answer `answer` has
    /// been dispatched; its body.
    std::optional<std::string> request(short command, const std::string& body, short answer)
    {
        const std::size_t before = received.size();
        client->sendData(command, body);
        std::optional<std::string> found;
        eng::test::waitUntil([&] {
            harness->step(1);
            for (std::size_t i = before; i < received.size(); ++i) {
                if (received[i].first == answer) found = received[i].second;
            }
            return found.has_value();
        });
        return found;
    }

    /// Runs frames until the notification of `command` has been posted.
    bool stepUntilReceived(short command)
    {
        return eng::test::waitUntil([&] {
            harness->step(1);
            for (const auto& entry : received) {
                if (entry.first == command) return true;
            }
            return false;
        });
    }

    /// A new account of `device` creates role "p1", enters and starts lesson 1:
    /// true once the battle model holds its battle "b1".
    bool startFirstLesson(const std::string& device)
    {
        if (!connect() || !request(2, deviceLogin(device), 2) ||
            !request(30, Body().str("u1").u8(1).str("Hero").u8(1), 30) || !request(3, Body().str("p1"), 3)) {
            return false;
        }
        client->sendData(240, Body().str("p1").i32(1));
        return eng::test::waitUntil([&] {
            harness->step(1);
            return BattleModel::shareBattleModel()->getBattle()->getBattleId()->str() == "b1";
        });
    }

    std::optional<eng::test::Harness> harness;
    SocketClient* client = nullptr;
    eng::Ref<Listener> listener;
    std::vector<std::pair<int, std::string>> received;
};

// The enter-game record of a new role of level 1 (level table row 1: hp
// 1050, one group of three cards, 11 friends).
std::string newRoleRecord(const std::string& playerId, const std::string& name)
{
    return Body()
        .str(playerId)
        .u8(1)
        .str(name)
        .u8(1)
        .i32(1)         // level
        .i32(0)         // vipLevel
        .u8(1)          // isNewBie
        .i32(3)         // cardCount
        .i32(1)         // groupCount
        .i32(1050)      // hp
        .str("100001")  // searchId
        .u8(0)          // hasReward
        .str("")        // lastBattleId
        .i32(50)        // maxBagCount
        .i32(11)        // maxFriendCount
        .i32(0)         // totalBuyGold
        .u8(0)          // hasFriendReq
        .i32(0)         // vipActionPoint
        .i32(0)         // vipBag
        .i32(0)         // vipFriend
        .i32(0)         // maxLevelId
        .u8(0)          // hasTrophyReward
        .i32(0)         // vipTrade
        .i32(0)         // maxGuideId
        .u8(0)          // bindType
        .u8(0)          // isMusouLose
        .u8(0)          // hasApplyTrophyReward
        .u8(0)          // newEvent
        .str("")        // inviteId
        .u8(0)          // quindleSuperIO
        .i32(0)         // sysCntType1
        .i32(0)         // sysCntType2
        .i32(0)         // sysCntType3
        .u8(0)          // shopBuy2
        .u8(0)          // shopBuy3
        .u8(0)          // shopBuy4
        .u8(0)          // shopBuy1
        .u8(0)          // isPaid
        .u8(2)          // payShareSwitch
        .u8(0)          // versionSuperIO
        .u8(0)          // hasLevelReward
        .u8(0)          // hasRewardSign
        .u8(0);         // hasTrophyDailyReward
}

// A card record of a new card: id, card, level 1, no experience, attack,
// hp, createTime, isLock (in a group), the skills (openLev, skillId), no
// equipment, evolve status 0.
std::string newCard(const char* id, int cardId, int attack, int hp, std::vector<std::pair<int, int>> skills)
{
    Body body;
    body.str(id).i32(cardId).i32(1).i32(0).i32(attack).i32(hp).i32(ServerFixture::kNow).u8(1);
    body.i16(static_cast<short>(skills.size()));
    for (const auto& [openLev, skillId] : skills) body.i32(openLev).i32(skillId);
    return body.i16(0).u8(0);
}

// The card list of a new role: Liu Bei (two skills) and two militia cards,
// stats of level 1 from the card tables, all in group 1, Liu Bei the
// reinforcement card.
std::string newRoleCardList()
{
    return Body()
        .str("c1")
        .i16(3)
        .raw(newCard("c1", 1001, 950, 2800, {{1, 111}, {10, 122}}))
        .raw(newCard("c2", 1015, 448, 1354, {}))
        .raw(newCard("c3", 1016, 455, 1365, {}))
        .i32(1)  // the current card group
        .i16(3)
        .str("c1")
        .str("c2")
        .str("c3");
}

TEST_F(Road, NewAccountCreatesARoleEntersAndGetsItsCards)
{
    ASSERT_TRUE(connect());
    const std::string mac = "02:00:00:00:00:0a";

    std::optional<std::string> login = request(2, deviceLogin(mac), 2);
    ASSERT_TRUE(login);
    eng::Text reader;
    reader.assign(*login);
    int version = 0;
    std::string userId;
    unsigned char result = 9;
    std::string suggested;
    ASSERT_TRUE(ParseUtil::readInt(reader, version) && ParseUtil::readString(reader, userId) &&
                ParseUtil::readByte(reader, result) && ParseUtil::readString(reader, suggested));
    EXPECT_EQ(*login, Body().i32(1).str("u1").u8(0).str(suggested).i16(0).i32(kNow).bytes());

    std::optional<std::string> random = request(34, "", 34);
    ASSERT_TRUE(random);
    reader.assign(*random);
    std::string randomName;
    ASSERT_TRUE(ParseUtil::readString(reader, randomName));
    EXPECT_TRUE(reader.empty());
    EXPECT_FALSE(randomName.empty());
    EXPECT_LE(randomName.size(), 12u);

    std::optional<std::string> created = request(30, Body().str("u1").u8(1).str(suggested).u8(1), 30);
    EXPECT_EQ(created, Body().str("p1").u8(1).str(suggested).u8(1).bytes());

    std::optional<std::string> role = request(3, Body().str("p1"), 3);
    EXPECT_EQ(role, newRoleRecord("p1", suggested));
    // The pushes of a new session follow the role, in this order.
    ASSERT_TRUE(stepUntilReceived(180));
    std::vector<int> after;
    bool seen = false;
    for (const auto& entry : received) {
        if (seen) after.push_back(entry.first);
        seen = seen || entry.first == 3;
    }
    EXPECT_EQ(after, (std::vector<int>{9003, 1009, 1015, 1020, 180}));

    EXPECT_EQ(request(100, Body().str("p1"), 100), newRoleCardList());
    EXPECT_EQ(request(106, Body().str("p1"), 106), Body().i16(1).i32(1).i16(3).str("c1").str("c2").str("c3").bytes());
    EXPECT_EQ(request(1500, Body().str("p1").str(""), 1500), Body().u8(1).bytes());
    // The main scene's first requests: no technologies, no friends.
    EXPECT_EQ(request(250, Body().str("p1"), 250), Body().i16(0).bytes());
    EXPECT_EQ(request(270, Body().str("p1"), 270), Body().i16(0).bytes());
    EXPECT_EQ(request(0, "", 0), Body().i32(kNow).bytes());
}

TEST_F(Road, ALessonIsFoughtTurnByTurnThroughTheBattleModelToItsResult)
{
    BattleModel* model = BattleModel::shareBattleModel();
    int resultPosted = 0;
    eng::Notifications::shared().observe(listener.get(), kPostBattleResult, [&resultPosted](eng::Object* o) {
        auto* info = dynamic_cast<ResultInfo*>(o);
        resultPosted = info != nullptr ? info->getResult() : -1;
    });
    // The lesson's battle arrives as push 500 and is kept by the model.
    ASSERT_TRUE(startFirstLesson("02:00:00:00:00:0b"));
    EXPECT_EQ(model->getBattle()->getUpPlayer()->getPlayerId()->str(), "m1");

    // One militia card a turn, then empty turns, until the model posts the result.
    const std::vector<std::string> hand = {"c2", "c3"};
    for (int number = 1; number <= BattleRules::kLastTurn && resultPosted == 0; ++number) {
        Body turn;
        turn.str("p1").str("b1");
        if (number <= static_cast<int>(hand.size())) {
            turn.i16(1).str(hand[number - 1]);
        } else {
            turn.i16(0);
        }
        client->sendData(501, turn);
        ASSERT_TRUE(eng::test::waitUntil([&] {
            harness->step(1);
            return resultPosted != 0 || model->getBattle()->getTurn() >= number;
        })) << "turn "
            << number;
    }
    ASSERT_NE(resultPosted, 0);
    EXPECT_EQ(model->getBattle()->getBattleResult(), resultPosted);
    EXPECT_EQ(model->getBattle()->getRewardList()->size(), resultPosted == BattleRules::kWin ? 1u : 0u);
}

TEST_F(Road, AnUnfinishedLessonIsResumedThroughTheBattleModelWithBothSidesLists)
{
    BattleModel* model = BattleModel::shareBattleModel();
    ASSERT_TRUE(startFirstLesson("02:00:00:00:00:0c"));
    client->sendData(501, Body().str("p1").str("b1").i16(1).str("c2"));
    ASSERT_TRUE(eng::test::waitUntil([&] {
        harness->step(1);
        return model->getBattle()->getTurn() >= 1;
    }));
    ASSERT_EQ(model->getBattle()->getBattleResult(), 0);
    model->endBattle();

    // The client's own resume reader takes the server's answer whole.
    client->sendData(504, Body().str("p1").str("b1"));
    ASSERT_TRUE(eng::test::waitUntil([&] {
        harness->step(1);
        return model->getIsResume();
    }));
    Battle* battle = model->getBattle();
    EXPECT_EQ(battle->getBattleId()->str(), "b1");
    EXPECT_EQ(battle->getTurn(), 1);
    Player* own = battle->getDownPlayer();
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->getResumeTableCardList()->size(), 1u);
    EXPECT_EQ(own->getResumeTableCardList()->at<BattleResumeCard>(0)->getPlayerCardId()->str(), "c2");
    EXPECT_EQ(own->getResumeHandCardList()->size(), 2u);
    EXPECT_NE(own->getResumeHandCardDict()->get<BattleResumeCard>("c3"), nullptr);
    EXPECT_NE(battle->getUpPlayer(), nullptr);
    model->endBattle();
}

TEST_F(Road, TheDeputyModelReadsNoDeputiesTwoFettersAndARefusedChoice)
{
    for (short id : {kCmdDeputyList, kCmdSetDeputies, kCmdCardGroupFetters, kCmdOneCardDeputy}) {
        eng::Notifications::shared().observe(listener.get(), commandName(id), [this, id](eng::Object* o) {
            auto* body = dynamic_cast<eng::Text*>(o);
            received.emplace_back(id, body ? body->str() : std::string());
        });
    }
    ASSERT_TRUE(connect());
    ASSERT_TRUE(request(2, deviceLogin("02:00:00:00:00:0d"), 2));
    ASSERT_TRUE(request(30, Body().str("u1").u8(1).str("Hero").u8(1), 30));
    ASSERT_TRUE(request(3, Body().str("p1"), 3));
    DeputyModel* deputies = DeputyModel::sharedDeputyModel();
    deputies->setDeputyCount(2);
    deputies->setCardGroupDeputyCount(1);
    deputies->getCardGroupFettersList()->push(Fetters::create());

    // The starting hero is the role's only five-star card, and holds no deputies.
    EXPECT_EQ(request(kCmdDeputyList, Body().str("p1"), kCmdDeputyList), Body().i16(1).str("c1").i16(0).bytes());
    EXPECT_TRUE(deputies->getDeputyCardList()->empty());

    const std::optional<std::string> one = request(kCmdOneCardDeputy, Body().str("p1").str("c1"), kCmdOneCardDeputy);
    ASSERT_TRUE(one);
    EXPECT_EQ(deputies->getDeputyCount(), 0);
    EXPECT_TRUE(deputies->getDeputyList()->empty());
    ASSERT_EQ(deputies->getFettersList()->size(), 2u);
    EXPECT_EQ(deputies->getFettersList()->at<Fetters>(0)->getFettersName()->str(), "Peach Garden");
    EXPECT_EQ(deputies->getFettersList()->at<Fetters>(1)->getFettersName()->str(), "Five Tigers");
    EXPECT_FALSE(deputies->getFettersList()->at<Fetters>(1)->getFettersDes()->str().empty());

    EXPECT_EQ(request(kCmdCardGroupFetters, Body().str("p1").i32(1), kCmdCardGroupFetters), Body().i16(0).bytes());
    EXPECT_EQ(deputies->getCardGroupDeputyCount(), 0);
    EXPECT_TRUE(deputies->getCardGroupFettersList()->empty());

    EXPECT_EQ(request(kCmdSetDeputies, Body().str("p1").str("c1").i16(1).str("c2"), kCmdSetDeputies),
              Body().u8(0).bytes());

    // Unreadable bodies and other roles' ids are refused like every command.
    EXPECT_TRUE(request(kCmdCardGroupFetters, Body().str("p1"), 9000));
    EXPECT_TRUE(request(kCmdOneCardDeputy, Body().str("p2").str("c1"), 9000));
}

// A server started with --veteran --fight-on-entry 101.
class VeteranRoad : public Road {
protected:
    DevServerConfig serverConfig() const override
    {
        DevServerConfig c = config();
        c.veteran = true;
        c.fightOnEntryLevel = 101;
        return c;
    }

    /// Logs in a new account of `device` and creates role "p1"; true once it
    /// is made, with the client's session model built as the road builds it
    /// after a login.
    bool createRole(const std::string& device)
    {
        if (!connect() || !request(2, deviceLogin(device), 2) ||
            !request(30, Body().str("u1").u8(1).str("Veteran").u8(1), 30)) {
            return false;
        }
        MainGameModel::sharedMainGameModel();
        return true;
    }
};

TEST_F(VeteranRoad, ANewRoleEntersPastTheTutorialInTheClientsModels)
{
    ASSERT_TRUE(createRole("02:00:00:00:00:1a"));
    ASSERT_TRUE(request(3, Body().str("p1"), 3));
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    ASSERT_EQ(role->getPlayerId()->str(), "p1");
    EXPECT_FALSE(role->getIsNewBie());
    EXPECT_EQ(role->getMaxGuideId(), GameService::kVeteranGuideStep);
    // The guided tour starts from the server's step: past its last one.
    EXPECT_EQ(GuideModel::sharedGuideModel()->getGuideTag(), GameService::kVeteranGuideStep);

    // The teaching is passed and the tour over in the saved role too.
    server->stop();
    std::optional<World> saved = StateFile(dir.file("state.json")).load();
    ASSERT_TRUE(saved);
    const Role& kept = *saved->findByPlayerId("p1")->role;
    EXPECT_TRUE(kept.teachPassed);
    EXPECT_EQ(kept.guideStep, GameService::kVeteranGuideStep);
}

TEST_F(VeteranRoad, AnEntryIsFollowedByAFreshFightTheBattleModelReadsWhole)
{
    BattleModel* model = BattleModel::shareBattleModel();
    // Observed after the model: the bytes of 504 its reader left unread.
    std::vector<std::size_t> unread;
    eng::Ref<Listener> after = eng::make<Listener>();
    eng::Notifications::shared().observe(after.get(), commandName(kCmdBattleResume), [&unread](eng::Object* o) {
        auto* body = dynamic_cast<eng::Text*>(o);
        unread.push_back(body != nullptr ? body->size() : 9999);
    });
    ASSERT_TRUE(createRole("02:00:00:00:00:1b"));
    client->sendData(3, Body().str("p1"));
    // The main scene's first request, the technology list, brings the fight.
    client->sendData(kCmdTechList, Body().str("p1"));
    ASSERT_TRUE(eng::test::waitUntil([&] {
        harness->step(1);
        return !unread.empty();
    }));
    // After the pushes of a new session and the answer to 250.
    std::vector<int> order;
    for (const auto& entry : received) order.push_back(entry.first);
    const std::vector<int> session = {3, 9003, 1009, 1015, 1020, 180, 250};
    EXPECT_TRUE(std::search(order.begin(), order.end(), session.begin(), session.end()) != order.end());
    EXPECT_EQ(unread, std::vector<std::size_t>{0u});

    ASSERT_TRUE(model->getIsResume());
    EXPECT_EQ(model->getBattleType(), BattleModel::kBattleTypeStage);
    Battle* battle = model->getBattle();
    EXPECT_EQ(battle->getBattleId()->str(), "b1");
    EXPECT_EQ(battle->getTurn(), 0);
    EXPECT_EQ(battle->getBattleResult(), 0);
    for (Player* side : {battle->getDownPlayer(), battle->getUpPlayer()}) {
        ASSERT_NE(side, nullptr);
        EXPECT_EQ(side->getResumeHandCardList()->size(), side->getBattleCardGroup()->getCardList()->size())
            << side->getPlayerId()->str();
        EXPECT_FALSE(side->getResumeHandCardList()->empty());
        EXPECT_TRUE(side->getResumeTableCardList()->empty());
        EXPECT_TRUE(side->getResumeDeadCardList()->empty());
        EXPECT_EQ(side->getCurHp(), side->getHp());
    }
    EXPECT_EQ(battle->getDownPlayer()->getPlayerId()->str(), "p1");
    EXPECT_NE(battle->getDownPlayer()->getResumeHandCardDict()->get<BattleResumeCard>("c1"), nullptr);
    model->endBattle();
    eng::Notifications::shared().forgetAll(after.get());
}

// A server started with --veteran --progress 201 (and no fight on entry).
class GrowthRoad : public VeteranRoad {
protected:
    DevServerConfig serverConfig() const override
    {
        DevServerConfig c = VeteranRoad::serverConfig();
        c.fightOnEntryLevel = 0;
        c.progressLevel = 201;
        return c;
    }

    /// (techId, techLv) of the client's technology list, in its order.
    static std::vector<std::pair<int, int>> clientTechs()
    {
        std::vector<std::pair<int, int>> techs;
        for (eng::Object* o : *TechnologyModel::sharedTechnologyModel()->getTechList()) {
            auto* tech = static_cast<Technology*>(o);
            techs.emplace_back(tech->getTechID(), tech->getTechLV());
        }
        return techs;
    }

    /// How many times `command` has been dispatched.
    std::size_t count(short command) const
    {
        return static_cast<std::size_t>(std::count_if(received.begin(), received.end(),
                                                      [command](const auto& entry) { return entry.first == command; }));
    }
};

TEST_F(GrowthRoad, AVeteranRolesRecordAssetsCardsAndTechnologiesAreReadByTheClientsModels)
{
    ASSERT_TRUE(createRole("02:00:00:00:00:1c"));
    TechnologyModel::sharedTechnologyModel();
    ASSERT_TRUE(request(3, Body().str("p1"), 3));
    ASSERT_TRUE(stepUntilReceived(9003));
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    EXPECT_EQ(role->getLevel(), GameService::kVeteranLevel);
    EXPECT_EQ(role->getMaxLevelId(), 103) << "the first chapter passed";
    PlayerAsset* assets = role->getPlayerAsset();
    ASSERT_NE(assets, nullptr);
    EXPECT_EQ(assets->getLevel(), GameService::kVeteranLevel);
    EXPECT_EQ(assets->getGold(), GameService::kVeteranGold);
    EXPECT_EQ(assets->getSilver(), GameService::kVeteranSilver);
    EXPECT_EQ(assets->getTechPoint(), GameService::kVeteranTechPoints);

    ASSERT_TRUE(request(100, Body().str("p1"), 100));
    std::size_t unlocked = 0;
    for (eng::Object* o : *role->getCardList()) unlocked += static_cast<Card*>(o)->getIsLock() ? 0 : 1;
    // The starters, the spares, the cards of the two evolution stages and the
    // skill screens' card; all but the starters are in no group.
    const auto growthCards = static_cast<std::size_t>(EvolveService::veteranCardCount());
    EXPECT_EQ(role->getCardList()->size(),
              GameService::starterCards().size() + GameService::kVeteranSpareCount + growthCards + 1);
    EXPECT_EQ(unlocked, static_cast<std::size_t>(GameService::kVeteranSpareCount) + growthCards + 1);

    ASSERT_TRUE(request(kCmdTechList, Body().str("p1"), kCmdTechList));
    EXPECT_EQ(clientTechs(), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(TechnologyModel::sharedTechnologyModel()->getTechDict()->size(), 4u);

    // A level-up: answer 1, then the assets with the points spent.
    const std::size_t assetPushes = count(9003);
    EXPECT_EQ(request(kCmdTechLevelup, Body().str("p1").str("t3"), kCmdTechLevelup), std::string(Body().u8(1)));
    ASSERT_TRUE(eng::test::waitUntil([&] {
        harness->step(1);
        return count(9003) > assetPushes;
    }));
    const int left = GameService::kVeteranTechPoints - 100;
    EXPECT_EQ(assets->getTechPoint(), left);
    ASSERT_TRUE(request(kCmdTechList, Body().str("p1"), kCmdTechList));
    EXPECT_EQ(clientTechs(), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 1}, {4, 0}}));

    // The level and the points are kept: a restart lists them again.
    SocketClient::resetForTesting();
    ASSERT_TRUE(startServer(serverConfig()));
    RawClient raw(server->gamePort());
    raw.sendFrame(2, deviceLogin("02:00:00:00:00:1c"));
    ASSERT_TRUE(raw.readUntil(2));
    raw.sendFrame(3, Body().str("p1"));
    std::optional<WireFrame> entryAssets = raw.readUntil(9003);
    ASSERT_TRUE(entryAssets);
    eng::Text* body = eng::Text::create();
    body->assign(entryAssets->body);
    eng::Ref<PlayerAsset> kept = PlayerAsset::create();
    ASSERT_TRUE(kept->updateWithData(body));
    EXPECT_EQ(kept->getTechPoint(), left);
    raw.sendFrame(kCmdTechList, Body().str("p1"));
    std::optional<WireFrame> techs = raw.readUntil(kCmdTechList);
    ASSERT_TRUE(techs);
    EXPECT_EQ(
        techs->body,
        std::string(
            Body().i16(4).str("t1").i32(1).i32(0).str("t2").i32(2).i32(0).str("t3").i32(3).i32(1).str("t4").i32(4).i32(
                0)));
}

}  // namespace
}  // namespace devserver::test
