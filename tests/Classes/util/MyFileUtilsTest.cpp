// Where patched files are found, the patch folders and the config archive's
// unpacking.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/files/FileSystem.h"
#include "engine/files/ZipLimits.h"
#include "support/Harness.h"
#include "support/SearchPaths.h"
#include "support/TableTest.h"
#include "support/TempDir.h"
#include "support/ZipBuilder.h"
#include "util/MyFileUtils.h"

namespace {

// The writable folder is replaced for the length of each test, and its path() ends in a separator,
// since the tests append names to it directly.
class PatchFiles : public ::testing::Test {
protected:
    eng::test::Harness h;
    eng::test::ScopedWritablePath writable;
};

TEST_F(PatchFiles, TheFoldersAreOwnerOnly)
{
    MyFileUtils::createDownloadedDir();
    // The second call meets an existing folder and must leave it in place, still with mode 0700.
    MyFileUtils::createDownloadedDir();
    EXPECT_EQ(MyFileUtils::getPatchPath(), writable.path() + "torvPatch");
    EXPECT_EQ(eng::test::fileMode(MyFileUtils::getPatchPath()), 0700);
    MyFileUtils::createDownloadedBaseDir();
    EXPECT_EQ(MyFileUtils::getPatchBasePath(), writable.path() + "torvBasePatch");
    EXPECT_EQ(eng::test::fileMode(MyFileUtils::getPatchBasePath()), 0700);
}

TEST_F(PatchFiles, APatchedCopyIsPreferred)
{
    // With no patch present the two lookups fall back differently: the plist name comes back bare,
    // for the search paths to resolve, while the conf name gets the writable folder in front.
    EXPECT_EQ(MyFileUtils::wrapPlistFullpathThreadSafe("Text.plist"), "Text.plist");
    EXPECT_EQ(MyFileUtils::wrapConfFullpathThreadSafe("cardData.plist"), writable.path() + "cardData.plist");
    writable.write("torvPatch/Text.plist", "x");
    // Conf tables have their own subfolder below the patch folder, so the two lookups can be
    // patched independently.
    writable.write("torvPatch/confDataPatch/cardData.plist", "y");
    EXPECT_EQ(MyFileUtils::wrapPlistFullpathThreadSafe("Text.plist"), writable.path() + "torvPatch/Text.plist");
    EXPECT_EQ(MyFileUtils::wrapConfFullpathThreadSafe("cardData.plist"),
              writable.path() + "torvPatch/confDataPatch/cardData.plist");
    EXPECT_EQ(MyFileUtils::wrapConfFullpath("cardData.plist")->str(),
              writable.path() + "torvPatch/confDataPatch/cardData.plist");
    // No a/b.png exists here, so this call just builds the patch path and does not look for the
    // file as the lookups above do.
    EXPECT_EQ(MyFileUtils::wrapFullpath4Patch("a/b.png"), writable.path() + "torvPatch/a/b.png");

    // Removal takes the conf subfolder alone; the patched Text.plist beside it has to survive.
    MyFileUtils::removeConfDataPatch();
    EXPECT_FALSE(eng::fs::isDirectory(writable.path() + "torvPatch/confDataPatch"));
    EXPECT_TRUE(eng::fs::isFile(writable.path() + "torvPatch/Text.plist"));
    // The base patch is a separate tree with its own removal call.
    writable.write("torvBasePatch/confDataPatch/t.plist", "z");
    MyFileUtils::removeConfDataBasePatch();
    EXPECT_FALSE(eng::fs::isDirectory(writable.path() + "torvBasePatch/confDataPatch"));
}

TEST_F(PatchFiles, TheArchiveSkipsFoldersAndStopsAtAFileInsideOne)
{
    eng::test::TempDir source;
    // Entry order matters: a.plist is written, sub/ is skipped, b.plist is written, then
    // sub/c.plist ends the run, so d.plist is not reached and two paths are returned.
    eng::test::ZipBuilder()
        .file("a.plist", "1")
        .folder("sub/")
        .file("b.plist", "2")
        .file("sub/c.plist", "3")
        .file("d.plist", "4")
        .write(source.file("confData.zip"));
    // The archive lies outside the writable folder, so its bare name resolves through this search
    // path, which must stay in scope until the unpacking is done.
    eng::test::ScopedSearchPaths paths({source.path()});
    const std::vector<std::string> unpacked = MyFileUtils::uncompressZipfile("confData.zip");
    EXPECT_EQ(unpacked, (std::vector<std::string>{writable.path() + "a.plist", writable.path() + "b.plist"}));
    EXPECT_FALSE(eng::fs::isDirectory(writable.path() + "sub"));
    EXPECT_FALSE(eng::fs::isFile(writable.path() + "d.plist"));
    EXPECT_FALSE(eng::fs::isFile(writable.path() + "confData.zip"));
}

// Columns: name, the entry that makes the whole archive refused.
struct RefusedArchiveCase {
    const char* name;
    std::string entry;
    // The size the entry's header claims, whatever the one byte really stored.
    unsigned long claimedSize;
    friend void PrintTo(const RefusedArchiveCase& c, std::ostream* os) { *os << c.name; }
};

class RefusedArchive : public PatchFiles, public ::testing::WithParamInterface<RefusedArchiveCase> {};

TEST_P(RefusedArchive, UnpacksNothingAndLeavesNoCopy)
{
    eng::test::TempDir source;
    // A good entry stands on each side of the bad one, so a missing a.plist shows that nothing is
    // kept even from before the refusal.
    eng::test::ZipBuilder()
        .file("a.plist", "1")
        .lyingEntry(GetParam().entry, "x", GetParam().claimedSize, 0)
        .file("d.plist", "4")
        .write(source.file("confData.zip"));
    eng::test::ScopedSearchPaths paths({source.path()});
    EXPECT_TRUE(MyFileUtils::uncompressZipfile("confData.zip").empty());
    EXPECT_FALSE(eng::fs::isFile(writable.path() + "a.plist"));
    EXPECT_FALSE(eng::fs::isFile(source.path() + "c.plist"));
    EXPECT_FALSE(eng::fs::isFile(writable.path() + "confData.zip"));
    EXPECT_TRUE(eng::Log::shared().contains("confData.zip stopped after 0 tables"));
}

// The first two names lead out of the writable folder, and the third would replace the archive's
// copy while it is being read. The last claims the whole of kMaxTotalBytes, so the one byte of
// a.plist already takes the sum past the limit.
INSTANTIATE_TEST_SUITE_P(PatchFiles, RefusedArchive,
                         ::testing::Values(RefusedArchiveCase{"climbsOut", "../c.plist", 1},
                                           RefusedArchiveCase{"absolute", "/tmp/tk-abs-c.plist", 1},
                                           RefusedArchiveCase{"overwritesTheCopy", "confData.zip", 1},
                                           RefusedArchiveCase{
                                               "tooLarge", "c.plist",
                                               static_cast<unsigned long>(eng::ZipLimits::kMaxTotalBytes)}),
                         eng::test::RowName());

TEST_F(PatchFiles, TheTablesAreOwnerOnlyAndNeverWrittenThroughALink)
{
    eng::test::TempDir source;
    eng::test::ZipBuilder().file("a.plist", "new table").file("b.plist", "2").write(source.file("confData.zip"));
    eng::test::TempDir elsewhere;
    const std::string victim = elsewhere.file("victim");
    ASSERT_TRUE(eng::fs::writeFileAtomic(victim, "keep me", 0644));
    // The link sits exactly where a.plist will be written, so a write that followed it would
    // replace the victim's text.
    ASSERT_EQ(::symlink(victim.c_str(), (writable.path() + "a.plist").c_str()), 0);
    // The old table is longer than the new "2" and has a wider mode, so leftover bytes or a kept
    // 0644 would show in the checks at the end.
    writable.write("b.plist", "an older, longer table");
    ASSERT_EQ(::chmod((writable.path() + "b.plist").c_str(), 0644), 0);

    eng::test::ScopedSearchPaths paths({source.path()});
    const std::vector<std::string> unpacked = MyFileUtils::uncompressZipfile("confData.zip");
    // The link is at the first entry, so the run fails before any table is reported.
    EXPECT_TRUE(unpacked.empty());
    EXPECT_EQ(eng::fs::readFile(victim), "keep me");
    // A failed unpack leaves no copy behind either.
    EXPECT_FALSE(eng::fs::isFile(writable.path() + "confData.zip"));

    // With the link gone the same archive unpacks in full, which shows that the link alone caused
    // the failure.
    ASSERT_EQ(::unlink((writable.path() + "a.plist").c_str()), 0);
    EXPECT_EQ(MyFileUtils::uncompressZipfile("confData.zip").size(), 2u);
    EXPECT_EQ(eng::fs::readFile(writable.path() + "a.plist"), "new table");
    EXPECT_EQ(eng::fs::readFile(writable.path() + "b.plist"), "2");
    EXPECT_EQ(eng::test::fileMode(writable.path() + "b.plist"), 0600);
    EXPECT_FALSE(eng::fs::isFile(writable.path() + "confData.zip"));
}

}  // namespace
