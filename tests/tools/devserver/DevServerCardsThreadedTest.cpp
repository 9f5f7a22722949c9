// The card commands against the real development server on loopback: the
// client's own models read what the server answers (the card list, the
// asset pushes, a merged card's record), the silver a sale brings and a
// feeding costs is what the client's tables preview, and a restart keeps
// both silver and cards.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "CardService.h"
#include "ClientModels.h"
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardGroup.h"
#include "models/ConfigDataModel.h"
#include "models/ConstantData.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "net/Command.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "util/ParseUtil.h"

namespace devserver::test {
namespace {

using eng::test::Body;

class CardsOnLoopback : public ServerFixture {
protected:
    void SetUp() override { ASSERT_TRUE(startServer()); }

    /// A client logged in as the device that has entered the game with role
    /// p1 (created first when `create`), its cards read.
    std::unique_ptr<RawClient> enter(bool create)
    {
        auto client = std::make_unique<RawClient>(server->gamePort());
        EXPECT_TRUE(client->connected());
        EXPECT_TRUE(ask(*client, 2, deviceLogin("02:00:00:00:00:41"), 2));
        if (create) EXPECT_TRUE(ask(*client, 30, Body().str("u1").u8(1).str("Hero").u8(1), 30));
        EXPECT_TRUE(ask(*client, 3, Body().str("p1"), 180));
        EXPECT_TRUE(ask(*client, 100, Body().str("p1"), 100));
        return client;
    }

    static Player* player() { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    static long long silver() { return player()->getPlayerAsset()->getSilver(); }
    static Card* card(const char* id) { return player()->getCardDict()->get<Card>(id); }

    eng::test::GameSession game;
};

TEST_F(CardsOnLoopback, ASaleAndAFeedingReachTheClientsModelsAndSurviveARestart)
{
    std::unique_ptr<RawClient> client = enter(true);
    ASSERT_NE(player(), nullptr);
    ASSERT_EQ(player()->getCardList()->size(), 3u);
    ASSERT_EQ(silver(), GameService::kStartSilver);
    // Liu Bei alone in the group frees the two militia cards.
    std::optional<WireFrame> saved = ask(*client, 103, Body().str("p1").i32(1).i16(1).str("c1"), 103);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->body, Body().u8(1).bytes());

    // The sale: the price of the client's card table, then the new silver.
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    const int price = config->getCardData(1015)->getPrice();
    std::optional<WireFrame> sold = ask(*client, 107, Body().str("p1").i16(1).str("c2"), 107);
    ASSERT_TRUE(sold);
    EXPECT_EQ(sold->body, Body().u8(1).i32(price).bytes());
    ASSERT_TRUE(pass(*client, 9003));
    EXPECT_EQ(silver(), GameService::kStartSilver + price);

    // The feeding costs what the client's food picker previews: the food's
    // experience times the price constant of the hero's star.
    const int foodExp = config->getCardData(1016)->getExp();
    const int cost = foodExp * config->getConstantData(14 + config->getCardData(1001)->getStar())->getConstantNum();
    std::optional<WireFrame> fed = ask(*client, 102, Body().str("p1").str("c1").i16(1).str("c3"), 102);
    ASSERT_TRUE(fed);
    eng::Text answer;
    answer.assign(fed->body);
    unsigned char ok = 0;
    std::string heroId;
    int hp = 0;
    int attack = 0;
    short skipped = -1;
    int level = 0;
    int unused = -1;
    int curExp = 0;
    ASSERT_TRUE(ParseUtil::readByte(answer, ok) && ParseUtil::readString(answer, heroId) &&
                ParseUtil::readInt(answer, hp) && ParseUtil::readInt(answer, attack) &&
                ParseUtil::readShort(answer, skipped) && ParseUtil::readInt(answer, level) &&
                ParseUtil::readInt(answer, unused) && ParseUtil::readInt(answer, curExp));
    EXPECT_TRUE(answer.empty());
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(heroId, "c1");
    EXPECT_EQ(curExp, foodExp);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(hp, card("c1")->getHp());
    EXPECT_EQ(attack, card("c1")->getAttack());
    ASSERT_TRUE(pass(*client, 9003));
    EXPECT_EQ(silver(), GameService::kStartSilver + price - cost);

    // Too few free one-star cards for a merge: nothing changes.
    std::optional<WireFrame> merged = ask(*client, 190, Body().str("p1").i16(5).i32(1).i16(1), 190);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->body, Body().u8(0).bytes());

    // The card list the client reads after the restart holds Liu Bei alone,
    // with the experience of his feeding, and the asset push the silver left.
    client.reset();
    ASSERT_TRUE(startServer());
    client = enter(false);
    ASSERT_EQ(player()->getCardList()->size(), 1u);
    ASSERT_NE(card("c1"), nullptr);
    EXPECT_EQ(card("c1")->getCurExp(), foodExp);
    EXPECT_EQ(card("c1")->getLevel(), 1);
    EXPECT_EQ(player()->getCardGroup()->getCardGroupId(), 1);
    EXPECT_EQ(silver(), GameService::kStartSilver + price - cost);
}

}  // namespace
}  // namespace devserver::test
