/*
 * Checks how eng::Files turns a name into a path: the search paths in order, relative ones taken
 * beneath the resource root, then the root itself. Files::shared() is one object for the whole
 * process, so the fixture configures it before a test and resets root and search paths afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "support/TempDir.h"

namespace {

// A package root with shipped files and a patch folder in W that shadows
// some of them.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root.write("HD/a.png", "shipped a");
        root.write("HD/b.png", "shipped b");
        root.write("sound/se01.mp3", "sound");
        root.write("top.plist", "top");
        patch.write("a.png", "patched a");
        files.setResourceRoot(root.path());
        files.setPaths({patch.path(), "HD", "sound"});
    }
    // Runs before the member folders are destroyed, so the shared object no longer points at them
    // by then.
    void TearDown() override
    {
        files.setResourceRoot(eng::Files::defaultResourceRoot());
        files.setPaths({});
    }

    eng::Files& files = eng::Files::shared();
    eng::test::TempDir root;
    eng::test::TempDir patch;
};

TEST_F(FilesTest, PatchFolderFirstShadowsShippedFile)
{
    EXPECT_EQ(files.resolve("a.png"), patch.file("a.png"));
    EXPECT_EQ(files.readAll("a.png"), "patched a");
    EXPECT_EQ(files.resolve("b.png"), root.file("HD/b.png"));
    EXPECT_EQ(files.readAll("se01.mp3"), "sound");
}

TEST_F(FilesTest, AddedFrontPathWinsAndOrderIsKept)
{
    eng::test::TempDir newer;
    newer.write("b.png", "newer b");
    files.addPath(newer.path(), true);
    // No such folder exists, yet the entry must be listed as given.
    files.addPath("late", false);
    EXPECT_EQ(files.paths(), (std::vector<std::string>{newer.path(), patch.path(), "HD", "sound", "late"}));
    EXPECT_EQ(files.readAll("b.png"), "newer b");
}

TEST_F(FilesTest, FileAddedOrRemovedIsSeenAtOnce)
{
    // Resolving once before the change gives a remembered answer the chance to go stale, which the
    // next two lookups would reveal.
    EXPECT_EQ(files.resolve("b.png"), root.file("HD/b.png"));
    patch.write("b.png", "patched b");
    EXPECT_EQ(files.resolve("b.png"), patch.file("b.png"));
    ASSERT_EQ(std::remove(patch.file("b.png").c_str()), 0);
    EXPECT_EQ(files.resolve("b.png"), root.file("HD/b.png"));
}

TEST_F(FilesTest, ResourceRootIsSearchedLast)
{
    EXPECT_EQ(files.resolve("top.plist"), root.file("top.plist"));
    EXPECT_EQ(files.resolve("HD/a.png"), root.file("HD/a.png"));
}

TEST_F(FilesTest, MissingNameComesBackUnchangedAndReadsNothing)
{
    // A returned name is therefore no proof that the file exists; exists() or readAll() tells
    // that.
    EXPECT_EQ(files.resolve("nothing.png"), "nothing.png");
    EXPECT_FALSE(files.exists("nothing.png"));
    EXPECT_FALSE(files.readAll("nothing.png").has_value());
    // A folder of that name is not a file.
    EXPECT_FALSE(files.exists("HD"));
    EXPECT_FALSE(files.exists(""));
}

TEST_F(FilesTest, AbsoluteNamesAreTakenAsTheyAre)
{
    EXPECT_EQ(files.resolve(root.file("HD/b.png")), root.file("HD/b.png"));
    EXPECT_TRUE(files.exists(root.file("HD/b.png")));
    EXPECT_EQ(files.readAll(root.file("sound/se01.mp3")), "sound");
    EXPECT_FALSE(files.exists(root.file("HD/none.png")));
}

TEST_F(FilesTest, WritablePathEndsWithSlashAndIsCreatedOwnerOnly)
{
    eng::test::TempDir base;
    // TearDown does not reset the writable path, so this test puts it back itself.
    std::string previous = files.writablePath();
    files.setWritablePath(base.path() + "w/deeper");
    // Given without a slash, returned with one, so a file name can be appended directly.
    EXPECT_EQ(files.writablePath(), base.path() + "w/deeper/");
    EXPECT_EQ(eng::test::fileMode(base.path() + "w/deeper"), 0700);
    EXPECT_EQ(eng::test::fileMode(base.path() + "w"), 0700);
    files.setWritablePath(previous);
}

}  // namespace
