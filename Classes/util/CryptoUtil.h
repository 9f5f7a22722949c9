#pragma once

/// Digests for the payment signs. Static operations only.
class CryptoUtil {
public:
    /// Writes the 16-byte MD5 digest (RFC 1321) of `length` bytes at `data`.
    static void MD5(const void* data, int length, unsigned char out[16]);
};
