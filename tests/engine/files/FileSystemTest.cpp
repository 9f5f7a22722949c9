/*
 * Exercises the eng::fs helpers on real files: making and removing folders, atomic writes, listing
 * and renaming. gtest builds a new fixture object for each test, so tests start with their own
 * temporary folder and can reuse file names. Results are read back through the same helpers, while
 * permission bits come from fileMode.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "support/TempDir.h"

namespace {

using eng::test::fileMode;

// Sets the umask for one test and restores it.
class Umask {
public:
    // umask() returns the mask it replaces, so one call installs the new mask and captures the
    // old. The mask belongs to the whole process, hence the restore in the destructor, which also
    // runs when an ASSERT leaves the test early.
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }

private:
    mode_t old_;
};

class FileSystemTest : public ::testing::Test {
protected:
    eng::test::TempDir dir;
};

TEST_F(FileSystemTest, MakeDirCreatesParentsOwnerOnlyWhateverTheUmask)
{
    Umask open(0);  // a permissive umask must not widen the folders
    ASSERT_TRUE(eng::fs::makeDir(dir.file("a/b/c")));
    for (const char* p : {"a", "a/b", "a/b/c"}) {
        EXPECT_EQ(fileMode(dir.file(p)), 0700) << p;
    }
    EXPECT_TRUE(eng::fs::makeDir(dir.file("a/b/c/")));  // existing is fine
}

TEST_F(FileSystemTest, MakeDirOverAFileFails)
{
    dir.write("plain", "x");
    eng::Log::shared().clear();
    EXPECT_FALSE(eng::fs::makeDir(dir.file("plain/sub")));
    EXPECT_TRUE(eng::Log::shared().contains("cannot create folder"));
}

TEST_F(FileSystemTest, WriteFileAtomicSetsModeReplacesAndLeavesNoTemporary)
{
    Umask strict(0777);  // the mode is set explicitly, not through the umask
    ASSERT_TRUE(eng::fs::writeFileAtomic(dir.file("f.json"), "old"));
    // The length 9 (3 + 1 + 5) keeps the embedded zero byte; a bare literal would end at "new".
    ASSERT_TRUE(eng::fs::writeFileAtomic(dir.file("f.json"), std::string("new\0bytes", 9)));
    EXPECT_EQ(eng::fs::readFile(dir.file("f.json")), std::string("new\0bytes", 9));
    EXPECT_EQ(fileMode(dir.file("f.json")), 0600);
    EXPECT_EQ(eng::fs::listDir(dir.path()), (std::vector<std::string>{"f.json"}));
}

TEST_F(FileSystemTest, WriteFileAtomicIntoMissingFolderFails)
{
    EXPECT_FALSE(eng::fs::writeFileAtomic(dir.file("none/f"), "x"));
    EXPECT_FALSE(eng::fs::isFile(dir.file("none/f")));
}

TEST_F(FileSystemTest, RemoveAllTakesTheTreeButNotALinkedFolder)
{
    eng::test::TempDir outside;
    outside.write("keep.txt", "keep");
    dir.write("t/x/y.txt", "y");
    // The link lies inside the tree but leads outside it, so following it would delete keep.txt.
    ASSERT_EQ(::symlink(outside.path().c_str(), dir.file("t/link").c_str()), 0);
    ASSERT_TRUE(eng::fs::removeAll(dir.file("t")));
    EXPECT_FALSE(eng::fs::isDirectory(dir.file("t")));
    EXPECT_TRUE(eng::fs::isFile(outside.file("keep.txt")));
    EXPECT_TRUE(eng::fs::removeAll(dir.file("t")));  // missing is fine
}

TEST_F(FileSystemTest, ListDirSortsAndRenameReplaces)
{
    // Written b before a, so creation order differs from the sorted order expected below.
    dir.write("b", "2");
    dir.write("a", "1");
    ASSERT_TRUE(eng::fs::makeDir(dir.file("c")));
    EXPECT_EQ(eng::fs::listDir(dir.path()), (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_TRUE(eng::fs::rename(dir.file("a"), dir.file("b")));
    EXPECT_EQ(eng::fs::readFile(dir.file("b")), "1");
    EXPECT_FALSE(eng::fs::listDir(dir.file("missing")).has_value());
    EXPECT_FALSE(eng::fs::rename(dir.file("missing"), dir.file("b")));
}

}  // namespace
