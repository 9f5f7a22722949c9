// The development server's card commands, request by request: level-up by
// feeding (102), the current group (104), selling (107), the skill books
// (130), merging (190) and deifying (3001); what each accepts, refuses and
// keeps in the state file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CardService.h"
#include "GameService.h"
#include "Records.h"
#include "ServiceFixture.h"
#include "StateFile.h"
#include "engine/core/Owned.h"
#include "engine/core/Text.h"
#include "models/Card.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSingletons.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// A new role owns c1 (Liu Bei, 5 stars, the reinforcement), c2 and c3 (one-star
// militia), all three in group 1, and 5000 silver.
class Cards : public ServiceFixture {
protected:
    // Card ids are numbered across the whole world, so being the first role also fixes its cards
    // as c1 to c3. The tests name these ids, and the first card given after them is c4.
    void SetUp() override
    {
        ServiceFixture::SetUp();
        pid = roleFor("02:00:00:00:00:31", "Hero");
        // A fatal failure in SetUp keeps the test body from running with the wrong ids.
        ASSERT_EQ(pid, "p1");
    }
    void TearDown() override { eng::test::resetGameSingletons(); }

    // Finds the role by player id and not through the session, so it still works after a test has
    // logged another device in.
    Role& role() { return *world.findByPlayerId(pid)->role; }

    /// Gives the role `count` free cards of card table id `cardId`; their ids.
    std::vector<std::string> give(int cardId, int count)
    {
        std::vector<std::string> ids;
        for (int i = 0; i < count; ++i) {
            OwnedCard card;
            // Takes the number from the world's own counter, as the ids must stay unique among all
            // cards made later.
            card.playerCardId = world.newPlayerCardId();
            card.cardId = cardId;
            card.createTime = kNow;
            // Adds the card straight to the role, in no group and without a request, so no save is
            // counted. The list may move when it grows: do not keep a pointer from findCard across
            // this call.
            role().cards.push_back(card);
            ids.push_back(card.playerCardId);
        }
        return ids;
    }

    // Ids in the order stored, so comparisons with it also notice cards that changed places.
    std::vector<std::string> cardIds()
    {
        std::vector<std::string> ids;
        for (const OwnedCard& card : role().cards) ids.push_back(card.playerCardId);
        return ids;
    }

    /// The asset push the role's assets make now.
    WireFrame assetsNow(int stamp) { return WireFrame{9003, Records::assets(role(), *data->level(1), stamp)}; }

    // The count goes before the food ids. Empty food is therefore a complete body with count 0,
    // refused for having no food and not as a body cut short.
    static std::string levelUpBody(const std::string& pid, const std::string& hero,
                                   const std::vector<std::string>& food)
    {
        Body body;
        body.str(pid).str(hero).i16(static_cast<short>(food.size()));
        for (const std::string& id : food) body.str(id);
        return body;
    }

    // The body of a sale. The session test sends it with other commands too, where just the player
    // id at its start matters.
    static std::string idsBody(const std::string& pid, const std::vector<std::string>& ids)
    {
        Body body;
        body.str(pid).i16(static_cast<short>(ids.size()));
        for (const std::string& id : ids) body.str(id);
        return body;
    }

    std::string pid;
};

// ---- level-up by feeding (102) ----

TEST_F(Cards, FeedingRaisesTheHeroAlongTheLevelUpTableAndCostsSilverByItsStar)
{
    // Two cards give 100 experience, which reaches level 2 and costs 100 * 25 = 2500 of the 5000
    // silver.
    const std::vector<std::string> food = give(1015, 2);  // 50 experience each
    const int savesBefore = saves;
    // Liu Bei has 5 stars: constant 19, 25 silver an experience point.
    std::vector<WireFrame> frames = send(102, levelUpBody(pid, "c1", food));
    ASSERT_EQ(commands(frames), (std::vector<short>{102, 9003}));
    // The stats come as attack, then hit points, while the answer below writes hit points first.
    const auto [attack, hp] = data->stats(1001, 2);
    // After the stats stand a 16-bit zero, the new level 2, another zero and the experience of 100
    // in total.
    EXPECT_EQ(frames[0].body, Body().u8(1).str("c1").i32(hp).i32(attack).i16(0).i32(2).i32(0).i32(100).bytes());
    EXPECT_EQ(role().assets.silver, 5000 - 100 * 25);
    EXPECT_EQ(frames[1], assetsNow(kNow));
    // The two food cards are gone, and the role's first three cards keep their order.
    EXPECT_EQ(cardIds(), (std::vector<std::string>{"c1", "c2", "c3"}));
    EXPECT_EQ(role().findCard("c1")->level, 2);
    EXPECT_EQ(role().findCard("c1")->exp, 100);
    // One request makes one save, however many cards it used up.
    EXPECT_EQ(saves, savesBefore + 1);
}

TEST_F(Cards, FoodGivesItsTableExperienceAndAllItHasGathered)
{
    const std::vector<std::string> food = give(1017, 1);  // 2 stars, 100 experience
    // Gathered experience is passed on in full: 100 from the table plus 150 makes 250.
    role().findCard(food[0])->exp = 150;
    const std::vector<std::string> hero = give(1016, 1);  // 1 star: 5 silver a point
    // Two frames mean that the feeding was accepted; a refusal would be a single alert.
    ASSERT_EQ(send(102, levelUpBody(pid, hero[0], food)).size(), 2u);
    EXPECT_EQ(role().findCard(hero[0])->exp, 250);
    EXPECT_EQ(role().findCard(hero[0])->level, 2);  // allExp(3) is 300
    // The gathered part is paid for like the rest: 250 points at 5 silver cost 1250.
    EXPECT_EQ(role().assets.silver, 5000 - 250 * 5);
}

TEST_F(Cards, TheLevelStopsAtTheLastRowOfTheTableAndAtTheCap)
{
    const std::vector<std::string> hero = give(1016, 1);
    // The feeding costs 1250 * 5 = 6250 silver, more than a new role has, and would be refused for
    // that.
    role().assets.silver = 1000000;
    // 25 militia: 1250 experience, past allExp(5) = 1000, the table's last row.
    send(102, levelUpBody(pid, hero[0], give(1015, 25)));
    // Level 5 is where the table ends, still below the cap of 10 for a card of status 0.
    EXPECT_EQ(role().findCard(hero[0])->level, 5);
    // The experience past the last row is kept, not cut down to 1000.
    EXPECT_EQ(role().findCard(hero[0])->exp, 1250);
}

TEST_F(Cards, SilverExactlyEnoughIsSpentToTheLastPiece)
{
    // The exact price of one militia card for a five-star hero, 1250 silver. The refusal table
    // below has the row with one piece less.
    role().assets.silver = 50 * 25;
    std::vector<WireFrame> frames = send(102, levelUpBody(pid, "c1", give(1015, 1)));
    ASSERT_EQ(commands(frames), (std::vector<short>{102, 9003}));
    EXPECT_EQ(role().assets.silver, 0);
}

// Columns: name, what the role is made of first, the hero, the food (ids or
// "free" for a fresh free militia card), the alert.
struct LevelUpRefusal {
    const char* name;
    // Changes the role before the request; a row that needs no change passes nullptr.
    std::function<void(Role&)> prepare;
    std::string hero;
    std::vector<std::string> food;
    const char* alert;
};

class LevelUpRefusals : public Cards, public ::testing::WithParamInterface<LevelUpRefusal> {};

TEST_P(LevelUpRefusals, ChangeNothing)
{
    const LevelUpRefusal& row = GetParam();
    give(1015, 2);  // c4 and c5, free
    // Calling an empty std::function would throw, so rows without a preparation skip it.
    if (row.prepare) row.prepare(role());
    // Taken after the preparation, so the comparison covers just what the request did.
    const std::string before = StateFile::encode(world);
    const int savesBefore = saves;
    // A refused feeding is answered by one alert, without a 102 frame or an asset push.
    EXPECT_EQ(send(102, levelUpBody(pid, row.hero, row.food)), std::vector<WireFrame>{alert(row.alert)});
    EXPECT_EQ(StateFile::encode(world), before);
    EXPECT_EQ(saves, savesBefore);
}

// Each row breaks one rule. Where c4 stands beside a bad card, it must survive as well: one bad
// card refuses the whole feeding. A hero named as its own food counts as a repeated card. The caps
// are level 10 for status 0 and level 25 for status 3, and 1249 silver is one short of the price.
INSTANTIATE_TEST_SUITE_P(
    Cards, LevelUpRefusals,
    ::testing::Values(LevelUpRefusal{"NoFood", nullptr, "c1", {}, CardService::kNoFood},
                      LevelUpRefusal{"HeroNotOwned", nullptr, "c99", {"c4"}, CardService::kNotYourCard},
                      LevelUpRefusal{"FoodNotOwned", nullptr, "c1", {"c4", "c99"}, CardService::kNotYourCard},
                      LevelUpRefusal{"FoodTwice", nullptr, "c1", {"c4", "c4"}, CardService::kRepeatedCard},
                      LevelUpRefusal{"HeroAsItsOwnFood", nullptr, "c4", {"c4"}, CardService::kRepeatedCard},
                      LevelUpRefusal{"FoodInACardGroup", nullptr, "c1", {"c4", "c2"}, CardService::kFoodLocked},
                      LevelUpRefusal{"FoodLentAsReinforcement",
                                     [](Role& r) { r.reinforceCardId = "c5"; },
                                     "c1",
                                     {"c5"},
                                     CardService::kFoodLocked},
                      LevelUpRefusal{"HeroAtTheCapOfStatus0",
                                     [](Role& r) { r.findCard("c1")->level = 10; },
                                     "c1",
                                     {"c4"},
                                     CardService::kHeroAtCap},
                      LevelUpRefusal{"HeroAtTheCapOfStatus3",
                                     [](Role& r) {
                                         r.findCard("c1")->level = 25;
                                         r.findCard("c1")->evolveStatus = 3;
                                     },
                                     "c1",
                                     {"c4"},
                                     CardService::kHeroAtCap},
                      LevelUpRefusal{"OnePieceTooLittleSilver",
                                     [](Role& r) { r.assets.silver = 50 * 25 - 1; },
                                     "c1",
                                     {"c4"},
                                     CardService::kTooLittleSilver}),
    eng::test::RowName());

TEST_F(Cards, ADeifiedHeroPastLevel10MayStillBeFed)
{
    // Level 10 is the cap for status 0, so this feeding is accepted on account of the status set
    // in the next line.
    role().findCard("c1")->level = 10;
    role().findCard("c1")->evolveStatus = 3;
    EXPECT_EQ(commands(send(102, levelUpBody(pid, "c1", give(1015, 1)))), (std::vector<short>{102, 9003}));
}

// ---- the current card group (104) ----

TEST_F(Cards, TheCurrentGroupChangesToAKnownGroupWithCardsWithoutAnAnswer)
{
    // Group 2 can be chosen because it holds a card; group 3 exists but is empty.
    role().groups[2] = {"c2"};
    role().groups[3] = {};
    const int savesBefore = saves;
    // The command sends no frame back even when it succeeds, so the state and the save count are
    // what can be checked.
    EXPECT_TRUE(send(104, Body().str(pid).i32(2)).empty());
    EXPECT_EQ(role().currentGroupId, 2);
    EXPECT_EQ(saves, savesBefore + 1);
    // An empty or unknown group is not taken, and not answered either.
    EXPECT_TRUE(send(104, Body().str(pid).i32(3)).empty());
    // Group 9 does not exist. Asking for it must leave the current group alone and cause no save.
    EXPECT_TRUE(send(104, Body().str(pid).i32(9)).empty());
    EXPECT_EQ(role().currentGroupId, 2);
    EXPECT_EQ(saves, savesBefore + 1);
    // The card list names the current group.
    std::vector<WireFrame> list = send(100, Body().str(pid));
    ASSERT_EQ(list.size(), 1u);
    // Builds the record of group 2 with the server's own writer and looks for its bytes inside the
    // long card list.
    EXPECT_NE(list[0].body.find(Records::group(2, {"c2"})), std::string::npos);
}

// ---- selling (107) ----

TEST_F(Cards, SellingPaysTheCardTablePricesAndRemovesTheCards)
{
    // The prices differ by card, so the total of 300 shows that each card was looked up for
    // itself.
    const std::vector<std::string> sold = {give(1015, 1)[0], give(1017, 1)[0]};  // 100 and 200 silver
    std::vector<WireFrame> frames = send(107, idsBody(pid, sold));
    ASSERT_EQ(commands(frames), (std::vector<short>{107, 9003}));
    // The answer carries what the sale brought, 300, not the new balance; the balance of 5300
    // follows in the asset push.
    EXPECT_EQ(frames[0].body, Body().u8(1).i32(300).bytes());
    EXPECT_EQ(role().assets.silver, 5300);
    EXPECT_EQ(frames[1], assetsNow(kNow));
    EXPECT_EQ(cardIds(), (std::vector<std::string>{"c1", "c2", "c3"}));
}

// Columns: name, the cards named (c4 is free, c5 lent as reinforcement).
struct SaleRefusal {
    const char* name;
    std::vector<std::string> cards;
};

class SaleRefusals : public Cards, public ::testing::WithParamInterface<SaleRefusal> {};

TEST_P(SaleRefusals, AnswerZeroAndChangeNothing)
{
    // The new cards are c4 and c5. Lending c5 as the reinforcement leaves c4 as the one card that
    // may be sold.
    give(1015, 2);
    role().reinforceCardId = "c5";
    const std::string before = StateFile::encode(world);
    // A refused sale answers its own command with 0, unlike a refused feeding, which sends an
    // alert.
    EXPECT_EQ(send(107, idsBody(pid, GetParam().cards)), (std::vector<WireFrame>{WireFrame{107, Body().u8(0)}}));
    EXPECT_EQ(StateFile::encode(world), before);
}

// The rows with two names begin with c4, which could be sold alone. That nothing changes shows
// that a sale goes through as a whole or not at all.
INSTANTIATE_TEST_SUITE_P(Cards, SaleRefusals,
                         ::testing::Values(SaleRefusal{"NoCard", {}}, SaleRefusal{"NotOwned", {"c4", "c99"}},
                                           SaleRefusal{"NamedTwice", {"c4", "c4"}},
                                           SaleRefusal{"InACardGroup", {"c4", "c2"}},
                                           SaleRefusal{"LentAsReinforcement", {"c4", "c5"}}),
                         eng::test::RowName());

// ---- skill books (130) ----

TEST_F(Cards, NoRoleOwnsSkillBooks)
{
    // An empty list is still answered: the frame holds a count of 0.
    EXPECT_EQ(send(130, Body().str(pid)), (std::vector<WireFrame>{WireFrame{130, Body().i16(0)}}));
}

// ---- merging (190) ----

// Columns: name, the request's consumed count, kind and received count, the
// free cards of the star it takes, the card it makes.
struct MergeTrade {
    const char* name;
    short consumed;
    // Kind 1 turns one-star cards into two-star ones, and kind 2 takes two-star cards.
    int kind;
    short received;
    int material;
    int result;
};

class MergeTrades : public Cards, public ::testing::WithParamInterface<MergeTrade> {};

TEST_P(MergeTrades, TakeTheLowestFreeIdsOfTheStarAndMakeNewCards)
{
    const MergeTrade& row = GetParam();
    // Five cards of the star lent in group 2 are passed over; the free ones
    // run past c9, so the lowest ids are counted as numbers.
    const std::vector<std::string> grouped = give(row.material, 5);
    // Being in a group protects these five, c4 to c8, although their ids are lower than those of
    // the free cards.
    role().groups[2] = grouped;
    // One card more than the trade takes. In the row of fifty these are c9 to c59: c9 to c58 go
    // and c59 must stay. Sorted as text, c10 would come before c9.
    const std::vector<std::string> free = give(row.material, row.consumed + 1);
    give(row.kind == 1 ? 1017 : 1015, 3);  // of the other star: untouched
    // For the row of fifty: 3 first cards, 5 grouped, 51 free and 3 of the other star make 62.
    const std::size_t before = role().cards.size();

    std::vector<WireFrame> frames = send(190, Body().str(pid).i16(row.consumed).i32(row.kind).i16(row.received));
    // No asset push follows, since a merge costs no silver.
    ASSERT_EQ(commands(frames), std::vector<short>{190});
    Body expected;
    // The answer lists the ids taken, lowest first, then the count of new cards and a full record
    // for each.
    expected.u8(1).i16(row.consumed);
    for (int i = 0; i < row.consumed; ++i) expected.str(free[static_cast<std::size_t>(i)]);
    expected.i16(row.received);
    // Remembers where the card records begin, so the client's reader can be started exactly there.
    const std::size_t prefix = expected.bytes().size();
    // For the row of fifty: 62 - (50 - 10) = 22 cards are left.
    ASSERT_EQ(role().cards.size(), before - static_cast<std::size_t>(row.consumed - row.received));
    // New cards are added at the end. With 50 of 62 cards gone, they begin at index 12 and run to
    // 21.
    for (std::size_t i = before - row.consumed; i < role().cards.size(); ++i) {
        const OwnedCard& made = role().cards[i];
        EXPECT_EQ(made.cardId, row.result);
        EXPECT_EQ(made.level, 1);
        // The false marks a card outside the groups; the client's reader below turns it into a
        // card that is not locked.
        expected.raw(Records::card(made, false, *data));
    }
    EXPECT_EQ(frames[0].body, expected.bytes());
    // The new cards as the client's card reader takes them.
    eng::Text reader;
    reader.assign(frames[0].body.substr(prefix));
    for (int i = 0; i < row.received; ++i) {
        eng::Ref<Card> made = eng::makeOwned<Card>();
        // Each card moves the reader on by its own record, so a wrong length in one would spoil
        // the next.
        ASSERT_TRUE(made->initWithData(&reader));
        EXPECT_EQ(made->getLevel(), 1);
        EXPECT_EQ(made->getCardId(), row.result);
        EXPECT_FALSE(made->getIsLock());
    }
    // The last record must end exactly with the frame.
    EXPECT_TRUE(reader.empty());
    // The spare free card and the grouped cards are still owned, so the merge took no more than it
    // listed.
    EXPECT_NE(role().findCard(free.back()), nullptr);
    EXPECT_NE(role().findCard(grouped.front()), nullptr);
    EXPECT_EQ(role().assets.silver, 5000);
}

// One-star cards trade five to one, two-star cards ten to one. The rows use different cards of the
// same star, such as 1015 and 1020, because the star decides and not the card id.
INSTANTIATE_TEST_SUITE_P(Cards, MergeTrades,
                         ::testing::Values(MergeTrade{"FiftyOneStarForTen", 50, 1, 10, 1015, 1017},
                                           MergeTrade{"FiveOneStarForOne", 5, 1, 1, 1020, 1017},
                                           MergeTrade{"HundredTwoStarForTen", 100, 2, 10, 1018, 1019},
                                           MergeTrade{"TenTwoStarForOne", 10, 2, 1, 1017, 1019}),
                         eng::test::RowName());

// Columns: name, the request (consumed, kind, received).
struct MergeRefusal {
    const char* name;
    short consumed;
    int kind;
    short received;
};

class MergeRefusals : public Cards, public ::testing::WithParamInterface<MergeRefusal> {};

TEST_P(MergeRefusals, AnswerZeroAndChangeNothing)
{
    // Four free one-star cards and the two militia of group 1.
    give(1015, 4);
    // Ten two-star cards are enough for one trade of kind 2, so the rows of that kind fail on
    // their counts and not for want of cards.
    give(1017, 10);
    const std::string before = StateFile::encode(world);
    const MergeRefusal& row = GetParam();
    EXPECT_EQ(send(190, Body().str(pid).i16(row.consumed).i32(row.kind).i16(row.received)),
              (std::vector<WireFrame>{WireFrame{190, Body().u8(0)}}));
    EXPECT_EQ(StateFile::encode(world), before);
}

// Ten two-star cards give one card, so asking for ten is refused, and so is offering a single card
// for one. Kind 3 does not exist.
INSTANTIATE_TEST_SUITE_P(Cards, MergeRefusals,
                         ::testing::Values(MergeRefusal{"TooFewFreeCardsOfTheStar", 5, 1, 1},
                                           MergeRefusal{"UnknownKind", 5, 3, 1},
                                           MergeRefusal{"MoreCardsThanTheTradeGives", 10, 2, 10},
                                           MergeRefusal{"FewerCardsThanTheTradeTakes", 1, 2, 1}),
                         eng::test::RowName());

// ---- deifying (3001) ----

std::string deifyBody(const std::string& pid, const std::vector<std::string>& six)
{
    Body body;
    body.str(pid);
    // No count is written, since the command takes six ids: the hero first, then the five
    // materials.
    for (const std::string& id : six) body.str(id);
    return body;
}

TEST_F(Cards, DeifyingSpendsTheFiveMaterialsAndGivesTheHeroStatus3)
{
    // Values other than those of a new card, so the test can see that deifying keeps both level
    // and experience.
    role().findCard("c1")->level = 4;
    role().findCard("c1")->exp = 700;
    const std::vector<std::string> materials = give(1002, 5);
    std::vector<std::string> six = {"c1"};
    six.insert(six.end(), materials.begin(), materials.end());
    std::vector<WireFrame> frames = send(3001, deifyBody(pid, six));
    // The stats are those of level 4 before and after; the new status alone does not raise them.
    const auto [attack, hp] = data->stats(1001, 4);
    // Success is one frame, with no asset push. It carries the hero's hit points, attack, level 4,
    // a zero and the 700 experience.
    EXPECT_EQ(
        frames,
        (std::vector<WireFrame>{WireFrame{3001, Body().u8(1).str("c1").i32(hp).i32(attack).i32(4).i32(0).i32(700)}}));
    EXPECT_EQ(cardIds(), (std::vector<std::string>{"c1", "c2", "c3"}));
    EXPECT_EQ(role().findCard("c1")->evolveStatus, 3);
    // The card list shows the status as the card record's last byte.
    std::vector<WireFrame> list = send(100, Body().str(pid));
    ASSERT_EQ(list.size(), 1u);
    // The true says that c1 is in a group; with false the bytes would not match the card list.
    EXPECT_NE(list[0].body.find(Records::card(*role().findCard("c1"), true, *data)), std::string::npos);
    EXPECT_EQ(Records::card(*role().findCard("c1"), true, *data).back(), '\3');
}

// Columns: name, the six cards (c4 to c9 free, c2 in group 1).
struct DeifyRefusal {
    const char* name;
    std::vector<std::string> six;
};

class DeifyRefusals : public Cards, public ::testing::WithParamInterface<DeifyRefusal> {};

TEST_P(DeifyRefusals, AnswerZeroAndChangeNothing)
{
    // The free cards c4 to c9, enough for a full set, so each row fails for the reason in its
    // name.
    give(1002, 6);
    const std::string before = StateFile::encode(world);
    EXPECT_EQ(send(3001, deifyBody(pid, GetParam().six)), (std::vector<WireFrame>{WireFrame{3001, Body().u8(0)}}));
    EXPECT_EQ(StateFile::encode(world), before);
}

// The first id is the hero. Five different free cards must follow, and the hero may not be among
// them.
INSTANTIATE_TEST_SUITE_P(Cards, DeifyRefusals,
                         ::testing::Values(DeifyRefusal{"HeroNotOwned", {"c99", "c4", "c5", "c6", "c7", "c8"}},
                                           DeifyRefusal{"MaterialNotOwned", {"c1", "c4", "c5", "c6", "c7", "c99"}},
                                           DeifyRefusal{"MaterialTwice", {"c1", "c4", "c5", "c6", "c7", "c7"}},
                                           DeifyRefusal{"HeroAsMaterial", {"c4", "c4", "c5", "c6", "c7", "c8"}},
                                           DeifyRefusal{"MaterialInACardGroup", {"c4", "c2", "c5", "c6", "c7", "c8"}}),
                         eng::test::RowName());

// ---- bodies and roles ----

// Columns: name, command, body after the player id (cut short).
struct CutBody {
    const char* name;
    short command;
    std::string rest;
};

class CutCardBodies : public Cards, public ::testing::WithParamInterface<CutBody> {};

TEST_P(CutCardBodies, AreAnsweredWithTheSilentErrorAndChangeNothing)
{
    // The cards named in the cut bodies, c4 to c7, exist and are free, so the short body is the
    // one thing wrong.
    give(1015, 6);
    const std::string before = StateFile::encode(world);
    // A body that cannot be read gets the silent error. The answer with 0 is for sales, merges and
    // deifyings that were read in full and then refused.
    EXPECT_EQ(send(GetParam().command, Body().str(pid).raw(GetParam().rest)),
              std::vector<WireFrame>{alert(GameService::kSilentError)});
    EXPECT_EQ(StateFile::encode(world), before);
}

// The feeding and the sale announce two cards but name one. The group id has 2 bytes where 4 are
// needed, the merge stops before its last count, and the deifying is one id short of six.
INSTANTIATE_TEST_SUITE_P(
    Cards, CutCardBodies,
    ::testing::Values(CutBody{"LevelUpWithoutFood", 102, Body().str("c1")},
                      CutBody{"LevelUpFoodCut", 102, Body().str("c1").i16(2).str("c4")},
                      CutBody{"GroupWithoutId", 104, Body().i16(1)}, CutBody{"SaleCut", 107, Body().i16(2).str("c4")},
                      CutBody{"MergeWithoutResultCount", 190, Body().i16(5).i32(1)},
                      CutBody{"DeifyWithFiveCards", 3001, Body().str("c1").str("c4").str("c5").str("c6").str("c7")}),
    eng::test::RowName());

TEST_F(Cards, NeedTheSessionsOwnRole)
{
    give(1015, 1);
    // A new session on a second connection logs in with another device, while the world keeps the
    // first role.
    session = Session{};
    session.connection = 2;
    send(2, deviceLogin("02:00:00:00:00:32"));
    // The same short body serves for each command, although it is no complete deifying. The alert
    // about the role shows that the owner is checked before the rest is read.
    for (short command : {102, 104, 107, 130, 190, 3001}) {
        EXPECT_EQ(send(command, idsBody(pid, {"c4"})), std::vector<WireFrame>{alert(GameService::kNotYourRole)})
            << command;
    }
    // The sale named c4, so its being there shows that nothing was sold for the other player.
    EXPECT_NE(role().findCard("c4"), nullptr);
}

// ---- the state file ----

TEST_F(Cards, SilverCardsAndEvolveStatusAreKeptAcrossARestart)
{
    // The seven cards are c4 to c10: the first is sold, the second is fed, and the other five
    // become the materials.
    const std::vector<std::string> free = give(1015, 7);
    send(107, idsBody(pid, {free[0]}));            // +100
    send(102, levelUpBody(pid, "c1", {free[1]}));  // -1250
    std::vector<std::string> six = {"c1", free[2], free[3], free[4], free[5], free[6]};
    send(3001, deifyBody(pid, six));
    // 5000 + 100 - 1250 = 3850; deifying costs no silver.
    ASSERT_EQ(role().assets.silver, 3850);

    std::string error;
    // Reads the text the server last saved instead of encoding the world again, so it also shows
    // that the last command was saved.
    std::optional<World> restarted = StateFile::decode(saved, &error);
    ASSERT_TRUE(restarted) << error;
    const Role& kept = *restarted->findByPlayerId(pid)->role;
    EXPECT_EQ(kept.assets.silver, 3850);
    // The seven extra cards were used up and must not come back with the file.
    ASSERT_EQ(kept.cards.size(), 3u);
    EXPECT_EQ(kept.cards[0].playerCardId, "c1");
    EXPECT_EQ(kept.cards[0].exp, 50);
    EXPECT_EQ(kept.cards[0].evolveStatus, 3);
    // New cards after the restart get ids after the saved ones.
    EXPECT_EQ(restarted->newPlayerCardId(), "c11");
}

TEST(CardStateFile, KeepsTheEvolveStatusAndTheNextCardNumberAndRefusesBadOnes)
{
    World world;
    Account& account = world.account(0, "02:00:00:00:00:33");
    Role role;
    role.playerId = "p1";
    role.name = "Hero";
    // The id is written by hand and not taken from the world, so the counter still stands at 1
    // although c1 exists.
    role.cards.push_back(OwnedCard{"c1", 1001, 1, 0, 0, 0});
    account.role = role;
    std::string text = StateFile::encode(world);
    const std::string field = "\"evolveStatus\" : 0";
    const std::size_t at = text.find(field);
    // Asserted, because replace throws if the position was not found.
    ASSERT_NE(at, std::string::npos) << text;

    std::string error;
    std::string bad = text;
    bad.replace(at, field.size(), "\"evolveStatus\" : 7");
    // Status 7 makes the whole file unreadable, and the error text says which value was wrong.
    EXPECT_FALSE(StateFile::decode(bad, &error));
    EXPECT_NE(error.find("evolve status"), std::string::npos) << error;

    std::string old = text;
    // Renaming the field leaves the card without an evolve status. The position found earlier
    // still fits, since this is a fresh copy of the same text.
    old.replace(at, field.size(), "\"oldField\" : 0");
    std::optional<World> read = StateFile::decode(old, &error);
    ASSERT_TRUE(read) << error;
    // A file without the field still loads, and the card gets status 0.
    EXPECT_EQ(read->findByPlayerId("p1")->role->cards[0].evolveStatus, 0);

    // The next card number: never below what the cards owned need (the
    // world above made c1 without counting it), else as saved.
    const std::string next = "\"nextCardNumber\" : 1";
    ASSERT_NE(text.find(next), std::string::npos) << text;
    read = StateFile::decode(text, &error);
    ASSERT_TRUE(read) << error;
    // The file says 1, but c1 is already owned, so the next id is raised to c2 and no card gets an
    // id twice.
    EXPECT_EQ(read->newPlayerCardId(), "c2");
    std::string ahead = text;
    ahead.replace(ahead.find(next), next.size(), "\"nextCardNumber\" : 40");
    read = StateFile::decode(ahead, &error);
    ASSERT_TRUE(read) << error;
    // A saved number above what the owned cards need is taken as it is, which leaves a gap from c2
    // to c39.
    EXPECT_EQ(read->newPlayerCardId(), "c40");
    std::string notANumber = text;
    // Text in place of the number refuses the file; it is not read as 9 or replaced by a default.
    notANumber.replace(notANumber.find(next), next.size(), "\"nextCardNumber\" : \"c9\"");
    EXPECT_FALSE(StateFile::decode(notANumber, &error));
    EXPECT_NE(error.find("nextCardNumber"), std::string::npos) << error;
}

}  // namespace
}  // namespace devserver::test
