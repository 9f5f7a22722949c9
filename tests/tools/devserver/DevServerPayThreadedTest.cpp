// Buying gold against the real development server on loopback: the payment
// service's notify over HTTP credits the role it names (double gold on the
// first purchase, the month card's days) and pushes 1000; a store receipt
// is credited once; the prepaid codes, the top-up page and the super item.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <optional>
#include <string>

#include "GameData.h"
#include "HomeService.h"
#include "PayService.h"
#include "RawClient.h"
#include "Records.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "net/Command.h"
#include "support/game/Body.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// Every test of the fixture logs in with this one device and counts on the new role being "p1",
// the name its notifies and requests carry.
constexpr const char* kDevice = "02:00:00:00:00:b1";

// The whole body of a successful deposit push: result byte 1, an empty reason, the gold of this
// purchase, the VIP level and the running total. A second purchase of 300 after a first credited
// with 600 is credited(300, vip, 900).
std::string credited(int gold, int vip, int total)
{
    return Body().u8(1).str("").i32(gold).i32(vip).i32(total).bytes();
}

// A refused deposit ends after its reason. Comparing the whole body therefore also proves that no
// gold, level or total follows.
std::string refused(const char* reason)
{
    return Body().u8(0).str(reason).bytes();
}

class PayOnLoopback : public ServerFixture {
protected:
    // The server has to run before enterGame can connect. The tables are loaded here as well, so
    // the tests can look up VIP levels and product gold instead of writing them in; a failed
    // assertion here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(startServer());
        client = enterGame(kDevice, true);
        data = GameData::load(TK_DEVSERVER_RESOURCES);
        ASSERT_TRUE(data);
    }
    /// The notify as the payment service posts it; the HTTP status.
    int notify(const std::string& extra, int count)
    {
        httplib::Client http("127.0.0.1", server->httpPort());
        http.set_connection_timeout(5);
        // One number fills both fields, so a count of 300 posts amount=300 and count=300, and
        // these tests cannot tell which of the two the server credits.
        httplib::Params form{{"amount", std::to_string(count)}, {"count", std::to_string(count)}, {"extra", extra}};
        httplib::Result posted = http.Post(HttpSite::kPayNotifyPath, form);
        // -1 stands for no HTTP response at all. It equals no real status, so a dead connection
        // fails the checks for 200 and for 400 alike.
        return posted ? posted->status : -1;
    }
    // Skips frames of other commands until a deposit push arrives. "(none)" can match neither
    // credited() nor refused(), whose bodies start with a byte 1 or 0.
    std::string deposit()
    {
        std::optional<WireFrame> frame = client->readUntil(kCmdDeposit);
        return frame ? frame->body : std::string("(none)");
    }

    std::unique_ptr<RawClient> client;
    std::optional<GameData> data;
};

// The first 300 is doubled to 600 and the second adds a plain 300. The total of 900 shows that it
// sums the gold credited, bonus included, and not the 600 paid for.
TEST_F(PayOnLoopback, TheNotifyCreditsDoubleGoldFirstThenTheCountAndRaisesTheVipLevel)
{
    ASSERT_EQ(notify("1,p1,com.qzk.mirn.30rmb", 300), 200);
    EXPECT_EQ(deposit(), credited(600, data->vipLevelForTotal(600), 600));
    // readFrame takes the very next frame, so the assets must follow the deposit directly;
    // readUntil would let something else come between.
    std::optional<WireFrame> assets = client->readFrame();
    ASSERT_TRUE(assets);
    EXPECT_EQ(assets->command, kCmdPlayerAsset);
    ASSERT_EQ(notify("1,p1,com.qzk.mirn.30rmb", 300), 200);
    EXPECT_EQ(deposit(), credited(300, data->vipLevelForTotal(900), 900));
    // The expected level above comes from the table itself, so this line pins it to a fixed
    // number.
    EXPECT_EQ(data->vipLevelForTotal(900), 2);
}

// This is the role's first purchase, the case that doubles another product, yet 250 stays 250 in
// both the gold and the total.
TEST_F(PayOnLoopback, TheMonthProductIsNeverDoubled)
{
    ASSERT_EQ(notify("1,p1,com.qzk.mirn.month", 250), 200);
    EXPECT_EQ(deposit(), credited(250, data->vipLevelForTotal(250), 250));
}

// Follows the offer flag and the days through two purchases: (1, 0) at first, (1, 30) after the
// month card, (0, 30) after the gold pack. The month card does not use up the first-payment offer,
// and the gold pack leaves the days alone.
TEST_F(PayOnLoopback, TheHomeInformationFollowsTheFirstPurchaseAndTheMonthCard)
{
    // The head of 1010: world boss, evil evolve, skill reset, first
    // payment on offer, month-card days.
    auto head = [&] {
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a lambda that returns a string. readUntil also passes over the pushes the
        // notifies left unread.
        EXPECT_TRUE(client->sendFrame(kCmdHomeInfo, Body().str("p1").bytes()));
        std::optional<WireFrame> info = client->readUntil(kCmdHomeInfo);
        // Four single bytes and one 32-bit number make 8 bytes; the rest of the body is not
        // checked here.
        return info ? info->body.substr(0, 8) : std::string("(none)");
    };
    auto expected = [](int firstPay, int monthDays) {
        return Body().u8(0).u8(0).u8(0).u8(firstPay).i32(monthDays).bytes();
    };
    EXPECT_EQ(head(), expected(1, 0));
    ASSERT_EQ(notify("1,p1,com.qzk.mirn.month", 250), 200);
    EXPECT_EQ(head(), expected(1, 30));
    ASSERT_EQ(notify("1,p1,com.qzk.mirn.30rmb", 300), 200);
    EXPECT_EQ(head(), expected(0, 30));
}

// The answer carries only its result byte. The silver comes in a separate frame, which readFrame
// requires to be the next one.
TEST_F(PayOnLoopback, TheSuperItemPaysItsChestAsARewardPush)
{
    ASSERT_TRUE(client->sendFrame(kCmdSuperItemBuy, Body().str("p1").i32(1).bytes()));
    std::optional<WireFrame> answer = client->readUntil(kCmdSuperItemBuy);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, Body().u8(1).bytes());
    std::optional<WireFrame> rewards = client->readFrame();
    ASSERT_TRUE(rewards);
    EXPECT_EQ(rewards->command, kCmdRewardList);
    EXPECT_EQ(rewards->body,
              Records::rewardList({RewardItem{RewardItem::kSilver, 0, HomeService::kSuperItemSilver}}, 0));
}

TEST_F(PayOnLoopback, ANotifyNamingNoRoleIsRefusedAndPushesNothing)
{
    // The first text has all three fields but an unknown role; "no commas" cannot be split into
    // fields. Both kinds must give 400.
    for (const char* extra : {"1,nobody,com.qzk.mirn.30rmb", "no commas", ""}) {
        EXPECT_EQ(notify(extra, 300), 400) << extra;
    }
    // The heartbeat's answer is the next frame: no deposit came before it.
    ASSERT_TRUE(client->sendFrame(0));
    // Must stay readFrame: readUntil(0) would skip a stray deposit and hide the very push this
    // test rules out.
    std::optional<WireFrame> next = client->readFrame();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->command, 0);
}

// Sends the same bytes twice. The first is credited and the second refused with "-1", but both end
// with the store receipt frame.
TEST_F(PayOnLoopback, AStoreReceiptIsCreditedOnceAndEachAnswerEndsWithAnEmpty1007)
{
    std::optional<int> gold = data->goldOfProduct("com.qzk.mirn.month");
    std::string product = "com.qzk.mirn.month";
    // Falls back to a second product when the catalogue has no gold for the first, so the test
    // needs just one of the two.
    if (!gold) {
        product = "com.qzk.mirn.50rmb";
        gold = data->goldOfProduct(product);
    }
    ASSERT_TRUE(gold) << "the sample catalogue sells no known gold pack";
    // The product is named twice in the request, inside this JSON and again as the last field, and
    // both have to be built from the same string.
    const std::string json = "{\"product\":\"" + product + "\",\"receipt\":\"R-1\"}";
    const std::string receipt = Body().str("p1").str(json).str(product).bytes();

    ASSERT_TRUE(client->sendFrame(kCmdStoreReceipt, receipt));
    std::optional<WireFrame> answer = client->readFrame();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->command, kCmdDeposit);
    // Only the result byte is compared, since the gold depends on which product was picked above.
    EXPECT_EQ(answer->body.substr(0, 1), std::string(1, '\1'));
    std::optional<WireFrame> end = client->readFrame();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->command, kCmdStoreReceipt);
    EXPECT_TRUE(end->body.empty());

    ASSERT_TRUE(client->sendFrame(kCmdStoreReceipt, receipt));
    EXPECT_EQ(deposit(), refused("-1"));
    end = client->readFrame();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->command, kCmdStoreReceipt);
}

// One request and its exact answer, which must come back under the same command. The name becomes
// part of the test's name, so it has to be unique and made of letters, digits or underscores.
struct PayRow {
    std::string name;
    short command;
    std::string body;
    std::string answer;
};

// Each row is a test of its own and runs SetUp again, so it starts with its own server start and
// login.
class PayAnswers : public PayOnLoopback, public ::testing::WithParamInterface<PayRow> {};

TEST_P(PayAnswers, AnswerAsTheRowSays)
{
    const PayRow& row = GetParam();
    ASSERT_TRUE(client->sendFrame(row.command, row.body));
    std::optional<WireFrame> answer = client->readUntil(row.command);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, row.answer);
}

// The code rows show that order counts: DEV-A then DEV-B is accepted, the same two swapped are
// not. For the super item, 1 is sold and 7 is refused with a 0 byte, not with silence.
INSTANTIATE_TEST_SUITE_P(
    Rows, PayAnswers,
    ::testing::Values(
        PayRow{"TheDevCodesAreAccepted", kCmdTopUpCodes, Body().str("p1").str("DEV-A").str("DEV-B").bytes(),
               Body().u8(1).bytes()},
        PayRow{"OtherCodesAreNot", kCmdTopUpCodes, Body().str("p1").str("DEV-B").str("DEV-A").bytes(),
               Body().u8(0).bytes()},
        PayRow{"EmptyCodesAreNot", kCmdTopUpCodes, Body().str("p1").str("").str("").bytes(), Body().u8(0).bytes()},
        PayRow{"TheTopUpPageNamesTheAmount", kCmdTopUpPage, Body().str("p1").i32(1150).bytes(),
               Body().u8(1).str("https://pay.invalid/topup?amount=1150").bytes()},
        PayRow{"TheSuperItemIsOrdered", kCmdStoreOrder, Body().str("p1").bytes(), Body().str("DEV-ORDER-p1-1").bytes()},
        PayRow{"TheSuperItemIsBoughtWithGold", kCmdSuperItemBuy, Body().str("p1").i32(1).bytes(), Body().u8(1).bytes()},
        PayRow{"AnotherItemIsNotSold", kCmdSuperItemBuy, Body().str("p1").i32(7).bytes(), Body().u8(0).bytes()}),
    [](const ::testing::TestParamInfo<PayRow>& info) { return info.param.name; });

// Needs no server, as parseExtra is called directly. Two fields are too few, and ",p-9,x" is
// refused although it has three, because its server id is missing.
TEST(PayExtra, ReadsThreeFieldsAndRefusesFewer)
{
    std::optional<PayService::Extra> extra = PayService::parseExtra("7,p-9,com.qzk.mirn.30rmb");
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->serverId, 7);
    EXPECT_EQ(extra->playerId, "p-9");
    EXPECT_EQ(extra->productId, "com.qzk.mirn.30rmb");
    EXPECT_FALSE(PayService::parseExtra("7,p-9"));
    EXPECT_FALSE(PayService::parseExtra(",p-9,x"));
}

}  // namespace
}  // namespace devserver::test
