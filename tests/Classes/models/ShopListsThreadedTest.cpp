// The shop model's lists over a session logged in against the fake game
// server: the reward boxes (50) and the mystery shop (294) asked for with
// the player id and replaced by their answers, cuts keeping what was whole;
// the mystery ranking (298), the friend-point shop (289), the free draws
// (293), the mystery shop's open push (299) and the status push (624).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/List.h"
#include "models/ModelPosts.h"
#include "models/Shop/MysteryShopItem.h"
#include "models/Shop/Treasure.h"
#include "models/ShopModel.h"
#include "models/Social/Friend.h"
#include "net/Command.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

// The fields follow the order in which a box record is read: id, name, description, icon, count,
// info and a type byte. The name is made from the id, so treasure("b1", 3, 2) yields "Box b1" with
// count 3 and type 2, and a check can tell which record it got.
std::string treasure(const std::string& id, int count, int type)
{
    return Body().str(id).str("Box " + id).str("desc").i32(6).i32(count).str("info").u8(type);
}

// Leaves out the item's id, so a caller writes it as an i32 in front: `i32(7).raw(goods(40, -1))`
// is item 7 at price 40. The fixed 2, 15 and 1 are read back as coin, score and type.
std::string goods(int price, int cnt)
{
    return Body().str("Goods").str("desc").i32(price).u8(2).i32(15).str("pic").u8(1).i32(cnt);
}

// Each test gets its own logged-in session. Requests go through ask() and server-started messages
// through push(); mark() and postedSince() then tell which notifications came out of that step
// alone.
class ShopListsTest : public ::testing::Test {
protected:
    // A failed login is fatal here, so the test body does not run against a session that never
    // started.
    void SetUp() override { ASSERT_TRUE(game.enterGame()); }

    ShopModel* shop() const { return ShopModel::sharedShopModel(); }

    /// Scripts `answer`, sends the request and waits until it was dispatched.
    [[nodiscard]] bool ask(short command, const std::string& answer, void (ShopModel::*request)())
    {
        // Counted before the request goes out, because earlier requests of the same command stay
        // in the record. On a second ask the count is 1 and the wait is for 2; waiting for just
        // one would succeed at once on the old request.
        const std::size_t before = game.requestsOf(command).size();
        game.server().clearScript();
        // The answer is scripted before the request is sent, so it is ready when the server
        // receives the command.
        game.server().answer(command, answer);
        (shop()->*request)();
        // Delivery is tried only once the request has arrived. False means that either the request
        // or its delivery failed, and callers assert on it before they look at the model.
        return game.waitForCommand(command, before + 1) && game.deliver();
    }

    // Sends without any request from the client, so there is no command to wait for, only the
    // delivery.
    [[nodiscard]] bool push(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }

    // A position in the growing list of posts, not a copy. With five posts made so far it returns
    // 5, and postsSince(5) begins with the sixth.
    std::size_t mark() { return game.harness().posts().size(); }
    std::vector<std::string> postsSince(std::size_t from)
    {
        std::vector<std::string> names;
        const auto& posts = game.harness().posts();
        for (std::size_t k = from; k < posts.size(); ++k) names.push_back(posts[k].name);
        return names;
    }
    // Tells whether the name was posted at least once since the mark; it does not tell how often.
    bool postedSince(std::size_t from, const std::string& name)
    {
        for (const std::string& posted : postsSince(from)) {
            if (posted == name) return true;
        }
        return false;
    }

    eng::test::GameSession game;
};

TEST_F(ShopListsTest, TheTreasureListIsAskedWithThePlayerIdAndReplacedByItsAnswer)
{
    std::size_t from = mark();
    // The i16 in front is the number of records that follow. The two boxes differ in id, count and
    // type, so mixed-up records would show in the checks below.
    ASSERT_TRUE(ask(kCmdTreasureList, Body().i16(2).raw(treasure("b1", 3, 2)).raw(treasure("b2", 1, 1)),
                    &ShopModel::treasureList));
    // back() is the latest request of this command, and its whole body is the player id.
    EXPECT_EQ(game.requestsOf(kCmdTreasureList).back().body, Body().str("p-1").bytes());
    EXPECT_TRUE(postedSince(from, kPostTreasureList));
    ASSERT_EQ(shop()->getTreasureList()->size(), 2u);
    const auto* first = shop()->getTreasureList()->at<Treasure>(0);
    EXPECT_EQ(first->getRoleRewardBoxId()->str(), "b1");
    EXPECT_EQ(first->getName()->str(), "Box b1");
    EXPECT_EQ(first->getIcon(), 6);
    EXPECT_EQ(first->getCnt(), 3);
    EXPECT_EQ(first->getInfo()->str(), "info");
    // The type byte 2 given to treasure() for "b1" is what has to come out as the card box.
    EXPECT_EQ(first->getType(), Treasure::kTypeCardBox);

    // A cut inside the second box: the first is the list, and it posts.
    from = mark();
    ASSERT_TRUE(
        ask(kCmdTreasureList, Body().i16(2).raw(treasure("b3", 2, 1)).str("b4").str("Half"), &ShopModel::treasureList));
    // The count still says 2, but the second record ends after its name and is dropped. A size of
    // 1 with "b3" in front also shows that the earlier "b1" and "b2" were replaced, not added to.
    ASSERT_EQ(shop()->getTreasureList()->size(), 1u);
    EXPECT_EQ(shop()->getTreasureList()->at<Treasure>(0)->getRoleRewardBoxId()->str(), "b3");
    EXPECT_TRUE(postedSince(from, kPostTreasureList));
}

TEST_F(ShopListsTest, TheMysteryShopIsAskedWithThePlayerIdAndReplacedByItsAnswer)
{
    std::size_t from = mark();
    // The score and the description come before the item count, and each item is its id followed
    // by goods().
    ASSERT_TRUE(ask(kCmdMysteryShop,
                    Body().i32(120).str("Open till six").i16(2).i32(7).raw(goods(40, -1)).i32(8).raw(goods(90, 2)),
                    &ShopModel::mysteryShop));
    EXPECT_EQ(game.requestsOf(kCmdMysteryShop).back().body, Body().str("p-1").bytes());
    EXPECT_TRUE(postedSince(from, kPostMysteryShop));
    EXPECT_EQ(shop()->getMysteryScore(), 120);
    EXPECT_EQ(shop()->getMysteryDesc()->str(), "Open till six");
    ASSERT_EQ(shop()->getMysteryShopList()->size(), 2u);
    const auto* first = shop()->getMysteryShopList()->at<MysteryShopItem>(0);
    EXPECT_EQ(first->getId(), 7);
    EXPECT_EQ(first->getPrice(), 40);
    EXPECT_EQ(first->getCoin(), 2);
    EXPECT_EQ(first->getScore(), 15);
    EXPECT_EQ(first->getPicRes()->str(), "pic");
    EXPECT_EQ(first->getType(), 1);
    // The -1 sent as the count of item 7 stands for no limit, while item 8 below keeps its plain
    // count of 2.
    EXPECT_EQ(first->getCnt(), MysteryShopItem::kNoLimit);
    EXPECT_EQ(shop()->getMysteryShopList()->at<MysteryShopItem>(1)->getCnt(), 2);

    // Cut in the description: the score and text stay, the list is emptied,
    // nothing posts.
    from = mark();
    ASSERT_TRUE(ask(kCmdMysteryShop, Body().i32(5), &ShopModel::mysteryShop));
    EXPECT_FALSE(postedSince(from, kPostMysteryShop));
    // The new score 5 arrived whole, yet 120 stays: score and description are taken together or
    // not at all.
    EXPECT_EQ(shop()->getMysteryScore(), 120);
    EXPECT_EQ(shop()->getMysteryDesc()->str(), "Open till six");
    EXPECT_TRUE(shop()->getMysteryShopList()->empty());
}

TEST_F(ShopListsTest, TheOpenPushSetsTheRedDotFlagAndTheStatusPushPostsOnlyWhenSet)
{
    std::size_t from = mark();
    ASSERT_TRUE(push(kCmdMysteryShopOpen, Body().u8(1)));
    EXPECT_TRUE(shop()->getMysteryShopOpen());
    EXPECT_TRUE(postedSince(from, kPostMysteryShopOpen));
    // The opposite flag is pushed too, since a model that could only switch the flag on would pass
    // the first half.
    ASSERT_TRUE(push(kCmdMysteryShopOpen, Body().u8(0)));
    EXPECT_FALSE(shop()->getMysteryShopOpen());

    // Both status pushes below share this mark, so the check that nothing was posted has to come
    // before the second push.
    from = mark();
    ASSERT_TRUE(push(kCmdShopFreeStatus, Body().u8(0)));
    EXPECT_FALSE(postedSince(from, kPostShopCardStatus));
    ASSERT_TRUE(push(kCmdShopFreeStatus, Body().u8(1)));
    EXPECT_TRUE(postedSince(from, kPostShopCardStatus));
}

TEST_F(ShopListsTest, TheMysteryRankingIsReplacedAndACutAfterItsRowsPostsNothing)
{
    // The score and rank close the row, which is read into a Friend. The fixed 3, 1 and 30 only
    // fill the fields between; no check reads them.
    auto row = [](const std::string& id, int score, int rank) -> std::string {
        return Body().str(id).str("Name " + id).i32(3).u8(1).i32(30).i32(score).i32(rank);
    };
    std::size_t from = mark();
    // After the two rows come the player's own rank 14 and score 260, which are kept apart from
    // the list.
    ASSERT_TRUE(push(kCmdMysteryRank, Body().i16(2).raw(row("r1", 900, 1)).raw(row("r2", 700, 2)).i32(14).i32(260)));
    EXPECT_TRUE(postedSince(from, kPostMysteryRank));
    ASSERT_EQ(shop()->getMysteryRankList()->size(), 2u);
    EXPECT_EQ(shop()->getMysteryRankList()->at<Friend>(1)->getFriendName()->str(), "Name r2");
    EXPECT_EQ(shop()->getMysteryRankList()->at<Friend>(1)->getRank(), 2);
    EXPECT_EQ(shop()->getMysteryRank(), 14);
    EXPECT_EQ(shop()->getCurMysteryScore(), 260);

    // The rows replace the old ones; without the role's rank and score the
    // old ones stay and nothing posts.
    from = mark();
    ASSERT_TRUE(push(kCmdMysteryRank, Body().i16(1).raw(row("r3", 500, 1)).i32(9)));
    EXPECT_FALSE(postedSince(from, kPostMysteryRank));
    ASSERT_EQ(shop()->getMysteryRankList()->size(), 1u);
    // The 9 was a whole rank, but the score after it is missing, so the pair 14 and 260 is left as
    // it was.
    EXPECT_EQ(shop()->getMysteryRank(), 14);
    EXPECT_EQ(shop()->getCurMysteryScore(), 260);
}

TEST_F(ShopListsTest, TheFriendPointShopIsAskedWithThePlayerIdAndReplacedByItsAnswer)
{
    std::size_t from = mark();
    // Unlike the mystery shop, this answer starts with the item count, without score or
    // description. The items have the same layout and type in both shops.
    ASSERT_TRUE(ask(kCmdFriendPointShop, Body().i16(2).i32(3).raw(goods(20, 5)).i32(4).raw(goods(60, -1)),
                    &ShopModel::friendPointShop));
    EXPECT_EQ(game.requestsOf(kCmdFriendPointShop).back().body, Body().str("p-1").bytes());
    EXPECT_TRUE(postedSince(from, kPostFriendPointShop));
    ASSERT_EQ(shop()->getFriendPointShopList()->size(), 2u);
    EXPECT_EQ(shop()->getFriendPointShopList()->at<MysteryShopItem>(0)->getCnt(), 5);

    // A count of zero is a whole answer, not a cut one: it empties the list that the first ask
    // filled with two items.
    ASSERT_TRUE(ask(kCmdFriendPointShop, Body().i16(0), &ShopModel::friendPointShop));
    EXPECT_TRUE(shop()->getFriendPointShopList()->empty());
}

TEST_F(ShopListsTest, TheFreeDrawPushSetsTheFourBoxesAndSkipsOtherItems)
{
    std::size_t from = mark();
    // Each entry is an item number, a free-buy value and a time. Item 100 sets the first box and
    // item 103 the fourth, so both ends of the range are covered.
    ASSERT_TRUE(push(kCmdShopFreeBuy, Body().i16(2).i32(100).i32(1).i32(5000).i32(103).i32(2).i32(7000)));
    EXPECT_TRUE(postedSince(from, kPostShopCardStatus));
    EXPECT_EQ(shop()->getFreebuy1(), 1);
    EXPECT_EQ(shop()->getFreeTime1(), 5000);
    EXPECT_EQ(shop()->getFreebuy4(), 2);
    EXPECT_EQ(shop()->getFreeTime4(), 7000);
    // The push named no item for the second box, so its value stays 0.
    EXPECT_EQ(shop()->getFreebuy2(), 0);

    // Items 104 and 99 are no boxes: nothing changes, the push still posts.
    from = mark();
    // 99 lies just below the first box and 104 just above the last, so a wrong bound on either
    // side would change a value checked below.
    ASSERT_TRUE(push(kCmdShopFreeBuy, Body().i16(2).i32(104).i32(9).i32(1).i32(99).i32(9).i32(1)));
    EXPECT_TRUE(postedSince(from, kPostShopCardStatus));
    EXPECT_EQ(shop()->getFreebuy1(), 1);
    EXPECT_EQ(shop()->getFreebuy4(), 2);
    EXPECT_EQ(shop()->getFreeTime4(), 7000);
}

}  // namespace
