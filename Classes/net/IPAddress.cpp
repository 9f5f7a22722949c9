/*
 * Keeps one host address as raw network-order bytes, with a host name and a numeric text cached
 * beside them. Setting raw bytes marks both caches stale, while resolving a name refreshes the
 * name and leaves just the text stale. The getters rebuild a stale cache on first use, so they
 * write to the object and threads sharing one need their own locking. Reading the host name can
 * block on a reverse lookup, which runs under the process-wide resolver lock.
 */
#include "net/IPAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstring>

#include "net/SocketException.h"

MutualExclusion IPAddress::mutexKernelLock;

namespace {

/// Holds mutexKernelLock for one scope.
class KernelLock {
public:
    KernelLock() { IPAddress::mutexKernelLock.Lock(); }
    ~KernelLock() { IPAddress::mutexKernelLock.Unlock(); }
    KernelLock(const KernelLock&) = delete;
    KernelLock& operator=(const KernelLock&) = delete;
};

// Translates getaddrinfo codes into SocketException codes. The two guarded cases are compiled only
// where the platform defines those macros; an unlisted code travels along as the second argument
// of errUnknown.
SocketException resolverError(int error)
{
    switch (error) {
        case EAI_NONAME:
            return SocketException(SocketException::errBadHostName);
        case EAI_AGAIN:
        case EAI_FAIL:
            return SocketException(SocketException::errDNSError);
#ifdef EAI_NODATA
        case EAI_NODATA:
#endif
#ifdef EAI_ADDRFAMILY
        case EAI_ADDRFAMILY:
#endif
            return SocketException(SocketException::errNoIPAddress);
        default:
            return SocketException(SocketException::errUnknown, error);
    }
}

// Ten zero bytes and two 0xff bytes open an IPv4-mapped IPv6 address; the IPv4 address fills the
// remaining four.
const unsigned char kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};

}  // namespace

IPAddress::IPAddress() = default;

IPAddress::IPAddress(const IPAddress& other)
{
    *this = other;
}

IPAddress& IPAddress::operator=(const IPAddress& other)
{
    if (this == &other) return *this;
    family_ = other.family_;
    length_ = other.length_;
    hostName_ = other.hostName_;
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    hostNameStale_ = other.hostNameStale_;
    textStale_ = other.textStale_;
    // Stale text is not worth copying, since the copied flag makes GetAddressString() rebuild it
    // from the bytes.
    if (!textStale_) std::memcpy(text_, other.text_, sizeof text_);
    return *this;
}

void IPAddress::SetHostName(const char* name, bool ipv6)
{
    addrinfo hints{};
    hints.ai_family = ipv6 ? AF_INET6 : AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* answer = nullptr;
    // Held until the method returns or throws, so the answer is also read and freed under the
    // lock.
    KernelLock lock;
    int error = getaddrinfo(name, nullptr, &hints, &answer);
    // No member has changed yet, so a failed lookup leaves the previous address in place.
    if (error != 0) throw resolverError(error);
    if (answer == nullptr || answer->ai_addr == nullptr) {
        if (answer) freeaddrinfo(answer);
        throw SocketException(SocketException::errNoIPAddress);
    }
    family_ = answer->ai_family;
    if (family_ == AF_INET6) {
        length_ = 16;
        std::memcpy(bytes_, &reinterpret_cast<const sockaddr_in6*>(answer->ai_addr)->sin6_addr, 16);
    } else {
        length_ = 4;
        std::memset(bytes_, 0, sizeof bytes_);
        std::memcpy(bytes_, &reinterpret_cast<const sockaddr_in*>(answer->ai_addr)->sin_addr, 4);
    }
    // The name must be copied before freeaddrinfo(), which releases the canonical name too.
    // Without a canonical name, the requested one is kept.
    hostName_ = answer->ai_canonname ? answer->ai_canonname : name;
    freeaddrinfo(answer);
    hostNameStale_ = false;
    textStale_ = true;
}

IPAddress& IPAddress::operator=(const char* name)
{
    SetHostName(name, false);
    return *this;
}

void IPAddress::SetAddress(const unsigned char* bytes, bool ipv6)
{
    family_ = ipv6 ? AF_INET6 : AF_INET;
    length_ = ipv6 ? 16 : 4;
    std::memset(bytes_, 0, sizeof bytes_);
    std::memcpy(bytes_, bytes, static_cast<std::size_t>(length_));
    hostNameStale_ = true;
    textStale_ = true;
}

IPAddress& IPAddress::operator=(const in_addr& address)
{
    SetAddress(reinterpret_cast<const unsigned char*>(&address), false);
    return *this;
}

IPAddress& IPAddress::operator=(const in6_addr& address)
{
    SetAddress(reinterpret_cast<const unsigned char*>(&address), true);
    return *this;
}

bool IPAddress::operator==(const IPAddress& other) const
{
    // The host name takes no part: two objects with different names but the same bytes are equal.
    return family_ == other.family_ && length_ == other.length_ &&
           std::memcmp(bytes_, other.bytes_, static_cast<std::size_t>(length_)) == 0;
}

// Does a full lookup on each call, so it can block and throws when the name does not resolve. Only
// the first address of the answer is compared.
bool IPAddress::operator==(const char* text) const
{
    IPAddress other;
    other.SetHostName(text, family_ == AF_INET6);
    return *this == other;
}

bool IPAddress::operator==(const in_addr& address) const
{
    return family_ == AF_INET && std::memcmp(bytes_, &address, 4) == 0;
}

bool IPAddress::operator==(const in6_addr& address) const
{
    return family_ == AF_INET6 && std::memcmp(bytes_, &address, 16) == 0;
}

bool IPAddress::isMappedIPv4() const
{
    return family_ == AF_INET6 && std::memcmp(bytes_, kMappedPrefix, sizeof kMappedPrefix) == 0;
}

void IPAddress::ConvertToAddressFamily(int family)
{
    if (family != AF_INET && family != AF_INET6) throw SocketException(SocketException::errNoProtocolSupport);
    // Leaving early keeps the cached name and text, which SetAddress() would mark stale.
    if (family == family_) return;
    unsigned char converted[16] = {};
    if (family == AF_INET6) {
        std::memcpy(converted, kMappedPrefix, sizeof kMappedPrefix);
        std::memcpy(converted + 12, bytes_, 4);
    } else {
        if (!isMappedIPv4()) throw SocketException(SocketException::errCannotConvertToIPv4);
        std::memcpy(converted, bytes_ + 12, 4);
    }
    SetAddress(converted, family == AF_INET6);
}

// The pointer refers to this object's own buffer, whose content changes when the text is rebuilt
// for a new address.
const char* IPAddress::GetAddressString()
{
    if (textStale_) {
        if (inet_ntop(family_, bytes_, text_, sizeof text_) == nullptr) text_[0] = '\0';
        textStale_ = false;
    }
    return text_;
}

std::string IPAddress::GetUnmappedAddressString()
{
    std::string text = GetAddressString();
    if (isMappedIPv4() && text.compare(0, 7, "::ffff:") == 0) text.erase(0, 7);
    return text;
}

const char* IPAddress::GetHostName()
{
    if (hostNameStale_) {
        char name[NI_MAXHOST];
        int error = 0;
        {
            KernelLock lock;
            if (family_ == AF_INET6) {
                sockaddr_in6 address{};
                address.sin6_family = AF_INET6;
                std::memcpy(&address.sin6_addr, bytes_, 16);
                // NI_NAMEREQD turns a missing name into an error instead of numeric text, which
                // leads to the fallback below.
                error = getnameinfo(reinterpret_cast<sockaddr*>(&address), sizeof address, name, sizeof name, nullptr,
                                    0, NI_NAMEREQD);
            } else {
                sockaddr_in address{};
                address.sin_family = AF_INET;
                std::memcpy(&address.sin_addr, bytes_, 4);
                error = getnameinfo(reinterpret_cast<sockaddr*>(&address), sizeof address, name, sizeof name, nullptr,
                                    0, NI_NAMEREQD);
            }
        }
        hostName_ = error == 0 ? std::string(name) : std::string(GetAddressString());
        // The fallback text is cached as well, so a failed lookup is not repeated until the
        // address is set again.
        hostNameStale_ = false;
    }
    return hostName_.c_str();
}
