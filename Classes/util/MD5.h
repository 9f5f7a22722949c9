#pragma once
#include <cstddef>

/// State of one MD5 digest (RFC 1321) in progress. Plain value; its content
/// belongs to the qv_MD5_* functions.
struct qv_MD5_CTX {
    alignas(8) unsigned char state[128];
};

/// Starts a digest.
void qv_MD5_Init(qv_MD5_CTX* context);
/// Adds `length` bytes; may be called any number of times.
void qv_MD5_Update(qv_MD5_CTX* context, const void* data, std::size_t length);
/// Writes the 16-byte digest and clears the context.
void qv_MD5_Final(unsigned char digest[16], qv_MD5_CTX* context);
