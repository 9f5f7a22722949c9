// What the trace shows of requests and answers: sizes, or bytes with every
// secret hidden; a login token never reaches it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Redactor.h"
#include "Trace.h"
#include "View/Login/LoginLayer.h"
#include "engine/core/Log.h"
#include "engine/storage/SecretStore.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/TempDir.h"
#include "support/game/Body.h"
#include "util/GameConstants.h"

namespace tkclient {
namespace {

using eng::test::Body;
using Ranges = std::vector<std::pair<std::size_t, std::size_t>>;

// 17 characters, which is the 2 + 17 bytes in kTokenAt and the length 1100 in the hex dump.
const std::string kMac = "02:00:00:00:00:07";
const std::string kToken = "tok-7Hq2-SECRET-login";

// Two lower-case digits for each byte, high half first, as the trace prints a body. The loop takes
// unsigned char because a negative char would shift to a negative index.
std::string hexOf(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 0x0f]);
    }
    return out;
}

// A login body in which only the token varies. The account and the uid are fixed, so the token
// starts at the same offset in every case; a change to either has to go into kTokenAt too.
std::string channelLogin(const std::string& token)
{
    return LoginLayer::channelLoginBody(kMac, "uid-42", token, "pc", "ch", "Cao Cao", 1);
}

// Columns: name, command, request or answer, the secrets held, the body,
// the ranges hidden.
struct HideCase {
    const char* name;
    short cmd;
    bool request;
    std::vector<std::string> secrets;
    std::string body;
    // Half-open byte offsets into the body: {2, 6} hides bytes 2 to 5.
    Ranges hidden;
};

class Hiding : public ::testing::TestWithParam<HideCase> {};

TEST_P(Hiding, CoversEverySecretAndNothingElse)
{
    const HideCase& c = GetParam();
    EXPECT_EQ(Redactor(c.secrets).hiddenRanges(c.cmd, c.request, c.body), c.hidden);
}

// The token of a channel login lies after the account (2 + 17 bytes), the
// login type (1) and the uid (2 + 6), behind its own length (2).
constexpr std::size_t kTokenAt = 2 + 17 + 1 + 2 + 6 + 2;

// The token starts at 30 and has 21 bytes, so a whole login hides {30, 51}. Cut three bytes into
// the token, its length field promises more than is there and the range stops at the body's end,
// 33. Cut at 30, only the length is left and nothing is hidden. In "xxabcdefyy" the ranges {2, 6}
// and {4, 8} merge into {2, 8}, and the empty secret adds none. A token found both by its field
// and in the store is reported once.
INSTANTIATE_TEST_SUITE_P(
    Redactor, Hiding,
    ::testing::Values(
        HideCase{"deviceLoginHasNoToken", 2, true, {}, LoginLayer::deviceLoginBody(kMac, 1), {}},
        HideCase{"channelLoginToken", 2, true, {}, channelLogin(kToken), {{kTokenAt, kTokenAt + kToken.size()}}},
        HideCase{"tokenFieldOnlyInTheRequest", 2, false, {}, channelLogin(kToken), {}},
        HideCase{"tokenCutShortIsHiddenToTheEnd",
                 2,
                 true,
                 {},
                 channelLogin(kToken).substr(0, kTokenAt + 3),
                 {{kTokenAt, kTokenAt + 3}}},
        HideCase{"loginCutBeforeTheToken", 2, true, {}, channelLogin(kToken).substr(0, kTokenAt), {}},
        HideCase{
            "storedSecretAnywhere", 9000, false, {"r-99"}, Body().str("r-99 and r-99").bytes(), {{2, 6}, {11, 15}}},
        HideCase{"overlappingSecretsMerge", 100, false, {"abcd", "cdef", ""}, "xxabcdefyy", {{2, 8}}},
        HideCase{"tokenAlsoStored", 2, true, {kToken}, channelLogin(kToken), {{kTokenAt, kTokenAt + kToken.size()}}}),
    eng::test::RowName());

/// A trace written to memory, with a secret store of its own.
class TraceTest : public ::testing::Test {
protected:
    // The store is shared by the whole process, so it is reloaded before each test and again after
    // it.
    void SetUp() override
    {
        store.reload();
        store.useKey(eng::SecretStore::Key{});
        stream = open_memstream(&buffer, &size);
        ASSERT_NE(stream, nullptr);
    }
    void TearDown() override
    {
        // The stream is closed before its buffer is freed, because closing still writes to it; the
        // buffer of open_memstream belongs to the caller.
        if (stream != nullptr) std::fclose(stream);
        std::free(buffer);
        writable.reset();
        store.reload();
    }
    std::string printed()
    {
        // The buffer and size are up to date only after a flush or a close, and a later write may
        // move the buffer, so a copy is returned.
        std::fflush(stream);
        return std::string(buffer, size);
    }

    eng::test::Harness h;
    // Optional so that TearDown can end it before the store's last reload, rather than when the
    // members are destroyed.
    std::optional<eng::test::ScopedWritablePath> writable{std::in_place};
    eng::SecretStore& store = eng::SecretStore::shared();
    std::FILE* stream = nullptr;
    char* buffer = nullptr;
    std::size_t size = 0;
};

TEST_F(TraceTest, ALoginTokenNeverAppearsWithOrWithoutTheBytes)
{
    // Both rounds write to the same stream, so the checks below see the sizes of the first and the
    // bytes of the second.
    for (bool hex : {false, true}) {
        Trace trace(stream, hex);
        h.step(3);
        // The store doesn't hold the token yet, so here it can be hidden only by its place in the
        // login body.
        trace.request(2, channelLogin(kToken));
        // The client keeps the token sealed; an answer that carried it back
        // would not show it either.
        store.set(kLoginApiToken, kToken);
        trace.answer(2, Body().i32(1).str(kToken).bytes());
        // Without this the second round's request could be hidden by the stored secret, and its
        // field would go untested.
        store.erase(kLoginApiToken);
    }
    const std::string out = printed();
    EXPECT_EQ(out.find(kToken), std::string::npos) << out;
    EXPECT_EQ(out.find(hexOf(kToken)), std::string::npos) << out;
    EXPECT_EQ(out.find(hexOf("SECRET")), std::string::npos) << out;
    const std::string size = std::to_string(channelLogin(kToken).size());
    // Three steps of the first round make 0.050 s. The line ends right after the size, so this is
    // the round without bytes.
    EXPECT_NE(out.find("[    0.050] send   2 (" + size + " bytes)\n"), std::string::npos) << out;
    // The rest of the body is there: the account, then the hidden token.
    EXPECT_NE(out.find("send   2 (" + size + " bytes) 1100" + hexOf(kMac)), std::string::npos) << out;
    EXPECT_NE(out.find("<hidden 21 bytes>"), std::string::npos) << out;
    // 4 bytes of number, 2 of length (1500 is 21, low byte first) and the 21 hidden ones make 27.
    EXPECT_NE(out.find("recv   2 (27 bytes) 010000001500<hidden 21 bytes>\n"), std::string::npos) << out;
}

TEST_F(TraceTest, LogLinesFromAnyThreadWaitForTheMainThreadAndHideSecrets)
{
    store.set(kStoreRecepit, "receipt-SECRET-1");
    Trace trace(stream, false);
    eng::LogLine line;
    line.message = "a line that should never name receipt-SECRET-1";
    trace.queueLog(line);
    // The same object is changed and queued again; the first line must still come out with its own
    // text, so the queue can't merely point at it.
    line.tagged = true;
    line.tag = "pay";
    line.message = "second";
    trace.queueLog(line);
    EXPECT_EQ(printed(), "");
    trace.flushLog();
    EXPECT_EQ(printed(),
              "[    0.000] log    a line that should never name <hidden>\n"
              "[    0.000] log    [pay] second\n");
}

struct PrintCase {
    std::string name;
    std::string text;
    std::string printed;
};

class Printable : public ::testing::TestWithParam<PrintCase> {};

TEST_P(Printable, KeepsValidUtf8AndEscapesTheRest)
{
    EXPECT_EQ(Trace::printable(GetParam().text), GetParam().printed);
}

// A byte that is no part of a valid character becomes \x and two upper-case digits, one by one: a
// character cut after two of its three bytes gives two escapes. Control characters are escaped
// too, so a name can't break a line. The last case passes its length, 5, or the text would end at
// the zero byte.
INSTANTIATE_TEST_SUITE_P(Names, Printable,
                         ::testing::Values(PrintCase{"ascii", "Liu Bei", "Liu Bei"},
                                           PrintCase{"twoAndThreeByteCharacters", "Zhuge \xC3\xA9 \xE5\x88\x98",
                                                     "Zhuge \xC3\xA9 \xE5\x88\x98"},
                                           PrintCase{"fourByteCharacter", "\xF0\x9F\x90\x89!", "\xF0\x9F\x90\x89!"},
                                           PrintCase{"strayContinuation",
                                                     "a\x80"
                                                     "b",
                                                     "a\\x80b"},
                                           PrintCase{"overlongLead", "\xC0\xAFz", "\\xC0\\xAFz"},
                                           PrintCase{"cutAtTheEnd", "name\xE5\x88", "name\\xE5\\x88"},
                                           PrintCase{"leadWithoutContinuation", "\xE5x", "\\xE5x"},
                                           PrintCase{"controlCharacters", std::string("a\nb\0c", 5), "a\\x0Ab\\x00c"}),
                         eng::test::RowName());

TEST_F(TraceTest, ALineNeverPrintsInvalidUtf8Raw)
{
    Trace trace(stream, false);
    trace.line("bot", "the name is \"Cao\xFF\"");
    EXPECT_EQ(printed(), "[    0.000] bot    the name is \"Cao\\xFF\"\n");
}

}  // namespace
}  // namespace tkclient
