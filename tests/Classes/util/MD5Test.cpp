/*
 * Checks the MD5 routines against published vectors, with each message fed whole and in small
 * pieces, and checks the context after the digest is taken. One digest needs Init, then an Update
 * for each piece, then Final, all on the same context. Digests are compared as lower-case hex
 * text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/TableTest.h"
#include "util/MD5.h"

namespace {

std::string hex(const unsigned char* digest)
{
    std::string out;
    // Two hex digits and the NUL that snprintf adds.
    char two[3];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        out += two;
    }
    return out;
}

std::string md5(const std::string& message, std::size_t piece)
{
    qv_MD5_CTX context;
    qv_MD5_Init(&context);
    // The last piece may be short: 80 bytes in sevens make eleven full updates and one of 3. An
    // empty message makes no update at all. The piece size must be above 0, or the loop would not
    // advance.
    for (std::size_t at = 0; at < message.size(); at += piece) {
        qv_MD5_Update(&context, message.data() + at, std::min(piece, message.size() - at));
    }
    unsigned char digest[16];
    qv_MD5_Final(digest, &context);
    return hex(digest);
}

// Columns: name, message, digest (the test suite of RFC 1321, appendix A.5).
struct Vector {
    const char* name;
    const char* message;
    const char* digest;
};
void PrintTo(const Vector& v, std::ostream* os)
{
    *os << v.name;
}

class Rfc1321 : public ::testing::TestWithParam<Vector> {};

TEST_P(Rfc1321, DigestInOnePieceAndInSevenByteUpdates)
{
    EXPECT_EQ(md5(GetParam().message, 1 << 20), GetParam().digest);
    // MD5 works on 64-byte blocks, which 7 does not divide. With the 80 digits, the tenth update
    // runs from byte 63 to 70 and so crosses a block border.
    EXPECT_EQ(md5(GetParam().message, 7), GetParam().digest);
}

INSTANTIATE_TEST_SUITE_P(
    MD5, Rfc1321,
    ::testing::Values(Vector{"empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
                      Vector{"a", "a", "0cc175b9c0f1b6a831c399e269772661"},
                      Vector{"abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
                      Vector{"messageDigest", "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                      Vector{"alphabet", "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
                      Vector{"alphanumeric", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                             "d174ab98d277d9f5a5611c2c9f419d9f"},
                      Vector{"digits",
                             "1234567890123456789012345678901234567890"
                             "1234567890123456789012345678901234567890",
                             "57edf4a22be3c955ac49da2e2107b67a"}),
    eng::test::RowName());

TEST(MD5, FinalClearsTheContext)
{
    qv_MD5_CTX context;
    qv_MD5_Init(&context);
    qv_MD5_Update(&context, "abc", 3);
    unsigned char digest[16];
    // Final ends the use of the context; another digest would have to start with Init again.
    qv_MD5_Final(digest, &context);
    for (unsigned char b : context.state) ASSERT_EQ(b, 0);
}

}  // namespace
