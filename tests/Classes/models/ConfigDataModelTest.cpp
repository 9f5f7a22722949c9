/*
 * These tests run the step-by-step loading of the config tables and check the result through the
 * lookups of ConfigDataModel. A test puts a confData.zip in place, either the sample, a changed
 * copy or a full-size set; startLoadPiece unpacks it into the writable folder, and repeated
 * loadPiece calls read the tables, join their rows and post a notification per step. Faults in the
 * data must show up in the log and as absent rows or links, never as a load that does not finish.
 * The model, notifications, log and settings are shared objects, so the fixture puts them into a
 * known state around each test. Tables of small lambdas at the end check the sample's links and
 * the fallback for unknown keys.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Int.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/files/FileSystem.h"
#include "engine/storage/Settings.h"
#include "models/BossEnhanceData.h"
#include "models/CardData.h"
#include "models/CardLevelupData.h"
#include "models/CardSkillData.h"
#include "models/CardSplitData.h"
#include "models/CellInfo.h"
#include "models/ConfigDataModel.h"
#include "models/ConstantData.h"
#include "models/Dungeon/FbData.h"
#include "models/Evolve/SkillData.h"
#include "models/Guide/GuideSceneData.h"
#include "models/Guild/GuildTechLevData.h"
#include "models/LevelExpData.h"
#include "models/ModelPosts.h"
#include "models/Musou/TowerData.h"
#include "models/Musou/TowerPassData.h"
#include "models/Prop/EquipLevelupData.h"
#include "models/Prop/EquipSkillData.h"
#include "models/Prop/EquipStarData.h"
#include "models/Shop/ShopItemData.h"
#include "models/Shop/VipData.h"
#include "models/Stage/LevelData.h"
#include "models/Stage/MonsterData.h"
#include "models/Stage/StageData.h"
#include "models/Technology/TechData.h"
#include "models/Technology/TechSkillData.h"
#include "models/Technology/TechTypeAddData.h"
#include "models/Technology/TechTypeData.h"
#include "support/ConfigTestData.h"
#include "support/TempDir.h"
#include "support/ZipBuilder.h"

namespace {

using Rows = std::vector<std::vector<std::pair<std::string, std::string>>>;

// A complete row with all 18 columns the card table needs. It is a vector and not a map because
// tests remove columns by position: "star" is at index 4 and "card_order" is last, so a reordering
// here would change what those tests remove.
const std::vector<std::pair<std::string, std::string>> kCardRow = {
    {"card_id", "1001"}, {"name", "Liu Bei"},  {"name1", "Lord"},   {"desc", "d"},    {"star", "5"},
    {"face", "13"},      {"suit", "1"},        {"attack", "100"},   {"hp", "200"},    {"exp", "10"},
    {"price", "5"},      {"evolve_card", "0"}, {"max_level", "50"}, {"cd_turn", "2"}, {"talk_a", "a"},
    {"talk_b", "b"},     {"card_res", "1001"}, {"card_order", "1"}};

// Takes the row by value and returns the changed copy, so kCardRow stays intact. A column the row
// does not have is not added; the copy then comes back unchanged.
std::vector<std::pair<std::string, std::string>> with(std::vector<std::pair<std::string, std::string>> row,
                                                      const std::string& column, const std::string& value)
{
    for (auto& cell : row) {
        if (cell.first == column) cell.second = value;
    }
    return row;
}

class ConfigLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Posts are kept for inspection while recording is on. It has to be switched on before the
        // load starts, or the counts of posts below would come up short.
        eng::Notifications::shared().setRecording(true);
        eng::Notifications::shared().clearRecords();
        // logged() searches the whole log, so lines from an earlier test would satisfy a check
        // here or break the ones that expect a text to be absent.
        eng::Log::shared().clear();
        // With no version saved, a patch folder does not count. Tests that want their patch tables
        // used set a version themselves.
        eng::Settings::shared().setString("current-version-code", "");
        model = ConfigDataModel::shareConfigDataModel();
        // The model outlives the test, and an earlier test may have filled it, so it is emptied
        // here as well as in TearDown.
        model->reset();
    }
    void TearDown() override
    {
        // The model is emptied before the records are cleared, so anything posted on the way is
        // dropped too. The drain comes last, when the rows have been let go. The temporary folders
        // still exist at this point, as fixture members are destroyed after TearDown.
        model->reset();
        eng::Notifications::shared().setRecording(false);
        eng::Notifications::shared().clearRecords();
        eng::AutoreleasePool::shared().drain();
    }

    // Builds confData.zip from the sample tables with `changes` applied (a
    // nullopt removes the table) and points the search paths at it.
    void useTables(const std::map<std::string, std::optional<std::string>>& changes)
    {
        // Works on its own copy of the sample tables. A name the sample already has is replaced
        // and a new name is added, so a test lists just the tables it cares about.
        std::map<std::string, std::string> tables = eng::test::sampleTables();
        for (const auto& [name, bytes] : changes) {
            if (bytes)
                tables[name] = *bytes;
            else
                tables.erase(name);
        }
        eng::test::ZipBuilder zip;
        for (const auto& [name, bytes] : tables) zip.file(name, bytes);
        zip.write(package.file("confData.zip"));
        eng::test::useConfigData(package.path());
    }
    // Runs the load to its end and returns the number of calls it took. The tests expect 51 even
    // for broken data, because a bad table must not shorten or lengthen the sequence.
    int load() { return eng::test::runConfigLoad(model); }
    bool logged(const std::string& part) const { return eng::Log::shared().contains(part); }

    // The archive is unpacked here and patch tables are looked for under it, so tests do not touch
    // real user data.
    eng::test::ScopedWritablePath writable;
    // Holds the confData.zip that a test builds. It is separate from the writable folder, so the
    // unpacked files cannot be confused with their source.
    eng::test::TempDir package;
    // Points at the shared instance; the fixture does not own it and must not delete it.
    ConfigDataModel* model = nullptr;
};

// ------------------------------------------------------------ the sequence

TEST_F(ConfigLoadTest, AFullLoadTakesFiftyOneCallsAndAnnouncesEach)
{
    eng::test::useConfigData(eng::test::sampleDataDir());
    model->startLoadPiece();
    std::vector<int> progress;
    // The limit of 100 turns a load that never ends into a failed comparison and not a hanging
    // test.
    while (!model->getIsLoadingDone() && progress.size() < 100) {
        // Read before the call, so each entry is the number of the step about to run.
        progress.push_back(model->getLoadingProgress());
        model->loadPiece();
        // Draining between steps means that rows which later steps link to have to be held by the
        // model itself and not merely by the pool.
        eng::AutoreleasePool::shared().drain();
    }
    std::vector<int> expected;
    for (int step = 0; step < 54; ++step) {
        // Three of the 54 numbers have no call of their own: progress goes 3, 5 and later 14, 16,
        // 18. That leaves 51 calls, while the final progress value is still 54.
        if (step != 4 && step != 15 && step != 17) expected.push_back(step);
    }
    EXPECT_EQ(progress, expected);
    EXPECT_EQ(model->getLoadingProgress(), 54);
    EXPECT_EQ(model->getLoadingCount(), 54);

    std::vector<std::string> posts;
    for (const auto& record : eng::Notifications::shared().records()) {
        if (record.name == kPostConfigPieceLoaded || record.name == kPostConfigLoaded) posts.push_back(record.name);
    }
    ASSERT_EQ(posts.size(), 51u);
    // The last call posts the final notification in place of a piece, so there are 50 pieces and
    // one end, not 51 and one.
    EXPECT_EQ(std::count(posts.begin(), posts.end(), kPostConfigPieceLoaded), 50);
    EXPECT_EQ(posts.back(), kPostConfigLoaded);
}

TEST_F(ConfigLoadTest, CallsAfterTheLastStepDoNothing)
{
    eng::test::useConfigData(eng::test::sampleDataDir());
    load();
    // Drops the posts of the load itself, so that an empty record list can only mean the two
    // further calls posted nothing.
    eng::Notifications::shared().clearRecords();
    model->loadPiece();
    model->loadPiece();
    EXPECT_TRUE(eng::Notifications::shared().records().empty());
    EXPECT_EQ(model->getLoadingProgress(), 54);
    EXPECT_TRUE(model->getIsLoadingDone());
}

TEST_F(ConfigLoadTest, ResetEmptiesEveryTableAndAReloadReadsEveryRowAfresh)
{
    eng::test::useConfigData(eng::test::sampleDataDir());
    load();
    // Watches the row without keeping it alive. A normal reference would hold the card and hide a
    // leak after the reset.
    eng::WeakRef<CardData> oldCard(model->getCardData(1001));
    ASSERT_TRUE(oldCard.get());
    ASSERT_EQ(model->getConfigCellDataArr()->size(), 4u);

    model->reset();
    // Released objects may still sit in the pool, so the weak reference can be judged only after
    // this drain.
    eng::AutoreleasePool::shared().drain();
    EXPECT_EQ(model->getCardData(1001), nullptr);
    // Nothing holds the old rows any more (the card-skill links do not keep
    // their cards alive).
    EXPECT_EQ(oldCard.get(), nullptr);
    EXPECT_FALSE(model->getIsLoadingDone());
    EXPECT_EQ(model->getLoadingProgress(), 0);
    EXPECT_TRUE(model->getConfigCellDataArr()->empty());
    // getText answers with the key itself when it has no text, so a different answer means that
    // the texts are still there after a reset.
    EXPECT_NE(model->getText("text_info_99"), "text_info_99");

    eng::Notifications::shared().clearRecords();
    model->startLoadPiece();
    // One call short of the full 51. The model must not report the end yet, which also shows that
    // the reset took the step counter back to its start.
    for (int i = 0; i < 50; ++i) model->loadPiece();
    EXPECT_FALSE(model->getIsLoadingDone());
    EXPECT_FALSE(eng::Notifications::shared().wasPosted(kPostConfigLoaded));
    model->loadPiece();
    EXPECT_TRUE(model->getIsLoadingDone());
    ASSERT_NE(model->getCardData(1001), nullptr);
    // Two skills and not four: the second load must not add its links to those of the first. The
    // four menu cells below check the same for a list.
    EXPECT_EQ(model->getCardData(1001)->getCardSkillList()->size(), 2u);
    EXPECT_EQ(model->getConfigCellDataArr()->size(), 4u);
}

// ----------------------------------------------------------- files on disk

TEST_F(ConfigLoadTest, TheUnpackedTablesAreGoneAfterTheLoadAndPatchTablesStay)
{
    // The saved version must be at least 1.0, or the patch folder would be removed and the patched
    // tip never read.
    eng::Settings::shared().setString("current-version-code", "1.0");
    const std::string patch = writable.file("torvPatch/confDataPatch/");
    // The outer folder is made first and the inner one in a second call, each checked before the
    // next step depends on it.
    ASSERT_TRUE(eng::fs::makeDir(writable.file("torvPatch")));
    ASSERT_TRUE(eng::fs::makeDir(patch));
    eng::test::TempDir().write("unused", "");
    ASSERT_TRUE(eng::fs::writeFileAtomic(patch + "tipsData.plist",
                                         eng::test::plistTable({{{"id", "1"}, {"tip", "Patched tip"}}})));
    eng::test::useConfigData(eng::test::sampleDataDir());

    model->startLoadPiece();
    ASSERT_EQ(model->getFileList()->size(), 48u);
    // Unpacking takes place in startLoadPiece, before the first piece. By then the tables are on
    // disk and no copy of the archive is left beside them.
    EXPECT_TRUE(eng::fs::isFile(writable.file("cardData.plist")));
    EXPECT_FALSE(eng::fs::isFile(writable.file("confData.zip")));
    while (!model->getIsLoadingDone()) model->loadPiece();

    // The loop goes over the sample's names and not over the folder, so a leftover table is
    // reported by name.
    for (const auto& [name, bytes] : eng::test::sampleTables()) {
        EXPECT_FALSE(eng::fs::isFile(writable.file(name))) << name;
    }
    EXPECT_EQ(model->getFileList(), nullptr);
    EXPECT_TRUE(eng::fs::isFile(patch + "tipsData.plist"));
    // The patch table has a single tip, so the random choice has one possible result, provided the
    // archive's tips are not mixed in.
    EXPECT_EQ(model->getRandomTips(), "Patched tip");
}

// Columns: name, saved "current-version-code", whether the patch folder's
// tables survive and replace the archive's.
struct PatchCase {
    const char* name;
    // Stored as text and compared as a number: 1.0 is the lowest value that keeps the patch. An
    // empty text, "0", "0.99" and "abc" all fall below it.
    const char* version;
    // Covers two effects at once: the folder is still there after the load, and its table was
    // used.
    bool patched;
};

class ConfigPatchTest : public ConfigLoadTest, public ::testing::WithParamInterface<PatchCase> {};

TEST_P(ConfigPatchTest, APatchTableCountsOnlyWhileItsPatchIsInstalled)
{
    eng::Settings::shared().setString("current-version-code", GetParam().version);
    const std::string patch = writable.file("torvPatch/confDataPatch/");
    ASSERT_TRUE(eng::fs::makeDir(writable.file("torvPatch")));
    ASSERT_TRUE(eng::fs::makeDir(patch));
    // The patch table consists of card 1001 alone, under another name, which is what lets the
    // checks below tell replacing from merging.
    ASSERT_TRUE(
        eng::fs::writeFileAtomic(patch + "cardData.plist", eng::test::plistTable({with(kCardRow, "name", "Patched")})));
    eng::test::useConfigData(eng::test::sampleDataDir());
    load();
    ASSERT_NE(model->getCardData(1001), nullptr);
    EXPECT_EQ(model->getCardData(1001)->getName()->str(), GetParam().patched ? "Patched" : "Liu Bei");
    EXPECT_EQ(eng::fs::isDirectory(patch), GetParam().patched);
    // Both sides are booleans. Card 1002 is in the archive's table but not in the patch, so it is
    // missing exactly when the patch replaced the whole table.
    EXPECT_EQ(model->getCardData(1002) == nullptr, GetParam().patched);
}

INSTANTIATE_TEST_SUITE_P(Versions, ConfigPatchTest,
                         ::testing::Values(PatchCase{"unset", "", false}, PatchCase{"zero", "0", false},
                                           PatchCase{"below", "0.99", false}, PatchCase{"notANumber", "abc", false},
                                           PatchCase{"exactlyOne", "1.0", true}, PatchCase{"above", "2.5", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// -------------------------------------------------------------- robustness

TEST_F(ConfigLoadTest, AMissingTableIsSkippedAndTheLoadGoesOn)
{
    // A nullopt leaves the file out of the archive altogether, which is a different case from an
    // empty or broken table.
    useTables({{"monsterData.plist", std::nullopt}});
    EXPECT_EQ(load(), 51);
    EXPECT_TRUE(eng::Notifications::shared().wasPosted(kPostConfigLoaded));
    EXPECT_TRUE(logged("monsterData.plist is missing"));
    EXPECT_TRUE(model->getMonsterDict()->empty());
    ASSERT_NE(model->getLevelData("1011"), nullptr);
    // The level row itself is filed and just its link is null, so code that follows a level to its
    // monster has to allow for that.
    EXPECT_EQ(model->getLevelData("1011")->getMonsterData(), nullptr);
}

TEST_F(ConfigLoadTest, ATableWhoseRootIsNotAnArrayIsSkipped)
{
    // Two ways to fail: the first is a valid property list with a dictionary as its root, the
    // second cannot be parsed at all. Both leave their table empty.
    useTables(
        {{"cardData.plist", std::string("<plist version=\"1.0\"><dict><key>a</key><string>1</string></dict></plist>")},
         {"skillData.plist", std::string("not a property list")}});
    EXPECT_EQ(load(), 51);
    EXPECT_TRUE(model->getCardDict()->empty());
    EXPECT_TRUE(model->getSkillDict()->empty());
    EXPECT_TRUE(logged("cardData.plist is missing or its root is not an array"));
    // With no card filed, the skill rows have nothing to join. They are counted and reported in
    // one line, not one line per row.
    EXPECT_TRUE(logged("cardSkillData.plist: 28 rows name a missing card"));
    EXPECT_TRUE(model->getIsLoadingDone());
}

TEST_F(ConfigLoadTest, ARowLackingAColumnIsSkippedAndTheOthersLoad)
{
    auto incomplete = kCardRow;
    incomplete.erase(incomplete.begin() + 4);  // "star"
    // Row 7 lacks a column and row 8 is complete, so a reader that gave up at the first bad row
    // would lose card 8.
    useTables({{"cardData.plist",
                eng::test::plistTable({with(incomplete, "card_id", "7"), with(kCardRow, "card_id", "8")})}});
    load();
    EXPECT_EQ(model->getCardData(7), nullptr);
    EXPECT_NE(model->getCardData(8), nullptr);
    // The message gives the number skipped out of the total and details for the first bad row,
    // counted from 1.
    EXPECT_TRUE(logged("cardData.plist: skipped 1 of 2 rows (row 1 lacks column \"star\")"));
}

TEST_F(ConfigLoadTest, EachRowIsReadWithItsOwnColumnsWhateverTheRowBeforeHad)
{
    auto shorter = kCardRow;
    shorter.pop_back();  // "card_order"
    // An additional column is harmless: card 9 still loads, since the check is for columns that
    // are needed and not for an exact set.
    auto extra = with(kCardRow, "card_id", "9");
    extra.emplace_back("unused", "x");
    // The order matters. Short row 10 follows complete rows, so it would be accepted if the column
    // positions found for an earlier row were used again. Row 8, after short row 7, checks the
    // opposite direction.
    useTables({{"cardData.plist", eng::test::plistTable({with(shorter, "card_id", "7"), with(kCardRow, "card_id", "8"),
                                                         extra, with(shorter, "card_id", "10")})}});
    load();
    EXPECT_EQ(model->getCardData(7), nullptr);
    ASSERT_NE(model->getCardData(8), nullptr);
    EXPECT_EQ(model->getCardData(8)->getCardOrder(), 1);
    EXPECT_NE(model->getCardData(9), nullptr);
    EXPECT_EQ(model->getCardData(10), nullptr);
    EXPECT_TRUE(logged("cardData.plist: skipped 2 of 4 rows (row 1 lacks column \"card_order\")"));
}

TEST_F(ConfigLoadTest, ATableThatBreaksAfterGoodRowsFilesNoneOfThem)
{
    std::string table = eng::test::plistTable({with(kCardRow, "card_id", "7"), with(kCardRow, "card_id", "8")});
    // A replace of length 0 inserts text. It puts a key without a value just before the closing
    // tag, so the parser meets two good rows first and then fails.
    table.replace(table.rfind("</array>"), 0, "<dict><key>card_id</key></dict>");
    useTables({{"cardData.plist", table}});
    EXPECT_EQ(load(), 51);
    EXPECT_TRUE(model->getCardDict()->empty());
    // The card book is checked as well as the dictionary, because a row is filed in both, and
    // neither may keep the rows read before the break.
    EXPECT_TRUE(model->getCardBookArr()->empty());
    EXPECT_TRUE(logged("cardData.plist is missing or its root is not an array"));
}

TEST_F(ConfigLoadTest, DanglingLinksAreDroppedLoggedAndTheRowsStayWhereTheyStand)
{
    // The row is filed under its level id followed by its star, "900" and "1", so the lookup below
    // asks for "9001". Stage 99 does not exist.
    const Rows levels = {{{"level_id", "900"},
                          {"star", "1"},
                          {"level_name", "Lost"},
                          {"level_type", "1"},
                          {"monster", "1"},
                          {"stage_id", "99"},
                          {"pre_level_id", "0"},
                          {"level_desc", "d"}}};
    const Rows techLevels = {{{"tech_id", "99"}, {"level", "1"}, {"need_exp", "1"}, {"all_exp", "1"}}};
    const Rows passes = {{{"pass_id", "77"},
                          {"pass_name", "Lost"},
                          {"pass_type", "1"},
                          {"tower_id", "99"},
                          {"monster", "1"},
                          {"show_card_a", ""},
                          {"show_card_b", ""},
                          {"show_card_c", ""},
                          {"reward_desc", "1"}}};
    // The first row names an unknown card and the second an unknown skill. They are treated
    // differently: one is dropped and counted, the other stays on card 1001.
    const Rows cardSkills = {{{"card_id", "99"}, {"skill_id", "111"}, {"open_lev", "1"}},
                             {{"card_id", "1001"}, {"skill_id", "99999"}, {"open_lev", "1"}}};
    useTables({{"levelData.plist", eng::test::plistTable(levels)},
               {"techLevelupData.plist", eng::test::plistTable(techLevels)},
               {"towerPassData.plist", eng::test::plistTable(passes)},
               {"cardSkillData.plist", eng::test::plistTable(cardSkills)}});
    EXPECT_EQ(load(), 51);
    // A level without a stage can still be found by its key; it is merely in no stage's list. The
    // tower pass below behaves in the same way.
    ASSERT_NE(model->getLevelData("9001"), nullptr);
    EXPECT_TRUE(logged("levelData.plist: 1 levels name a missing stage"));
    EXPECT_TRUE(logged("techLevelupData.plist: 1 rows name no technology"));
    ASSERT_NE(model->getTowerPassData(77), nullptr);
    // The table has just one pass and its tower is 99, so a pass in tower 1 would mean that it was
    // attached to the wrong tower.
    EXPECT_TRUE(model->getTowerData(1)->getTowerPassList()->empty());
    EXPECT_TRUE(logged("towerPassData.plist: 1 passes name a missing tower"));
    EXPECT_TRUE(logged("cardSkillData.plist: 1 rows name a missing card"));
    // A missing skill is not a fault of the data: the link is simply empty.
    ASSERT_EQ(model->getCardData(1001)->getCardSkillList()->size(), 1u);
    EXPECT_EQ(model->getCardData(1001)->getCardSkillList()->at<CardSkillData>(0)->getSkillData(), nullptr);
}

TEST_F(ConfigLoadTest, AnArchiveEntryNamedOutsideTheWritableFolderIsRefused)
{
    const auto tables = eng::test::sampleTables();
    eng::test::ZipBuilder zip;
    // The good table stands in front of the bad name on purpose. If entries were checked one at a
    // time during unpacking, cardData.plist would already be on disk when the bad one was refused.
    zip.file("cardData.plist", tables.at("cardData.plist"))
        .file("../escaped.plist", tables.at("tipsData.plist"))
        .file("tipsData.plist", tables.at("tipsData.plist"));
    zip.write(package.file("confData.zip"));
    eng::test::useConfigData(package.path());
    EXPECT_EQ(load(), 51);
    EXPECT_TRUE(logged("refused entry \"../escaped.plist\""));
    // Checks the place the entry's name leads to, one level above the writable folder.
    EXPECT_FALSE(eng::fs::isFile(writable.path() + "../escaped.plist"));
    // The names are all checked first: nothing of the archive is unpacked.
    EXPECT_FALSE(eng::fs::isFile(writable.path() + "cardData.plist"));
    EXPECT_EQ(model->getCardData(1001), nullptr);
    EXPECT_TRUE(model->getTipsArr()->empty());
    EXPECT_TRUE(eng::Notifications::shared().wasPosted("got1002"));
}

TEST_F(ConfigLoadTest, ADamagedOrMissingArchiveStillEndsTheLoad)
{
    eng::test::TempDir().write("x", "");
    package.write("confData.zip", "this is not a zip archive");
    eng::test::useConfigData(package.path());
    // A text file stands in for the archive. Nothing can be unpacked, yet the steps still run to
    // the end and the final notification is posted, so a screen waiting for it is not left
    // hanging.
    EXPECT_EQ(load(), 51);
    EXPECT_TRUE(model->getCardDict()->empty());
    EXPECT_TRUE(eng::Notifications::shared().wasPosted(kPostConfigLoaded));
}

// ------------------------------------------------------------ keys and sorts

TEST_F(ConfigLoadTest, ALaterRowReplacesAKeyAndListsKeepBoth)
{
    // Two rows share key 15. The lookup by key answers with the later one, so 6 is expected and
    // not 5.
    const Rows constants = {
        {{"constant_id", "15"}, {"constant_name", "a"}, {"constant_num", "5"}, {"constant_str", ""}},
        {{"constant_id", "15"}, {"constant_name", "b"}, {"constant_num", "6"}, {"constant_str", ""}}};
    useTables(
        {{"cardData.plist", eng::test::plistTable({with(kCardRow, "name", "First"), with(kCardRow, "name", "Second")})},
         {"constantData.plist", eng::test::plistTable(constants)}});
    load();
    EXPECT_EQ(model->getCardData(1001)->getName()->str(), "Second");
    // Both rows have card id 1001. The dictionary keeps the second, while the book is a plain list
    // and holds both in file order, so the two can differ in size.
    ASSERT_EQ(model->getCardBookArr()->size(), 2u);
    EXPECT_EQ(model->getCardBookArr()->at<CardData>(0)->getName()->str(), "First");
    EXPECT_EQ(model->getConstantData(15)->getConstantNum(), 6);
}

TEST_F(ConfigLoadTest, VipLevelsAndPriceLaddersAreSorted)
{
    // Given out of price order, with two steps that overlap: 1 to 10 costs 30 and 1 to 5 costs 10.
    // The third step leaves a gap from 11 to 19.
    const Rows prices = {{{"price_group_id", "1"}, {"cnt_min", "1"}, {"cnt_max", "10"}, {"price", "30"}},
                         {{"price_group_id", "1"}, {"cnt_min", "1"}, {"cnt_max", "5"}, {"price", "10"}},
                         {{"price_group_id", "1"}, {"cnt_min", "20"}, {"cnt_max", "30"}, {"price", "20"}}};
    useTables({{"vipPriceData.plist", eng::test::plistTable(prices)}});
    load();
    std::vector<int> levels;
    for (eng::Object* row : *model->getVipArr()) levels.push_back(static_cast<VipData*>(row)->getVipLevel());
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // Overlapping steps answer with the cheapest one that holds the count.
    EXPECT_EQ(model->getVipPrice(1, 0), 10);
    // A count of 3 lies in both overlapping steps and gets the lower price. A count of 7 is past
    // the cheap step and pays 30, and 25 falls into the step that costs 20.
    EXPECT_EQ(model->getVipPrice(1, 3), 10);
    EXPECT_EQ(model->getVipPrice(1, 7), 30);
    EXPECT_EQ(model->getVipPrice(1, 25), 20);
    // 15 is in the gap, 31 lies beyond the last step, and group 2 has no rows. All three give -1,
    // which callers must not take for a price.
    EXPECT_EQ(model->getVipPrice(1, 15), -1);
    EXPECT_EQ(model->getVipPrice(1, 31), -1);
    EXPECT_EQ(model->getVipPrice(2, 0), -1);
}

TEST_F(ConfigLoadTest, TheCardCountTableMapsEachCountToItsFirstLevel)
{
    // Fills the columns this test does not look at with "1", because a row lacking a column would
    // be skipped.
    auto row = [](int level, int cards) {
        return std::vector<std::pair<std::string, std::string>>{{"level", std::to_string(level)},
                                                                {"need_exp", "1"},
                                                                {"all_exp", "1"},
                                                                {"hp", "1"},
                                                                {"card_group_cnt", "1"},
                                                                {"card_in_group", std::to_string(cards)},
                                                                {"friend_cnt", "1"},
                                                                {"action_cnt", "1"}};
    };
    // Level 1 with 3 cards first files counts 0, 1 and 2 under level 1. Level 5 with 2 cards files
    // nothing and takes the running count back from 3 to 2. Level 10 with 4 cards then files 2 and
    // 3, overwriting the earlier entry for 2.
    useTables({{"levelExpData.plist", eng::test::plistTable({row(1, 3), row(5, 2), row(10, 4)})}});
    load();
    EXPECT_EQ(model->getCardCountUnlockLevel(0), 1);
    EXPECT_EQ(model->getCardCountUnlockLevel(1), 1);
    // The row with fewer cards only lowered the current count, so the next
    // row stored count 2 again: 2 and 3 map to level 10.
    EXPECT_EQ(model->getCardCountUnlockLevel(2), 10);
    EXPECT_EQ(model->getCardCountUnlockLevel(3), 10);
    // The largest row has 4 cards, so the filed counts stop at 3. The answer 0 stands for a count
    // that is never unlocked.
    EXPECT_EQ(model->getCardCountUnlockLevel(4), 0);
}

// ---------------------------------------------------- the sample's links

// Columns: name, a check over the loaded sample data.
struct LinkCase {
    // Used directly as the test's name, so it may not contain spaces or punctuation and has to be
    // unique.
    const char* name;
    // Gives one yes or no for several joined conditions. A failure therefore names the row but not
    // the condition that broke.
    std::function<bool(ConfigDataModel*)> holds;
};

class SampleLinkTest : public ConfigLoadTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(SampleLinkTest, Holds)
{
    // Takes no model because it fills the shared one, which is the same object the fixture's
    // pointer refers to.
    eng::test::loadSampleConfig();
    EXPECT_TRUE(GetParam().holds(model));
}

const LinkCase kLinks[] = {
    {"levelJoinsItsStage",
     [](ConfigDataModel* m) {
         return m->getStageData(1)->getLevelList()->size() == 9 &&
                m->getStageData(1)->getLevelList()->contains(m->getLevelData("1011"));
     }},
    {"levelHoldsItsMonster",
     [](ConfigDataModel* m) { return m->getLevelData("1022")->getMonsterData() == m->getMonsterData(2); }},
    {"previousLevelsStarOneRowLeadsOn",
     [](ConfigDataModel* m) {
         // Keys are the level id plus the star, so "1011" is level 101 at one star. It leads to
         // level 102 at one star, level 103 is the last of its chain, and the two-star row "1012"
         // leads nowhere.
         return m->getLevelData("1011")->getNextLevel() == m->getLevelData("1021") &&
                m->getLevelData("1031")->getNextLevel() == nullptr &&
                m->getLevelData("1012")->getNextLevel() == nullptr;
     }},
    {"chapterKnowsItsFirstLevel",
     [](ConfigDataModel* m) {
         return m->getStageData(1)->getFirstLevelId() == 101 && m->getStageData(2)->getFirstLevelId() == 201;
     }},
    {"stageLeadsToTheNext",
     [](ConfigDataModel* m) {
         // The last stage has no successor and answers null, so a walk along the stages ends
         // there.
         return m->getStageData(1)->getNextStage() == m->getStageData(2) &&
                m->getStageData(3)->getNextStage() == nullptr;
     }},
    {"monsterHoldsItsTechGroup",
     [](ConfigDataModel* m) {
         // The null check comes first because a monster without a technology group has no
         // dictionary at all, as monster 1 shows, and not an empty one.
         auto* levels = m->getMonsterData(2)->getTechLevelDict();
         return levels && levels->get<eng::Int>(1)->intValue() == 1 && levels->size() == 4 &&
                m->getMonsterData(1)->getTechLevelDict() == nullptr;
     }},
    {"techHoldsItsLevelsAndTypes",
     [](ConfigDataModel* m) {
         // Two kinds of key are in play: getTechMainData takes the technology's id, while
         // getTechData takes the id of a single row. Row 4 belongs to technology 2, so mixing them
         // up would return the wrong data without an error.
         return m->getTechMainData(1)->getTechLevelupList()->size() == 5 &&
                m->getTechMainData(1)->getTypeList()->size() == 3 && m->getTechListAll()->size() == 4 &&
                m->getTechData(4)->getTechId() == 2 && m->getTechData(99) == nullptr;
     }},
    {"techKeys",
     [](ConfigDataModel* m) {
         // Both keys are texts joined from letters and numbers, and the second kind carries an
         // additional L part. They have to be put together exactly like this to be found.
         return m->getTechSkillData("B1K0") != nullptr && m->getTechTypeAddData("B2K1L3")->getAttackUp() == 15;
     }},
    {"towerHoldsItsPasses",
     [](ConfigDataModel* m) {
         auto* pass = m->getTowerPassData(1);
         // The pass builds a card for its centre position from its own row, with an hp value of
         // 1200.
         return m->getTowerData(1)->getTowerPassList()->size() == 3 && m->getTowerArr()->size() == 3 &&
                pass->getCenterNpcCard()->getCardId() == 1015 && pass->getCenterNpcCard()->getHp() == 1200 &&
                pass->getName4Reward()->str() == "Pass 1 Gate keeper 1";
     }},
    {"guideSceneHoldsItsTalks", [](ConfigDataModel* m) { return m->getGuideScene(1)->getTalkList()->size() == 2; }},
    {"cardHoldsItsSkills",
     [](ConfigDataModel* m) {
         auto* card = m->getCardData(1001);
         auto* first = card->getCardSkillList()->at<CardSkillData>(0);
         // The link runs both ways: the skill entry also points back to its card. The card holds
         // the entry, but the entry does not keep the card alive.
         return card->getCardSkillList()->size() == 2 && first->getSkillData() == m->getSkillData(111) &&
                first->getCardData() == card && card->getEvolveStatus() == 0;
     }},
    {"cardBookLeavesOutOrderZero",
     [](ConfigDataModel* m) {
         // Card 1020 is left out of the book but can still be found by its id, so the book must
         // not be used as the list of all cards.
         return m->getCardBookArr()->size() == 19 && m->getCardData(1020) != nullptr &&
                !m->getCardBookArr()->contains(m->getCardData(1020));
     }},
    {"cardLevelsByCardThenLevel",
     [](ConfigDataModel* m) {
         // The lookup goes by card and then by level. Both stages can miss: card 1001 has no level
         // 9, and card 9 has no levels at all.
         return m->getCardLevelupData(1001, 3)->getLevel() == 3 && m->getCardLevelupData(1001, 9) == nullptr &&
                m->getCardLevelupData(9, 1) == nullptr;
     }},
    {"skillBookKey", [](ConfigDataModel* m) { return m->getSkillBookData(3, 2) == m->getSkillData(132); }},
    {"equipmentKeys",
     [](ConfigDataModel* m) {
         // An equipment level needs three numbers to be found, and the skill lookup needs two, all
         // in the order shown.
         return m->getEquipLevelupData(201, 1, 5)->getAllExp() == 500 && m->getEquipSkillData(1, 3) != nullptr &&
                m->getEquipStarData(2)->getNeedCnt() == 4;
     }},
    {"guildTechLevelKeyHasNoSeparator", [](ConfigDataModel* m) { return m->getGuildTechLevData("15")->getLev() == 5; }},
    {"cardSplitByTheCardItMakes",
     [](ConfigDataModel* m) {
         // The row's own id is 5000, but it is filed under card 1001, the one it produces. Asking
         // by 5000 finds nothing.
         return m->getCardSplitData(1001)->getCardSplitId() == 5000 && m->getCardSplitData(5000) == nullptr;
     }},
    {"sixtyFourBitExperience", [](ConfigDataModel* m) { return m->getLevelExpData(30)->getAllExp() == 3000000000LL; }},
    {"talksAndShopsInFileOrder",
     [](ConfigDataModel* m) {
         // The second item of shop 2 has sequence id 4, so a position in the list is not an id. A
         // talk without rows gives null and not an empty list.
         return m->getTalkDataList(101)->size() == 3 && m->getShopItemList(2)->size() == 6 &&
                m->getShopItemList(2)->at<ShopItemData>(1)->getShopItemSeqId() == 4 &&
                m->getTalkDataList(203) == nullptr;
     }},
    {"constants", [](ConfigDataModel* m) { return m->getConstantData(19)->getConstantNum() == 25; }},
    {"menuCells",
     [](ConfigDataModel* m) {
         auto* cells = m->getConfigCellDataArr();
         // The third cell sits at index 2 but has the key config_4 and the key id 4. The id comes
         // from the key and not from the place in the list.
         auto* third = cells->at<CellInfo>(2);
         return cells->size() == 4 && third->getCellKey()->str() == "config_4" && third->getKeyId() == 4 &&
                third->getCellName()->str() == "Notices" && m->getShopCellDataArr()->size() == 8 &&
                m->getShopCellDataArr()->at<CellInfo>(7)->getKeyId() == 7;
     }},
    {"shareTexts",
     [](ConfigDataModel* m) {
         auto* texts = m->getTwitterTextList();
         // Index 0 is an empty entry that keeps the later texts at the position of their number,
         // so dropping it would shift all of them by one.
         return texts->size() == 9 && texts->at<eng::Text>(0)->empty() &&
                texts->at<eng::Text>(1)->str() == "I just won a battle in #Pravoss !";
     }},
};

INSTANTIATE_TEST_SUITE_P(Sample, SampleLinkTest, ::testing::ValuesIn(kLinks),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------- missing keys

// Columns: name, a lookup that must find nothing after a full load.
struct MissCase {
    const char* name;
    // Returns true when the fallback came back, which is null for the rows made with MISS and a
    // text or a number for those written out by hand.
    std::function<bool(ConfigDataModel*)> missing;
};

class MissingKeyTest : public ConfigLoadTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(MissingKeyTest, GivesTheFallback)
{
    eng::test::loadSampleConfig();
    EXPECT_TRUE(GetParam().missing(model));
}

// Uses its argument twice: as text for the row's name and as the call made on the model. The
// commas in a call with several arguments do no harm, because they stand inside that call's own
// parentheses.
#define MISS(call)                                                    \
    {                                                                 \
#call, [](ConfigDataModel * m) { return m->call == nullptr; } \
    }
// Many of these keys lie just outside the sample's range. The vip levels end at 6 and 7 is asked
// for, and there are three towers and 4 is asked for, so adding sample rows can turn a miss into a
// hit.
const MissCase kMisses[] = {
    MISS(getCardData(1)),
    MISS(getSkillData(1)),
    MISS(getSkillBookDataFromData(99)),
    MISS(getEffectData(99)),
    MISS(getTechData(99)),
    MISS(getTechMainData(99)),
    MISS(getStageData(99)),
    MISS(getLevelExpData(99)),
    MISS(getTalkDataList(1)),
    MISS(getShopItemList(99)),
    MISS(getShopItemData(99)),
    MISS(getFbData(99)),
    MISS(getFbMonsterData(1)),
    MISS(getMonsterData(99)),
    MISS(getConstantData(1)),
    MISS(getVipData(7)),
    MISS(getLoginRewardData(8)),
    MISS(getTrophyRewardData(99)),
    MISS(getTradeData(31)),
    MISS(getWordData(9)),
    MISS(getGuideScene(98)),
    MISS(getTowerData(4)),
    MISS(getTowerPassData(10)),
    MISS(getApplyTrophyData(4)),
    MISS(getGuildTechData(4)),
    MISS(getSignRewardData(31)),
    MISS(getBossEnhanceData(6)),
    MISS(getEquipData(1)),
    MISS(getEquipStarData(1)),
    MISS(getFiveEnhanceData(6)),
    MISS(getRewardBoxData(4)),
    MISS(getCardSplitData(1020)),
    MISS(getHelpData(1)),
    MISS(getTeachLevelData(4)),
    MISS(getSuperGuideData(1)),
    MISS(getNanbanPropData(1)),
    MISS(getNanbanMonsterData(1)),
    MISS(getDeifyData(1001)),
    MISS(getLevelData("1014")),
    MISS(getTechSkillData("B9K0")),
    MISS(getTechTypeAddData("B1K0L9")),
    MISS(getGuildTechLevData("99")),
    MISS(getSkillLearnData("1_1")),
    MISS(getSkillBookData(1, 4)),
    MISS(getEquipLevelupData(201, 3, 1)),
    MISS(getEquipSkillData(1, 6)),
    MISS(getCardLevelupData(1001, 0)),
    {"textGivesTheKey", [](ConfigDataModel* m) { return m->getText("no_such_key") == "no_such_key"; }},
    {"alertGivesTheSentence", [](ConfigDataModel* m) { return m->getAlertInfo("Not a key.") == "Not a key."; }},
    {"shareTextGivesTheKey", [](ConfigDataModel* m) { return m->getTextSNS("sns_99") == "sns_99"; }},
    {"layoutLabelIsBlank", [](ConfigDataModel* m) { return m->getTextCcb("ccb_nothing").empty(); }},
    {"textListThatIsNotAList",
     [](ConfigDataModel* m) {
         // The first half proves that the texts are loaded, so the second is a real miss: the
         // entry exists but is not a plain text, and the key is returned for it.
         return m->getTextDict()->get("text_info_1") && m->getText("config_item_dict") == "config_item_dict";
     }},
    {"vipPriceOfNoGroup", [](ConfigDataModel* m) { return m->getVipPrice(99, 1) == -1; }},
    {"cardCountNeverUnlocked", [](ConfigDataModel* m) { return m->getCardCountUnlockLevel(10) == 0; }},
    {"sysRewardWithoutRow", [](ConfigDataModel* m) { return m->getSysRewardDesc(9).empty(); }},
};
#undef MISS

// The names are source text such as getSkillBookData(1, 4), which GoogleTest would refuse. That
// one becomes getSkillBookData_1__4_. Two names differing just in punctuation would collide, so
// they must differ in a letter or digit.
INSTANTIATE_TEST_SUITE_P(Lookups, MissingKeyTest, ::testing::ValuesIn(kMisses), [](const auto& info) {
    std::string name;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // have.
    for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// ---------------------------------------------------------------- scale

TEST_F(ConfigLoadTest, TheFullSizeDataSetLoadsWithEveryLink)
{
    eng::test::useConfigData(eng::test::fullDataDir());
    EXPECT_EQ(load(), 51);
    EXPECT_EQ(model->getCardDict()->size(), 2000u);
    EXPECT_EQ(model->getLevelDict()->size(), 2000u);
    // Counts the levels by way of the stage lists. Comparing the sum with the 2000 rows filed
    // shows that no level was left without a stage, which the size of the level dictionary alone
    // would not show.
    std::size_t linkedLevels = 0;
    for (const auto& entry : *model->getStageDict()) {
        linkedLevels += static_cast<StageData*>(entry.value)->getLevelList()->size();
    }
    EXPECT_EQ(linkedLevels, 2000u);
    std::size_t cardSkills = 0;
    for (const auto& entry : *model->getCardDict()) {
        // Adds up the skill entries on the cards themselves, so rows that found no card would be
        // missing from the total.
        cardSkills += static_cast<CardData*>(entry.value)->getCardSkillList()->size();
    }
    EXPECT_EQ(cardSkills, 2000u);
    EXPECT_EQ(model->getVipArr()->at<VipData>(0)->getVipLevel(), 0);
    // The warnings checked in the tests above contain one of these two words, so finding neither
    // means that no such row, link or table was reported.
    EXPECT_FALSE(logged("skipped"));
    EXPECT_FALSE(logged("missing"));
}

}  // namespace
