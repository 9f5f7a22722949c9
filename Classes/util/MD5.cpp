/*
 * Runs MD5 through the nettle library, whose own state is built inside the caller's opaque buffer,
 * so users of the header need no nettle types. Init must come before Update and Final.
 */
#include "util/MD5.h"

#include <nettle/md5.h>

#include <cstdint>
#include <cstring>
#include <new>

static_assert(sizeof(md5_ctx) <= sizeof(qv_MD5_CTX::state), "qv_MD5_CTX too small for the digest state");
static_assert(alignof(md5_ctx) <= 8, "qv_MD5_CTX alignment too small");

namespace {

md5_ctx* stateOf(qv_MD5_CTX* context)
{
    return std::launder(reinterpret_cast<md5_ctx*>(context->state));
}

}  // namespace

void qv_MD5_Init(qv_MD5_CTX* context)
{
    md5_init(new (context->state) md5_ctx);
}

void qv_MD5_Update(qv_MD5_CTX* context, const void* data, std::size_t length)
{
    md5_update(stateOf(context), length, static_cast<const std::uint8_t*>(data));
}

void qv_MD5_Final(unsigned char digest[16], qv_MD5_CTX* context)
{
    md5_digest(stateOf(context), MD5_DIGEST_SIZE, digest);
    // All zeros is no starting state; another digest needs qv_MD5_Init again.
    std::memset(context->state, 0, sizeof context->state);
}
