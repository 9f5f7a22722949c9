// The development server's Nanban defence mode through its game service:
// the view of a new role, the group with its checks, a won defence raising
// the round and the record, a lost one costing HP and a card until the run
// is over, the resets (the first free, then within the VIP rules), the
// props shop, owned props and their use as buffs, a defence left open
// resumed as a defence, the refusals that change nothing, and the state file
// keeping the run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BattleRecords.h"
#include "BattleRules.h"
#include "NanbanService.h"
#include "ServiceFixture.h"
#include "StateFile.h"
#include "engine/core/Text.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/Player.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSingletons.h"
#include "util/ParseUtil.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// A request that is granted is answered under its own number. Two of them push a second frame: a
// begun defence is followed by 500, which carries the battle, and a paid reset by 9003.
constexpr short kView = 2005;
constexpr short kSave = 2001;
constexpr short kShop = 2015;
constexpr short kProps = 2020;
constexpr short kDefence = 2025;
constexpr short kDetail = 2030;
constexpr short kReset = 2035;
constexpr short kGroup = 2040;
constexpr short kUse = 2045;
constexpr short kBuy = 2050;
constexpr short kRules = 2098;
constexpr short kBegin = 2099;

/// The 2005 view body.
std::string view(int round, int resets, int remain, int record, int last)
{
    // The reset price has a fixed place between the remaining resets and the record, so callers
    // give only the figures that vary. The last one is 1 after a won defence, 2 once the run is
    // over and 0 after a reset. A loss that leaves the run alive keeps it at 0.
    return Body().i32(round).i32(resets).i32(remain).i32(NanbanService::kResetPrice).i32(record).i32(last);
}

// The members are public because the refusal table and its helpers, which stand outside the class,
// call group to build their requests.
class NanbanServiceTest : public ServiceFixture {
public:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        // This has to come before roleFor, so that the role is made as a veteran. The tests lean
        // on its cards: they must hold round 1 when all three fight, and one refusal row reaches
        // for the sixth card.
        service->setVeteran(true);
        me = roleFor("mac-nanban", "Meng Huo");
        ASSERT_FALSE(me.empty());
        // The tests and saveThree index cards 0 to 2 without a check of their own, so a shorter
        // list has to stop the test here.
        ASSERT_GE(role().cards.size(), 3u);
    }

    std::vector<WireFrame> ask(short command, const std::string& rest = std::string())
    {
        // The player id leads the request and the rest follows as raw bytes. With rest left out
        // the request is the id alone, which is all that kGroup, kShop and kBegin need.
        return send(command, Body().str(me).raw(rest));
    }
    Role& role() { return *world.findByPlayerId(me)->role; }
    std::string card(std::size_t i) { return role().cards[i].playerCardId; }
    /// The save request of `ids` with the first `battleCount` fighting.
    static std::string group(int battleCount, const std::vector<std::string>& ids)
    {
        // The number of fighters comes first as an i32, then the number of cards as an i16 and the
        // ids in order. The two numbers are not compared here, so that a test can send three
        // fighters out of two cards and see it refused.
        Body body;
        body.i32(battleCount).i16(static_cast<short>(ids.size()));
        for (const std::string& id : ids) body.str(id);
        return body;
    }
    /// The record entry of owned card `i` as the group answer shows it.
    std::string entry(std::size_t i, bool dead = false)
    {
        const OwnedCard& c = role().cards[i];
        // The table gives attack before HP, but the answer carries HP before attack. A fallen card
        // shows HP 0 and keeps its attack.
        const auto [attack, hp] = data->stats(c.cardId, c.level);
        return Body().str(c.playerCardId).i32(dead ? 0 : hp).i32(attack);
    }
    /// Saves the first three cards, the first two fighting.
    void saveThree() { ASSERT_EQ(ask(kSave, group(2, {card(0), card(1), card(2)})), granted()); }
    static std::vector<WireFrame> granted(short command = kSave) { return {WireFrame{command, Body().u8(1)}}; }
    /// Plays the battle of `push` out as the client's skip does; its frames.
    std::vector<WireFrame> skip(const WireFrame& push)
    {
        eng::Text record;
        // The push opens with the battle id, which is all the skip request needs. In the answer's
        // first frame, byte 0 is 0 and byte 1 is the result.
        record.assign(push.body);
        std::string battleId;
        EXPECT_TRUE(ParseUtil::readString(record, battleId));
        return ask(506, Body().str(battleId));
    }

    std::string me;
};

TEST_F(NanbanServiceTest, ANewRoleStandsAtRoundOneWithFullHpCoinsAndNoGroup)
{
    EXPECT_EQ(ask(kView, Body().i32(0)), (std::vector<WireFrame>{WireFrame{kView, view(1, 0, 0, 0, 0)}}));
    // Before any save there is no group, whatever the current card group holds.
    ASSERT_FALSE(role().groups.at(role().currentGroupId).empty());
    // An empty group is three zeros: no fighters, no cards, no fallen cards. The defence answer
    // below ends with the same bytes, so one string serves for both.
    const std::string record = Body().i32(0).i16(0).i16(0);
    EXPECT_EQ(ask(kGroup), (std::vector<WireFrame>{WireFrame{kGroup, record}}));
    // The leading i16 counts the buffs in use, none yet. Round 1 follows, and then the HP twice,
    // 1000 of 1000.
    EXPECT_EQ(
        ask(kDefence),
        (std::vector<WireFrame>{WireFrame{kDefence, Body().i16(0).i32(1).i32(1000).i32(1000).i32(1).raw(record)}}));
    EXPECT_EQ(ask(kBegin), std::vector<WireFrame>{alert(NanbanService::kNoFighter)}) << "no group, no defence";
    const std::vector<WireFrame> shop = ask(kShop);
    ASSERT_EQ(commands(shop), (std::vector<short>{kShop}));
    // The first six bytes are the i32 of coins and the i16 count of props. The next check starts
    // at offset 6 and covers the first prop only; of the other two just the count is pinned.
    EXPECT_EQ(shop[0].body.substr(0, 6), std::string(Body().i32(RoleNanban::kStartCoins).i16(3)));
    EXPECT_EQ(
        shop[0].body.substr(6, std::string(Body().i32(1).str("Healing Draught").i32(1).str("").i32(0).i32(3)).size()),
        std::string(Body().i32(1).str("Healing Draught").i32(1).str("").i32(0).i32(3)));
    EXPECT_EQ(ask(kProps), (std::vector<WireFrame>{WireFrame{kProps, Body().i16(0)}}));
    Body rules;
    rules.i16(6);
    for (int tier = 1; tier <= 6; ++tier) rules.i32(tier).i32(tier).i32(NanbanService::kResetPrice);
    EXPECT_EQ(ask(kRules), (std::vector<WireFrame>{WireFrame{kRules, rules}}));
}

TEST_F(NanbanServiceTest, ASavedGroupComesBackWithTheCardsFiguresAndTheEnemyOfTheRound)
{
    saveThree();
    EXPECT_EQ(ask(kGroup), (std::vector<WireFrame>{WireFrame{
                               kGroup, Body().i32(2).i16(3).raw(entry(0)).raw(entry(1)).raw(entry(2)).i16(0)}}));
    const std::vector<WireFrame> detail = ask(kDetail, Body().i32(1));
    ASSERT_EQ(commands(detail), (std::vector<short>{kDetail}));
    const MonsterRow* monster = data->monster(NanbanService::monsterOf(1));
    ASSERT_NE(monster, nullptr);
    // Only the start of the answer is compared, the card id and name of the enemy, so the figures
    // behind them may change without breaking this test.
    EXPECT_EQ(detail[0].body.substr(0, std::string(Body().i32(monster->cardId).str(monster->name)).size()),
              std::string(Body().i32(monster->cardId).str(monster->name)));
    EXPECT_EQ(NanbanService::monsterOf(6), NanbanService::monsterOf(1)) << "the monsters come round again";
}

TEST_F(NanbanServiceTest, ADefenceFightsWithTheLivingBattleCardsOnly)
{
    // The card is marked as fallen by hand, which spares a lost battle. It then has to stand
    // second, behind the single fighter, because a save with a fallen card among the fighters is
    // refused.
    role().nanban.dead = {card(0)};
    role().nanban.hp = 600;
    ASSERT_EQ(ask(kSave, group(1, {card(1), card(0), card(2)})), granted());
    const std::vector<WireFrame> frames = ask(kBegin);
    ASSERT_EQ(commands(frames), (std::vector<short>{kBegin, 500}));
    EXPECT_EQ(frames[0].body, std::string(Body().u8(1)));
    // The id is searched for together with its length prefix, as the record writes it. A bare id
    // could also be found inside a longer one and make the check pass or fail by accident.
    EXPECT_NE(frames[1].body.find(Body().str(card(1)).bytes()), std::string::npos) << "the battle card fights";
    EXPECT_EQ(frames[1].body.find(Body().str(card(0)).bytes()), std::string::npos) << "the fallen card does not";
    EXPECT_EQ(frames[1].body.find(Body().str(card(2)).bytes()), std::string::npos) << "the alternate does not";
    // Full HP stands before current HP in the record, 1000 and then 600. The odd value 600 was set
    // above so that the two can be told apart.
    EXPECT_NE(frames[1].body.find(Body().str("Meng Huo").i32(25).i32(1000).i32(600).bytes()), std::string::npos)
        << "the role fights with the run's HP of its full HP";
}

TEST_F(NanbanServiceTest, AWonDefenceRaisesTheRoundAndTheRecord)
{
    ASSERT_EQ(ask(kSave, group(3, {card(0), card(1), card(2)})), granted());
    const std::vector<WireFrame> frames = ask(kBegin);
    ASSERT_EQ(commands(frames), (std::vector<short>{kBegin, 500}));
    const std::vector<WireFrame> skipped = skip(frames[1]);
    ASSERT_FALSE(skipped.empty());
    ASSERT_EQ(skipped[0].body.substr(0, 2), std::string(Body().u8(0).u8(BattleRules::kWin)))
        << "a veteran holds round 1";
    EXPECT_EQ(ask(kView, Body().i32(1)), (std::vector<WireFrame>{WireFrame{kView, view(2, 0, 0, 1, 1)}}));
    // The win has moved the role to round 2, so settling a fight of round 1 again is turned down.
    // Without that check one battle could raise the round twice.
    EXPECT_EQ(NanbanService(*data, 0).settle(role(), NanbanFight{1}, BattleRules::kWin), false)
        << "a round is settled once";
}

// The client's readers of the resume take part: their singletons go after each test.
class NanbanResumeTest : public NanbanServiceTest {
protected:
    // The battle model is one shared object, and the test switches it to resuming. Left in place,
    // that state would reach whichever test runs next in the process.
    void TearDown() override { eng::test::resetGameSingletons(); }
};

TEST_F(NanbanResumeTest, ADefenceLeftOpenIsNamedOnTheNextEntryAndResumesAsADefence)
{
    // A run below full HP is needed here: with 1000 of 1000, a record that swapped full and
    // current HP would read the same.
    role().nanban.hp = 600;
    // All three fight, which wins round 1.
    ASSERT_EQ(ask(kSave, group(3, {card(0), card(1), card(2)})), granted());
    const std::vector<WireFrame> begun = ask(kBegin);
    ASSERT_EQ(commands(begun), (std::vector<short>{kBegin, 500}));
    eng::Text start;
    start.assign(begun[1].body);
    std::string battleId;
    ASSERT_TRUE(ParseUtil::readString(start, battleId));

    // The entry of a reconnect names the open defence.
    const std::vector<WireFrame> entry = ask(3);
    ASSERT_FALSE(entry.empty());
    eng::Text* record = eng::Text::create();
    record->assign(entry[0].body);
    ::Player* player = ::Player::create();
    // The client's own player reader takes the entry answer, so this checks that the open battle's
    // id sits where the client looks for it, not merely that the server sent it.
    ASSERT_TRUE(player->initWithGameStartData(record));
    ASSERT_NE(player->getLastBattleId(), nullptr);
    EXPECT_EQ(player->getLastBattleId()->str(), battleId);

    // Its resume, read as a client on a fresh login does: no battle type known yet.
    const std::vector<WireFrame> resumed = ask(504, Body().str(battleId));
    ASSERT_EQ(commands(resumed), (std::vector<short>{504}));
    BattleModel* model = BattleModel::shareBattleModel();
    model->setIsResume(true);
    eng::Text* body = eng::Text::create();
    body->assign(resumed[0].body);
    ::Battle* battle = ::Battle::create();
    // Each reader takes its part off the front of the same body. The order below is therefore the
    // layout of the record: battle, turn, the cards of the lower player, those of the upper one,
    // and the closing fields.
    ASSERT_TRUE(battle->initWithData(body));
    EXPECT_EQ(battle->getBattleId()->str(), battleId);
    EXPECT_EQ(battle->getDownPlayer()->getHp(), RoleNanban::kFullHp);
    EXPECT_EQ(battle->getDownPlayer()->getCurHp(), 600) << "the run's HP after the full HP";
    // It starts at -1 because 0 is the value expected. A read that left the variable alone would
    // otherwise pass.
    int turn = -1;
    ASSERT_TRUE(ParseUtil::readInt(*body, turn));
    EXPECT_EQ(turn, 0);
    ASSERT_TRUE(model->processResumeCardInfo(*body, battle->getDownPlayer()));
    ASSERT_TRUE(model->processResumeCardInfo(*body, battle->getUpPlayer()));
    // Checked a second time because the card readers were handed the player too, and they must not
    // put its HP back to full.
    EXPECT_EQ(battle->getDownPlayer()->getCurHp(), 600);
    unsigned char mode = 0;
    int monster = 0;
    int b = -1;
    int c = -1;
    // The reads are joined by && so that they run in this order and stop at the first that fails,
    // rather than taking later fields from the wrong place.
    ASSERT_TRUE(ParseUtil::readByte(*body, mode) && ParseUtil::readInt(*body, monster) &&
                ParseUtil::readInt(*body, b) && ParseUtil::readInt(*body, c));
    EXPECT_EQ(mode, BattleRecords::kResumeNanban);
    EXPECT_EQ(monster, NanbanService::monsterOf(1));
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(body->size(), 0u) << "the record holds bytes the client does not read";

    // Played on to its end, it is settled as the defence of its round.
    const std::vector<WireFrame> skipped = skip(begun[1]);
    // The skip uses the id of the first push. Asking for the resume has neither closed that battle
    // nor given it a new id.
    ASSERT_FALSE(skipped.empty());
    ASSERT_EQ(skipped[0].body.substr(0, 2), std::string(Body().u8(0).u8(BattleRules::kWin)));
    EXPECT_EQ(ask(kView, Body().i32(1)), (std::vector<WireFrame>{WireFrame{kView, view(2, 0, 0, 1, 1)}}));
}

TEST_F(NanbanServiceTest, LostDefencesCostHpAndTheFirstLivingFighterUntilTheRunIsOver)
{
    saveThree();
    // A service built over the same tables settles the role in the world directly. The losses then
    // need no battle that the cards would have to lose, and the requests sent afterwards still see
    // their effect.
    const NanbanService nanban(*data, 0);
    ASSERT_TRUE(nanban.settle(role(), NanbanFight{1}, BattleRules::kLoss));
    // The first loss takes 400 of the 1000 HP and the first living fighter, card 0. The round, the
    // record and the last result in the view stay as they were.
    EXPECT_EQ(role().nanban.hp, 600);
    EXPECT_EQ(role().nanban.dead, (std::vector<std::string>{card(0)}));
    EXPECT_EQ(ask(kView, Body().i32(2)), (std::vector<WireFrame>{WireFrame{kView, view(1, 0, 0, 0, 0)}}));
    // The fallen card keeps its place in the group with HP 0, and its id is listed once more after
    // the cards, behind a count of 1.
    EXPECT_EQ(ask(kGroup),
              (std::vector<WireFrame>{WireFrame{
                  kGroup, Body().i32(2).i16(3).raw(entry(0, true)).raw(entry(1)).raw(entry(2)).i16(1).str(card(0))}}));
    EXPECT_EQ(ask(kSave, group(2, {card(0), card(1), card(2)})),
              std::vector<WireFrame>{alert(NanbanService::kDeadFighter)});
    // The client moves the fallen card behind the fighters and saves.
    EXPECT_EQ(ask(kSave, group(1, {card(1), card(0), card(2)})), granted());

    // The group now has one fighter, card 1, so this loss takes it. Card 0 has already fallen and
    // is not listed twice.
    ASSERT_TRUE(nanban.settle(role(), NanbanFight{1}, BattleRules::kLoss));
    EXPECT_EQ(role().nanban.dead, (std::vector<std::string>{card(0), card(1)}));
    EXPECT_EQ(ask(kBegin), std::vector<WireFrame>{alert(NanbanService::kNoFighter)});
    // With no living fighter left, a loss still costs HP, which ends at 0 and not below. From then
    // on the answer to kBegin is that the run is over, although the lack of a fighter holds as
    // well: the run is checked first.
    ASSERT_TRUE(nanban.settle(role(), NanbanFight{1}, BattleRules::kLoss));
    EXPECT_EQ(role().nanban.hp, 0);
    EXPECT_EQ(ask(kView, Body().i32(2)), (std::vector<WireFrame>{WireFrame{kView, view(1, 0, 0, 0, 2)}}));
    EXPECT_EQ(ask(kBegin), std::vector<WireFrame>{alert(NanbanService::kRunOver)});
}

TEST_F(NanbanServiceTest, TheFirstResetIsFreeAndLaterOnesCostGoldWithinTheVipRules)
{
    saveThree();
    // These fields are set by hand to a run that ended in round 4. The reset has to bring back the
    // round, the HP and the last result, and to keep the record of 3.
    role().nanban.round = 4;
    role().nanban.record = 3;
    role().nanban.hp = 0;
    role().nanban.lastResult = 2;
    const int gold = role().assets.gold;
    EXPECT_EQ(ask(kReset, Body().i32(0)), (std::vector<WireFrame>{WireFrame{kReset, Body().i32(1).i32(3).i32(0)}}));
    EXPECT_EQ(role().assets.gold, gold);
    EXPECT_EQ(ask(kView, Body().i32(0)), (std::vector<WireFrame>{WireFrame{kView, view(1, 1, 0, 3, 0)}}));
    EXPECT_EQ(role().nanban.hp, RoleNanban::kFullHp);
    EXPECT_TRUE(role().nanban.group.empty()) << "a reset forgets the saved group";

    // The encoded world is compared as a whole, so a refused reset may not touch the gold, the run
    // or anything else that the file holds.
    const std::string before = StateFile::encode(world);
    EXPECT_EQ(ask(kReset, Body().i32(1)), (std::vector<WireFrame>{WireFrame{kReset, Body().i32(0).i32(3).i32(0)}}))
        << "VIP 0 buys no reset";
    EXPECT_EQ(StateFile::encode(world), before);

    role().vip.totalBought = 1000000;  // far beyond the top VIP tier
    const std::vector<WireFrame> paid = ask(kReset, Body().i32(1));
    // Gold was spent, so the assets are pushed in a 9003 frame after the answer. The free reset
    // above sent its answer alone.
    ASSERT_EQ(commands(paid), (std::vector<short>{kReset, 9003}));
    // Tiers count from 0, so the top one is kVipTiers - 1, however much has been bought.
    EXPECT_EQ(paid[0].body, std::string(Body().i32(1).i32(3).i32(NanbanService::kVipTiers - 1)));
    EXPECT_EQ(role().assets.gold, gold - NanbanService::kResetPrice);
    EXPECT_EQ(role().nanban.resets, 2);
}

TEST_F(NanbanServiceTest, BoughtPropsCostCoinsAndAUsedOneIsABuffOfTheComingDefence)
{
    saveThree();
    EXPECT_EQ(ask(kBuy, Body().i32(1)), granted(kBuy));
    EXPECT_EQ(ask(kBuy, Body().i32(1)), granted(kBuy));
    // Two draughts took 100 coins together, which makes 50 each.
    EXPECT_EQ(role().nanban.coins, RoleNanban::kStartCoins - 100);
    EXPECT_EQ(ask(kProps),
              (std::vector<WireFrame>{WireFrame{kProps, Body().i16(1).i32(1).str("Healing Draught").i32(2)}}));
    // The request names the prop, then the number of cards it is for and their ids. The stock
    // falls at once, from 2 to 1, and not when the defence is fought.
    EXPECT_EQ(ask(kUse, Body().i32(1).i16(1).str(card(1))), granted(kUse));
    EXPECT_EQ(ask(kProps),
              (std::vector<WireFrame>{WireFrame{kProps, Body().i16(1).i32(1).str("Healing Draught").i32(1)}}));
    const std::vector<WireFrame> defence = ask(kDefence);
    ASSERT_EQ(commands(defence), (std::vector<short>{kDefence}));
    // Buffs are written as strings, here "1" after a count of 1, while props travel as an i32 id.
    // The round and the HP follow them.
    EXPECT_EQ(defence[0].body.substr(0, std::string(Body().i16(1).str("1").i32(1).i32(1000)).size()),
              std::string(Body().i16(1).str("1").i32(1).i32(1000)));
    ASSERT_TRUE(NanbanService(*data, 0).settle(role(), NanbanFight{1}, BattleRules::kWin));
    EXPECT_TRUE(role().nanban.buffs.empty()) << "the buffs last one defence";
}

// The body is built by a function because card ids exist only once the role has been made. A null
// setUp leaves the role as SetUp made it.
struct RefusalRow {
    std::string name;
    short command;
    std::function<std::string(const Role&)> rest;
    std::function<void(Role&)> setUp;
    std::string text;
};

class NanbanRefusalTest : public NanbanServiceTest, public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(NanbanRefusalTest, IsAnAlertAndChangesNothing)
{
    const RefusalRow& row = GetParam();
    // The preparation runs before the world is encoded, so what it changes is not mistaken for a
    // change made by the refused request.
    if (row.setUp) row.setUp(role());
    const std::string before = StateFile::encode(world);
    EXPECT_EQ(ask(row.command, row.rest(role())), std::vector<WireFrame>{alert(row.text)});
    EXPECT_EQ(StateFile::encode(world), before);
}

std::string ids(const Role& r, int battleCount, std::vector<std::size_t> picks)
{
    std::vector<std::string> chosen;
    // An index past the role's cards becomes the id "nobody" instead of an access out of range.
    // The same index twice gives the same card twice, which the row ACardTwice relies on.
    for (std::size_t i : picks) chosen.push_back(i < r.cards.size() ? r.cards[i].playerCardId : "nobody");
    return NanbanServiceTest::group(battleCount, chosen);
}

std::string many(const Role& r, int battleCount, int count)
{
    // The list starts as copies of card 0 and is then filled with different cards as far as the
    // role has them. When it has fewer than count, the tail repeats card 0, and the refusal for
    // size must win over the one for a card sent twice.
    std::vector<std::string> chosen(static_cast<std::size_t>(count), r.cards[0].playerCardId);
    for (int i = 0; i < count && i < static_cast<int>(r.cards.size()); ++i) chosen[i] = r.cards[i].playerCardId;
    return NanbanServiceTest::group(battleCount, chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NanbanRefusalTest,
    ::testing::Values(
        RefusalRow{"StrangersCard", kSave, [](const Role&) { return NanbanServiceTest::group(1, {"not-mine"}); },
                   nullptr, NanbanService::kNotYourCard},
        RefusalRow{"SixteenCards", kSave, [](const Role& r) { return many(r, 1, 16); }, nullptr,
                   NanbanService::kGroupTooBig},
        RefusalRow{"ElevenFighters", kSave, [](const Role& r) { return many(r, 11, 12); }, nullptr,
                   NanbanService::kGroupTooBig},
        RefusalRow{"MoreFightersThanCards", kSave,
                   [](const Role& r) {
                       return ids(r, 3, {0, 1});
                   },
                   nullptr, NanbanService::kGroupTooBig},
        RefusalRow{"ACardTwice", kSave,
                   [](const Role& r) {
                       return ids(r, 2, {0, 0});
                   },
                   nullptr, NanbanService::kCardTwice},
        RefusalRow{"BeginWithoutAFighter", kBegin, [](const Role&) { return std::string(); },
                   [](Role& r) {
                       // A group that was saved and then fell entirely: every card counts as a
                       // fighter and every one is dead. This tells the case apart from having no
                       // saved group, though both give the same alert.
                       r.nanban.group = r.groups.at(r.currentGroupId);
                       r.nanban.battleCount = static_cast<int>(r.nanban.group.size());
                       r.nanban.dead = r.nanban.group;
                   },
                   NanbanService::kNoFighter},
        RefusalRow{"UnknownProp", kBuy, [](const Role&) { return std::string(Body().i32(9)); }, nullptr,
                   NanbanService::kUnknownProp},
        RefusalRow{"PropBeyondItsLimit", kBuy, [](const Role&) { return std::string(Body().i32(3)); },
                   [](Role& r) { r.nanban.bought[3] = 1; }, NanbanService::kSoldOut},
        RefusalRow{"PropBeyondTheCoins", kBuy, [](const Role&) { return std::string(Body().i32(3)); },
                   [](Role& r) { r.nanban.coins = 119; }, NanbanService::kTooFewCoins},
        RefusalRow{"UseOfAPropNotOwned", kUse, [](const Role&) { return std::string(Body().i32(1).i16(0)); }, nullptr,
                   NanbanService::kPropNotOwned},
        RefusalRow{"UseOnACardOutsideTheGroup", kUse,
                   [](const Role& r) { return std::string(Body().i32(1).i16(1).str(r.cards[5].playerCardId)); },
                   [](Role& r) { r.nanban.props[1] = 1; }, NanbanService::kNotInGroup},
        RefusalRow{"AFifthBuff", kUse, [](const Role&) { return std::string(Body().i32(1).i16(0)); },
                   [](Role& r) {
                       // The prop is owned, so the stock cannot be the reason for the refusal.
                       // Four buffs are in use already, and a repeated one, like 1 here, counts
                       // each time.
                       r.nanban.props[1] = 1;
                       r.nanban.buffs = {1, 2, 3, 1};
                   },
                   NanbanService::kTooManyBuffs}),
    eng::test::RowName());

TEST_F(NanbanServiceTest, AShortBodyIsTheSilentError)
{
    // The count promises two cards and the body ends after one.
    EXPECT_EQ(ask(kSave, Body().i32(1).i16(2).str(card(0))), std::vector<WireFrame>{alert(GameService::kSilentError)});
    EXPECT_EQ(ask(kBuy), std::vector<WireFrame>{alert(GameService::kSilentError)});
}

TEST_F(NanbanServiceTest, TheStateFileKeepsTheRunAndReadsOldFilesWithoutIt)
{
    saveThree();
    ASSERT_EQ(ask(kBuy, Body().i32(2)), granted(kBuy));
    ASSERT_TRUE(NanbanService(*data, 0).settle(role(), NanbanFight{1}, BattleRules::kLoss));
    // Buffs last one defence, so they are put in after the settling; set before it they could be
    // gone by the time the file is written.
    role().nanban.buffs = {2};
    std::optional<World> back = StateFile::decode(StateFile::encode(world), nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(StateFile::encode(*back), StateFile::encode(world));
    const RoleNanban& kept = back->findByPlayerId(me)->role->nanban;
    EXPECT_EQ(kept.dead, (std::vector<std::string>{card(0)}));
    EXPECT_EQ(kept.props.at(2), 1);

    std::string text = StateFile::encode(world);
    // The section is cut out of the text itself, so the search depends on how the encoder writes a
    // key, with a space before the colon.
    const std::size_t at = text.find("\"nanban\" :");
    ASSERT_NE(at, std::string::npos);
    std::size_t end = text.find('{', at);
    // Braces are counted from the first one after the key, so that objects inside the section do
    // not end it early. This works on plain text and would miscount if a string in the section
    // held a brace.
    for (int depth = 0; end < text.size(); ++end) {
        if (text[end] == '{') ++depth;
        if (text[end] == '}' && --depth == 0) break;
    }
    // The comma before the key goes as well, or the remaining JSON would hold two commas in a row
    // or one before a closing brace. This needs some member to stand before the section.
    const std::size_t comma = text.rfind(',', at);
    text.erase(comma, end + 1 - comma);
    std::string why;
    std::optional<World> old = StateFile::decode(text, &why);
    ASSERT_TRUE(old) << why;
    const RoleNanban& fresh = old->findByPlayerId(me)->role->nanban;
    EXPECT_EQ(fresh.round, 1);
    EXPECT_EQ(fresh.hp, RoleNanban::kFullHp);
    EXPECT_EQ(fresh.coins, RoleNanban::kStartCoins);

    text = StateFile::encode(world);
    // The loss settled above left the HP at 600, which gives the text a value to find and replace.
    const std::size_t hp = text.find("\"hp\" : 600");
    ASSERT_NE(hp, std::string::npos);
    text.replace(hp, std::string("\"hp\" : 600").size(), "\"hp\" : -5");
    EXPECT_FALSE(StateFile::decode(text, &why)) << "a negative HP is malformed";
}

}  // namespace
}  // namespace devserver::test
