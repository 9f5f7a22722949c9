#pragma once
#include <netinet/in.h>

#include <string>

#include "net/MutualExclusion.h"

/// One host address (IPv4 or IPv6) with its host name and numeric text,
/// each built on demand. Plain value. Resolver failures throw
/// SocketException; every resolver call holds mutexKernelLock.
class IPAddress {
public:
    /// "localhost", IPv4 127.0.0.1.
    IPAddress();
    IPAddress(const IPAddress& other);
    IPAddress& operator=(const IPAddress& other);

    /// Resolves `name` (IPv6 when `ipv6`, else IPv4); takes the canonical
    /// name and the first address of the answer. Throws code 0 (host not
    /// found), 1 (no address), 2 (try again / resolver failure) or 35.
    void SetHostName(const char* name, bool ipv6);
    /// SetHostName(name, false).
    IPAddress& operator=(const char* name);
    /// Takes a raw address in network order (16 bytes when `ipv6`, else 4).
    void SetAddress(const unsigned char* bytes, bool ipv6);
    IPAddress& operator=(const in_addr& address);
    IPAddress& operator=(const in6_addr& address);

    /// Equal when family, length and bytes match.
    bool operator==(const IPAddress& other) const;
    /// `text` is resolved in this address's family first.
    bool operator==(const char* text) const;
    bool operator==(const in_addr& address) const;
    bool operator==(const in6_addr& address) const;

    /// IPv4 to IPv6 builds the mapped form ::ffff:a.b.c.d; IPv6 to IPv4 only
    /// for a mapped address (else code 5); any other family is code 3.
    void ConvertToAddressFamily(int family);

    /// The numeric text, built when stale.
    const char* GetAddressString();
    /// The text without the "::ffff:" prefix of a mapped IPv4 address.
    std::string GetUnmappedAddressString();
    /// The host name, looked up from the address when stale (the text when
    /// the look-up finds none).
    const char* GetHostName();

    int GetAddressFamily() const { return family_; }
    int GetAddressLength() const { return length_; }
    const unsigned char* GetAddressBytes() const { return bytes_; }
    bool IsIPv6() const { return family_ == AF_INET6; }

    /// Serialises every resolver call: the resolver's answers live in shared storage.
    static MutualExclusion mutexKernelLock;

private:
    bool isMappedIPv4() const;

    int family_ = AF_INET;
    int length_ = 4;
    std::string hostName_ = "localhost";
    unsigned char bytes_[16] = {127, 0, 0, 1};
    char text_[INET6_ADDRSTRLEN] = "127.0.0.1";
    bool hostNameStale_ = false;
    bool textStale_ = false;
};
