// The payment sign's digest: MD5 of the given bytes (RFC 1321 vectors).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "util/CryptoUtil.h"

namespace {

std::string hexDigest(const std::string& bytes, int length)
{
    unsigned char digest[16];
    CryptoUtil::MD5(bytes.data(), length, digest);
    std::string hex;
    for (unsigned char b : digest) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", b);
        hex += pair;
    }
    return hex;
}

TEST(CryptoUtil, DigestsTheGivenNumberOfBytes)
{
    EXPECT_EQ(hexDigest("", 0), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(hexDigest("abc", 3), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(hexDigest("abcdef", 3), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(hexDigest("message digest", 14), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(hexDigest(std::string("a\0b", 3), 3), "70350f6027bce3713f6b76473084309b");  // a NUL byte is a byte
}

}  // namespace
