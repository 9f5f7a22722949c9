/*
 * Runs the process-wide secret store against a fresh writable folder for each test. A value goes
 * in with set, flush seals it into the values file, and reload makes the store read its files
 * again, which plays the part of a restart. The key comes from a key file in the same folder or is
 * injected with useKey. Other tests damage one of the two files between a flush and the next read,
 * then check what is still readable, what was kept aside and what was logged. The log is shared
 * too, so tests clear it before the step whose messages they check.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/storage/SecretStore.h"
#include "support/TableTest.h"
#include "support/TempDir.h"

namespace {

// Both values contain the word SECRET, so one search finds either of them in a log or on disk.
const std::string kToken = "tok-4f1d-SECRET-login-token";
const std::string kReceipt = "{\"orderId\":\"GPA.1234\",\"purchaseToken\":\"RECEIPT-SECRET\"}";

// Repeats one byte over the whole key: the same fill gives the same key again, and different fills
// give different keys.
eng::SecretStore::Key keyOf(unsigned char fill)
{
    eng::SecretStore::Key key;
    key.fill(fill);
    return key;
}

class SecretStoreTest : public ::testing::Test {
protected:
    // The member w is built before SetUp runs, so this reload reads the new folder and drops what
    // an earlier test left in the shared store.
    void SetUp() override { store.reload(); }
    void TearDown() override
    {
        // The folder has to go before the reload. In the other order the shared store would read
        // this test's files again and carry their values into the next test.
        w.reset();
        store.reload();
    }
    std::string keyFile() const { return w->file(eng::SecretStore::kKeyFile); }
    std::string valuesFile() const { return w->file(eng::SecretStore::kValuesFile); }
    std::string bothFiles() const
    {
        // A file that cannot be read counts as empty text here, so a caller that needs both files
        // has to check them first, as the mode and size checks do.
        return eng::fs::readFile(keyFile()).value_or("") + eng::fs::readFile(valuesFile()).value_or("");
    }
    // Secrets must never reach either log.
    void expectNoSecretLogged() const
    {
        EXPECT_FALSE(eng::Log::shared().contains("SECRET"));
        // Tags are searched line by line in addition to the contains() check.
        for (const eng::LogLine& line : eng::Log::shared().lines()) {
            EXPECT_EQ(line.tag.find("SECRET"), std::string::npos);
        }
    }

    // Optional so that TearDown can destroy it at a chosen moment; in_place builds it together
    // with the fixture.
    std::optional<eng::test::ScopedWritablePath> w{std::in_place};
    eng::SecretStore& store = eng::SecretStore::shared();
};

TEST_F(SecretStoreTest, RoundTripAcrossARestart)
{
    eng::Log::shared().clear();
    store.set("login_api_token", kToken);
    store.set("store_recepit_base64", kReceipt);
    // An empty value is still a value: get must return "" for it, while a name that was never set
    // gives no value at all.
    store.set("empty", "");
    ASSERT_TRUE(store.flush());
    store.reload();
    EXPECT_EQ(store.get("login_api_token"), kToken);
    EXPECT_EQ(store.get("store_recepit_base64"), kReceipt);
    EXPECT_EQ(store.get("empty"), "");
    EXPECT_FALSE(store.get("missing").has_value());
    expectNoSecretLogged();
}

TEST_F(SecretStoreTest, FilesAreOwnerOnlyAndHoldNoPlainValue)
{
    store.set("login_api_token", kToken);
    store.set("store_recepit", kReceipt);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(eng::test::fileMode(keyFile()), 0600);
    EXPECT_EQ(eng::test::fileMode(valuesFile()), 0600);
    EXPECT_EQ(eng::fs::readFile(keyFile())->size(), eng::SecretStore::kKeyBytes);
    std::string disk = bothFiles();
    // The whole token, the common marker and a piece of the receipt are looked for, so a value
    // that is left partly readable is found too.
    EXPECT_EQ(disk.find(kToken), std::string::npos);
    EXPECT_EQ(disk.find("SECRET"), std::string::npos);
    EXPECT_EQ(disk.find("GPA.1234"), std::string::npos);
}

TEST_F(SecretStoreTest, EachInstallMakesItsOwnKeyAndEachWriteItsOwnNonce)
{
    store.set("t", kToken);
    ASSERT_TRUE(store.flush());
    std::string firstKey = *eng::fs::readFile(keyFile());
    std::string firstValues = *eng::fs::readFile(valuesFile());
    // No set comes between the two flushes, so different bytes in the file can come only from
    // sealing the same value again.
    ASSERT_TRUE(store.flush());
    EXPECT_NE(*eng::fs::readFile(valuesFile()), firstValues);  // same value, fresh nonce

    // Acts as a second install. Its files are reached through other.file(), because keyFile()
    // still names the path inside w.
    eng::test::ScopedWritablePath other;
    store.reload();
    store.set("t", kToken);
    ASSERT_TRUE(store.flush());
    EXPECT_NE(*eng::fs::readFile(other.file(eng::SecretStore::kKeyFile)), firstKey);
}

TEST_F(SecretStoreTest, WrongKeyReadsAbsentAndReportsTheNameOnly)
{
    store.useKey(keyOf(1));
    store.set("login_api_token", kToken);
    ASSERT_TRUE(store.flush());
    eng::Log::shared().clear();
    store.useKey(keyOf(2));
    EXPECT_FALSE(store.get("login_api_token").has_value());
    // The report gives the quoted name so that the unreadable entry can be found; the check after
    // it makes sure the value stays out.
    EXPECT_TRUE(eng::Log::shared().contains("\"login_api_token\""));
    expectNoSecretLogged();
    // The sealed value is kept, so the right key still opens it.
    ASSERT_TRUE(store.flush());
    store.useKey(keyOf(1));
    EXPECT_EQ(store.get("login_api_token"), kToken);
}

TEST_F(SecretStoreTest, InjectedKeyLeavesTheKeyFileAlone)
{
    store.useKey(keyOf(7));
    store.set("t", kToken);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(eng::fs::isFile(keyFile()));
    // The injected key was not saved to the key file, so the caller has to supply the same bytes
    // again for the value to open.
    store.useKey(keyOf(7));
    EXPECT_EQ(store.get("t"), kToken);
}

// Columns: name, how the values file is altered.
struct TamperCase {
    const char* name;
    std::function<std::string(std::string)> alter;
    // GoogleTest calls this to print the parameter in its messages, in place of a dump of the
    // object's bytes.
    friend void PrintTo(const TamperCase& c, std::ostream* os) { *os << c.name; }
};

class SecretStoreTamper : public SecretStoreTest, public ::testing::WithParamInterface<TamperCase> {};

TEST_P(SecretStoreTamper, AlteredValueReadsAbsentOthersSurvive)
{
    store.useKey(keyOf(9));
    store.set("a_token", kToken);
    store.set("b_other", "plain enough");
    ASSERT_TRUE(store.flush());
    std::string file = *eng::fs::readFile(valuesFile());
    ASSERT_TRUE(eng::fs::writeFileAtomic(valuesFile(), GetParam().alter(file)));
    eng::Log::shared().clear();
    // Giving the same key again makes the store read the altered file; otherwise get could answer
    // from the good values still in memory.
    store.useKey(keyOf(9));
    EXPECT_FALSE(store.get("a_token").has_value());
    EXPECT_TRUE(eng::Log::shared().contains("\"a_token\""));
    expectNoSecretLogged();
    // The swap puts foreign sealed text under both names, so b_other is not expected to survive
    // that row. In the other rows the damage must stay with a_token.
    if (std::string(GetParam().name) != "swappedValues") EXPECT_EQ(store.get("b_other"), "plain enough");
}

// The sealed text of a name in the compact file {"a_token":"...","b_other":"..."}.
std::pair<std::size_t, std::size_t> sealedSpan(const std::string& file, const std::string& name)
{
    // The 4 covers the quote before the name and the three characters after it. For a_token in the
    // sample, find gives 1 and the sealed text starts at 1 + 7 + 4 = 12. The name must be present
    // in the file.
    std::size_t start = file.find("\"" + name + "\":\"") + name.size() + 4;
    // The next quote ends the value, so the second member is a length and not an end position.
    return {start, file.find('"', start) - start};
}

INSTANTIATE_TEST_SUITE_P(SecretStore, SecretStoreTamper,
                         ::testing::Values(TamperCase{"flippedCipherByte",
                                                      [](std::string f) {
                                                          auto [at, len] = sealedSpan(f, "a_token");
                                                          // Picks A or B, whichever differs, so the text
                                                          // always changes. The fifth character from the end
                                                          // lies before the last Base64 group and so clear of
                                                          // any padding.
                                                          f[at + len - 5] = f[at + len - 5] == 'A' ? 'B' : 'A';
                                                          return f;
                                                      }},
                                           TamperCase{"truncated",
                                                      [](std::string f) {
                                                          auto [at, len] = sealedSpan(f, "a_token");
                                                          // Keeps the first 8 characters, two whole Base64
                                                          // groups or 6 bytes, so the text is too short and
                                                          // not malformed.
                                                          return f.erase(at + 8, len - 8);
                                                      }},
                                           TamperCase{"notBase64",
                                                      [](std::string f) {
                                                          auto [at, len] = sealedSpan(f, "a_token");
                                                          return f.replace(at, len, "***");
                                                      }},
                                           TamperCase{"swappedValues",
                                                      [](std::string f) {
                                                          auto [ap, al] = sealedSpan(f, "a_token");
                                                          auto [bp, bl] = sealedSpan(f, "b_other");
                                                          std::string a = f.substr(ap, al), b = f.substr(bp, bl);
                                                          // The later span is replaced first. Sealed texts can
                                                          // differ in length, and changing a_token first would
                                                          // shift the offsets found for b_other. Both texts
                                                          // stay intact, so this row shows that a sealed text
                                                          // does not open under another name.
                                                          f.replace(bp, bl, a);
                                                          return f.replace(ap, al, b);
                                                      }}),
                         eng::test::RowName());

TEST_F(SecretStoreTest, EraseRemovesFromTheFile)
{
    store.set("t", kToken);
    ASSERT_TRUE(store.flush());
    store.erase("t");
    ASSERT_TRUE(store.flush());
    store.reload();
    EXPECT_FALSE(store.get("t").has_value());
    // The file stays as an empty object after the last value is erased.
    EXPECT_EQ(eng::fs::readFile(valuesFile()), "{}");
}

TEST_F(SecretStoreTest, NamesListTheReadableValuesOnly)
{
    store.set("token", kToken);
    store.set("receipt", "r");
    ASSERT_TRUE(store.flush());
    // The names come back sorted, not in the order they were set.
    EXPECT_EQ(store.names(), (std::vector<std::string>{"receipt", "token"}));
    store.erase("receipt");
    // No flush comes before this check: an erase shows in names() at once.
    EXPECT_EQ(store.names(), std::vector<std::string>{"token"});
    // Under another key nothing opens: no name is readable.
    store.useKey(keyOf(9));
    EXPECT_TRUE(store.names().empty());
}

TEST_F(SecretStoreTest, CorruptValuesFileIsKeptAsideAndTheStoreStartsEmpty)
{
    store.set("t", kToken);
    ASSERT_TRUE(store.flush());
    // Cut off after the colon, so it does not parse as JSON.
    ASSERT_TRUE(eng::fs::writeFileAtomic(valuesFile(), "{\"t\":"));
    eng::Log::shared().clear();
    store.reload();
    EXPECT_FALSE(store.get("t").has_value());
    EXPECT_TRUE(eng::Log::shared().contains("is corrupt"));
    EXPECT_TRUE(eng::fs::isFile(valuesFile() + ".corrupt"));
}

TEST_F(SecretStoreTest, KeyOfTheWrongLengthIsKeptAsideAndReplaced)
{
    store.set("t", kToken);
    ASSERT_TRUE(store.flush());
    // Five bytes are not the length of a key.
    ASSERT_TRUE(eng::fs::writeFileAtomic(keyFile(), "short"));
    store.reload();
    // The values file is untouched, but the key that sealed it is gone, so the old value cannot be
    // opened.
    EXPECT_FALSE(store.get("t").has_value());
    EXPECT_EQ(eng::fs::readFile(keyFile() + ".corrupt"), "short");
    // A value set now is sealed with a newly made key, and the next reload shows that this key was
    // saved.
    store.set("u", "new");
    ASSERT_TRUE(store.flush());
    store.reload();
    EXPECT_EQ(store.get("u"), "new");
}

TEST_F(SecretStoreTest, AKeyFileOthersCanReadIsMadeOwnerOnly)
{
    store.set("t", kToken);
    ASSERT_TRUE(store.flush());
    ASSERT_EQ(::chmod(keyFile().c_str(), 0644), 0);
    eng::Log::shared().clear();
    store.reload();
    // The key in the file is still used; its mode is corrected, and the values sealed with it stay
    // readable.
    EXPECT_EQ(store.get("t"), kToken);
    EXPECT_EQ(eng::test::fileMode(keyFile()), 0600);
    EXPECT_TRUE(eng::Log::shared().contains("had mode 644; made owner-only"));
    // Already owner-only: nothing to say.
    eng::Log::shared().clear();
    store.reload();
    EXPECT_FALSE(eng::Log::shared().contains("owner-only"));
    expectNoSecretLogged();
}

TEST_F(SecretStoreTest, AKeyThatCannotBeReadIsKeptAsideNotReplaced)
{
    // A folder at the key's path cannot be read as a file, whatever rights the user running the
    // test has. The file inside shows later that the folder was moved aside whole.
    ASSERT_TRUE(eng::fs::makeDir(keyFile()));
    ASSERT_TRUE(eng::fs::writeFileAtomic(keyFile() + "/inside", "kept"));
    eng::Log::shared().clear();
    store.reload();
    EXPECT_TRUE(eng::Log::shared().contains("is corrupt (not a regular file)"));
    EXPECT_EQ(eng::fs::readFile(keyFile() + ".corrupt/inside"), "kept");
    store.set("u", "new");
    ASSERT_TRUE(store.flush());
    store.reload();
    EXPECT_EQ(store.get("u"), "new");
    EXPECT_EQ(eng::fs::readFile(keyFile() + ".corrupt/inside"), "kept");
}

}  // namespace
