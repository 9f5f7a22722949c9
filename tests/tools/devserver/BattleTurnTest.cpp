// Turns of the server's fights: refusals, whole fights through the service
// read back with the client's own records, and the turn-20 rule.
#include <gtest/gtest.h>

#include "BattleRules.h"
#include "ServiceFixture.h"
#include "models/Battle/Battle.h"
#include "models/Battle/BattleAction.h"
#include "models/Battle/BattleTurn.h"
#include "models/BattleModel.h"
#include "models/PlayerReward.h"
#include "models/Reward.h"
#include "support/TableTest.h"
#include "support/game/GameSingletons.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"

namespace devserver::test {
namespace {

using eng::test::Body;

/// One turn chunk as the client reads it.
struct Chunk {
    std::vector<eng::Ref<BattleTurn>> turns;
    // Empty after a loss, and also when the caller did not ask for rewards, so it says nothing
    // about the result by itself.
    std::vector<eng::Ref<PlayerReward>> rewards;
    // True only when each list asked for was parsed and no byte was left behind. Check it before
    // relying on the turns.
    bool whole = false;
};

// Starts each test with lesson 1 open as battle b1 and no turn played. The helper turn() sends one
// turn for the role, and read() takes the answer's body apart. Tests that open another battle get
// b2, because b1 is already used.
class BattleTurns : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        id = roleFor("mac-a", "Hero");
        const std::vector<WireFrame> start = send(240, Body().str(id).i32(1));
        // A failed assertion in SetUp keeps googletest from running the test body, so the tests
        // can rely on b1 being there.
        ASSERT_EQ(start.size(), 2u);
        eng::Text* body = eng::Text::create();
        body->assign(start[1].body);
        ::Battle* battle = ::Battle::create();
        ASSERT_TRUE(battle->initWithData(body));
        // The turns' cards are looked up in the model's battle.
        BattleModel::shareBattleModel()->setBattle(battle);
        // Copies the card ids of group 1 in group order, because the tests pick cards by position.
        for (const auto& [groupId, cards] : world.findByUserId("u1")->role->groups) {
            if (groupId == 1) ownCards = cards;
        }
    }
    void TearDown() override { eng::test::resetGameSingletons(); }

    // Sends the cards to place, with their number in front. No ids at all is a valid turn that
    // places nothing. The battle's id is only sent along, so this works for battles that have
    // ended too.
    std::vector<WireFrame> turn(const std::vector<std::string>& ids, const std::string& battleId = "b1")
    {
        Body body;
        body.str(id).str(battleId).i16(static_cast<short>(ids.size()));
        for (const std::string& card : ids) body.str(card);
        return send(501, body);
    }

    // Parses a body that holds a turn list, with a reward list behind it when `withRewards` is
    // set: answer 501 has both, push 502 only the turns. With the wrong flag, `whole` comes out
    // false, either for bytes left over or for a list that is not there.
    static Chunk read(const std::string& bytes, bool withRewards)
    {
        eng::Text* body = eng::Text::create();
        body->assign(bytes);
        Chunk chunk;
        chunk.whole = readList(*body, "turns", [&chunk](eng::Text& b) {
            eng::Ref<BattleTurn> turn = BattleTurn::create();
            if (!turn->initWithData(&b)) return false;
            chunk.turns.push_back(turn);
            return true;
        });
        if (withRewards) {
            // A failed turn list skips this read, because the position in the body would no longer
            // be that of the rewards.
            chunk.whole = chunk.whole && readList(*body, "rewards", [&chunk](eng::Text& b) {
                              eng::Ref<PlayerReward> reward = PlayerReward::create();
                              if (!reward->initWithData(&b)) return false;
                              chunk.rewards.push_back(reward);
                              return true;
                          });
        }
        chunk.whole = chunk.whole && body->size() == 0;
        return chunk;
    }

    std::string id;
    // The hero comes first and the militia after it. The tests depend on that: front() wins at
    // once, while the cards from index 1 on make a longer fight.
    std::vector<std::string> ownCards;
};

TEST_F(BattleTurns, TheFirstCardOnAnEmptyTableWinsAtOnceWithItsTurnAloneAndTheRewards)
{
    // Copied before the turn, because the win changes the role's assets in the world itself.
    const int silver = world.findByUserId("u1")->role->assets.silver;
    const std::vector<WireFrame> frames = turn({ownCards.front()});
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].command, 501);
    EXPECT_EQ(frames[1].command, 9003);
    const Chunk chunk = read(frames[0].body, true);
    ASSERT_TRUE(chunk.whole);
    // One record instead of the usual two: the role's hit decides the fight, so the opponent gets
    // no turn.
    ASSERT_EQ(chunk.turns.size(), 1u);
    BattleTurn* own = chunk.turns[0].get();
    EXPECT_EQ(own->getTurn(), 1);
    EXPECT_EQ(own->getResult(), BattleRules::kWin);
    ASSERT_EQ(own->getPutCardList()->size(), 1u);
    ASSERT_EQ(own->getBattleActionList()->size(), 1u);
    auto* hit = own->getBattleActionList()->at<BattleAction>(0);
    // The change is signed, so a loss is negative. The first monster has 500 hit points, and this
    // one hit takes them all.
    EXPECT_EQ(hit->getAddOppHp(), -500);
    EXPECT_EQ(hit->getAttacker()->getPlayerCardId()->str(), ownCards.front());
    ASSERT_EQ(chunk.rewards.size(), 1u);
    auto* reward = chunk.rewards[0]->getRewardList()->at<Reward>(0);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getCount(), GameService::kBattleRewardSilver);
    // The reward has to be booked in the world as well as listed in the answer.
    EXPECT_EQ(world.findByUserId("u1")->role->assets.silver, silver + GameService::kBattleRewardSilver);
    // An ended battle takes no more turns.
    EXPECT_EQ(turn({}), std::vector<WireFrame>{alert(GameService::kUnknownBattle)});
}

TEST_F(BattleTurns, AnEmptyTableLosesToTheOpponentsCardsWithNoRewards)
{
    std::vector<WireFrame> frames = turn({});
    ASSERT_EQ(frames.size(), 1u);
    Chunk chunk = read(frames[0].body, true);
    ASSERT_TRUE(chunk.whole);
    // The role's record comes first and the opponent's second, even though the role placed
    // nothing.
    ASSERT_EQ(chunk.turns.size(), 2u);
    EXPECT_EQ(chunk.turns[1]->getPutCardList()->size(), 1u) << "the opponent places one ready card";
    EXPECT_EQ(chunk.turns[1]->getResult(), 0);
    frames = turn({});
    ASSERT_EQ(frames.size(), 1u);
    chunk = read(frames[0].body, true);
    ASSERT_TRUE(chunk.whole);
    ASSERT_EQ(chunk.turns.size(), 2u);
    // The card that the opponent placed in the first round decides the second. The answer is a
    // single frame again, since a loss changes no assets and brings no 9003.
    EXPECT_EQ(chunk.turns[1]->getResult(), BattleRules::kLoss);
    EXPECT_TRUE(chunk.rewards.empty());
}

TEST_F(BattleTurns, AFightToItsEndSendsTheFifthTurnsAsTheAutomaticPair)
{
    // Militia only, one a turn: a fight that lasts.
    std::vector<std::string> hand(ownCards.begin() + 1, ownCards.end());
    int result = 0;
    for (int number = 1; number <= BattleRules::kLastTurn && result == 0; ++number) {
        std::vector<std::string> ids;
        // Once the hand is used up, the turns go out empty and the fight goes on with the cards
        // already placed.
        if (!hand.empty()) {
            ids.push_back(hand.front());
            hand.erase(hand.begin());
        }
        const std::vector<WireFrame> frames = turn(ids);
        ASSERT_FALSE(frames.empty()) << "turn " << number;
        ASSERT_EQ(frames[0].command, 501) << "turn " << number;
        Chunk chunk = read(frames[0].body, true);
        ASSERT_TRUE(chunk.whole) << "turn " << number;
        // A fifth turn that leaves the fight open is answered with an empty 501, and both records
        // come in push 502. A fifth turn that ends the fight is answered in 501 like the others.
        if (frames.size() == 2u && frames[1].command == 502) {
            EXPECT_EQ(number % 5, 0);
            EXPECT_TRUE(chunk.turns.empty());
            chunk = read(frames[1].body, false);
            ASSERT_TRUE(chunk.whole);
            ASSERT_EQ(chunk.turns.size(), 2u);
            EXPECT_EQ(chunk.turns[0]->getTurn(), number);
            // The pair leaves `result` at 0, so the loop goes on with the next turn.
            continue;
        }
        // A multiple of five that gets here came without push 502, so it must have ended the
        // fight: turn 10 with a result passes, turn 10 with 0 fails.
        EXPECT_FALSE(number % 5 == 0 && chunk.turns.back()->getResult() == 0) << "turn " << number;
        result = chunk.turns.back()->getResult();
        // Skills are looked at only on multiples of kSkillEvery. A turn that came as push 502 has
        // already left through the continue above and is not looked at.
        if (number % BattleRules::kSkillEvery != 0) continue;
        for (const auto& record : chunk.turns) {
            for (eng::Object* entry : *record->getBattleActionList()) {
                auto* action = static_cast<BattleAction*>(entry);
                // A skill id of 0 marks an action without a skill, and such actions are passed
                // over.
                if (action->getSkillId() != 0) {
                    EXPECT_EQ(action->getAttacker()->getSkillIdList()->size(), 1u);
                }
            }
        }
    }
    EXPECT_NE(result, 0) << "every fight ends by turn " << BattleRules::kLastTurn;
}

TEST_F(BattleTurns, ASkippedFightIsPlayedOutAndAnsweredWithItsResultAndRewards)
{
    turn({});  // one turn played by hand first
    const std::vector<WireFrame> frames = send(506, Body().str(id).str("b1"));
    ASSERT_FALSE(frames.empty());
    ASSERT_EQ(frames[0].command, 506);
    eng::Text* body = eng::Text::create();
    body->assign(frames[0].body);
    // Starts at a value the test does not accept, so the 0 expected below must have been read from
    // the record.
    unsigned char dropped = 9;
    unsigned char result = 0;
    ASSERT_TRUE(ParseUtil::readByte(*body, dropped));
    ASSERT_TRUE(ParseUtil::readByte(*body, result));
    EXPECT_EQ(dropped, 0);
    std::vector<eng::Ref<PlayerReward>> rewards;
    ASSERT_TRUE(readList(*body, "rewards", [&rewards](eng::Text& b) {
        eng::Ref<PlayerReward> reward = PlayerReward::create();
        if (!reward->initWithData(&b)) return false;
        rewards.push_back(reward);
        return true;
    }));
    EXPECT_EQ(body->size(), 0u);
    // A skipped fight has to be decided either way. Which way is left open here, and the checks
    // below follow the result.
    ASSERT_TRUE(result == BattleRules::kWin || result == BattleRules::kLoss);
    EXPECT_EQ(rewards.size(), result == BattleRules::kWin ? 1u : 0u);
    EXPECT_EQ(frames.size(), result == BattleRules::kWin ? 2u : 1u);
    // The skip ends the battle for both commands: neither a second skip nor a turn finds it.
    EXPECT_EQ(send(506, Body().str(id).str("b1")), std::vector<WireFrame>{alert(GameService::kUnknownBattle)});
    EXPECT_EQ(turn({}), std::vector<WireFrame>{alert(GameService::kUnknownBattle)});
}

TEST_F(BattleTurns, ASkipPlacesTheReadyHandCardsAndWinsWhereTheyBeatTheMonster)
{
    // The militia wait one turn, the hero four: the first turn puts the two
    // militia down, and they beat the first monster's 500 hit points.
    const std::vector<WireFrame> frames = send(506, Body().str(id).str("b1"));
    ASSERT_EQ(frames.size(), 2u);
    // The first two bytes are the ones the test above reads as `dropped` and `result`. The length
    // is given because a string built from the literal alone would end at its leading zero byte.
    EXPECT_EQ(frames[0].body.substr(0, 2), std::string("\x00\x01", 2));
    EXPECT_EQ(frames[1].command, 9003);
}

TEST_F(BattleTurns, AfterAReconnectTheEnterAnswerNamesTheBattleAndItResumesWhereItWas)
{
    // Places a militia card, since the hero in front would win at once and leave nothing to
    // resume.
    turn({ownCards[1]});
    // A new connection of the same account.
    session = Session{2, ""};
    // The new session knows nothing of the fight. Logging in with the same device leads back to
    // the account, and the battle has to be found from there.
    send(2, deviceLogin("mac-a"));
    const std::vector<WireFrame> enter = send(3, Body().str(id));
    ASSERT_FALSE(enter.empty());
    // Looks for the id as Body writes a string, so the match is on the encoded field and not on
    // two loose letters.
    EXPECT_NE(enter[0].body.find(Body().str("b1")), std::string::npos) << "lastBattleId names the open battle";

    const std::vector<WireFrame> frames = send(504, Body().str(id).str("b1"));
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].command, 504);
    eng::Text* body = eng::Text::create();
    body->assign(frames[0].body);
    ::Battle* battle = ::Battle::create();
    ASSERT_TRUE(battle->initWithData(body));
    EXPECT_EQ(battle->getBattleId()->str(), "b1");
    int number = 0;
    ASSERT_TRUE(ParseUtil::readInt(*body, number));
    EXPECT_EQ(number, 1);
    // Both sides: hp, table, hand and tomb lists.
    std::vector<std::size_t> counts;
    // The role's side comes first, then the opponent's, each with the same layout: hit points,
    // table, hand, tomb.
    for (int side = 0; side < 2; ++side) {
        int hp = 0;
        ASSERT_TRUE(ParseUtil::readInt(*body, hp));
        EXPECT_GT(hp, 0);
        std::size_t table = 0;
        ASSERT_TRUE(readList(*body, "table", [&table](eng::Text& b) {
            std::string card;
            int attack = 0;
            int cardHp = 0;
            short buffs = 0;
            ++table;
            // The buff count has to be 0, because buffs listed behind it would not be read here
            // and would shift the next card.
            return ParseUtil::readString(b, card) && ParseUtil::readInt(b, attack) && ParseUtil::readInt(b, cardHp) &&
                   ParseUtil::readShort(b, buffs) && buffs == 0;
        }));
        std::size_t hand = 0;
        ASSERT_TRUE(readList(*body, "hand", [&hand](eng::Text& b) {
            std::string card;
            int wait = 0;
            ++hand;
            return ParseUtil::readString(b, card) && ParseUtil::readInt(b, wait) && wait >= 0;
        }));
        std::size_t tomb = 0;
        ASSERT_TRUE(readList(*body, "tomb", [&tomb](eng::Text& b) {
            std::string card;
            ++tomb;
            return ParseUtil::readString(b, card);
        }));
        // A card is in just one of the three lists, so their sum is the side's full number of
        // cards however far the fight has gone.
        counts.push_back(table + hand + tomb);
        if (side == 0) {
            // The opponent may already have beaten the placed card, so it counts on the table or
            // in the tomb.
            EXPECT_EQ(table + tomb, 1u) << "the one card placed";
        }
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{ownCards.size(), 3u}));
    unsigned char mode = 9;
    int a = -1;
    int b = -1;
    int c = -1;
    ASSERT_TRUE(ParseUtil::readByte(*body, mode) && ParseUtil::readInt(*body, a) && ParseUtil::readInt(*body, b) &&
                ParseUtil::readInt(*body, c));
    EXPECT_EQ(std::vector<int>({mode, a, b, c}), (std::vector<int>{0, 0, 0, 0})) << "a lesson resumes in mode 0";
    EXPECT_EQ(body->size(), 0u);

    // The battle goes on where it was, and once ended it is no longer named.
    send(506, Body().str(id).str("b1"));
    EXPECT_EQ(send(504, Body().str(id).str("b1")), std::vector<WireFrame>{alert(GameService::kUnknownBattle)});
    // An id that was never given out gets the same alert as a battle that has ended.
    EXPECT_EQ(send(504, Body().str(id).str("b7")), std::vector<WireFrame>{alert(GameService::kUnknownBattle)});
    const std::vector<WireFrame> later = send(3, Body().str(id));
    ASSERT_FALSE(later.empty());
    EXPECT_EQ(later[0].body.find(Body().str("b1")), std::string::npos);
}

TEST_F(BattleTurns, ACampaignBattleResumesInModeOneWithItsChapterAndLevel)
{
    // The fixture's lesson holds b1, so this level opens b2. Both are open at once, and the resume
    // below has to pick the right one.
    const std::vector<WireFrame> start = send(232, Body().str(id).i32(101).str(""));
    ASSERT_EQ(start.size(), 2u);
    const std::vector<WireFrame> frames = send(504, Body().str(id).str("b2"));
    ASSERT_EQ(frames.size(), 1u);
    const std::string& body = frames[0].body;
    // Without this check, a shorter body would make the subtraction below wrap around and substr
    // throw.
    ASSERT_GE(body.size(), 13u);
    // The record ends with one byte and three four-byte ints, 1 + 3 * 4 = 13 bytes. Taking them
    // from the end spares parsing the battle and both sides.
    EXPECT_EQ(body.substr(body.size() - 13),
              std::string(Body().u8(1).i32(data->campaignLevel(101)->stageId).i32(101).i32(1)));
}

// Columns: name, the command body after the player id, the alert text.
struct TurnRefusal {
    const char* name;
    // Includes the battle's id, unlike what turn() sends by default, so that a row can name a
    // battle that does not exist.
    std::string rest;
    const char* alert;
};

class TurnRefusals : public BattleTurns, public ::testing::WithParamInterface<TurnRefusal> {};

TEST_P(TurnRefusals, AreAlertsAndPlayNothing)
{
    EXPECT_EQ(send(501, Body().str(id).raw(GetParam().rest)), std::vector<WireFrame>{alert(GetParam().alert)});
    // The battle is still at its first turn.
    const std::vector<WireFrame> frames = turn({});
    ASSERT_FALSE(frames.empty());
    const Chunk chunk = read(frames[0].body, true);
    ASSERT_FALSE(chunk.turns.empty());
    // Had the refused request been played, this turn would be number 2.
    EXPECT_EQ(chunk.turns[0]->getTurn(), 1);
}

// The cutIds row promises two ids and holds one. That one is a stranger's too, yet the silent
// error is expected, so the body has to be read in full before the cards are checked.
INSTANTIATE_TEST_SUITE_P(
    Turns, TurnRefusals,
    ::testing::Values(TurnRefusal{"unknownBattle", Body().str("b9").i16(0), GameService::kUnknownBattle},
                      TurnRefusal{"opponentsCard", Body().str("b1").i16(1).str("o1"), GameService::kNotYourCards},
                      TurnRefusal{"strangeCard", Body().str("b1").i16(1).str("x"), GameService::kNotYourCards},
                      TurnRefusal{"cutIds", Body().str("b1").i16(2).str("x"), GameService::kSilentError}),
    eng::test::RowName());

// Columns: name, attack of the role's one card, attack of the opponent's
// one card (0: no card), the result at turn 20.
struct LastTurn {
    const char* name;
    int ownAttack;
    int opponentAttack;
    int result;
};

// Plays the rules directly on a battle built by hand, without service, world or client records.
class LastTurnRule : public ::testing::TestWithParam<LastTurn> {};

/// A hand card that cannot die in 20 turns.
Fighter sturdy(const std::string& id, int attack)
{
    Fighter fighter;
    fighter.id = id;
    fighter.attack = attack;
    // Far more than the rows can take away: 20 hits of 10 come to 200.
    fighter.hp = 1000000;
    return fighter;
}

TEST_P(LastTurnRule, TheSideThatLostTheSmallerShareWins)
{
    RoleBattle battle;
    // The camps differ in size so that equal damage is an unequal share: 100 points are 10% of the
    // role's 1000 but 5% of the opponent's 2000. Both are also large enough that 20 hits of 10 end
    // neither early.
    battle.ownCamp.hp = battle.ownCamp.maxHp = 1000;
    battle.opponentCamp.hp = battle.opponentCamp.maxHp = 2000;
    // An attack of 0 leaves the camp without a card.
    if (GetParam().ownAttack > 0) battle.ownCamp.fighters.push_back(sturdy("a", GetParam().ownAttack));
    if (GetParam().opponentAttack > 0) {
        battle.opponentCamp.fighters.push_back(sturdy("o1", GetParam().opponentAttack));
    }
    std::vector<TurnRecord> turns;
    for (int number = 1; number <= BattleRules::kLastTurn; ++number) {
        // The fight has to be still open before each turn, the last included, so the result can
        // only come from turn 20.
        ASSERT_EQ(battle.result, 0) << "turn " << number;
        // The same id is handed in every turn, also after the card was placed and in rows where
        // the role has no card. `turns` is overwritten each time, so the last turn's records
        // remain for the check below.
        turns = BattleRules::play(battle, {"a"});
    }
    EXPECT_EQ(battle.result, GetParam().result);
    // The result has to be both in the battle and in the last record.
    EXPECT_EQ(turns.back().result, GetParam().result);
}

// 20 turns: the role's card hits the opponent's card once it is on the
// table, so only rows without an opposing card hit the opponent itself.
INSTANTIATE_TEST_SUITE_P(Rule, LastTurnRule,
                         ::testing::Values(LastTurn{"roleHits", 10, 0, BattleRules::kWin},
                                           LastTurn{"opponentHits", 0, 10, BattleRules::kLoss},
                                           LastTurn{"nobodyHitsIsATieThatLoses", 0, 0, BattleRules::kLoss},
                                           LastTurn{"roleStrikesBeforeTheOpposingCardArrives", 10, 10,
                                                    BattleRules::kWin}),
                         eng::test::RowName());

}  // namespace
}  // namespace devserver::test
