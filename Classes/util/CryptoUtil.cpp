/*
 * One-shot MD5 over a local context; a negative length is hashed as zero bytes.
 */
#include "util/CryptoUtil.h"

#include "util/MD5.h"

void CryptoUtil::MD5(const void* data, int length, unsigned char out[16])
{
    qv_MD5_CTX context;
    qv_MD5_Init(&context);
    qv_MD5_Update(&context, data, length > 0 ? static_cast<std::size_t>(length) : 0);
    qv_MD5_Final(out, &context);
}
