// The growth records read from server bodies (skill books, equipment,
// equipment fragments) at every cut length, the card record's worn
// equipment behind a cut, the equipment bar and description, the skill
// assembly from injected book and learning rows, and the technology type
// pick.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillBook.h"
#include "models/Evolve/SkillBookData.h"
#include "models/Evolve/SkillData.h"
#include "models/Evolve/SkillLearnData.h"
#include "models/Prop/Equip.h"
#include "models/Prop/EquipData.h"
#include "models/Prop/EquipLevelupData.h"
#include "models/Prop/EquipSplit.h"
#include "models/Prop/EquipStats.h"
#include "models/Technology/TechData.h"
#include "models/Technology/TechTypeData.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "util/ReadList.h"

namespace {

using eng::test::Body;

// --- readers at every cut length ----------------------------------------------

// Columns: the record's whole bytes, the record's own reader, a reader of
// a list of them as the answers read it, and the server id of a record read
// whole (the one field a later request would send).
struct ReaderRow {
    std::string name;
    std::string record;
    // Must return true only for a whole record, and must take the bytes it reads off the front of
    // the text; the test checks both.
    std::function<bool(eng::Text&)> readOne;
    std::function<bool(eng::Text&, eng::List&)> readList;
    // The list hands out plain objects, so each row supplies the cast to its own record type and
    // the getter for its id.
    std::function<std::string(eng::Object*)> serverId;
};

class ReaderCuts : public ::testing::TestWithParam<ReaderRow> {
protected:
    eng::test::GameSession game;  // the sample config rows the readers look up
};

TEST_P(ReaderCuts, ACutRecordIsReportedAndOnlyTheRecordsBeforeItAreKept)
{
    const ReaderRow& row = GetParam();
    const std::string first = row.record;
    // Every length short of two whole records: the first is kept exactly
    // when it is whole, the second never; one log line per cut list.
    for (std::size_t cut = 0; cut < 2 * first.size(); ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        std::string bytes = Body().i16(2).bytes() + first + first;
        // The two extra bytes are the count, which stays whole and goes on promising two records.
        // Only the records are cut, so `cut` counts bytes from the start of the first one.
        bytes.resize(2 + cut);
        eng::Ref<eng::Text> body = eng::Text::create(bytes);
        eng::Ref<eng::List> kept = eng::List::create();
        // The log is shared, so it is emptied on each pass and the line counted below belongs to
        // this cut alone.
        eng::Log::shared().clear();
        EXPECT_FALSE(row.readList(*body, *kept));
        EXPECT_EQ(kept->size(), cut >= first.size() ? 1u : 0u);
        // A record that is kept must have its id in place. Each row's bytes therefore have to
        // start with the id "s-1".
        for (eng::Object* record : *kept) EXPECT_EQ(row.serverId(record), "s-1");
        // At cut 0 both records are missing, yet one line is expected: reading stops at the first
        // cut and does not report the second record as well.
        EXPECT_EQ(eng::Log::shared().lines().size(), 1u);
    }
    std::string whole = Body().i16(2).bytes() + first + first;
    eng::Ref<eng::Text> body = eng::Text::create(whole);
    eng::Ref<eng::List> kept = eng::List::create();
    EXPECT_TRUE(row.readList(*body, *kept));
    EXPECT_EQ(kept->size(), 2u);
    // Nothing may be left over, since in a longer answer any bytes left here would be taken for
    // the next field.
    EXPECT_TRUE(body->empty());

    // The record itself reports the cut, at every length.
    for (std::size_t cut = 0; cut < first.size(); ++cut) {
        // Here the record is read without a count or a list around it, so its own return value has
        // to tell that the bytes ran out.
        eng::Ref<eng::Text> part = eng::Text::create(first.substr(0, cut));
        EXPECT_FALSE(row.readOne(*part)) << "cut at byte " << cut;
    }
    eng::Ref<eng::Text> one = eng::Text::create(first);
    EXPECT_TRUE(row.readOne(*one));
    EXPECT_TRUE(one->empty());
}

// Brings the initWithData of any record type into the one signature the rows store. The Ref holds
// the record while it is being read.
template <typename Record>
bool readRecord(eng::Text& body)
{
    eng::Ref<Record> record = Record::create();
    return record->initWithData(&body);
}

template <typename Record>
bool readAnswer(eng::Text& body, eng::List& into)
{
    // The record type has to be named in the call, because it appears in none of the arguments and
    // cannot be deduced.
    return readRecordList<Record>(body, "records", into);
}

// To cover another record type, add a row with its whole bytes in reading order, the two reader
// templates for the type and a getter for its id.
INSTANTIATE_TEST_SUITE_P(
    Records, ReaderCuts,
    ::testing::Values(
        ReaderRow{"skillBook", Body().str("s-1").i32(12).str("Fire").str("Burns").i32(3), readRecord<SkillBook>,
                  readAnswer<SkillBook>,
                  [](eng::Object* o) { return static_cast<SkillBook*>(o)->getRoleCardSplitId()->str(); }},
        ReaderRow{"equip", Body().str("s-1").i32(201).i32(2).i32(7).i32(140).u8(2), readRecord<Equip>,
                  readAnswer<Equip>, [](eng::Object* o) { return static_cast<Equip*>(o)->getRoleEquipId()->str(); }},
        ReaderRow{"equipSplit", Body().str("s-1").i32(201).str("Blade shard").str("Makes a blade").i32(4).i32(10),
                  readRecord<EquipSplit>, readAnswer<EquipSplit>,
                  [](eng::Object* o) { return static_cast<EquipSplit*>(o)->getRoleEquipSplitId()->str(); }}),
    eng::test::RowName());

TEST(GrowthRecordsTest, RecordsReadEveryFieldAndNoBodyIsNoRecord)
{
    eng::test::GameSession game;
    eng::Ref<EquipSplit> split = EquipSplit::create();
    // The three numbers differ from each other, as do the texts, so two fields read in the wrong
    // order would show.
    eng::Ref<eng::Text> body = eng::Text::create(Body().str("rs-1").i32(201).str("Shard").str("Desc").i32(4).i32(10));
    ASSERT_TRUE(split->initWithData(body.get()));
    EXPECT_EQ(split->getRoleEquipSplitId()->str(), "rs-1");
    EXPECT_EQ(split->getId(), 201);
    EXPECT_EQ(split->getName()->str(), "Shard");
    EXPECT_EQ(split->getDesc()->str(), "Desc");
    EXPECT_EQ(split->getCount(), 4);
    EXPECT_EQ(split->getNeedCount(), 10);
    // A missing body is answered with false, the same as a cut one.
    EXPECT_FALSE(EquipSplit::create()->initWithData(nullptr));

    eng::Ref<Equip> piece = Equip::create();
    body = eng::Text::create(Body().str("re-1").i32(201).i32(2).i32(7).i32(140).u8(2));
    ASSERT_TRUE(piece->initWithData(body.get()));
    EXPECT_TRUE(piece->getIsLock());  // any byte but 0
    // The body carries only the kind number 201; the kind's data is looked up in the sample config
    // while the record is read.
    EXPECT_NE(piece->getEquipData(), nullptr);
    EXPECT_FALSE(Equip::create()->initWithData(nullptr));
}

TEST(GrowthRecordsTest, ACardCutInsideItsSecondPieceKeepsTheFirstOnly)
{
    eng::test::GameSession game;
    Body b;
    b.str("pc-8").i32(1001).i32(1).i32(0).i32(100).i32(300).i32(0).u8(0).i16(0);
    // The equipment count says 2. The first piece is whole, and the second ends after its kind
    // number 201, without star, level, experience and lock byte.
    b.i16(2).str("re-1").i32(201).i32(1).i32(0).i32(0).u8(0).str("re-2").i32(201);
    eng::Ref<eng::Text> body = eng::Text::create(b.bytes());
    eng::Ref<Card> card = Card::create();
    // Emptied just before the read, so lines logged while the session was set up are not counted.
    eng::Log::shared().clear();
    // The card reports the cut with false but keeps what it read before it, so a false result does
    // not mean an empty card.
    EXPECT_FALSE(card->initWithData(body.get()));
    ASSERT_EQ(card->getEquipList()->size(), 1u);
    EXPECT_EQ(card->getEquipList()->at<Equip>(0)->getRoleEquipId()->str(), "re-1");
    EXPECT_EQ(eng::Log::shared().lines().size(), 1u);
}

// --- the equipment bar and description ------------------------------------------

// Columns: the piece's level and experience, the description template, and
// the bar and text shown. Rows of the injected kind 901 at star 1: level L
// reached at 100 × L × L experience, stats L, 10 L, 20 L, ...; levels 0 to 7.
struct EquipShowRow {
    std::string name;
    int level;
    int exp;
    std::string desc;
    // The share of the way from this level's experience to the next one's, from 0 to 1.
    float ratio;
    std::string label;
    std::string shown;
};

class EquipShows : public ::testing::TestWithParam<EquipShowRow> {
protected:
    // Members are built before the constructor's body runs, so the session has loaded the sample
    // config by the time the injected rows go in. Adding them before the load would lose them.
    EquipShows()
    {
        ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
        EquipData* kind = EquipData::create();
        kind->setEquipId(901);
        kind->setEquipDesc(eng::Text::create(GetParam().desc));
        config->getEquipDict()->set(901, kind);
        for (int level = 0; level <= 7; ++level) {
            EquipLevelupData* row = EquipLevelupData::create();
            row->setEquipId(901);
            row->setEquipStar(1);
            row->setEquipLev(level);
            // This is the total experience at which the level starts, not the step to the next
            // one: level 3 starts at 900 and level 4 at 1600, so the bar of level 3 spans 700.
            row->setAllExp(100 * level * level);
            // Each stat has its own factor, so from level 1 on no two stats are equal, and a
            // marker filled from the wrong stat changes the text.
            row->setHp(level);
            row->setAttack(10 * level);
            row->setDefendPh(20 * level);
            row->setDefendMagic(30 * level);
            row->setAttackRate(40 * level);
            row->setVolt(50 * level);
            row->setFatal(60 * level);
            row->setUnablePh(70 * level);
            row->setUnableMagic(80 * level);
            // The key is kind, star and level, such as "901_1_3". It has to agree with the values
            // set on the row, or the lookup misses it.
            config->getEquipLevelupDict()->set(eng::formatString("%d_%d_%d", 901, 1, level), row);
        }
    }
    eng::test::GameSession game;  // a fresh sample load, which the next test's session replaces
};

TEST_P(EquipShows, TheBarAndTheDescriptionComeFromTheLevelRows)
{
    const EquipShowRow& row = GetParam();
    eng::Ref<Equip> piece = Equip::create();
    std::string bytes = Body().str("re-9").i32(901).i32(1).i32(row.level).i32(row.exp).u8(0);
    // The piece is read from bytes and not set field by field, so it finds the injected kind 901
    // by its number, as a piece from the server would.
    ASSERT_TRUE(piece->initWithData(eng::Text::create(bytes)));
    const EquipStats::ExpBar bar = EquipStats::expBar(*piece);
    EXPECT_FLOAT_EQ(bar.ratio, row.ratio);
    EXPECT_EQ(bar.label, row.label);
    EXPECT_EQ(EquipStats::description(*piece), row.shown);
}

// The doubled backslash leaves two characters in the text, a backslash and an n, and not a line
// break. The description drops such marks without putting anything in their place.
const char* const kAllMarkers =
    "HP <hp>\\nATK <attack>\\n<defend_ph>/<defend_magic> <attack_rate> <volt> <fatal> <unable_ph> <unable_magic>";

// At level 3 with 1250 experience the bar shows 1250 - 900 = 350 of 1600 - 900 = 700, so 0.5. At
// level 6 with 4000 it is 400 of 1300. Level 7 has no row after it, so the bar is full and reads
// 0/0. In the text the dropped line marks join "HP 3" to "ATK 30", and that 30 to the 60 behind
// it. Only the first <attack> is replaced, and the unknown <shield> stays.
INSTANTIATE_TEST_SUITE_P(Pieces, EquipShows,
                         ::testing::Values(EquipShowRow{"levelZero", 0, 50, "HP <hp>", 0.5f, "Lv.0 50/100", "HP 0"},
                                           EquipShowRow{"midLevelThree", 3, 1250, kAllMarkers, 0.5f, "Lv.3 350/700",
                                                        "HP 3ATK 3060/90 120 150 180 210 240"},
                                           EquipShowRow{"expAtAllExpOfSeven", 7, 4900, "<attack> and <attack> again",
                                                        1.0f, "Lv.7 0/0", "70 and <attack> again"},
                                           EquipShowRow{"lineMarksOnly", 6, 4000, "\\n\\n<hp>\\n", 0.30769231f,
                                                        "Lv.6 400/1300", "6"},
                                           EquipShowRow{"aMissingMarkerStays", 2, 400, "Only <volt>, no <shield>", 0.0f,
                                                        "Lv.2 0/500", "Only 100, no <shield>"}),
                         eng::test::RowName());

TEST(GrowthRecordsTest, ALevelWithoutItsRowLeavesTheMarkers)
{
    eng::test::GameSession game;
    eng::Ref<Equip> piece = Equip::create();
    EquipData* kind = EquipData::create();
    kind->setEquipDesc(eng::Text::create("HP <hp>\\n"));
    // The kind is set directly because 555 is not in the injected table, and no level row exists
    // for it either.
    piece->setEquipData(kind);
    piece->setEquipId(555);
    piece->setLevel(2);
    piece->setExp(10);
    // The stat marker stays for want of a row, but the line mark is still removed.
    EXPECT_EQ(EquipStats::description(*piece), "HP <hp>");
    const EquipStats::ExpBar bar = EquipStats::expBar(*piece);
    // Without level rows both limits count as 0, so the label shows the raw 10 over 0. A span of 0
    // gives a full bar, as at the top level.
    EXPECT_FLOAT_EQ(bar.ratio, 1.0f);
    EXPECT_EQ(bar.label, "Lv.2 10/0");
}

// --- the skill assembly -----------------------------------------------------------

TEST(GrowthRecordsTest, TheSkillAssemblyFillsALevelFromItsBookAndLearningRows)
{
    eng::test::GameSession game;
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    SkillBookData* book = SkillBookData::create();
    book->setBookId(40);
    book->setSkillLearnId(7);
    // The marker stands twice in the name and also in the description below, to show that only its
    // first place is filled.
    book->setSkillName(eng::Text::create("Fire Lv.<A> of <A>"));
    book->setSkillDesc(eng::Text::create("Deals <A> to <B> foes for <C> turns, <A> again"));
    book->setSkillType(3);
    book->setSkillRes(105);
    book->setSkillPic(9);
    book->setSkillSound(4);
    book->setShowOrder(51);
    book->setShowBg(2);
    config->getSkillBookDataDict()->set(40, book);

    SkillData* skill = SkillData::create();
    skill->setSkillId(4002);
    skill->setBookId(40);
    skill->setSkillLevel(2);
    // The skill's own description is a list of words that fill the book's markers in turn: 150 for
    // <A>, 3 for <B>, 2 for <C>. Double spaces and tabs separate words like a single space, and
    // the surplus word "extra" is ignored.
    skill->setSkillDesc(eng::Text::create("150  3\t2 extra"));
    // Without its learning row nothing changes.
    EXPECT_FALSE(skill->getSkillInfo());
    // The failed call must leave the skill as it was, its word list included, because the second
    // call below still needs those words.
    EXPECT_EQ(skill->getSkillName(), nullptr);
    EXPECT_EQ(skill->getSkillRes(), 0);

    SkillLearnData* learn = SkillLearnData::create();
    learn->setNeedCnt(2);
    learn->setLearnPercent(6000);
    learn->setLearnCost(2000);
    learn->setSplitPercent(5000);
    learn->setSplitCost(900);
    learn->setSplitGainCnt(1);
    learn->setMaxLearnCnt(20);
    learn->setGeneralBook(1);
    learn->setGeneralBookCnt(3);
    learn->setGeneralPercent(4000);
    learn->setGeneralCost(3000);
    // The key joins the book's learning id 7 and the skill's level 2, so the row is found through
    // the book and not by the skill's id.
    config->getSkillLearnDict()->set("7_2", learn);
    ASSERT_TRUE(skill->getSkillInfo());
    // In the name the marker takes the skill's level, while in the description it takes the first
    // word.
    EXPECT_EQ(skill->getSkillName()->str(), "Fire Lv.2 of <A>");
    // The finished text replaces the word list in the same field.
    EXPECT_EQ(skill->getSkillDesc()->str(), "Deals 150 to 3 foes for 2 turns, <A> again");
    EXPECT_EQ(std::vector<int>({skill->getSkillType(), skill->getSkillRes(), skill->getSkillPic(),
                                skill->getSkillSound(), skill->getShowOrder(), skill->getShowBg()}),
              std::vector<int>({3, 105, 9, 4, 51, 2}));
    EXPECT_EQ(std::vector<int>({skill->getNeedCnt(), skill->getLearnPercent(), skill->getLearnCost(),
                                skill->getSplitPercent(), skill->getSplitCost(), skill->getSplitGainCnt(),
                                skill->getMaxLearnCnt(), skill->getGeneralBook(), skill->getGeneralBookCnt(),
                                skill->getGeneralPercent(), skill->getGeneralCost()}),
              std::vector<int>({2, 6000, 2000, 5000, 900, 1, 20, 1, 3, 4000, 3000}));

    // A description with fewer words leaves the later markers.
    SkillData* short_ = SkillData::create();
    // The second skill uses the same book, so it also shows that the first run left the book's
    // template as it was.
    short_->setBookId(40);
    short_->setSkillLevel(2);
    short_->setSkillDesc(eng::Text::create("80"));
    ASSERT_TRUE(short_->getSkillInfo());
    EXPECT_EQ(short_->getSkillDesc()->str(), "Deals 80 to <B> foes for <C> turns, <A> again");
}

// --- the technology type pick -------------------------------------------------------

// Columns: the type rows (typeId, bigType) in list order, and the kept ones.
struct PickRow {
    std::string name;
    // The list order matters, because it decides which type of a group is kept.
    std::vector<std::pair<int, int>> types;
    std::vector<std::pair<int, int>> kept;
};

class TypePicks : public ::testing::TestWithParam<PickRow> {};

std::vector<std::pair<int, int>> typesOf(const TechData& tech)
{
    std::vector<std::pair<int, int>> out;
    for (eng::Object* o : *tech.getTypeList()) {
        auto* type = static_cast<TechTypeData*>(o);
        out.emplace_back(type->getTypeId(), type->getBigType());
    }
    return out;
}

TEST_P(TypePicks, TheFirstOfEachGroupIsKeptSortedByTypeIdAndASecondRunChangesNothing)
{
    const PickRow& row = GetParam();
    eng::Ref<TechData> tech = TechData::create();
    for (auto [typeId, bigType] : row.types) {
        TechTypeData* type = TechTypeData::create();
        type->setTypeId(typeId);
        type->setBigType(bigType);
        tech->getTypeList()->push(type);
    }
    // Works on the tech's own list, so the result is read back from getTypeList.
    tech->pickType();
    EXPECT_EQ(typesOf(*tech), row.kept);
    eng::List* once = tech->getTypeList();
    // The pointers are copied out before the second run, as that run may rebuild the list they
    // stand in.
    std::vector<eng::Object*> firstRun(once->begin(), once->end());
    tech->pickType();
    EXPECT_EQ(typesOf(*tech), row.kept);
    // Beyond equal numbers, the second run has to leave the very same objects in the same order.
    EXPECT_EQ(std::vector<eng::Object*>(tech->getTypeList()->begin(), tech->getTypeList()->end()), firstRun);
}

// In the first row group 2 meets 5 before 4, and group 1 meets 3 before 1. So 5 and 3 are kept,
// although 4 and 1 are lower, and the sort by type id then puts 3 in front. "First" means first in
// the list and not the lowest id, as the single group that keeps 2 over 1 shows too.
INSTANTIATE_TEST_SUITE_P(
    Types, TypePicks,
    ::testing::Values(PickRow{"firstOfEachGroup", {{5, 2}, {3, 1}, {4, 2}, {1, 1}}, {{3, 1}, {5, 2}}},
                      PickRow{"threeGroupsSorted", {{9, 3}, {7, 1}, {8, 2}}, {{7, 1}, {8, 2}, {9, 3}}},
                      PickRow{"oneGroup", {{2, 4}, {1, 4}}, {{2, 4}}}, PickRow{"empty", {}, {}}),
    eng::test::RowName());

}  // namespace
