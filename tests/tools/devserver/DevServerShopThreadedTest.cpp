// The shop against the real development server on loopback, byte for byte:
// box 100's free draw and then a paid one, the ten-draw, refusals, a
// treasure opened, fragments exchanged, goods bought and ranked, and a
// restart on the same state file that keeps all of it.
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "GameData.h"
#include "RawClient.h"
#include "Records.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "ShopGoods.h"
#include "ShopService.h"
#include "engine/core/Text.h"
#include "support/game/Body.h"
#include "util/ParseUtil.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// What a veteran role holds before its first draw (c1 to c20).
constexpr int kVeteranCards = 20;

/// The currencies of an asset push 9003.
struct Purse {
    int silver = 0;
    int gold = 0;
    int actionPoint = 0;
    int piece = 0;
};

class ShopOnLoopback : public ServerFixture {
protected:
    void SetUp() override
    {
        data = GameData::load(TK_DEVSERVER_RESOURCES);
        ASSERT_TRUE(data);
    }
    DevServerConfig veteranConfig() const
    {
        DevServerConfig c = config();
        c.veteran = true;
        return c;
    }
    /// Every frame up to and with the answer `command` to `body`.
    static std::vector<WireFrame> ask(RawClient& client, short command, const std::string& body)
    {
        std::vector<WireFrame> frames;
        EXPECT_TRUE(client.sendFrame(command, body));
        for (;;) {
            std::optional<WireFrame> frame = client.readFrame();
            EXPECT_TRUE(frame) << "no answer " << command;
            if (!frame) break;
            frames.push_back(*frame);
            if (frame->command == command || frame->command == 9000) break;
        }
        return frames;
    }
    static Purse purseOf(const WireFrame& assets)
    {
        eng::Text body;
        body.assign(assets.body);
        std::string id;
        int level = 0, exp = 0, freeGold = 0;
        Purse p;
        EXPECT_TRUE(ParseUtil::readString(body, id) && ParseUtil::readInt(body, level) &&
                    ParseUtil::readInt(body, exp) && ParseUtil::readInt(body, p.silver) &&
                    ParseUtil::readInt(body, p.gold) && ParseUtil::readInt(body, freeGold) &&
                    ParseUtil::readInt(body, p.actionPoint) && ParseUtil::readInt(body, p.piece));
        return p;
    }
    /// The reward record of card `cardId` handed out as player card `n`.
    std::string cardReward(int cardId, int n) const
    {
        OwnedCard card;
        card.playerCardId = "c" + std::to_string(n);
        card.cardId = cardId;
        card.createTime = kNow;
        return Body().u8(4).i32(cardId).i32(1).u8(1).raw(Records::card(card, false, *data));
    }
    static std::string currency(int type, int count) { return Body().u8(type).i32(0).i32(count).u8(0); }
    static std::string drawAnswer(int word, int progress, int bonus)
    {
        return Body().u8(1).i32(0).u8(0).i32(word).i32(progress).u8(static_cast<unsigned char>(bonus));
    }
    static WireFrame alert(const char* text) { return WireFrame{9000, Body().str(text)}; }
    /// Push 293 of box 100: its free draw, or none until the next local midnight.
    static WireFrame freeDrawPush(bool free)
    {
        int from = 0;
        if (!free) {
            const std::time_t at = kNow;
            std::tm local{};
            localtime_r(&at, &local);
            local.tm_hour = 24;
            local.tm_min = 0;
            local.tm_sec = 0;
            from = static_cast<int>(std::mktime(&local));
        }
        return WireFrame{293, Body().i16(1).i32(100).i32(free ? 1 : 0).i32(from)};
    }
    /// The three treasures of a new role, the first `first` times.
    static std::string treasures(int first, bool withSecond)
    {
        Body body;
        body.i16(static_cast<short>(withSecond ? 3 : 2));
        body.str("t1").str("Bronze Box").str("A little silver and a common card.").i32(1).i32(first).str("").u8(2);
        if (withSecond) body.str("t2").str("Silver Box").str("Silver and a skill book.").i32(2).i32(1).str("").u8(1);
        body.str("t3").str("Gold Box").str("Gold and a rare card.").i32(3).i32(1).str("").u8(2);
        return body;
    }

    std::optional<GameData> data;
};

TEST_F(ShopOnLoopback, BoxOneDrawsFreeOnceADayThenForGold)
{
    ASSERT_TRUE(startServer(veteranConfig()));
    std::vector<WireFrame> entry;
    std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:d1", true, &entry);
    EXPECT_EQ(firstOf(entry, 293), freeDrawPush(true));
    EXPECT_EQ(firstOf(entry, 299), (WireFrame{299, Body().u8(1)}));

    // The free draw: the first card of the rota, no gold spent, and the box
    // counts down to midnight.
    std::vector<WireFrame> free = ask(*client, 290, Body().str("p1").i32(100));
    ASSERT_EQ(commands(free), (std::vector<short>{9002, 9003, 290}));
    EXPECT_EQ(free[0].body, std::string(Body().i16(1).raw(cardReward(1001, kVeteranCards + 1)).i16(0)));
    EXPECT_EQ(purseOf(free[1]).gold, GameService::kVeteranGold);
    EXPECT_EQ(free[2].body, drawAnswer(1, 1, 0));
    EXPECT_EQ(client->readFrame(), freeDrawPush(false));

    // The next one is paid, and brings the next card and word.
    std::vector<WireFrame> paid = ask(*client, 290, Body().str("p1").i32(100));
    ASSERT_EQ(commands(paid), (std::vector<short>{9002, 9003, 290}));
    EXPECT_EQ(paid[0].body, std::string(Body().i16(1).raw(cardReward(1002, kVeteranCards + 2)).i16(0)));
    EXPECT_EQ(purseOf(paid[1]).gold, GameService::kVeteranGold - 280);
    EXPECT_EQ(paid[2].body, drawAnswer(2, 2, 0));
    EXPECT_EQ(client->readFrame(), freeDrawPush(false));
}

TEST_F(ShopOnLoopback, TheTenDrawBringsTenCardsAndThreePieceRewards)
{
    ASSERT_TRUE(startServer(veteranConfig()));
    std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:d2", true);
    std::vector<WireFrame> ten = ask(*client, 290, Body().str("p1").i32(102));
    ASSERT_EQ(commands(ten), (std::vector<short>{9002, 9003, 290}));
    Body rewards;
    rewards.i16(13);
    for (int i = 0; i < 10; ++i) rewards.raw(cardReward(1001 + i, kVeteranCards + 1 + i));
    for (int i = 0; i < 3; ++i) rewards.raw(currency(7, ShopService::kPiecesEach));
    rewards.i16(0);
    EXPECT_EQ(ten[0].body, std::string(rewards));
    const Purse purse = purseOf(ten[1]);
    EXPECT_EQ(purse.silver, GameService::kVeteranSilver - 45000);
    EXPECT_EQ(purse.piece, 3 * ShopService::kPiecesEach);
    EXPECT_EQ(ten[2].body, drawAnswer(1, 1, 0));

    // The cards are the role's: the card list holds the tenth.
    std::vector<WireFrame> list = ask(*client, 100, Body().str("p1"));
    EXPECT_NE(list.back().body.find(std::string(Body().str("c" + std::to_string(kVeteranCards + 10)).i32(1010))),
              std::string::npos);
}

TEST_F(ShopOnLoopback, PurchasesTheRoleCannotPayOrMayNotMakeAreRefused)
{
    ASSERT_TRUE(startServer());
    std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:d3", true);
    // 600 gold for a role holding 100; an item the catalogue lacks; the
    // friend-point shop's entry, which is no draw.
    EXPECT_EQ(ask(*client, 290, Body().str("p1").i32(103)), std::vector<WireFrame>{alert(ShopService::kTooLittleGold)});
    EXPECT_EQ(ask(*client, 290, Body().str("p1").i32(99)), std::vector<WireFrame>{alert(ShopService::kNotForSale)});
    EXPECT_EQ(ask(*client, 290, Body().str("p1").i32(104)), std::vector<WireFrame>{alert(ShopService::kNotForSale)});

    // VIP level 0 sells two fillings of the action points a day at 20 gold,
    // no bag space and no friend slots.
    for (int gold : {80, 60}) {
        std::vector<WireFrame> bought = ask(*client, 290, Body().str("p1").i32(107));
        ASSERT_EQ(commands(bought), (std::vector<short>{9003, 290}));
        EXPECT_EQ(purseOf(bought[0]).gold, gold);
        EXPECT_EQ(bought[1].body, drawAnswer(0, 0, 0));
    }
    EXPECT_EQ(ask(*client, 290, Body().str("p1").i32(107)), std::vector<WireFrame>{alert(ShopService::kNoMoreToday)});
    EXPECT_EQ(ask(*client, 290, Body().str("p1").i32(108)), std::vector<WireFrame>{alert(ShopService::kNoMoreToday)});
    EXPECT_EQ(ask(*client, 290, Body().str("p1").i32(109)), std::vector<WireFrame>{alert(ShopService::kNoMoreToday)});

    // A body cut before the item is no purchase; the next request is answered.
    EXPECT_EQ(ask(*client, 290, Body().str("p1").i16(1)), std::vector<WireFrame>{alert(GameService::kSilentError)});
    EXPECT_EQ(ask(*client, 50, Body().str("p1")), (std::vector<WireFrame>{{50, treasures(3, true)}}));
}

TEST_F(ShopOnLoopback, TreasuresOpenOneByOneAndFragmentsMakeTheirHero)
{
    ASSERT_TRUE(startServer());
    std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:d4", true);
    EXPECT_EQ(ask(*client, 50, Body().str("p1")), (std::vector<WireFrame>{{50, treasures(3, true)}}));

    // The card box shows its card first; the other box brings silver and gold.
    std::vector<WireFrame> card = ask(*client, 52, Body().str("p1").str("t1"));
    ASSERT_EQ(commands(card), (std::vector<short>{9002, 9003, 52}));
    EXPECT_EQ(card[0].body, std::string(Body().i16(2).raw(cardReward(1001, 4)).raw(currency(1, 500)).i16(0)));
    EXPECT_EQ(card[2].body, std::string(Body().u8(1)));
    std::vector<WireFrame> coins = ask(*client, 52, Body().str("p1").str("t2"));
    ASSERT_EQ(commands(coins), (std::vector<short>{9002, 9003, 52}));
    EXPECT_EQ(coins[0].body, std::string(Body().i16(2).raw(currency(1, 1000)).raw(currency(2, 20)).i16(0)));
    const Purse purse = purseOf(coins[1]);
    EXPECT_EQ(purse.silver, GameService::kStartSilver + 1500);
    EXPECT_EQ(purse.gold, GameService::kStartGold + 20);
    EXPECT_EQ(ask(*client, 50, Body().str("p1")), (std::vector<WireFrame>{{50, treasures(2, false)}}));
    EXPECT_EQ(ask(*client, 52, Body().str("p1").str("t2")), std::vector<WireFrame>{alert(ShopService::kNoTreasure)});

    // Zhao Yun (4 stars) takes 40 of his own and 4 of the 10001 kind;
    // Liu Bei (5 stars) 50 and 5 of the 10002 kind.
    auto fragments = [](bool withZhaoYun, int generic) {
        Body body;
        body.i16(static_cast<short>(withZhaoYun ? 4 : 3));
        if (withZhaoYun) {
            body.str("f1004").i32(1004).str("Fragment of Zhao Yun").str("Collect 40 to recruit Zhao Yun.");
            body.i32(40).i32(40).i32(10001).i32(4);
        }
        body.str("f1001").i32(1001).str("Fragment of Liu Bei").str("Collect 50 to recruit Liu Bei.");
        body.i32(20).i32(50).i32(10002).i32(5);
        body.str("f10001").i32(10001).str("Hero fragment").str("Stands in for a hero's own fragments.");
        body.i32(generic).i32(0).i32(0).i32(0);
        body.str("f10002").i32(10002).str("Rare hero fragment").str("Stands in for a five-star hero's own fragments.");
        body.i32(2).i32(0).i32(0).i32(0);
        return std::string(body);
    };
    EXPECT_EQ(ask(*client, 110, Body().str("p1")), (std::vector<WireFrame>{{110, fragments(true, 6)}}));
    EXPECT_EQ(ask(*client, 112, Body().str("p1").str("f1001")),
              std::vector<WireFrame>{alert(ShopService::kTooFewFragments)});
    std::vector<WireFrame> hero = ask(*client, 112, Body().str("p1").str("f1004"));
    ASSERT_EQ(commands(hero), (std::vector<short>{9002, 112}));
    EXPECT_EQ(hero[0].body, std::string(Body().i16(1).raw(cardReward(1004, 5)).i16(0)));
    EXPECT_EQ(hero[1].body, std::string(Body().u8(1).i32(1004)));
    EXPECT_EQ(ask(*client, 110, Body().str("p1")), (std::vector<WireFrame>{{110, fragments(false, 2)}}));
    EXPECT_EQ(ask(*client, 112, Body().str("p1").str("f1004")),
              std::vector<WireFrame>{alert(ShopService::kNoFragments)});
}

// The goods rows as answer 294 and 289 list them, with the purchases left.
std::string goodsRows(const std::vector<ShopGoodsRow>& rows, const std::vector<int>& left)
{
    Body body;
    body.i16(static_cast<short>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ShopGoodsRow& r = rows[i];
        body.i32(r.id).str(r.name).str(r.desc).i32(r.price).u8(static_cast<unsigned char>(r.coin)).i32(r.score);
        body.str(r.picture).u8(static_cast<unsigned char>(r.type)).i32(left[i]);
    }
    return body;
}

TEST_F(ShopOnLoopback, GoodsAreBoughtForTheirCurrencyAndEarnARank)
{
    ASSERT_TRUE(startServer(veteranConfig()));
    std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:d5", true);
    const std::string desc = ShopGoods::kMysteryDesc;
    EXPECT_EQ(
        ask(*client, 294, Body().str("p1")),
        (std::vector<WireFrame>{{294, Body().i32(0).str(desc).raw(goodsRows(ShopGoods::mystery(), {-1, 3, 1, 1}))}}));
    EXPECT_EQ(ask(*client, 296, Body().str("p1").i32(2)),
              std::vector<WireFrame>{alert(ShopService::kTooFewMysteryPoints)});

    std::vector<WireFrame> chest = ask(*client, 296, Body().str("p1").i32(1));
    ASSERT_EQ(commands(chest), (std::vector<short>{9002, 9003, 296}));
    EXPECT_EQ(chest[0].body, std::string(Body().i16(1).raw(currency(1, 5000)).i16(0)));
    EXPECT_EQ(purseOf(chest[1]).gold, GameService::kVeteranGold - 10);
    EXPECT_EQ(chest[2].body, std::string(Body().u8(1)));
    std::vector<WireFrame> hero = ask(*client, 296, Body().str("p1").i32(4));
    ASSERT_EQ(commands(hero), (std::vector<short>{9002, 9003, 296}));
    EXPECT_EQ(hero[0].body, std::string(Body().i16(1).raw(cardReward(1004, kVeteranCards + 1)).i16(0)));
    EXPECT_EQ(ask(*client, 296, Body().str("p1").i32(4)), std::vector<WireFrame>{alert(ShopService::kSoldOut)});
    EXPECT_EQ(
        ask(*client, 294, Body().str("p1")),
        (std::vector<WireFrame>{{294, Body().i32(60).str(desc).raw(goodsRows(ShopGoods::mystery(), {-1, 3, 1, 0}))}}));

    // 60 points rank below the three other collectors.
    Body ranking;
    ranking.i16(4);
    ranking.str("npc-m1").str("Lu Meng").i32(1008).u8(0).i32(30).i32(300).i32(1);
    ranking.str("npc-m2").str("Gan Ning").i32(1011).u8(0).i32(25).i32(200).i32(2);
    ranking.str("npc-m3").str("Huang Zhong").i32(1013).u8(0).i32(20).i32(100).i32(3);
    ranking.str("p1").str("Hero").i32(1001).u8(0).i32(GameService::kVeteranLevel).i32(60).i32(4);
    ranking.i32(4).i32(60);
    EXPECT_EQ(ask(*client, 298, Body().str("p1")), (std::vector<WireFrame>{{298, ranking}}));

    // The friend-point shop lists its four rows; a role without friend
    // points buys none of them.
    EXPECT_EQ(ask(*client, 289, Body().str("p1")),
              (std::vector<WireFrame>{{289, goodsRows(ShopGoods::friendPoint(), {-1, 5, 3, 1})}}));
    EXPECT_EQ(ask(*client, 288, Body().str("p1").i32(11)),
              std::vector<WireFrame>{alert(ShopService::kTooFewFriendPoints)});
    EXPECT_EQ(ask(*client, 288, Body().str("p1").i32(1)), std::vector<WireFrame>{alert(ShopService::kNotForSale)});
}

TEST_F(ShopOnLoopback, TheShopOutlivesARestart)
{
    ASSERT_TRUE(startServer(veteranConfig()));
    {
        std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:d6", true);
        ASSERT_EQ(commands(ask(*client, 290, Body().str("p1").i32(100))), (std::vector<short>{9002, 9003, 290}));
        EXPECT_EQ(client->readFrame(), freeDrawPush(false));
        ASSERT_EQ(commands(ask(*client, 52, Body().str("p1").str("t1"))), (std::vector<short>{9002, 9003, 52}));
        ASSERT_EQ(commands(ask(*client, 296, Body().str("p1").i32(3))), (std::vector<short>{9002, 9003, 296}));
        ASSERT_EQ(commands(ask(*client, 290, Body().str("p1").i32(107))), (std::vector<short>{9003, 290}));
    }
    ASSERT_TRUE(startServer(veteranConfig()));
    std::vector<WireFrame> entry;
    std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:d6", false, &entry);
    // Today's free draw is taken; the role record counts today's action points bought.
    EXPECT_EQ(firstOf(entry, 293), freeDrawPush(false));
    EXPECT_EQ(ask(*client, 50, Body().str("p1")), (std::vector<WireFrame>{{50, treasures(2, true)}}));
    const std::string desc = ShopGoods::kMysteryDesc;
    EXPECT_EQ(
        ask(*client, 294, Body().str("p1")),
        (std::vector<WireFrame>{{294, Body().i32(10).str(desc).raw(goodsRows(ShopGoods::mystery(), {-1, 3, 0, 1}))}}));
    // The words and the box go on where they stood.
    std::vector<WireFrame> paid = ask(*client, 290, Body().str("p1").i32(100));
    ASSERT_EQ(commands(paid), (std::vector<short>{9002, 9003, 290}));
    EXPECT_EQ(paid[2].body, drawAnswer(2, 2, 0));
    EXPECT_EQ(client->readFrame(), freeDrawPush(false));
    // One of the day's two fillings of the action points is left.
    ASSERT_EQ(commands(ask(*client, 290, Body().str("p1").i32(107))), (std::vector<short>{9003, 290}));
    EXPECT_EQ(ask(*client, 290, Body().str("p1").i32(107)), std::vector<WireFrame>{alert(ShopService::kNoMoreToday)});
}

}  // namespace
}  // namespace devserver::test
