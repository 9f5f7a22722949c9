/*
 * These tests feed hand-built byte records to the card models and check what each reader stores,
 * what it leaves in the body, and what it reports for short input. Records come from Body or
 * cardRecord and pass through text() as an eng::Text, which the readers consume from the front, so
 * an empty body afterwards proves that nothing was left unread. The shared fixture holds a game
 * session, which supplies the config rows that cards and equipment look up by id. Two
 * parameterized suites run one test body over tables of cut records and deputy lists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Int.h"
#include "engine/core/Log.h"
#include "models/Card.h"
#include "models/CardExtraInfo.h"
#include "models/CardSkillData.h"
#include "models/DeputyModel.h"
#include "models/Fragment.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Prop/Equip.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/Records.h"

namespace {

using eng::test::Body;

// Readers change the Text they are given, so a test that checks the remaining bytes must keep the
// pointer returned here and not build a second Text. A Body can be passed directly because it
// converts to std::string.
eng::Text* text(const std::string& bytes)
{
    return eng::Text::create(bytes);
}

class CardTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so this session is constructed before the
    // test body runs and destroyed after it.
    eng::test::GameSession game;
};

TEST_F(CardTest, ANewCardIsAnOwnCardInTheHandOnThePlayersSide)
{
    Card* c = Card::create();
    EXPECT_EQ(c->getPlayerCardId()->str(), "");
    EXPECT_EQ(c->getCardName()->str(), "");
    EXPECT_EQ(c->getStatus(), Card::kInHand);
    EXPECT_EQ(c->getSide(), 1);
    EXPECT_EQ(c->getCardType(), Card::kOwnCard);
    // A card has no config row until a record or an init call gives it a card id, so code that
    // handles a fresh card must expect null here.
    EXPECT_EQ(c->getCardData(), nullptr);
    EXPECT_TRUE(c->getSkillList()->empty());
    EXPECT_FALSE(c->getIsPreview());
}

TEST_F(CardTest, TheCardRecordReadsEveryFieldAndSortsTheSkills)
{
    eng::test::CardRow row;
    row.playerCardId = "pc-7";
    row.cardId = 1002;
    row.level = 7;
    row.curExp = 55;
    row.attack = 300;
    row.hp = 900;
    row.createTime = 1234;
    row.isLock = 1;
    // Each pair is the opening level followed by the skill id. They are out of order on purpose:
    // 30, 1, 10 must come back as 1, 10, 30.
    row.skills = {{30, 113}, {1, 111}, {10, 112}};
    row.evolveStatus = 3;
    // The extra bytes after the record show that the reader stops at its own end. Reading too far
    // would eat into "rest", and stopping early would leave record bytes in front of it.
    eng::Text* body = text(eng::test::cardRecord(row) + "rest");
    Card* c = Card::create();
    EXPECT_TRUE(c->initWithData(body));
    EXPECT_EQ(body->str(), "rest");
    EXPECT_EQ(c->getPlayerCardId()->str(), "pc-7");
    EXPECT_EQ(c->getCardId(), 1002);
    EXPECT_EQ(c->getLevel(), 7);
    EXPECT_EQ(c->getCurExp(), 55);
    EXPECT_EQ(c->getAttack(), 300);
    EXPECT_EQ(c->getHp(), 900);
    EXPECT_EQ(c->getCreateTime(), 1234);
    EXPECT_TRUE(c->getIsLock());
    EXPECT_EQ(c->getEvolveStatus(), 3);
    ASSERT_NE(c->getCardData(), nullptr);
    std::vector<int> opens;
    // The list hands out plain eng::Object pointers and the cast is unchecked, so it is right only
    // while the skill list holds nothing but CardSkillData.
    for (eng::Object* s : *c->getSkillList()) opens.push_back(static_cast<CardSkillData*>(s)->getOpenLev());
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the commas inside the braces.
    EXPECT_EQ(opens, (std::vector<int>{1, 10, 30}));
    EXPECT_EQ(c->getSkillList()->at<CardSkillData>(0)->getSkillId(), 111);
    // A skill's bytes carry no card id, so the reader has to pass the card's own id down to the
    // skill.
    EXPECT_EQ(c->getSkillList()->at<CardSkillData>(0)->getCardId(), 1002);
}

TEST_F(CardTest, TheBattleRecordHasNoCreateTimeOrLock)
{
    Body b;
    // The order is id, card id, level, experience, attack and hp, then straight to the skill
    // count. The full record has a create time and a lock byte between hp and that count, so
    // swapping the two readers would misread everything after hp.
    b.str("b1").i32(1003).i32(4).i32(9).i32(150).i32(420).i16(1).i32(1).i32(111).i16(0).u8(2);
    Card* c = Card::create();
    eng::Text* body = text(b);
    EXPECT_TRUE(c->initWithBattleData(body));
    EXPECT_TRUE(body->empty());
    EXPECT_EQ(c->getHp(), 420);
    EXPECT_EQ(c->getCreateTime(), 0);
    EXPECT_FALSE(c->getIsLock());
    EXPECT_EQ(c->getEvolveStatus(), 2);
    EXPECT_EQ(c->getSkillList()->size(), 1u);
}

/// An equipment record: `str roleEquipId | i32 equipId | i32 star | i32
/// level | i32 exp | u8 isLock`.
std::string equipRecord(const std::string& id, int equipId, int star, int level, int exp, int lock)
{
    // The lock is written as one byte and the numbers before it as four-byte integers. The whole
    // Body turns into a std::string on return, so it can be appended with raw().
    return Body().str(id).i32(equipId).i32(star).i32(level).i32(exp).u8(lock);
}

TEST_F(CardTest, TheCardRecordReadsItsEquipmentWithTheirConfigRows)
{
    Body b;
    b.str("pc-8").i32(1001).i32(1).i32(0).i32(100).i32(300).i32(0).u8(0).i16(0);
    // The equipment count follows the skills, and the evolve status byte comes after the last
    // piece. The first piece has lock 5, which shows that a nonzero byte counts as locked and not
    // just 1.
    b.i16(2).raw(equipRecord("re-1", 201, 2, 7, 140, 5)).raw(equipRecord("re-2", 999, 1, 0, 0, 0)).u8(1);
    eng::Text* body = text(b);
    Card* c = Card::create();
    EXPECT_TRUE(c->initWithData(body));
    EXPECT_TRUE(body->empty());
    EXPECT_EQ(c->getEvolveStatus(), 1);
    // The size check is an ASSERT because the lines below index positions 0 and 1; with a shorter
    // list the test has to stop here.
    ASSERT_EQ(c->getEquipList()->size(), 2u);
    auto* weapon = c->getEquipList()->at<Equip>(0);
    EXPECT_EQ(weapon->getRoleEquipId()->str(), "re-1");
    EXPECT_EQ(weapon->getEquipId(), 201);
    EXPECT_EQ(weapon->getStar(), 2);
    EXPECT_EQ(weapon->getLevel(), 7);
    EXPECT_EQ(weapon->getExp(), 140);
    EXPECT_TRUE(weapon->getIsLock());
    ASSERT_NE(weapon->getEquipData(), nullptr);
    EXPECT_EQ(weapon->getEquipData()->getEquipName()->str(), "Green Dragon Blade");
    // An id the equipment table lacks has no row.
    EXPECT_EQ(c->getEquipList()->at<Equip>(1)->getEquipData(), nullptr);
    EXPECT_FALSE(c->getEquipList()->at<Equip>(1)->getIsLock());
}

TEST_F(CardTest, TheBattleRecordReadsItsEquipmentToo)
{
    // Same layout as the battle record above, but with no skills and one piece of equipment, so
    // the equipment has to be found directly after a zero skill count.
    Body b;
    b.str("b2")
        .i32(1003)
        .i32(4)
        .i32(9)
        .i32(150)
        .i32(420)
        .i16(0)
        .i16(1)
        .raw(equipRecord("re-3", 201, 1, 3, 30, 0))
        .u8(0);
    Card* c = Card::create();
    eng::Text* body = text(b);
    EXPECT_TRUE(c->initWithBattleData(body));
    EXPECT_TRUE(body->empty());
    ASSERT_EQ(c->getEquipList()->size(), 1u);
    EXPECT_EQ(c->getEquipList()->at<Equip>(0)->getLevel(), 3);
}

TEST_F(CardTest, ACutEquipmentRecordKeepsTheFieldsItLacks)
{
    Equip* piece = Equip::create();
    piece->setExp(77);
    piece->setIsLock(true);
    // The record ends after the level, so experience and lock are the fields it lacks. They must
    // keep the 77 and true set above, while the level becomes 5.
    eng::Text* body = text(Body().str("re-4").i32(201).i32(3).i32(5));
    EXPECT_FALSE(piece->initWithData(body));
    EXPECT_EQ(piece->getRoleEquipId()->str(), "re-4");
    EXPECT_EQ(piece->getLevel(), 5);
    EXPECT_EQ(piece->getExp(), 77);
    EXPECT_TRUE(piece->getIsLock());
    // The config row is looked up even though the read fails, because the equipment id 201 arrived
    // before the cut.
    EXPECT_NE(piece->getEquipData(), nullptr);
}

// Columns: name, bytes of a full card record kept; the card starts with
// sentinel values.
struct CardCut {
    // Becomes the last part of the test's name through RowName, so it has to be unique in the
    // table and made of letters, digits and underscores.
    const char* name;
    // Counted from the start of the record. It must be smaller than the whole record, since the
    // test expects the read to fail for each row.
    std::size_t keep;
    // Runs after the failed read and tells fields that were reached from those that still hold
    // their sentinel.
    std::function<void(Card*)> check;
};

class CardShortTest : public CardTest, public ::testing::WithParamInterface<CardCut> {};

TEST_P(CardShortTest, AShortRecordLeavesTheRestAsItWas)
{
    eng::test::CardRow row;
    row.playerCardId = "pc";
    row.level = 7;
    row.hp = 900;
    row.skills = {{5, 111}};
    row.evolveStatus = 2;
    const std::string full = eng::test::cardRecord(row);
    Card* c = Card::create();
    // The sentinels are values the record does not contain: it has level 7, hp 900 and evolve
    // status 2. A field that still shows -1 or 9 was therefore not written.
    c->setLevel(-1);
    c->setHp(-1);
    c->setEvolveStatus(9);
    EXPECT_FALSE(c->initWithData(text(full.substr(0, GetParam().keep))));
    GetParam().check(c);
}

INSTANTIATE_TEST_SUITE_P(Cuts, CardShortTest,
                         ::testing::Values(CardCut{"empty", 0,
                                                   [](Card* c) {
                                                       // With no bytes at all, even the id is not read and
                                                       // stays the empty text a new card starts with.
                                                       EXPECT_EQ(c->getPlayerCardId()->str(), "");
                                                       EXPECT_EQ(c->getLevel(), -1);
                                                       EXPECT_EQ(c->getEvolveStatus(), 9);
                                                   }},
                                           // id (4) + cardId (4) + level (4)
                                           CardCut{"after_the_level", 12,
                                                   [](Card* c) {
                                                       // The cut falls exactly on a field border: the level
                                                       // is complete and is stored, and the next field
                                                       // finds no bytes.
                                                       EXPECT_EQ(c->getLevel(), 7);
                                                       EXPECT_EQ(c->getHp(), -1);
                                                       EXPECT_TRUE(c->getSkillList()->empty());
                                                   }},
                                           // ... + 4 i32 + u8 + skill count, half a skill
                                           CardCut{"inside_a_skill", 35,
                                                   [](Card* c) {
                                                       // 12 bytes up to the level, 16 for four integers, 1
                                                       // for the lock and 2 for the skill count make 31,
                                                       // and 4 more are half of an 8-byte skill. Hp is
                                                       // stored, but the evolve status at the very end is
                                                       // never reached.
                                                       EXPECT_EQ(c->getHp(), 900);
                                                       EXPECT_EQ(c->getEvolveStatus(), 9);
                                                   }}),
                         eng::test::RowName());

TEST_F(CardTest, ACountBeyondTheBodyReadsNoEmptySkills)
{
    Card* c = Card::create();
    // The body ends right after a count of 32000. The reader must stop when the bytes run out and
    // not append thousands of blank skills.
    EXPECT_FALSE(c->initWithData(text(Body().str("x").i32(1001).i32(1).i32(0).i32(0).i32(0).i32(0).u8(0).i16(32000))));
    EXPECT_TRUE(c->getSkillList()->empty());
    Card* negative = Card::create();
    // A negative count is taken as no entries and not as an error: the equipment count and the
    // evolve byte behind it are still read, so the call succeeds with evolve status 1.
    EXPECT_TRUE(negative->initWithData(
        text(Body().str("x").i32(1001).i32(1).i32(0).i32(0).i32(0).i32(0).u8(0).i16(-3).i16(0).u8(1))));
    EXPECT_TRUE(negative->getSkillList()->empty());
    EXPECT_EQ(negative->getEvolveStatus(), 1);
}

TEST_F(CardTest, AnUnknownCardIdHasNoConfigRowAndNoCooldown)
{
    Card* c = Card::create();
    EXPECT_TRUE(c->initWithData(
        text(Body().str("x").i32(99999).i32(1).i32(0).i32(10).i32(20).i32(0).u8(0).i16(0).i16(0).u8(0))));
    EXPECT_EQ(c->getCardData(), nullptr);
    // These three lines leave traces of a finished battle, so the checks below can tell a real
    // reset from values that were never touched.
    c->setCurCdTurn(5);
    c->setStatus(Card::kDead);
    c->getBuffList()->push(eng::Int::create(3));
    c->resetBattleData();
    // Current hp and attack are refilled from the card's own values, 20 and 10. The cooldown falls
    // to 0 because there is no config row to take it from.
    EXPECT_EQ(c->getCurHp(), 20);
    EXPECT_EQ(c->getCurAttack(), 10);
    EXPECT_EQ(c->getCurCdTurn(), 0);
    EXPECT_EQ(c->getStatus(), Card::kInHand);
    EXPECT_TRUE(c->getBuffList()->empty());
}

TEST_F(CardTest, BattleResetTakesTheCooldownFromTheConfigRow)
{
    Card* c = Card::create();
    c->init4MusouCard(1001, 12);
    EXPECT_EQ(c->getLevel(), 12);
    ASSERT_NE(c->getCardData(), nullptr);
    c->resetBattleData();
    // Compared with the row and not with a fixed number, so the test still holds when the sample's
    // cooldown changes.
    EXPECT_EQ(c->getCurCdTurn(), c->getCardData()->getCdTurn());
}

TEST_F(CardTest, TheDefenceEnemyCardReadsItsEvolveStatusAsAnInt)
{
    Card* c = Card::create();
    // Five four-byte integers and no id text: card id, level, attack, hp and evolve status. The
    // other card records store the evolve status in a single byte, so their tail cannot be reused
    // for this one.
    c->initNanbanShowEnemyCard(text(Body().i32(1002).i32(8).i32(77).i32(880).i32(3)));
    EXPECT_EQ(c->getCardId(), 1002);
    EXPECT_EQ(c->getNanbanAttackNum(), 77);
    EXPECT_EQ(c->getNanbanHp(), 880);
    EXPECT_EQ(c->getEvolveStatus(), 3);
    EXPECT_NE(c->getCardData(), nullptr);
    EXPECT_TRUE(eng::Log::shared().contains(
        "the card id = 1002, the level = 8, the nanbanAttackNum = 77, the nanbanHp = 880, the evoleveStatus = 3"));
    c->setHp(5);
    c->setAttack(6);
    // Copies the card's normal hp and attack into the separate nanban values, replacing the 880
    // and 77 that came with the record.
    c->initNanbanData();
    EXPECT_EQ(c->getNanbanHp(), 5);
    EXPECT_EQ(c->getNanbanAttackNum(), 6);
    c->resetNanbanData();
    EXPECT_EQ(c->getNanbanHp(), 0);
}

// Columns: name, deputy list body, deputies expected (ids), deputy count.
struct DeputyCase {
    const char* name;
    // A function and not a string, so the bytes are built when the test runs.
    std::function<std::string()> body;
    std::vector<std::string> deputies;
    // The count the body announces, which may differ from the number of deputies attached: an
    // unknown id leaves it at 2 with one card in the list.
    int count;
};

class CardDeputyTest : public CardTest, public ::testing::WithParamInterface<DeputyCase> {};

TEST_P(CardDeputyTest, AttachesTheRolesCardsForOneOrTwoIds)
{
    Player* role = Player::create();
    // The role owns d1 and d2 alone, so any other id in a body has no card to attach.
    for (const char* id : {"d1", "d2"}) {
        Card* c = Card::create();
        c->setPlayerCardId(eng::Text::create(id));
        role->addCard(c);
    }
    MainGameModel::sharedMainGameModel()->setPlayer(role);
    Card* main = Card::create();
    // A leftover deputy without an id. It must be gone afterwards even in the rows that attach
    // nobody, which proves that the list is emptied before the ids are looked at.
    main->getDeputyCardList()->push(Card::create());
    main->initDeputyData(text(GetParam().body()));
    EXPECT_EQ(main->getDeputyNum(), GetParam().count);
    std::vector<std::string> ids;
    for (eng::Object* d : *main->getDeputyCardList()) ids.push_back(static_cast<Card*>(d)->getPlayerCardId()->str());
    EXPECT_EQ(ids, GetParam().deputies);
    for (const std::string& id : GetParam().deputies) {
        // The shared deputy model also maps each deputy's id back to the card it serves, so both
        // directions have to be kept in step.
        EXPECT_EQ(DeputyModel::sharedDeputyModel()->getDeputyCardToCardList()->get(id), main);
    }
    EXPECT_TRUE(eng::Log::shared().contains("this deputy count is " + std::to_string(GetParam().count)));
}

// Ids are read for a count of one or two. A count of 3 is kept but no id is read, and a single
// byte is too short for the two-byte count, which then reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Lists, CardDeputyTest,
    ::testing::Values(DeputyCase{"two_held", [] { return Body().i16(2).str("d1").str("d2").bytes(); }, {"d1", "d2"}, 2},
                      DeputyCase{
                          "unknown_id_skipped", [] { return Body().i16(2).str("zz").str("d2").bytes(); }, {"d2"}, 2},
                      DeputyCase{"three_reads_no_ids", [] { return Body().i16(3).str("d1").bytes(); }, {}, 3},
                      DeputyCase{"short_body_counts_zero", [] { return std::string("\x01", 1); }, {}, 0}),
    eng::test::RowName());

TEST_F(CardTest, ExtraInfoReadsAttackBeforeHp)
{
    CardExtraInfo* info = CardExtraInfo::create();
    // Attack 10 comes before hp 20 in the bytes. The two values differ so that a swapped read
    // would fail.
    EXPECT_TRUE(info->initWithData(text(Body().str("pc-1").i32(5).i32(10).i32(20))));
    EXPECT_EQ(info->getCardId()->str(), "pc-1");
    EXPECT_EQ(info->getFmTime(), 5);
    EXPECT_EQ(info->getAttAdd(), 10);
    EXPECT_EQ(info->getHpAdd(), 20);
    CardExtraInfo* cut = CardExtraInfo::create();
    cut->setHpAdd(-1);
    EXPECT_FALSE(cut->initWithData(text(Body().str("pc-1").i32(5))));
    EXPECT_EQ(cut->getHpAdd(), -1);
}

TEST_F(CardTest, FragmentReadsItsRecord)
{
    Fragment* f = Fragment::create();
    // Unlike a new card, whose texts start empty, a fragment's name is null until a record
    // supplies it, so callers have to check it before use.
    EXPECT_EQ(f->getName(), nullptr);
    EXPECT_TRUE(f->initWithData(
        text(Body().str("fr-1").i32(3).str("Sword").str("Half a sword").i32(4).i32(10).i32(1005).i32(20))));
    EXPECT_EQ(f->getRoleCardSplitId()->str(), "fr-1");
    EXPECT_EQ(f->getId(), 3);
    EXPECT_EQ(f->getName()->str(), "Sword");
    EXPECT_EQ(f->getDesc()->str(), "Half a sword");
    EXPECT_EQ(f->getCnt(), 4);
    EXPECT_EQ(f->getNeedCnt1(), 10);
    EXPECT_EQ(f->getT_Id(), 1005);
    EXPECT_EQ(f->getT_NeedCnt2(), 20);
    Fragment* cut = Fragment::create();
    cut->setCnt(-1);
    // The cut comes after the id. That id is kept, the name stays null and the count keeps its
    // sentinel, so a failed read can leave a half-filled fragment.
    EXPECT_FALSE(cut->initWithData(text(Body().str("fr-1").i32(3))));
    EXPECT_EQ(cut->getId(), 3);
    EXPECT_EQ(cut->getName(), nullptr);
    EXPECT_EQ(cut->getCnt(), -1);
}

}  // namespace
