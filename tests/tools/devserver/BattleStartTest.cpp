// Battles the server starts (a campaign level, a lesson): the refusals, and
// the battle record as the client's own reader takes it.
#include <gtest/gtest.h>

#include "BattleRecords.h"
#include "BattleRules.h"
#include "BattleSides.h"
#include "ServiceFixture.h"
#include "models/Battle/Battle.h"
#include "models/Battle/BattleTurn.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/CardSkillData.h"
#include "models/Player.h"
#include "models/PlayerReward.h"
#include "support/TableTest.h"
#include "support/game/GameSingletons.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// Starts battles through the service's commands and parses the pushed records with the client's
// own model classes, so a layout the two sides disagree on shows as a failed parse or as leftover
// bytes. A test first makes a role, then sends the start command (232 for a campaign level, 240
// for a lesson) or lets a fight set for entry come after request 250, and checks the answer frame
// before the push behind it. World and service keep their state for the length of a test, so
// battle ids count up from b1 and the order of the sends decides which id a battle gets.
class BattleStart : public ServiceFixture {
protected:
    // The shared battle model outlives a test, so a battle set there would still be in place for
    // the next one.
    void TearDown() override { eng::test::resetGameSingletons(); }

    /// The battle in push 500 of `frames` as the client reads it.
    ::Battle* readBattle(const std::vector<WireFrame>& frames)
    {
        EXPECT_EQ(frames.size(), 2u);
        // An EXPECT does not leave the function, and an ASSERT cannot be used in one that returns
        // a value. This return keeps frames[1] in range, and callers have to check for null.
        if (frames.size() != 2u) return nullptr;
        EXPECT_EQ(frames[1].command, 500);
        eng::Text* body = eng::Text::create();
        body->assign(frames[1].body);
        ::Battle* battle = ::Battle::create();
        // Parsing takes the bytes it reads off the front of the body, which is why an empty body
        // afterwards means that the whole record was understood.
        EXPECT_TRUE(battle->initWithData(body));
        EXPECT_EQ(body->size(), 0u) << "the record holds bytes the client does not read";
        return battle;
    }
};

TEST_F(BattleStart, ACampaignLevelAnswersOneThenPushesTheRoleAgainstItsMonster)
{
    const std::string id = roleFor("mac-a", "Hero");
    Role& role = *world.findByUserId("u1")->role;
    // The reinforcement card outside the group comes as the role's reinforcement.
    const std::string reinforce = role.groups[1].front();
    // The id was copied before this erase. With the card out of group 1, the group's size is also
    // the number of battle cards expected below, and the card can only turn up as the
    // reinforcement.
    role.groups[1].erase(role.groups[1].begin());
    role.reinforceCardId = reinforce;

    // The level id is followed by a string that has to be present even when it is empty: the same
    // request without it is refused in the levelWithoutHelper row.
    const std::vector<WireFrame> frames = send(232, Body().str(id).i32(101).str(""));
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0], (WireFrame{232, Body().u8(1)}));
    ::Battle* battle = readBattle(frames);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getBattleId()->str(), "b1");

    Player* own = battle->getDownPlayer();
    EXPECT_EQ(own->getPlayerId()->str(), id);
    EXPECT_EQ(own->getPlayerName()->str(), "Hero");
    EXPECT_EQ(own->getLevel(), 1);
    EXPECT_EQ(own->getHp(), data->level(1)->hp);
    eng::List* ownCards = own->getBattleCardGroup()->getCardList();
    ASSERT_EQ(ownCards->size(), role.groups[1].size());
    // Compares by position, so the record has to keep the order of the group as well as its cards.
    for (std::size_t i = 0; i < ownCards->size(); ++i) {
        Card* card = ownCards->at<Card>(i);
        const OwnedCard* owned = role.findCard(role.groups[1][i]);
        ASSERT_NE(owned, nullptr);
        EXPECT_EQ(card->getPlayerCardId()->str(), owned->playerCardId);
        EXPECT_EQ(card->getCardId(), owned->cardId);
        EXPECT_EQ(card->getAttack(), data->stats(owned->cardId, owned->level).first);
        EXPECT_EQ(card->getSkillList()->size(), data->skills(owned->cardId).size());
        // The role's cards carry side 1 and the monster's carry -1.
        EXPECT_EQ(card->getSide(), 1);
    }
    Card* helper = own->getBattleCardGroup()->getPlayerReinforceCard();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->getPlayerCardId()->str(), reinforce);

    const MonsterRow* monster = data->monster(data->campaignLevel(101)->monsterId);
    ASSERT_NE(monster, nullptr);
    Player* opponent = battle->getUpPlayer();
    EXPECT_EQ(opponent->getPlayerId()->str(), "m" + std::to_string(monster->monsterId));
    EXPECT_EQ(opponent->getPlayerName()->str(), monster->name);
    EXPECT_EQ(opponent->getLevel(), monster->level);
    EXPECT_EQ(opponent->getHp(), BattleSides::kMonsterHpPerLevel * monster->level);
    eng::List* opponentCards = opponent->getBattleCardGroup()->getCardList();
    // The monster fields three copies of its one card. Their ids count from 1, so index 0 is "o1"
    // and index 2 is "o3".
    ASSERT_EQ(opponentCards->size(), 3u);
    for (std::size_t i = 0; i < opponentCards->size(); ++i) {
        Card* card = opponentCards->at<Card>(i);
        EXPECT_EQ(card->getPlayerCardId()->str(), "o" + std::to_string(i + 1));
        EXPECT_EQ(card->getCardId(), monster->cardId);
        EXPECT_EQ(card->getSide(), -1);
    }
    EXPECT_EQ(opponent->getBattleCardGroup()->getReinforceCardList()->size(), 0u);
}

TEST_F(BattleStart, ALessonFightsItsMonsterAndEveryBattleHasItsOwnId)
{
    const std::string id = roleFor("mac-a", "Hero");
    // Sent only to use up the id b1, so that the lesson below has to come out as b2 if ids are
    // shared between campaign levels and lessons.
    send(232, Body().str(id).i32(101).str(""));
    const std::vector<WireFrame> frames = send(240, Body().str(id).i32(2));
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0], (WireFrame{240, Body().u8(1)}));
    ::Battle* battle = readBattle(frames);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getBattleId()->str(), "b2");
    EXPECT_EQ(battle->getUpPlayer()->getPlayerId()->str(), "m2");
    EXPECT_EQ(battle->getUpPlayer()->getPlayerName()->str(), data->monster(2)->name);
}

TEST_F(BattleStart, WithTheAutomaticEndAFightComesWholeAsOnePushOfTurnChunks)
{
    // In this mode the fight is played out at once and comes as push 503, where the other tests
    // get the opening record in push 500.
    service->setAutoEnd(true);
    const std::string id = roleFor("mac-a", "Hero");
    const std::vector<WireFrame> frames = send(240, Body().str(id).i32(3));
    // Only a lower bound, because the number of frames depends on who wins. It is checked exactly
    // once the result is known.
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[0], (WireFrame{240, Body().u8(1)}));
    ASSERT_EQ(frames[1].command, 503);
    eng::Text* body = eng::Text::create();
    body->assign(frames[1].body);
    ::Battle* battle = ::Battle::create();
    ASSERT_TRUE(battle->initWithData(body));
    // Has to come before the first turn is parsed, since the cards a turn names are looked up in
    // the model's battle.
    BattleModel::shareBattleModel()->setBattle(battle);
    short dropped = -1;
    // This short stands between the battle record and the first chunk. Left unread, it would shift
    // every read after it.
    ASSERT_TRUE(ParseUtil::readShort(*body, dropped));
    EXPECT_EQ(dropped, 0);
    int result = 0;
    int lastTurn = 0;
    std::size_t rewardGroups = 0;
    // The chunks have no count in front: they follow one another until the body is used up, each a
    // list of turns and then a list of rewards. A failed read ends the test, so the loop cannot
    // spin on bytes nobody takes.
    while (body->size() > 0) {
        ASSERT_EQ(result, 0) << "no chunk follows the one with the result";
        ASSERT_TRUE(readList(*body, "turns", [&](eng::Text& b) {
            eng::Ref<BattleTurn> turn = BattleTurn::create();
            if (!turn->initWithData(&b)) return false;
            // Equal numbers are allowed and falling ones are not: 1, 1, 2 passes, 2 followed by 1
            // fails.
            EXPECT_GE(turn->getTurn(), lastTurn);
            lastTurn = turn->getTurn();
            if (turn->getResult() != 0) result = turn->getResult();
            return true;
        }));
        ASSERT_TRUE(readList(*body, "rewards", [&](eng::Text& b) {
            eng::Ref<PlayerReward> reward = PlayerReward::create();
            ++rewardGroups;
            return reward->initWithData(&b);
        }));
    }
    ASSERT_NE(result, 0);
    EXPECT_LE(lastTurn, BattleRules::kLastTurn);
    // Rewards are counted over all chunks, so a win must bring exactly one group in the whole
    // fight and a loss none.
    EXPECT_EQ(rewardGroups, result == BattleRules::kWin ? 1u : 0u);
    // A win brings one frame more than the answer and the push.
    EXPECT_EQ(frames.size(), result == BattleRules::kWin ? 3u : 2u);
    // The fight is over: it takes no turn and is not resumed.
    EXPECT_EQ(send(501, Body().str(id).str("b1").i16(0)), std::vector<WireFrame>{alert(GameService::kUnknownBattle)});
    EXPECT_EQ(send(504, Body().str(id).str("b1")), std::vector<WireFrame>{alert(GameService::kUnknownBattle)});
}

// One side of a resume record (answer 504), read by its field layout.
struct ResumeSide {
    int hp = 0;
    // Starts at -1, so that a 0 found here can only have come from the record.
    short table = -1;
    // Card ids in record order. The wait stored beside each id is checked while reading and then
    // let go.
    std::vector<std::string> hand;
    short tomb = -1;
};

// Takes one side off the front of the body: hit points, table count, hand count with an id and a
// wait for each card, tomb count. It fits a fresh fight only: a table with cards is refused
// because its rows are not parsed here, and a tomb with cards would leave its ids in the body, so
// the caller has to check that count for 0.
bool readResumeSide(eng::Text& body, ResumeSide& side)
{
    short hand = 0;
    if (!ParseUtil::readInt(body, side.hp) || !ParseUtil::readShort(body, side.table) || side.table != 0 ||
        !ParseUtil::readShort(body, hand)) {
        return false;
    }
    for (short i = 0; i < hand; ++i) {
        std::string id;
        int wait = 0;
        // A negative wait fails the whole side, just as a cut record does.
        if (!ParseUtil::readString(body, id) || !ParseUtil::readInt(body, wait) || wait < 0) return false;
        side.hand.push_back(id);
    }
    return ParseUtil::readShort(body, side.tomb);
}

TEST_F(BattleStart, AFightOnEntryFollowsTheMainScenesFirstRequestAsAFreshResumeOfThatLevel)
{
    // Set before the role enters, and asserted because a refused level would leave no fight to
    // wait for.
    ASSERT_TRUE(service->setFightOnEntry(101));
    const std::string id = roleFor("mac-a", "Hero");
    // The session's pushes come as always; the card list the road in asks
    // for brings no fight either: the battle model listens only once the
    // main scene is built, and its first request is the technology list.
    ASSERT_EQ(send(3, Body().str(id)).size(), 9u);
    ASSERT_EQ(send(100, Body().str(id)).size(), 1u);
    const std::vector<WireFrame> frames = send(250, Body().str(id));
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_EQ(frames[1].command, 504);
    // Only once a session.
    EXPECT_EQ(send(250, Body().str(id)).size(), 1u);

    eng::Text* body = eng::Text::create();
    body->assign(frames[1].body);
    ::Battle* battle = ::Battle::create();
    ASSERT_TRUE(battle->initWithData(body));
    EXPECT_EQ(battle->getBattleId()->str(), "b1");
    EXPECT_EQ(battle->getUpPlayer()->getPlayerId()->str(), "m" + std::to_string(data->campaignLevel(101)->monsterId));
    // Starts at -1 because 0 is the value expected: no turn has been played yet.
    int turn = -1;
    ASSERT_TRUE(ParseUtil::readInt(*body, turn));
    EXPECT_EQ(turn, 0);
    ResumeSide own;
    ResumeSide opponent;
    // The role's side comes first in the record and the opponent's second. Both reads work on the
    // same body, so their order is part of the layout.
    ASSERT_TRUE(readResumeSide(*body, own));
    ASSERT_TRUE(readResumeSide(*body, opponent));
    // Every card in hand, none on the table or in the tomb.
    EXPECT_EQ(own.hand, world.findByUserId("u1")->role->groups[1]);
    EXPECT_EQ(own.hp, data->level(1)->hp);
    EXPECT_EQ(own.tomb, 0);
    EXPECT_EQ(opponent.hand, (std::vector<std::string>{"o1", "o2", "o3"}));
    EXPECT_EQ(opponent.tomb, 0);
    unsigned char mode = 0;
    int chapter = 0;
    int level = 0;
    int one = 0;
    // The operands are read from left to right and stop at the first failure, so their order has
    // to be that of the record: one byte, then three ints.
    ASSERT_TRUE(ParseUtil::readByte(*body, mode) && ParseUtil::readInt(*body, chapter) &&
                ParseUtil::readInt(*body, level) && ParseUtil::readInt(*body, one));
    EXPECT_EQ(mode, BattleRecords::kResumeLevel);
    EXPECT_EQ(chapter, data->campaignLevel(101)->stageId);
    EXPECT_EQ(level, 101);
    EXPECT_EQ(one, 1);
    EXPECT_EQ(body->size(), 0u) << "the record holds bytes the client does not read";

    // The fight is a real one: it takes turns.
    EXPECT_EQ(send(501, Body().str(id).str("b1").i16(0)).front().command, 501);
    // The next entry names the unfinished fight and opens a fresh one.
    const std::vector<WireFrame> again = send(3, Body().str(id));
    ASSERT_EQ(again.size(), 9u);
    eng::Text* record = eng::Text::create();
    // The answer to command 3 is the first of the nine frames, and the pushes come after it.
    record->assign(again[0].body);
    Player* role = Player::create();
    ASSERT_TRUE(role->initWithGameStartData(record));
    EXPECT_EQ(role->getLastBattleId()->str(), "b1");
    const std::vector<WireFrame> fresh = send(250, Body().str(id));
    ASSERT_EQ(fresh.size(), 2u);
    // The body and the battle are used again for the new push. Only the battle record at its head
    // is parsed, since nothing but the id is compared.
    body->assign(fresh[1].body);
    ASSERT_TRUE(battle->initWithData(body));
    EXPECT_EQ(battle->getBattleId()->str(), "b2");
}

// Columns: name, the level of the fight on entry, whether it is taken.
struct EntryLevel {
    const char* name;
    int level;
    // Level 0 counts as taken: it is a valid choice that means no fight.
    bool taken;
};

// Uses WithParamInterface because BattleStart is already a googletest fixture, and TestWithParam
// would bring in a second Test base.
class EntryLevels : public BattleStart, public ::testing::WithParamInterface<EntryLevel> {};

TEST_P(EntryLevels, AreTakenOnlyWhenTheTablesSetUpTheirFight)
{
    // Sets a known good level first, so that a refusal can be told by the fight it leaves in
    // place.
    ASSERT_TRUE(service->setFightOnEntry(101));
    EXPECT_EQ(service->setFightOnEntry(GetParam().level), GetParam().taken);
    const std::string id = roleFor("mac-a", "Hero");
    ASSERT_EQ(send(3, Body().str(id)).size(), 9u);
    const std::vector<WireFrame> frames = send(250, Body().str(id));
    // A refused level leaves the one before.
    const bool fights = GetParam().level != 0 || !GetParam().taken;
    // Level 101 is taken and fights, so 2 frames. Level 0 is taken and clears the fight, so 1.
    // Level 999 is refused and 101 still stands, so 2 again.
    ASSERT_EQ(frames.size(), fights ? 2u : 1u);
    if (fights) EXPECT_EQ(frames.back().command, 504);
}

INSTANTIATE_TEST_SUITE_P(Starts, EntryLevels,
                         ::testing::Values(EntryLevel{"campaignLevel", 101, true}, EntryLevel{"none", 0, true},
                                           EntryLevel{"unknownLevel", 999, false}, EntryLevel{"negative", -1, false}),
                         eng::test::RowName());

// Columns: name, command, the body after the player id, the alert text.
struct Refusal {
    const char* name;
    short command;
    // Goes into the body unchanged, so a row can also cut it short: lessonCut holds two bytes
    // where the lesson's id takes four.
    std::string rest;
    const char* alert;
};

class BattleRefusals : public BattleStart, public ::testing::WithParamInterface<Refusal> {};

TEST_P(BattleRefusals, AreAlertsAndStartNothing)
{
    const std::string id = roleFor("mac-a", "Hero");
    // Compares the whole list of frames, so an answer or a push beside the alert fails as well.
    EXPECT_EQ(send(GetParam().command, Body().str(id).raw(GetParam().rest)),
              std::vector<WireFrame>{alert(GetParam().alert)});
    // Nothing was filed: the next battle is still the first.
    const std::vector<WireFrame> next = send(240, Body().str(id).i32(1));
    ::Battle* battle = readBattle(next);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getBattleId()->str(), "b1");
}

// Each command has two rows: an id the tables do not know gets an alert of its own, and a body
// that ends too early gets the silent error.
INSTANTIATE_TEST_SUITE_P(
    Starts, BattleRefusals,
    ::testing::Values(Refusal{"unknownLevel", 232, Body().i32(999).str(""), GameService::kUnknownLevel},
                      Refusal{"levelWithoutHelper", 232, Body().i32(101), GameService::kSilentError},
                      Refusal{"unknownLesson", 240, Body().i32(999), GameService::kUnknownLesson},
                      Refusal{"lessonCut", 240, Body().i16(1), GameService::kSilentError}),
    eng::test::RowName());

}  // namespace
}  // namespace devserver::test
