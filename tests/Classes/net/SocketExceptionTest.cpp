/*
 * Checks how numeric codes become the text an exception carries. Table rows go through the
 * SocketException constructor and are compared with code() and what(), while plain tests cover
 * copying and the ThreadException texts. A code without a text must still build a usable exception
 * whose what() is an empty string. No socket or thread is opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/SocketException.h"
#include "net/ThreadException.h"
#include "support/TableTest.h"

namespace {

// Columns: name, code, error number given, expected text.
struct TextCase {
    const char* name;
    // Held as an int rather than the enum so that rows can carry values such as 36 and -1; the
    // test casts it.
    int code;
    // Appears in the text only for code 35, and only when it is not zero.
    int errorNumber;
    const char* text;
};
// GoogleTest finds this by argument type and prints the row's name in a failure instead of its raw
// bytes.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class SocketExceptionText : public ::testing::TestWithParam<TextCase> {};

TEST_P(SocketExceptionText, CarriesTheTableText)
{
    const TextCase& c = GetParam();
    SocketException e(static_cast<SocketException::ErrorCodes>(c.code), c.errorNumber);
    EXPECT_EQ(e.code(), c.code);
    EXPECT_STREQ(e.what(), c.text);
}

// The number is printed as eight hex digits of its 32-bit pattern, so 0x4b is padded to 0x0000004b
// and -2 becomes 0xfffffffe.
INSTANTIATE_TEST_SUITE_P(
    SocketException, SocketExceptionText,
    ::testing::Values(TextCase{"badHostName", 0, 0, "Specified Host Name is Invalid\n"},
                      TextCase{"ipv4Conversion", 5, 0,
                               "IP Address is not an IPv4-mapped IPv6 address, cannot convert it to an IPv4 address\n"},
                      TextCase{"refused", 13, 0, "Server refused the Connection\n"},
                      TextCase{"notConnected", 28, 0, "Illegal operation on an unconnected Socket\n"},
                      TextCase{"optionUnsupported", 34, 0, "This options is unsupported at the specified Code Level\n"},
                      TextCase{"unknownWithNumber", 35, 0x4b, "An unknown error occured (errno = 0x0000004b)\n"},
                      TextCase{"unknownWithNegativeNumber", 35, -2, "An unknown error occured (errno = 0xfffffffe)\n"},
                      TextCase{"unknownWithoutNumber", 35, 0, "An unknown error occured\n"},
                      TextCase{"outsideTheTable", 36, 0, ""}, TextCase{"negativeCode", -1, 0, ""}),
    eng::test::RowName());

TEST(SocketException, CopyKeepsCodeAndItsOwnText)
{
    // Allocated on the heap so that it can be destroyed before the copy is read. A copy that
    // merely pointed into the original's text would then read freed memory.
    auto* original = new SocketException(SocketException::errConnectionRefused);
    SocketException copy(*original);
    delete original;
    EXPECT_EQ(copy.code(), SocketException::errConnectionRefused);
    EXPECT_STREQ(copy.what(), "Server refused the Connection\n");
}

TEST(ThreadException, TextsOfTheTable)
{
    EXPECT_STREQ(ThreadException(ThreadException::errMutexAlreadyLocked).what(),
                 "Error Checking MutEx - Calling Thread has already locked this MutEx\n");
    EXPECT_STREQ(ThreadException(ThreadException::errThreadCreate).what(),
                 "Unable to create a process to support the new thread\n");
    // The cast reaches a value that has no text, which must give an empty string and not a null
    // pointer.
    EXPECT_STREQ(ThreadException(static_cast<ThreadException::ErrorCodes>(7)).what(), "");
}

}  // namespace
