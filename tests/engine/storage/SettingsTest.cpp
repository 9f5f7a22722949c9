/*
 * Drives the process-wide settings store through set, flush and reload in a fresh folder for each
 * test. Setters change memory, flush writes one JSON file by way of a temporary file and a rename,
 * and reload reads that file again, which plays the part of a restart. The first tests pin down
 * types, defaults and when a flush really writes. The others put bad contents or a wrong kind of
 * object in the file's place, leave stale temporaries behind, make writes or folder syncs fail, or
 * kill a process during a flush. Through all of these, earlier contents must stay readable, in
 * place or under a .corrupt name.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/storage/Settings.h"
#include "support/TableTest.h"
#include "support/TempDir.h"

namespace {

// Every test gets its own writable folder and a store read from it.
class SettingsTest : public ::testing::Test {
protected:
    // The folder w already exists when SetUp runs, so the shared store starts from an empty place
    // and not from the last test's values.
    void SetUp() override { settings.reload(); }
    void TearDown() override
    {
        // Done before the reload, so that the shared store does not pick up this test's file
        // again.
        w.reset();
        settings.reload();
    }
    std::string file() const { return w->file(eng::Settings::kFileName); }

    std::optional<eng::test::ScopedWritablePath> w{std::in_place};
    eng::Settings& settings = eng::Settings::shared();
};

TEST_F(SettingsTest, MissingKeysReadTheDefault)
{
    EXPECT_TRUE(settings.getBool("bgm_selected", true));
    EXPECT_EQ(settings.getInt("login_type", 7), 7);
    EXPECT_EQ(settings.getString("guide_p1", "none"), "none");
    EXPECT_EQ(settings.getDouble("d", 2.5), 2.5);
    EXPECT_FALSE(eng::fs::isFile(file()));  // reading creates nothing
}

TEST_F(SettingsTest, EveryTypeSurvivesARestartExactly)
{
    // NUL, UTF-8, bytes that are not UTF-8, quotes, backslash, line break.
    const char raw[] = "role\0list \xE4\xB8\x89 \xFF\x80 \"q\" \\ \n";
    // The length is given because the text has a NUL after "role", where a plain C string would
    // end. The 1 taken off is the terminator.
    const std::string bytes(raw, sizeof raw - 1);
    settings.setBool("bgm_selected", false);
    // Written as a subtraction because 2147483648 does not fit in an int, so the smallest int has
    // no literal of its own.
    settings.setInt("login_type", -2147483647 - 1);
    settings.setInt("share_status", 2147483647);
    // 0.1 has no exact binary form, so the exact comparison after the reload fails if the file
    // keeps too few digits.
    settings.setFloat("volume", 0.1f);
    settings.setDouble("ratio", 0.1);
    // A whole number must come back as a double and not turn into an int on its way through the
    // file.
    settings.setDouble("whole", 3.0);
    // JSON has no number for infinity, so this value needs a form of its own in the file.
    settings.setDouble("inf", std::numeric_limits<double>::infinity());
    settings.setString("local_player_list_2", bytes);
    settings.setString("empty", "");
    ASSERT_TRUE(settings.flush());
    settings.reload();
    EXPECT_FALSE(settings.getBool("bgm_selected", true));
    EXPECT_EQ(settings.getInt("login_type"), -2147483647 - 1);
    EXPECT_EQ(settings.getInt("share_status"), 2147483647);
    EXPECT_EQ(settings.getFloat("volume"), 0.1f);
    EXPECT_EQ(settings.getDouble("ratio"), 0.1);
    EXPECT_EQ(settings.getDouble("whole"), 3.0);
    EXPECT_TRUE(std::isinf(settings.getDouble("inf")));
    EXPECT_EQ(settings.getString("local_player_list_2"), bytes);
    // The default "x" differs from the stored value, which tells a stored empty string from a
    // missing key.
    EXPECT_EQ(settings.getString("empty", "x"), "");
}

TEST_F(SettingsTest, UnflushedChangesAreLostOnRestart)
{
    settings.setInt("a", 1);
    ASSERT_TRUE(settings.flush());
    settings.setInt("a", 2);
    settings.reload();
    EXPECT_EQ(settings.getInt("a"), 1);
}

TEST_F(SettingsTest, TypeMismatchReadsTheDefaultBeforeAndAfterRestart)
{
    // Types are strict: the string "1" is not read as an int, the int 1 not as a bool or string,
    // and float and double do not stand in for each other.
    settings.setString("login_type", "1");
    settings.setInt("flag", 1);
    settings.setFloat("f", 1.5f);
    settings.setDouble("d", 1.5);
    // The first pass reads the values from memory, the second from the file, so the type of each
    // value has to be stored with it.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(settings.getInt("login_type", 9), 9);
        EXPECT_FALSE(settings.getBool("flag", false));
        EXPECT_EQ(settings.getString("flag", "dflt"), "dflt");
        EXPECT_EQ(settings.getDouble("f", -1), -1);
        EXPECT_EQ(settings.getFloat("d", -1), -1);
        ASSERT_TRUE(settings.flush());
        settings.reload();
    }
}

// The file is replaced by a rename, so a new inode shows it was written.
ino_t inodeOf(const std::string& path)
{
    struct stat st {};
    // Gives 0 when the path cannot be examined. The test rules that out with ASSERT_NE before it
    // compares inodes, as two failures would look equal.
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(SettingsTest, AFlushWithNothingChangedLeavesTheFileAsItIs)
{
    settings.setInt("a", 1);
    settings.setString("s", "x");
    ASSERT_TRUE(settings.flush());
    const ino_t written = inodeOf(file());
    ASSERT_NE(written, 0u);

    settings.setInt("a", 1);  // the same values again
    settings.setString("s", "x");
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(inodeOf(file()), written);
    settings.reload();
    // Loading the file does not count as a change, so this flush must not write either.
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(inodeOf(file()), written);

    settings.setInt("a", 2);
    ASSERT_TRUE(settings.flush());
    // The old file still exists while the new one is being written, so the two cannot have the
    // same inode number.
    EXPECT_NE(inodeOf(file()), written);
    settings.reload();
    EXPECT_EQ(settings.getInt("a"), 2);
}

TEST_F(SettingsTest, TheFirstFlushWritesTheFileEvenWithNothingSet)
{
    // Nothing has changed in memory, but there is no file yet, and that alone is reason enough to
    // write.
    ASSERT_TRUE(settings.flush());
    EXPECT_TRUE(eng::fs::isFile(file()));
}

TEST_F(SettingsTest, FileIsOwnerOnlyJson)
{
    settings.setInt("x", 1);
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(eng::test::fileMode(file()), 0600);
    // Pins the exact text: one object per key with its type and value, and no spaces.
    EXPECT_EQ(eng::fs::readFile(file()), std::string(R"({"x":{"type":"int","value":1}})"));
}

// Columns: name, file contents that must be taken as corrupt.
struct CorruptCase {
    const char* name;
    // A std::string and not a C string, because some rows contain NUL bytes.
    std::string bytes;
    friend void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }
};

class SettingsCorrupt : public SettingsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(SettingsCorrupt, IsReportedKeptAsideAndTheStoreStartsEmpty)
{
    w->write(eng::Settings::kFileName, GetParam().bytes);
    eng::Log::shared().clear();
    settings.reload();
    EXPECT_EQ(settings.getInt("x", 5), 5);
    EXPECT_TRUE(eng::Log::shared().contains("is corrupt"));
    EXPECT_EQ(eng::fs::readFile(file() + ".corrupt"), GetParam().bytes);
    // The bad file was moved, not copied, so its old name is free for the next flush.
    EXPECT_FALSE(eng::fs::isFile(file()));
    // A new store is written beside the kept file, which stays.
    settings.setInt("x", 1);
    ASSERT_TRUE(settings.flush());
    settings.reload();
    EXPECT_EQ(settings.getInt("x"), 1);
    EXPECT_EQ(eng::fs::readFile(file() + ".corrupt"), GetParam().bytes);
}

// Several rows are valid JSON of the wrong shape: an array at the top, a bare value without a
// type, or a value that does not match its type. 4294967296 is 2^32, which would become 0 if it
// were simply cut to 32 bits, so the range has to be checked. The rows with NUL bytes give their
// length, 3 and 6.
INSTANTIATE_TEST_SUITE_P(Settings, SettingsCorrupt,
                         ::testing::Values(CorruptCase{"torn", R"({"x":{"type":"int","val)"}, CorruptCase{"empty", ""},
                                           CorruptCase{"binary", std::string("\x00\xff\x13", 3)},
                                           CorruptCase{"array", "[1,2]"}, CorruptCase{"untyped", R"({"x":1})"},
                                           CorruptCase{"typeLies", R"({"x":{"type":"int","value":"one"}})"},
                                           CorruptCase{"unknownType", R"({"x":{"type":"blob","value":1}})"},
                                           CorruptCase{"intOutOfRange", R"({"x":{"type":"int","value":4294967296}})"},
                                           CorruptCase{"trailingGarbage", R"({"x":{"type":"int","value":1}} x)"},
                                           CorruptCase{"utf16Text", std::string("\xff\xfe{\0}\0", 6)}),
                         eng::test::RowName());

// Columns: name, what takes the settings file's place (made at `path`).
struct UnreadableCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    friend void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }
};

class SettingsUnreadable : public SettingsTest, public ::testing::WithParamInterface<UnreadableCase> {};

// Uses lstat, so a symbolic link counts by itself, even when following it would fail as it does
// for the link loop.
bool exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

TEST_P(SettingsUnreadable, IsKeptAsideLikeACorruptFileAndNeverReplaced)
{
    GetParam().make(file());
    // The inode taken here identifies the object. Finding it again under the .corrupt name shows
    // that the object itself was renamed, and not copied or made anew.
    struct stat before {};
    ASSERT_EQ(::lstat(file().c_str(), &before), 0);
    eng::Log::shared().clear();
    settings.reload();
    EXPECT_EQ(settings.getInt("x", 5), 5);
    EXPECT_TRUE(eng::Log::shared().contains("is corrupt"));
    EXPECT_FALSE(exists(file()));
    struct stat aside {};
    ASSERT_EQ(::lstat((file() + ".corrupt").c_str(), &aside), 0);
    EXPECT_EQ(aside.st_ino, before.st_ino);
    settings.setInt("x", 1);
    ASSERT_TRUE(settings.flush());
    settings.reload();
    EXPECT_EQ(settings.getInt("x"), 1);
    // Checked again after a flush and a reload, as writing the new store must not disturb what was
    // kept aside.
    ASSERT_EQ(::lstat((file() + ".corrupt").c_str(), &aside), 0);
    EXPECT_EQ(aside.st_ino, before.st_ino);
}

// None of these can be read as a regular file. The folder has a file inside. Opening a FIFO for
// reading normally waits for a writer, so a load that just opened it would hang. The link points
// to itself, so following it ends in an error.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsUnreadable,
    ::testing::Values(
        UnreadableCase{"folder",
                       [](const std::string& path) {
                           ASSERT_TRUE(eng::fs::makeDir(path));
                           ASSERT_TRUE(eng::fs::writeFileAtomic(path + "/inside", "kept"));
                       }},
        UnreadableCase{"fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        UnreadableCase{"linkLoop",
                       [](const std::string& path) { ASSERT_EQ(::symlink(path.c_str(), path.c_str()), 0); }}),
    eng::test::RowName());

TEST_F(SettingsTest, AnUnreadableFileThatCannotBeSetAsideIsNeverWrittenOver)
{
    ASSERT_TRUE(eng::fs::makeDir(file()));
    ASSERT_TRUE(eng::fs::writeFileAtomic(file() + "/inside", "kept"));
    // Every name a corrupt file may be kept under is taken.
    w->write(std::string(eng::Settings::kFileName) + ".corrupt", "older");
    // Together with plain .corrupt this takes 1000 names, the last being .corrupt-999.
    for (int n = 1; n < 1000; ++n) {
        w->write(std::string(eng::Settings::kFileName) + ".corrupt-" + std::to_string(n), "older");
    }
    eng::Log::shared().clear();
    settings.reload();
    EXPECT_TRUE(eng::Log::shared().contains("no free name"));
    settings.setInt("x", 1);
    // The flush has to fail: the folder still stands at the file's path, and its contents were not
    // saved elsewhere.
    EXPECT_FALSE(settings.flush());
    EXPECT_TRUE(eng::Log::shared().contains("could not be set aside; it is not written over"));
    EXPECT_EQ(eng::fs::readFile(file() + "/inside"), "kept");
    EXPECT_EQ(eng::fs::readFile(file() + ".corrupt-999"), "older");
}

TEST_F(SettingsTest, OpeningRemovesOnlyItsOwnStaleTemporaryFiles)
{
    // Lies outside the settings folder, to show that cleaning up does not reach through a link.
    eng::test::TempDir elsewhere;
    elsewhere.write("victim", "keep");
    const std::string base = eng::Settings::kFileName;
    // The names that are removed end in .tmp- and six characters. "toolong" has seven and stays.
    // "folder" and "link00" have six, but they are not regular files, so they stay as well.
    w->write(base + ".tmp-Ab3xQ9", "half a flush");
    w->write(base + ".tmp-zz0000", "another");
    w->write(base + ".tmp-toolong", "not ours");
    w->write("other.json.tmp-Ab3xQ9", "not ours");
    ASSERT_TRUE(eng::fs::makeDir(w->file(base + ".tmp-folder")));
    ASSERT_EQ(::symlink(elsewhere.file("victim").c_str(), w->file(base + ".tmp-link00").c_str()), 0);
    eng::Log::shared().clear();
    settings.reload();
    EXPECT_FALSE(eng::fs::isFile(w->file(base + ".tmp-Ab3xQ9")));
    EXPECT_FALSE(eng::fs::isFile(w->file(base + ".tmp-zz0000")));
    EXPECT_TRUE(eng::Log::shared().contains("removed the stale temporary file"));
    EXPECT_TRUE(eng::fs::isFile(w->file(base + ".tmp-toolong")));
    EXPECT_TRUE(eng::fs::isFile(w->file("other.json.tmp-Ab3xQ9")));
    EXPECT_TRUE(eng::fs::isDirectory(w->file(base + ".tmp-folder")));
    EXPECT_TRUE(exists(w->file(base + ".tmp-link00")));
    EXPECT_EQ(eng::fs::readFile(elsewhere.file("victim")), "keep");
}

/// Folder syncs fail for the object's life.
struct FailingFolderSyncs {
    FailingFolderSyncs() { eng::fs::failFolderSyncsForTesting(EIO); }
    // The setting is not tied to one store or folder, so it has to be switched off again even if
    // the test leaves the block early.
    ~FailingFolderSyncs() { eng::fs::failFolderSyncsForTesting(0); }
};

TEST_F(SettingsTest, AFailedFolderSyncAfterTheRenameIsReportedAsSuchNotAsAFailedFlush)
{
    settings.setInt("x", 1);
    eng::Log::shared().clear();
    {
        FailingFolderSyncs failing;
        // Still true: the rename has already put the new contents in place, and what remains in
        // doubt is whether they outlast a power cut.
        EXPECT_TRUE(settings.flush());
    }
    EXPECT_TRUE(eng::Log::shared().contains("cannot be synced"));
    EXPECT_TRUE(eng::Log::shared().contains("may not survive a power cut"));
    // "flush to" belongs to the message for a failed flush, which must not appear here.
    EXPECT_FALSE(eng::Log::shared().contains("flush to"));
    settings.reload();
    EXPECT_EQ(settings.getInt("x"), 1);
}

TEST_F(SettingsTest, SecondCorruptFileDoesNotOverwriteTheFirstKeptOne)
{
    // Plain words are not JSON, so each reload moves the file aside; the second one finds .corrupt
    // taken and uses .corrupt-1.
    w->write(eng::Settings::kFileName, "first");
    settings.reload();
    w->write(eng::Settings::kFileName, "second");
    settings.reload();
    EXPECT_EQ(eng::fs::readFile(file() + ".corrupt"), "first");
    EXPECT_EQ(eng::fs::readFile(file() + ".corrupt-1"), "second");
}

// A file-size limit makes the write fail even for root (which ignores
// mode bits), so the failure path really runs.
TEST_F(SettingsTest, FailedFlushKeepsTheOldFileWholeAndLeavesNoTemporary)
{
    settings.setString("k", "old");
    ASSERT_TRUE(settings.flush());
    std::string before = *eng::fs::readFile(file());
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // The small file from the first flush fits within 4096 bytes, but the value of 100000
    // characters does not. Lowering just the soft limit lets the process raise it again
    // afterwards.
    small.rlim_cur = 4096;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error instead.
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    settings.setString("k", std::string(100000, 'n'));
    eng::Log::shared().clear();
    // The result is kept and checked after the limit and handler are restored, so that the checks
    // and their output do not run under the small limit.
    bool wrote = settings.flush();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(wrote);
    EXPECT_TRUE(eng::Log::shared().contains("flush"));
    EXPECT_EQ(eng::fs::readFile(file()), before);
    // The settings file is the sole entry, so neither a temporary nor a .corrupt file was left.
    EXPECT_EQ(eng::fs::listDir(w->path()), (std::vector<std::string>{eng::Settings::kFileName}));
    settings.reload();
    EXPECT_EQ(settings.getString("k"), "old");
}

// A child process flushes two different contents in a loop and is killed
// with SIGKILL at moments spread over one flush cycle; every time, the file
// must hold exactly one of the two, never a torn mix.
TEST_F(SettingsTest, KillDuringFlushLeavesOldOrNewContents)
{
    // Large payloads make a flush take longer, which gives the kill a better chance of landing
    // inside one.
    const std::string a(400000, 'a');
    const std::string b(400000, 'b');
    const int rounds = 24;
    for (int round = 0; round < rounds; ++round) {
        // The child sends one byte after each finished flush, which lets the parent follow its
        // progress.
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(progress[0]);
            for (int i = 0; i < 1000000; ++i) {
                settings.setInt("n", i);
                // Even n goes with a and odd n with b. Both are written by the same flush, so a
                // mismatch after the kill would reveal a mix of two flushes.
                settings.setString("payload", i % 2 == 0 ? a : b);
                // _exit keeps the child from returning into the test runner, where its teardown
                // would act on the folder the parent still uses. Codes 3 and 4 tell a failed flush
                // from a failed pipe write.
                if (!settings.flush()) ::_exit(3);
                char beat = 1;
                if (::write(progress[1], &beat, 1) != 1) ::_exit(4);
            }
            ::_exit(0);
        }
        ::close(progress[1]);
        // Measure one cycle, then kill at a round-dependent point inside the
        // next one.
        char beat = 0;
        ASSERT_EQ(::read(progress[0], &beat, 1), 1);
        auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(::read(progress[0], &beat, 1), 1);
        auto cycle = std::chrono::steady_clock::now() - start;
        // Spreads the kills over the cycle: round 0 waits 0.5/24, about 2% of it, and round 23
        // waits 23.5/24, about 98%.
        std::this_thread::sleep_for(cycle * (round + 0.5) / rounds);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // Waits until the child is really gone, so nothing else writes to the file while the
        // parent reads it.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(progress[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;

        eng::Log::shared().clear();
        settings.reload();
        ASSERT_FALSE(eng::Log::shared().contains("corrupt")) << "round " << round;
        int n = settings.getInt("n", -1);
        // Two bytes were read, so the flushes for i = 0 and i = 1 had finished and n cannot be
        // below 1.
        ASSERT_GE(n, 1) << "round " << round;
        EXPECT_EQ(settings.getString("payload"), n % 2 == 0 ? a : b) << "round " << round;
    }
}

}  // namespace
