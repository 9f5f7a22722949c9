// The updater's rules that need no server: version numbers, the progress
// thinning by the whole clock, the storage path and the folders beside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/Harness.h"
#include "support/TableTest.h"
#include "util/MyAssetsManager.h"

namespace {

// Columns: the version text, its number.
struct VersionRow {
    std::string name;
    std::string text;
    float number;
};

class VersionNumbers : public ::testing::TestWithParam<VersionRow> {};

TEST_P(VersionNumbers, ReadAsDecimalNumbers)
{
    EXPECT_EQ(MyAssetsManager::versionNumber(GetParam().text), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Texts, VersionNumbers,
                         ::testing::Values(VersionRow{"plain", "2", 2.0f}, VersionRow{"fraction", "1.10", 1.1f},
                                           VersionRow{"withdrawn", "-1", -1.0f}, VersionRow{"empty", "", 0.0f},
                                           VersionRow{"not_a_number", "abc", 0.0f}),
                         eng::test::RowName());

TEST(VersionNumbers, TenthsAreNotMinorVersions)
{
    EXPECT_LT(MyAssetsManager::versionNumber("1.10"), 1.9f);
}

TEST(ProgressThinning, ComparesTheWholeTimeNotTheMicrosecondsField)
{
    const std::int64_t start = 5000000;  // 5 s
    EXPECT_TRUE(MyAssetsManager::shouldReportProgress(start, 100, 1));
    EXPECT_FALSE(MyAssetsManager::shouldReportProgress(start + 50000, 100, 2));
    // 1.05 s later: the microseconds field is only 50 000 larger, but the
    // report is due.
    EXPECT_TRUE(MyAssetsManager::shouldReportProgress(start + 1050000, 100, 3));
    EXPECT_FALSE(MyAssetsManager::shouldReportProgress(start + 1050000 + 99999, 100, 4));
    EXPECT_TRUE(MyAssetsManager::shouldReportProgress(start + 1050000 + 100000, 100, 5));
    // The last bytes always go through; a clock gone back too.
    EXPECT_TRUE(MyAssetsManager::shouldReportProgress(start + 1150001, 100, 100));
    EXPECT_TRUE(MyAssetsManager::shouldReportProgress(start, 100, 6));
}

TEST(StoragePath, EndsWithOneSlashAndNamesTheFoldersBesideIt)
{
    eng::test::Harness h;
    MyAssetsManager updater("http://h/p.zip", "http://h/v", "/w/torvPatch");
    EXPECT_EQ(updater.getStoragePath(), "/w/torvPatch/");
    EXPECT_EQ(updater.liveFolder(), "/w/torvPatch");
    EXPECT_EQ(updater.stagingFolder(), "/w/torvPatch.staging/");
    EXPECT_EQ(updater.packageFile(), "/w/torvPatch.package.zip");
    updater.setStoragePath("/w/other/");
    EXPECT_EQ(updater.getStoragePath(), "/w/other/");
    updater.setStoragePath("");
    EXPECT_EQ(updater.getStoragePath(), "");
}

}  // namespace
