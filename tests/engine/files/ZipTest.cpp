/*
 * Exercises the zip reader and the unpacker on archives built on the fly in a temporary folder
 * that each test gets afresh. Two tests walk entries by hand, in the order open, first, openEntry,
 * read until 0, closeEntry, next. The unpack tests hand a whole archive to unpackAll and compare
 * its result (ok, error text, list of written files) with what is on disk. Table-driven suites
 * feed it hostile names, sizes over the limits and damaged bytes; for names and limits they also
 * check that nothing was written.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Zip.h"
#include "engine/files/ZipLimits.h"
#include "engine/files/ZipReader.h"
#include "support/TableTest.h"
#include "support/TempDir.h"
#include "support/ZipBuilder.h"

namespace {

using eng::test::ZipBuilder;

// Repeatable text that compresses well without being uniform: "row 0;row 7919;row 5831;" and so
// on, the third number being 15838 % 10007. The loop may overshoot, so the resize cuts the last
// row to give exactly n bytes.
std::string bigText(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; s.size() < n; ++i) s += "row " + std::to_string(i * 7919 % 10007) + ";";
    s.resize(n);
    return s;
}

// A file that can't be opened reads as an empty string, so comparing with non-empty content also
// proves that the file exists.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void spit(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class ZipTest : public ::testing::Test {
protected:
    eng::test::TempDir dir;
};

TEST_F(ZipTest, ReaderWalksEntriesAndReadsInChunks)
{
    std::string big = bigText(50000);
    ZipBuilder()
        .folder("conf/")
        .file("conf/a.plist", big)
        .file("b.txt", "stored", ZipBuilder::Method::Stored)
        .write(dir.file("a.zip"));
    eng::ZipReader zip;
    ASSERT_TRUE(zip.open(dir.file("a.zip")));
    EXPECT_EQ(zip.entryCount(), 3u);
    std::vector<std::string> names;
    std::string content;
    for (eng::ZipStep s = zip.first(); s != eng::ZipStep::End; s = zip.next()) {
        ASSERT_EQ(s, eng::ZipStep::Entry);
        std::optional<eng::ZipEntryInfo> info = zip.entryInfo();
        ASSERT_TRUE(info.has_value());
        names.push_back(info->name);
        if (info->name == "conf/a.plist") {
            EXPECT_EQ(info->method, 8);
            EXPECT_EQ(info->uncompressedSize, big.size());
            EXPECT_LT(info->compressedSize, big.size());
            ASSERT_TRUE(zip.openEntry());
            char buf[8192];
            long n = 0;
            int chunks = 0;
            while ((n = zip.read(buf, sizeof buf)) > 0) {
                content.append(buf, static_cast<std::size_t>(n));
                ++chunks;
            }
            // The loop stops on 0 and on negative results alike; this check tells the clean end of
            // the entry from a read error.
            EXPECT_EQ(n, 0);
            // 50000 bytes fill six buffers of 8192 (49152) and leave 848, so fewer than seven
            // reads can't deliver them.
            EXPECT_GE(chunks, 7);
            EXPECT_TRUE(zip.closeEntry());
        }
        if (info->name == "b.txt") EXPECT_EQ(info->method, 0);
        if (info->name == "conf/") EXPECT_TRUE(info->isFolder());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"conf/", "conf/a.plist", "b.txt"}));
    EXPECT_EQ(content, big);
}

TEST_F(ZipTest, ReaderFromMemoryMatchesFile)
{
    std::string bytes = ZipBuilder().file("x", "hello").bytes();
    eng::ZipReader zip;
    ASSERT_TRUE(zip.openBytes(bytes));
    ASSERT_EQ(zip.first(), eng::ZipStep::Entry);
    ASSERT_TRUE(zip.openEntry());
    char buf[16];
    // The buffer is larger than the entry, so the read comes back short with 5 bytes, and the end
    // shows only in the next call's 0.
    ASSERT_EQ(zip.read(buf, sizeof buf), 5);
    EXPECT_EQ(std::string(buf, 5), "hello");
    EXPECT_EQ(zip.read(buf, sizeof buf), 0);
    EXPECT_TRUE(zip.closeEntry());
    EXPECT_EQ(zip.next(), eng::ZipStep::End);
}

TEST_F(ZipTest, UnpackWritesFilesAndFoldersOwnerOnly)
{
    std::string big = bigText(20000);
    ZipBuilder()
        .folder("confDataPatch/")
        .file("confDataPatch/cardData.plist", big)
        .file("patch_version.plist", "<plist/>", ZipBuilder::Method::Stored)
        .write(dir.file("p.zip"));
    std::string dest = dir.file("torvPatch/");
    eng::zip::UnpackResult r = eng::zip::unpackAll(dir.file("p.zip"), dest);
    ASSERT_TRUE(r.ok) << r.error;
    // The list holds files in archive order, each as the destination plus the entry name; the
    // folder entry is not in it.
    EXPECT_EQ(r.files, (std::vector<std::string>{dest + "confDataPatch/cardData.plist", dest + "patch_version.plist"}));
    EXPECT_EQ(slurp(dest + "confDataPatch/cardData.plist"), big);
    EXPECT_EQ(eng::test::fileMode(dest), 0700);
    EXPECT_EQ(eng::test::fileMode(dest + "confDataPatch"), 0700);
    EXPECT_EQ(eng::test::fileMode(dest + "patch_version.plist"), 0600);
}

TEST_F(ZipTest, FileWithoutItsFolderEntryFailsTheUnpack)
{
    // The archive has no "sub/" entry, and the unpacker does not make the folder up from the
    // file's name. The entry before it is already written by then and stays in the list.
    ZipBuilder().file("a.txt", "a").file("sub/b.txt", "b").write(dir.file("p.zip"));
    eng::zip::UnpackResult r = eng::zip::unpackAll(dir.file("p.zip"), dir.file("out"));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("sub/b.txt"), std::string::npos) << r.error;
    EXPECT_EQ(r.files, (std::vector<std::string>{dir.file("out/a.txt")}));
}

TEST_F(ZipTest, UnpackDoesNotWriteThroughAnExistingLink)
{
    eng::test::TempDir outside;
    outside.write("victim", "keep");
    ASSERT_TRUE(eng::fs::makeDir(dir.file("out")));
    // The link has the name of the entry to come, so a plain open for writing would follow it and
    // change the file outside the destination.
    ASSERT_EQ(::symlink(outside.file("victim").c_str(), dir.file("out/x").c_str()), 0);
    ZipBuilder().file("x", "evil").write(dir.file("p.zip"));
    EXPECT_FALSE(eng::zip::unpackAll(dir.file("p.zip"), dir.file("out")).ok);
    EXPECT_EQ(slurp(outside.file("victim")), "keep");
}

// Columns: name, the hostile entry name.
struct RefusedCase {
    const char* name;
    std::string entry;
    // GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the
    // struct's raw bytes.
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class ZipRefused : public ZipTest, public ::testing::WithParamInterface<RefusedCase> {};

// The hostile entry sits between two good ones. That even first.txt is not written shows that
// names are checked before the first write, not as each entry's turn comes.
TEST_P(ZipRefused, WholeUnpackFailsNamingTheEntryAndWritesNothing)
{
    const std::string& hostile = GetParam().entry;
    ZipBuilder().file("first.txt", "ok").file(hostile, "evil").file("last.txt", "ok").write(dir.file("p.zip"));
    // Several levels deep, so that a name climbing out would still land inside the temporary
    // folder, where the checks below can look for it.
    std::string dest = dir.file("deep/a/b/out/");
    eng::Log::shared().clear();
    eng::zip::UnpackResult r = eng::zip::unpackAll(dir.file("p.zip"), dest);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("\"" + hostile + "\""), std::string::npos) << r.error;
    EXPECT_TRUE(r.files.empty());
    EXPECT_FALSE(eng::fs::isDirectory(dest));
    // Both "../x" and "a/../../x" would end up here: the second enters out/a, climbs back to out
    // and then to b.
    EXPECT_FALSE(eng::fs::isFile(dir.file("deep/a/b/x")));
    EXPECT_FALSE(eng::fs::isFile(dir.file("deep/a/x")));
    EXPECT_FALSE(eng::fs::isFile("/tmp/tk-abs-x"));
    EXPECT_TRUE(eng::Log::shared().contains("refused entry"));
}

// The innerParent row would resolve to a/c, inside the destination, and is refused all the same: a
// ".." component is enough, wherever it leads.
INSTANTIATE_TEST_SUITE_P(Zip, ZipRefused,
                         ::testing::Values(RefusedCase{"parent", "../x"}, RefusedCase{"absolute", "/tmp/tk-abs-x"},
                                           RefusedCase{"climbsBack", "a/../../x"}, RefusedCase{"parentFolder", "../"},
                                           RefusedCase{"innerParent", "a/b/../c"}),
                         eng::test::RowName());

// Columns: name, the archive after a good first entry.
struct OverLimitCase {
    const char* name;
    // Runs after first.txt was added, so the row's entries come on top of one entry and two bytes.
    std::function<void(ZipBuilder&)> addEntries;
    friend void PrintTo(const OverLimitCase& c, std::ostream* os) { *os << c.name; }
};

class ZipOverLimit : public ZipTest, public ::testing::WithParamInterface<OverLimitCase> {};

TEST_P(ZipOverLimit, IsRefusedBeforeAnythingIsWritten)
{
    ZipBuilder builder;
    builder.file("first.txt", "ok");
    GetParam().addEntries(builder);
    builder.write(dir.file("p.zip"));
    const std::string dest = dir.file("out/");
    eng::Log::shared().clear();
    eng::zip::UnpackResult r = eng::zip::unpackAll(dir.file("p.zip"), dest);
    EXPECT_FALSE(r.ok);
    // The rows break different limits, but the error text for each of them has this word, which
    // also sets a limit failure apart from a damaged archive.
    EXPECT_NE(r.error.find("allowed"), std::string::npos) << r.error;
    EXPECT_TRUE(r.files.empty());
    EXPECT_FALSE(eng::fs::isDirectory(dest));
    EXPECT_TRUE(eng::Log::shared().contains("allowed"));
}

// Halved so that two entries, each well below the total, can pass it together. The division rounds
// down, which the two bytes of first.txt make up for: with a limit of 101, 50 + 50 + 2 is 102.
constexpr unsigned long kHalfOfTheTotal = static_cast<unsigned long>(eng::ZipLimits::kMaxTotalBytes / 2);

INSTANTIATE_TEST_SUITE_P(
    Zip, ZipOverLimit,
    ::testing::Values(OverLimitCase{"oneEntryTooLarge",
                                    [](ZipBuilder& b) { b.lyingEntry("huge.bin", "x", kHalfOfTheTotal * 2 + 1, 0); }},
                      OverLimitCase{"entriesTooLargeTogether",
                                    [](ZipBuilder& b) {
                                        // A lying entry records a size that its one byte of data
                                        // does not have, so the limit is tested without building a
                                        // huge archive. The check therefore has to go by the
                                        // recorded sizes.
                                        b.lyingEntry("a.bin", "x", kHalfOfTheTotal, 0);
                                        b.lyingEntry("b.bin", "x", kHalfOfTheTotal, 0);
                                    }},
                      OverLimitCase{"tooManyEntries",
                                    [](ZipBuilder& b) {
                                        // With first.txt already in the archive, this makes
                                        // kMaxEntries + 1 entries, one too many.
                                        for (std::size_t i = 0; i < eng::ZipLimits::kMaxEntries; ++i) {
                                            b.file("f" + std::to_string(i), "", ZipBuilder::Method::Stored);
                                        }
                                    }}),
    eng::test::RowName());

TEST_F(ZipTest, AnArchiveJustWithinTheSizeLimitIsNotRefusedForItsSize)
{
    // Together exactly the limit: the unpack goes past the size check and
    // fails only on the lying entry's missing data.
    ZipBuilder()
        .file("one.txt", "1")
        .lyingEntry("rest.bin", "x", static_cast<unsigned long>(eng::ZipLimits::kMaxTotalBytes - 1), 0)
        .write(dir.file("p.zip"));
    eng::zip::UnpackResult r = eng::zip::unpackAll(dir.file("p.zip"), dir.file("out"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.find("allowed"), std::string::npos) << r.error;
    // The first file being on disk proves that the unpack got past the checks made before writing.
    EXPECT_EQ(r.files, (std::vector<std::string>{dir.file("out/one.txt")}));
}

TEST_F(ZipTest, SkippedFolderEntriesMakeNothing)
{
    // The folder entry stands between two files to show that skipping it does not end the walk:
    // b.txt is still unpacked.
    ZipBuilder().file("a.txt", "a").folder("sub/").file("b.txt", "b").write(dir.file("p.zip"));
    eng::zip::UnpackResult r = eng::zip::unpackAll(dir.file("p.zip"), dir.file("out"), eng::zip::FolderEntries::Skip);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.files, (std::vector<std::string>{dir.file("out/a.txt"), dir.file("out/b.txt")}));
    EXPECT_FALSE(eng::fs::isDirectory(dir.file("out/sub")));
}

TEST_F(ZipTest, AnEntryThatWouldOverwriteTheArchiveIsRefused)
{
    ZipBuilder().file("a.txt", "a").file("p.zip", "not an archive").write(dir.file("p.zip"));
    const std::string archive = slurp(dir.file("p.zip"));
    // Unpacking into the archive's own folder makes the entry p.zip name the very file that is
    // being read.
    eng::zip::UnpackResult r = eng::zip::unpackAll(dir.file("p.zip"), dir.path());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("overwrite the archive"), std::string::npos) << r.error;
    EXPECT_EQ(slurp(dir.file("p.zip")), archive);
    // a.txt comes first in the archive, so its absence shows that the clash is found before
    // anything is written.
    EXPECT_FALSE(eng::fs::isFile(dir.file("a.txt")));
}

TEST(ZipNames, SafeNamesPass)
{
    // Dots count only when ".." is a whole path component, so "a..b" and "..a/b" pass. A "."
    // component, a doubled slash and the trailing slash of a folder are accepted too.
    for (const char* ok : {"a", "a/b/c.plist", "dir/", "a..b", "..a/b", "./x", "a//b"}) {
        EXPECT_FALSE(eng::zip::refusal(ok).has_value()) << ok;
    }
    // An empty name and one of 600 characters are refused, though neither has a ".." in it.
    EXPECT_TRUE(eng::zip::refusal("").has_value());
    EXPECT_TRUE(eng::zip::refusal(std::string(600, 'n')).has_value());
}

// Columns: name, how the good archive is damaged.
struct CorruptCase {
    const char* name;
    std::function<std::string(std::string)> damage;
    friend void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }
};

// Changes the middle byte of the first match and keeps the length, so offsets elsewhere in the
// archive stay valid. For "STORED-CONTENT-" that is index 15 / 2 = 7, the "C". Without a match the
// bytes come back unchanged.
std::string flipFirst(std::string bytes, const std::string& needle)
{
    std::size_t at = bytes.find(needle);
    if (at != std::string::npos) bytes[at + needle.size() / 2] ^= 0x55;
    return bytes;
}

class ZipCorrupt : public ZipTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(ZipCorrupt, UnpackFailsAndNeverReportsSuccess)
{
    // The marker can be found in the archive's bytes because a stored entry is not compressed.
    // Flipping a byte there leaves the structure intact, so only the checksum gives the damage
    // away.
    std::string stored = "STORED-CONTENT-" + bigText(3000);
    std::string good =
        ZipBuilder().file("s.txt", stored, ZipBuilder::Method::Stored).file("d.txt", bigText(40000)).bytes();
    spit(dir.file("bad.zip"), GetParam().damage(good));
    eng::zip::UnpackResult r = eng::zip::unpackAll(dir.file("bad.zip"), dir.file("out"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
}

// The rows go from no archive at all to damage inside the data. Cutting 30 bytes off the end takes
// the 22-byte end record of an archive without a comment, plus the last 8 bytes of the central
// directory before it.
INSTANTIATE_TEST_SUITE_P(
    Zip, ZipCorrupt,
    ::testing::Values(CorruptCase{"emptyFile", [](std::string) { return std::string(); }},
                      CorruptCase{"notAZip",
                                  [](std::string) { return std::string("PK\x03\x04 this is not an archive"); }},
                      CorruptCase{"truncatedHalf", [](std::string b) { return b.substr(0, b.size() / 2); }},
                      CorruptCase{"centralDirectoryCut", [](std::string b) { return b.substr(0, b.size() - 30); }},
                      CorruptCase{"storedByteFlipped", [](std::string b) { return flipFirst(b, "STORED-CONTENT-"); }},
                      CorruptCase{"deflatedDataFlipped",
                                  [](std::string b) {
                                      // The deflated entry's data follows its local header
                                      // (30 bytes plus the name).
                                      std::size_t at = b.find("d.txt");
                                      // The first match of the name is in the local header, and
                                      // 200 bytes further on is well inside the compressed data.
                                      // XOR with a non-zero value changes each byte it touches, so
                                      // the damage can't cancel out.
                                      for (std::size_t i = at + 200; i < at + 260 && i < b.size(); ++i) b[i] ^= 0xA5;
                                      return b;
                                  }}),
    eng::test::RowName());

TEST_F(ZipTest, EntryShorterThanItsRecordedSizeIsCorrupt)
{
    std::string data = "only this much";
    // The text has 14 bytes and the entry records 114, so the data runs out before the promised
    // size is reached.
    ZipBuilder().lyingEntry("short.txt", data, data.size() + 100, 0).write(dir.file("lie.zip"));
    eng::zip::UnpackResult r = eng::zip::unpackAll(dir.file("lie.zip"), dir.file("out"));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("short.txt"), std::string::npos) << r.error;
    EXPECT_FALSE(eng::fs::isFile(dir.file("out/short.txt")));
}

TEST_F(ZipTest, WrongChecksumIsCorruptAndTheFileIsRemoved)
{
    std::string data = "checksummed";
    // The recorded size is right and only the checksum is wrong, so the failure can't come from
    // the length check.
    ZipBuilder().file("ok.txt", "fine").lyingEntry("crc.txt", data, data.size(), 0x12345678).write(dir.file("c.zip"));
    eng::zip::UnpackResult r = eng::zip::unpackAll(dir.file("c.zip"), dir.file("out"));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("checksum"), std::string::npos) << r.error;
    // A checksum can be judged only once the whole entry has been read; the bad file must not be
    // left behind, while ok.txt before it stays.
    EXPECT_FALSE(eng::fs::isFile(dir.file("out/crc.txt")));
    EXPECT_EQ(r.files, (std::vector<std::string>{dir.file("out/ok.txt")}));
}

}  // namespace
