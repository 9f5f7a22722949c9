/*
 * Exercises address resolution, conversion between IPv4 and IPv6, and the socket address structure
 * that carries an address and port. Expected values come from inet_pton, htons or literal text, so
 * they do not depend on the classes under test. Failures are compared by exception code through a
 * small helper.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "net/IPAddress.h"
#include "net/SocketAddress.h"
#include "net/SocketException.h"

namespace {

// Gives -1 when `fn` returns normally. Exceptions of other types pass through and fail the test.
int codeOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const SocketException& e) {
        return e.code();
    }
    return -1;
}

TEST(IPAddress, StartsAsLocalhost)
{
    IPAddress a;
    EXPECT_EQ(a.GetAddressFamily(), AF_INET);
    EXPECT_EQ(a.GetAddressLength(), 4);
    EXPECT_STREQ(a.GetAddressString(), "127.0.0.1");
    EXPECT_STREQ(a.GetHostName(), "localhost");
}

TEST(IPAddress, ResolvesNumericTextAndName)
{
    IPAddress a;
    a = "127.0.0.1";
    in_addr loopback{};
    inet_pton(AF_INET, "127.0.0.1", &loopback);
    EXPECT_TRUE(a == loopback);
    IPAddress b;
    b.SetHostName("localhost", false);
    EXPECT_TRUE(a == b);
    EXPECT_STREQ(b.GetAddressString(), "127.0.0.1");
}

TEST(IPAddress, UnknownHostIsCodeZero)
{
    IPAddress a;
    // The .invalid top-level domain is reserved and never resolves, so this needs no particular
    // network setup.
    EXPECT_EQ(codeOf([&] { a.SetHostName("no-such-host.invalid", false); }), SocketException::errBadHostName);
    // A failed resolution leaves the address as it was.
    EXPECT_STREQ(a.GetAddressString(), "127.0.0.1");
}

TEST(IPAddress, RawAddressMakesNameAndTextStale)
{
    IPAddress a;
    const unsigned char bytes[4] = {10, 1, 2, 3};
    // The object still held localhost's text, so the string must be derived again from the four
    // new bytes.
    a.SetAddress(bytes, false);
    EXPECT_STREQ(a.GetAddressString(), "10.1.2.3");
    in6_addr six{};
    inet_pton(AF_INET6, "2001:db8::1", &six);
    a = six;
    EXPECT_EQ(a.GetAddressLength(), 16);
    EXPECT_STREQ(a.GetAddressString(), "2001:db8::1");
    EXPECT_TRUE(a == six);
}

TEST(IPAddress, MappedConversionBothWays)
{
    IPAddress a;
    a = "127.0.0.1";
    // IPv4 is embedded in IPv6 as ::ffff:a.b.c.d, which is why this conversion can be undone
    // without loss.
    a.ConvertToAddressFamily(AF_INET6);
    EXPECT_EQ(a.GetAddressFamily(), AF_INET6);
    EXPECT_STREQ(a.GetAddressString(), "::ffff:127.0.0.1");
    EXPECT_EQ(a.GetUnmappedAddressString(), "127.0.0.1");
    a.ConvertToAddressFamily(AF_INET);
    EXPECT_STREQ(a.GetAddressString(), "127.0.0.1");

    in6_addr six{};
    inet_pton(AF_INET6, "2001:db8::1", &six);
    IPAddress b;
    b = six;
    // 2001:db8::1 lacks the ::ffff: prefix, so there is no IPv4 address to extract.
    EXPECT_EQ(codeOf([&] { b.ConvertToAddressFamily(AF_INET); }), SocketException::errCannotConvertToIPv4);
    EXPECT_EQ(codeOf([&] { b.ConvertToAddressFamily(AF_UNIX); }), SocketException::errNoProtocolSupport);
}

TEST(IPAddress, CopyAndCompare)
{
    IPAddress a;
    a = "127.0.0.1";
    IPAddress b(a);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(b == "127.0.0.1");
    const unsigned char other[4] = {127, 0, 0, 2};
    // Changing the copy must leave the original alone, or the two would still compare equal.
    b.SetAddress(other, false);
    EXPECT_FALSE(a == b);
}

TEST(SocketAddress, SizesAndPortInNetworkOrder)
{
    SocketAddress s;
    s.SetFamily(AF_INET);
    // 16 is the size of sockaddr_in; the 28 below is that of sockaddr_in6.
    EXPECT_EQ(s.Size(), 16u);
    s.SetPort(18888);
    EXPECT_EQ(s.GetPort(), 18888);
    // 18888 is 0x49c8, stored as bytes 49 c8 whatever the host's byte order.
    EXPECT_EQ(reinterpret_cast<const sockaddr_in*>(s.Generic())->sin_port, htons(18888));
    s.SetFamily(AF_INET6);
    EXPECT_EQ(s.Size(), 28u);
    IPAddress a;
    a = "127.0.0.1";
    s.SetAddress(a);
    s.SetPort(7);
    IPAddress back;
    s.GetAddress(back);
    EXPECT_TRUE(back == a);
    EXPECT_EQ(s.GetPort(), 7);
}

}  // namespace
