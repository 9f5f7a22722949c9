/*
 * Checks how a player's state is built from binary records and then changed in memory: the
 * enter-game record, battle participants with their cards, level-ups, asset pushes and battle
 * rewards. Tests assemble a body, wrap it in an eng::Text, hand it to a parser and read the
 * getters back. Parsers take bytes from the front of that text, so what remains shows how far
 * reading got. Some results land in shared models, ShopModel and InformModel, and the participant
 * parser takes its mode from BattleModel, which must therefore be set before parsing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/Inform.h"
#include "models/InformModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/PlayerReward.h"
#include "models/Reward.h"
#include "models/ShopModel.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/Records.h"

namespace {

using eng::test::Body;

// Takes a std::string so that the length travels with the bytes and a zero byte inside a record
// does not end it. Parsing uses the text up, so a body that is parsed twice needs a second text.
eng::Text* text(const std::string& bytes)
{
    return eng::Text::create(bytes);
}

// A card of the given player card id.
Card* card(const std::string& id, int cardId = 1001)
{
    Card* c = Card::create();
    c->setPlayerCardId(eng::Text::create(id));
    c->setCardId(cardId);
    return c;
}

class PlayerTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for every test, so each gets its own session. The tests
    // count on shared models starting without leftovers: the level-up rows expect an exact number
    // of notices in InformModel.
    eng::test::GameSession game;
};

TEST_F(PlayerTest, ANewRoleHasNoStringsEmptyGroupsAndPaymentOpen)
{
    Player* p = Player::create();
    EXPECT_EQ(p->getPlayerId(), nullptr);
    EXPECT_EQ(p->getPlayerName(), nullptr);
    // The groups exist straight after create(), so code may reach through them without any setup.
    // clearAllCard() later takes that away for this one.
    ASSERT_NE(p->getCardGroup(), nullptr);
    EXPECT_TRUE(p->getCardGroup()->getCardList()->empty());
    ASSERT_NE(p->getBattleCardGroup(), nullptr);
    ASSERT_NE(p->getPlayerAsset(), nullptr);
    EXPECT_EQ(p->getReinforceCard(), nullptr);
    EXPECT_TRUE(p->getIsOpenPay());
    EXPECT_FALSE(p->getIsOpenShare());
    EXPECT_FALSE(p->getIsLevelUp());
    EXPECT_EQ(p->getLevel(), 0);
}

// Columns: name, the answer 3 body, then what the role and the shop must hold.
struct StartCase {
    const char* name;
    // A function instead of a finished row, so the row is built while the test runs.
    std::function<eng::test::RoleRow()> role;
    std::function<void(Player*)> check;
};

// PlayerTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class PlayerStartTest : public PlayerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PlayerStartTest, ReadsTheEnterGameRecord)
{
    Player* p = Player::create();
    eng::Text* body = text(eng::test::gameStartRecord(GetParam().role()));
    EXPECT_TRUE(p->initWithGameStartData(body));
    // An empty text means the parser consumed the whole record. A skipped field or one read with
    // the wrong width would leave bytes behind or shift what follows.
    EXPECT_TRUE(body->empty());
    GetParam().check(p);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlayerStartTest,
                         ::testing::Values(StartCase{"base_fields",
                                                     [] {
                                                         eng::test::RoleRow r;
                                                         r.playerId = "p-9";
                                                         r.playerName = "Cao Cao";
                                                         r.avatarId = 2;
                                                         r.level = 12;
                                                         r.lastBattleId = "b-3";
                                                         return r;
                                                     },
                                                     [](Player* p) {
                                                         EXPECT_EQ(p->getPlayerId()->str(), "p-9");
                                                         EXPECT_EQ(p->getPlayerName()->str(), "Cao Cao");
                                                         EXPECT_EQ(p->getAvatarId(), 2);
                                                         EXPECT_EQ(p->getLevel(), 12);
                                                         // The row sets no search id: the record builder
                                                         // derives it from the player id, so p-9 gives s-p-9.
                                                         // The 60, 101 and inv checked below are the
                                                         // builder's own defaults too.
                                                         EXPECT_EQ(p->getSearchId()->str(), "s-p-9");
                                                         EXPECT_EQ(p->getLastBattleId()->str(), "b-3");
                                                         EXPECT_EQ(p->getMaxBagCount(), 60);
                                                         EXPECT_EQ(p->getMaxLevelId(), 101);
                                                         EXPECT_EQ(p->getInviteId()->str(), "inv");
                                                     }},
                                           StartCase{"pay_share_switch_1_keeps_the_defaults",
                                                     [] {
                                                         eng::test::RoleRow r;
                                                         r.payShareSwitch = 1;
                                                         return r;
                                                     },
                                                     [](Player* p) {
                                                         // On a fresh player this may just be the default
                                                         // surviving. The short-record rows start with
                                                         // payment closed and show that switch 1 does not
                                                         // write it.
                                                         EXPECT_TRUE(p->getIsOpenPay());
                                                         EXPECT_FALSE(p->getIsOpenShare());
                                                     }},
                                           StartCase{"pay_share_switch_0_closes_both",
                                                     [] {
                                                         eng::test::RoleRow r;
                                                         r.payShareSwitch = 0;
                                                         return r;
                                                     },
                                                     [](Player* p) {
                                                         EXPECT_FALSE(p->getIsOpenPay());
                                                         EXPECT_FALSE(p->getIsOpenShare());
                                                     }},
                                           StartCase{"reward_flags",
                                                     [] {
                                                         eng::test::RoleRow r;
                                                         r.hasReward = 1;
                                                         // Seven shows that a non-zero byte counts as true,
                                                         // not just 1.
                                                         r.hasTrophyReward = 7;
                                                         return r;
                                                     },
                                                     [](Player* p) {
                                                         EXPECT_TRUE(p->getHasReward());
                                                         EXPECT_TRUE(p->getHasTrophyReward());
                                                     }}),
                         eng::test::RowName());

TEST_F(PlayerTest, EnterGameFlagsBindTypeAndShopBytes)
{
    // Every byte field set to a distinct value, written field by field.
    Body b;
    // This body does not go through gameStartRecord, so the field order is stated here a second
    // time; a new field in the record has to be added in both places.
    b.str("p1").u8(1).str("Liu").u8(1);
    b.i32(5).i32(2).u8(1).i32(4).i32(2).i32(1250).str("S1").u8(0).str("").i32(60).i32(20).i32(300).u8(1);
    // The first three ints end up in the VIP action point, bag and friend values, but the trade
    // value 6 comes later, after 101 and one byte. Distinct numbers make a swap of two fields
    // visible.
    b.i32(2).i32(3).i32(4).i32(101).u8(0).i32(6).i32(33);
    // The bind type 200 needs an unsigned read: as a signed byte it would come out as -56.
    b.u8(200).u8(1).u8(1).u8(1).str("i9").u8(1).i32(7).i32(8).i32(9);
    b.u8(1).u8(0).u8(1).u8(0);  // shop bytes: hasbuy2, 3, 4, 1
    // The second byte is the payment and share switch. Its value 2 leaves payment open and sharing
    // closed on a fresh player, as 1 does.
    b.u8(1).u8(2).u8(1).u8(1).u8(1).u8(1);
    Player* p = Player::create();
    p->initWithGameStartData(text(b));
    EXPECT_TRUE(p->getIsNewBie());
    EXPECT_EQ(p->getTotalBuyGold(), 300);
    EXPECT_TRUE(p->getHasFriendReq());
    EXPECT_EQ(p->getVipActionPoint(), 2);
    EXPECT_EQ(p->getVipBag(), 3);
    EXPECT_EQ(p->getVipFriend(), 4);
    EXPECT_EQ(p->getVipTrade(), 6);
    EXPECT_EQ(p->getMaxGuideId(), 33);
    EXPECT_EQ(p->getBindType(), 200);
    EXPECT_TRUE(p->getIsMusouLose());
    EXPECT_TRUE(p->getHasApplyTrophyReward());
    EXPECT_TRUE(p->getHasNewEvent());
    EXPECT_TRUE(p->getHasEventReward());
    EXPECT_TRUE(p->getQuindleSuperIO());
    EXPECT_EQ(p->getSysCntType3(), 9);
    // The parser also writes the purchase flags into the shared ShopModel. The bytes 1, 0, 1, 0 go
    // to flags 2, 3, 4, 1, so reading them in the order 1, 2, 3, 4 would set flags 1 and 3
    // instead.
    ShopModel* shop = ShopModel::sharedShopModel();
    EXPECT_TRUE(shop->getHasbuy2());
    EXPECT_FALSE(shop->getHasbuy3());
    EXPECT_TRUE(shop->getHasbuy4());
    EXPECT_FALSE(shop->getHasbuy1());
    EXPECT_TRUE(p->getIsPaid());
    EXPECT_TRUE(p->getIsOpenPay());
    EXPECT_FALSE(p->getIsOpenShare());
    EXPECT_TRUE(p->getVersionSuperIO());
    EXPECT_TRUE(p->getHasLevelReward());
    EXPECT_TRUE(p->getHasRewardSign());
    EXPECT_TRUE(p->getHasTrophyDailyReward());
}

// Columns: name, how many bytes of a full enter-game record are kept; the
// role starts with sentinel values so that unread fields show.
struct ShortCase {
    const char* name;
    std::size_t keep;
    std::function<void(Player*)> check;
};

class PlayerShortTest : public PlayerTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(PlayerShortTest, AShortBodyLeavesTheUnreadFieldsAsTheyWere)
{
    // The last row measures its cut from a second RoleRow with the same id and name, so the two
    // must stay in step. The level may differ, because it takes four bytes whatever its value.
    eng::test::RoleRow row;
    row.playerId = "p1";
    row.playerName = "Liu";
    row.level = 5;
    const std::string full = eng::test::gameStartRecord(row);
    Player* p = Player::create();
    // The record holds none of these values, so a getter that still returns one shows that its
    // field was not written. Payment is set closed, against its open default, for the same reason.
    p->setLevel(-1);
    p->setHp(-1);
    p->setPlayerName(eng::Text::create("before"));
    p->setIsOpenPay(false);
    p->setHasTrophyDailyReward(true);
    // Even an empty body returns true, so the result does not tell a caller that the record was
    // cut. The battle participant parser differs and returns false.
    EXPECT_TRUE(p->initWithGameStartData(text(full.substr(0, GetParam().keep))));
    GetParam().check(p);
}

// The cuts rest on strings taking two length bytes plus their characters and ints taking four: p1
// is 2 + 2 and Liu is 2 + 3. A longer id or name moves the field on which each number lands.
INSTANTIATE_TEST_SUITE_P(Cuts, PlayerShortTest,
                         ::testing::Values(ShortCase{"empty", 0,
                                                     [](Player* p) {
                                                         EXPECT_EQ(p->getPlayerId(), nullptr);
                                                         EXPECT_EQ(p->getPlayerName()->str(), "before");
                                                         EXPECT_EQ(p->getLevel(), -1);
                                                     }},
                                           // id (4) + sex (1): the name's length is cut in half.
                                           ShortCase{"inside_the_name", 6,
                                                     [](Player* p) {
                                                         EXPECT_EQ(p->getPlayerId()->str(), "p1");
                                                         EXPECT_EQ(p->getSex(), 1);
                                                         // A name with an incomplete length is dropped whole
                                                         // instead of turning empty, so the old one stays.
                                                         EXPECT_EQ(p->getPlayerName()->str(), "before");
                                                         EXPECT_EQ(p->getLevel(), -1);
                                                     }},
                                           // base record (4 + 1 + 5 + 1) and the level: the rest keeps its values.
                                           ShortCase{"after_the_level", 15,
                                                     [](Player* p) {
                                                         EXPECT_EQ(p->getPlayerName()->str(), "Liu");
                                                         EXPECT_EQ(p->getLevel(), 5);
                                                         EXPECT_EQ(p->getHp(), -1);
                                                         EXPECT_FALSE(p->getIsOpenPay());
                                                     }},
                                           ShortCase{"all_but_the_last_byte",
                                                     eng::test::gameStartRecord([] {
                                                         eng::test::RoleRow r;
                                                         r.playerId = "p1";
                                                         r.playerName = "Liu";
                                                         return r;
                                                     }())
                                                             .size() -
                                                         1,
                                                     [](Player* p) {
                                                         EXPECT_EQ(p->getHp(), 1250);
                                                         // Switch 1 leaves the payment entry as it was.
                                                         EXPECT_FALSE(p->getIsOpenPay());
                                                         // The missing byte belongs to this flag, so the
                                                         // seeded true survives. A reader that took missing
                                                         // bytes as zero would clear it.
                                                         EXPECT_TRUE(p->getHasTrophyDailyReward());
                                                     }}),
                         eng::test::RowName());

TEST_F(PlayerTest, BattleParticipantReadsCurrentHpOnlyInTheDefenceMode)
{
    const std::string body = Body().u8(2).str("p7").str("Lu Bu").i32(30).i32(900).i32(450);
    Player* normal = Player::create();
    // The parser takes the mode from the shared model and not from an argument, so it must be set
    // before the call.
    BattleModel::shareBattleModel()->setBattleType(1);
    eng::Text* first = text(body);
    EXPECT_TRUE(normal->initWithBattleData(first));
    EXPECT_EQ(normal->getPlayerType(), 2);
    EXPECT_EQ(normal->getPlayerName()->str(), "Lu Bu");
    EXPECT_EQ(normal->getHp(), 900);
    EXPECT_EQ(normal->getCurHp(), 0);
    // The four bytes left over are the current hp, 450. Code that goes on parsing the same text in
    // this mode would start at them.
    EXPECT_EQ(first->size(), 4u);

    Player* nanban = Player::create();
    BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeNanban);
    eng::Text* second = text(body);
    EXPECT_TRUE(nanban->initWithBattleData(second));
    EXPECT_EQ(nanban->getCurHp(), 450);
    EXPECT_TRUE(second->empty());
}

TEST_F(PlayerTest, AShortParticipantRecordKeepsTheRest)
{
    BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeNanban);
    Player* p = Player::create();
    p->setLevel(-1);
    p->setCurHp(-1);
    // The record stops after the name. The cut is reported with false, yet the fields read before
    // it are kept and the later ones are not zeroed.
    EXPECT_FALSE(p->initWithBattleData(text(Body().u8(2).str("p7").str("Lu Bu"))));
    EXPECT_EQ(p->getPlayerName()->str(), "Lu Bu");
    EXPECT_EQ(p->getLevel(), -1);
    EXPECT_EQ(p->getCurHp(), -1);
    // A battle card group cut inside its second card keeps the first.
    Player* q = Player::create();
    // This local string hides the card() helper for the rest of the test. Its one-character id
    // takes three bytes, and the 300 is the hp checked below.
    const std::string card = Body().str("a").i32(1001).i32(3).i32(0).i32(100).i32(300).i16(0).i16(0).u8(1);
    // The count promises two cards, but the second has five bytes: three for its id and two of the
    // four for its card id. Reading fails before the reinforcement count, so that list stays
    // empty.
    EXPECT_FALSE(q->initBattleCardGroupWithData(text(Body().i32(4).i16(2).raw(card).raw(card.substr(0, 5))), 1));
    EXPECT_EQ(q->getBattleCardGroup()->getCardGroupId(), 4);
    // At least one, not exactly one: the test pins the first card and leaves open whether the
    // partly read second one is in the list.
    ASSERT_GE(q->getCardList()->size(), 1u);
    EXPECT_EQ(q->getCardList()->at<Card>(0)->getHp(), 300);
    EXPECT_TRUE(q->getBattleCardGroup()->getReinforceCardList()->empty());
}

TEST_F(PlayerTest, BattleCardGroupCardsTakeTheSideAndJoinTheParticipant)
{
    auto battleCard = [](const std::string& id, int cardId) {
        return Body().str(id).i32(cardId).i32(3).i32(0).i32(100).i32(300).i16(0).i16(0).u8(1).bytes();
    };
    Body b;
    // After the group id come two lists, each with its own two-byte count: the main cards a and b,
    // then the reinforcement card x.
    b.i32(4).i16(2).raw(battleCard("a", 1001)).raw(battleCard("b", 1002)).i16(1).raw(battleCard("x", 1003));
    Player* p = Player::create();
    EXPECT_TRUE(p->initBattleCardGroupWithData(text(b), -1));
    // The reinforcement card x is not counted here; just the main cards join the participant's own
    // list.
    ASSERT_EQ(p->getCardList()->size(), 2u);
    // The side is not part of the record. It comes from the second argument and is put on the
    // cards as they are read.
    EXPECT_EQ(p->getCardList()->at<Card>(0)->getSide(), -1);
    EXPECT_EQ(p->getBattleCardGroup()->getCardGroupId(), 4);
    EXPECT_EQ(p->getCard4Battle("b"), p->getCardList()->at<Card>(1));
    // A reinforcement card is found through the battle group.
    ASSERT_NE(p->getCard4Battle("x"), nullptr);
    EXPECT_EQ(p->getCard4Battle("x")->getCardId(), 1003);
    // An unknown id gives null, so callers have to check before using the card.
    EXPECT_EQ(p->getCard4Battle("nobody"), nullptr);
}

TEST_F(PlayerTest, CardsAreListedInOrderAndFiledByIdTheLaterWinning)
{
    Player* p = Player::create();
    // Both cards carry the player card id c1 with different card ids, which makes the list hold
    // two entries and the dictionary one.
    Card* a = card("c1", 1001);
    Card* b = card("c1", 1002);
    p->addCard(a);
    p->addCard(b);
    EXPECT_EQ(p->getCardList()->size(), 2u);
    EXPECT_EQ(p->getCardDict()->get("c1"), b);
    EXPECT_EQ(p->getCardByCardId(1002), b);
    EXPECT_EQ(p->getCardByCardId(1009), nullptr);
    // A group and a current id are put in place first, so that the clearing has something to
    // remove.
    p->getCardGroupDict()->set(1, CardGroup::create());
    p->setCurCardGroupId(1);
    p->clearAllCard();
    EXPECT_TRUE(p->getCardList()->empty());
    EXPECT_EQ(p->getCardDict()->size(), 0u);
    // Null here, not an empty group: after clearing, a group must be set before code reaches
    // through getCardGroup() again.
    EXPECT_EQ(p->getCardGroup(), nullptr);
    EXPECT_EQ(p->getCurCardGroupId(), 0);
    EXPECT_EQ(p->getCardGroupDict()->size(), 0u);
}

TEST_F(PlayerTest, ACardIsInUseInAnotherGroupOrAsTheReinforcementCard)
{
    Player* p = Player::create();
    // Both cards have card id 1001, so the second one being unused below shows that use is not
    // judged by card id.
    Card* inTwo = card("a");
    Card* free = card("b");
    CardGroup* two = CardGroup::create();
    two->setCardGroupId(2);
    two->getCardList()->push(inTwo);
    p->getCardGroupDict()->set(2, two);
    EXPECT_TRUE(p->checkCardInUse(inTwo));
    // The second argument names a group to leave out of the search. This card sits in group 2
    // alone, so without that group it counts as free.
    EXPECT_FALSE(p->checkCardInUse(inTwo, 2));
    EXPECT_FALSE(p->checkCardInUse(free));
    p->setReinforceCard(inTwo);
    // The reinforcement slot counts whichever group is left out, so the same call that gave false
    // above now gives true.
    EXPECT_TRUE(p->checkCardInUse(inTwo, 2));
}

// Columns: name, group count before, the new level, the group ids expected
// afterwards, the group size expected, notices expected.
struct LevelUpCase {
    const char* name;
    int groupsBefore;
    int cardCountBefore;
    int newLevel;
    std::vector<int> groupIds;
    int cardCount;
    std::size_t notices;
    // A value of -5 means the hp was left as the test set it, as happens when the level has no
    // row. With a row the hp is replaced even if no group is added: level 6 gives 1300.
    int hp;
};

class PlayerLevelUpTest : public PlayerTest, public ::testing::WithParamInterface<LevelUpCase> {};

TEST_P(PlayerLevelUpTest, AddsGroupsSizesThemAndNotes)
{
    const LevelUpCase& c = GetParam();
    Player* p = Player::create();
    p->setPlayerId(eng::Text::create("p1"));
    p->setGroupCount(c.groupsBefore);
    p->setCardCount(c.cardCountBefore);
    p->setHp(-5);
    for (int id = 1; id <= c.groupsBefore; ++id) p->getCardGroupDict()->set(id, CardGroup::create());
    MainGameModel::sharedMainGameModel()->setPlayer(p);
    // processLevelUp() takes no argument and works from the level already on the player, so the
    // level has to be set first.
    p->setLevel(c.newLevel);
    p->processLevelUp();
    std::vector<int> ids;
    // Keys are collected in iteration order, so the dictionary must yield 1, 2, 3, 4 in sequence
    // and not merely contain them.
    for (const auto& entry : *p->getCardGroupDict()) ids.push_back(static_cast<int>(entry.key.number));
    EXPECT_EQ(ids, c.groupIds);
    EXPECT_EQ(p->getCardCount(), c.cardCount);
    EXPECT_EQ(p->getHp(), c.hp);
    eng::List* notices = InformModel::sharedInformModel()->getInformList();
    ASSERT_EQ(notices->size(), c.notices);
    if (c.notices == 1) {
        EXPECT_EQ(notices->at<Inform>(0)->getType(), 6);
        EXPECT_EQ(notices->at<Inform>(0)->getTitle()->str(), "Level up!");
        EXPECT_EQ(notices->at<Inform>(0)->getDesc()->str(), "You reached level " + std::to_string(c.cardCount) + ".");
    }
}

// Sample level table: level 18 has 4 groups of 7 cards (hp 1900), level 6
// has 2 groups of 4 (hp 1300); level 99 has no row.
INSTANTIATE_TEST_SUITE_P(Levels, PlayerLevelUpTest,
                         ::testing::Values(LevelUpCase{"two_groups_to_four", 2, 6, 18, {1, 2, 3, 4}, 7, 1, 1900},
                                           LevelUpCase{"same_group_count_adds_none", 2, 4, 6, {1, 2}, 4, 0, 1300},
                                           LevelUpCase{"no_level_row_changes_nothing", 2, 4, 99, {1, 2}, 4, 0, -5}),
                         eng::test::RowName());

TEST_F(PlayerTest, GroupsAddedByALevelUpKnowTheirIds)
{
    Player* p = Player::create();
    // One group is claimed while the dictionary is empty. Level 18 calls for four, so group 3 is
    // among those the level-up creates.
    p->setGroupCount(1);
    MainGameModel::sharedMainGameModel()->setPlayer(p);
    p->setLevel(18);
    p->processLevelUp();
    EXPECT_EQ(p->getCardGroupDict()->get<CardGroup>(3)->getCardGroupId(), 3);
}

// Columns: name, body, whether it applies, then level, exp, gold, lastTime.
struct AssetCase {
    const char* name;
    std::function<std::string()> body;
    int lastTimeBefore;
    bool applied;
    int level;
    long long exp;
    int gold;
    // In the full rows this equals the stamp in the record, also when the record is declined.
    int updateTime;
};

class PlayerAssetTest : public PlayerTest, public ::testing::WithParamInterface<AssetCase> {};

TEST_P(PlayerAssetTest, AppliesOnlyANewerRecord)
{
    const AssetCase& c = GetParam();
    PlayerAsset* asset = PlayerAsset::create();
    // Level 1 and gold 5 are what a declined record must leave behind; exp is not seeded and is
    // expected to be 0 then.
    asset->setLevel(1);
    asset->setGold(5);
    asset->setLastTime(c.lastTimeBefore);
    EXPECT_EQ(asset->updateWithData(text(c.body())), c.applied);
    // Holds for declined and short records as well, so the id is stored whether or not the rest is
    // applied.
    EXPECT_EQ(asset->getPlayerId()->str(), "p1");
    EXPECT_EQ(asset->getLevel(), c.level);
    EXPECT_EQ(asset->getExp(), c.exp);
    EXPECT_EQ(asset->getGold(), c.gold);
    EXPECT_EQ(asset->getUpdateTime(), c.updateTime);
}

// A full body is the id, level, exp, an int not checked here, gold, 28 filler bytes and the stamp.
// Stamp 10 against a last time of 5 applies and gives 9, 77 and 40, while 5 against 5 declines, so
// the stamp must be strictly greater. An exp of -1 must stay -1 in the wider type and not become
// 4294967295. The short body contains level 9, yet the asset keeps 1, because nothing is applied
// before the stamp is read.
INSTANTIATE_TEST_SUITE_P(
    Records, PlayerAssetTest,
    ::testing::Values(
        AssetCase{"newer_applies",
                  [] { return Body().str("p1").i32(9).i32(77).i32(0).i32(40).raw(std::string(28, '\0')).i32(10); }, 5,
                  true, 9, 77, 40, 10},
        AssetCase{"same_stamp_declines",
                  [] { return Body().str("p1").i32(9).i32(77).i32(0).i32(40).raw(std::string(28, '\0')).i32(5); }, 5,
                  false, 1, 0, 5, 5},
        AssetCase{"zero_stamp_first_push_declines",
                  [] { return Body().str("p1").i32(9).i32(77).i32(0).i32(40).raw(std::string(28, '\0')).i32(0); }, 0,
                  false, 1, 0, 5, 0},
        AssetCase{"negative_exp_widens_with_its_sign",
                  [] { return Body().str("p1").i32(9).i32(-1).i32(0).i32(40).raw(std::string(28, '\0')).i32(10); }, 0,
                  true, 9, -1, 40, 10},
        AssetCase{"short_body_keeps_the_rest", [] { return Body().str("p1").i32(9).bytes(); }, 0, false, 1, 0, 5, 0}),
    eng::test::RowName());

TEST_F(PlayerTest, BattleRewardReadsEveryRewardInOrder)
{
    Body b;
    // Each reward is a byte, two ints and a byte; the second int is its count, 100 for the first
    // and 300 for the second.
    b.str("p3").i16(2).u8(2).i32(0).i32(100).u8(0).u8(1).i32(2).i32(300).u8(0);
    PlayerReward* reward = PlayerReward::create();
    EXPECT_TRUE(reward->initWithData(text(b)));
    EXPECT_EQ(reward->getPlayerId()->str(), "p3");
    ASSERT_EQ(reward->getRewardList()->size(), 2u);
    EXPECT_EQ(reward->getRewardList()->at<Reward>(1)->getCount(), 300);
    // A count beyond the body reads no empty rewards.
    PlayerReward* cut = PlayerReward::create();
    // The count claims 30000 rewards with no bytes behind it. Reading has to stop at the first one
    // that fails, without adding it to the list.
    EXPECT_FALSE(cut->initWithData(text(Body().str("p3").i16(30000))));
    EXPECT_TRUE(cut->getRewardList()->empty());
}

}  // namespace
