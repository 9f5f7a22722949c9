/*
 * Keeps two independent generators, so seeding or drawing from one never shifts the other's
 * sequence. Both start from fixed states, which makes an unseeded run repeatable.
 */
#include "engine/core/Random.h"

namespace eng::random {

namespace {

constexpr std::uint64_t kMask48 = (std::uint64_t{1} << 48) - 1;
std::uint64_t lcg48 = 0x1234ABCD330EULL;
std::uint64_t randState = 1;

std::uint64_t next48()
{
    lcg48 = (lcg48 * 0x5DEECE66DULL + 0xBULL) & kMask48;
    return lcg48;
}

}  // namespace

void srand48(long seed)
{
    // Only the low 32 bits of seed count; they become the top 32 of the 48 state bits.
    lcg48 = ((static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) << 16) | 0x330EULL) & kMask48;
}

long lrand48()
{
    // Dropping 17 of 48 bits leaves 31, so the result is never negative.
    return static_cast<long>(next48() >> 17);
}

double drand48()
{
    return static_cast<double>(next48()) / static_cast<double>(std::uint64_t{1} << 48);
}

void srand(unsigned seed)
{
    randState = seed;
}

int rand()
{
    // 64-bit LCG (Knuth's MMIX constants); the high bits are the output.
    randState = randState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((randState >> 33) & kRandMax);
}

float uniform()
{
    auto v = static_cast<float>(static_cast<double>(rand()) / 2147483648.0);
    return v < 1.0f ? v : 0.99999994f;  // float rounding must not reach 1
}

}  // namespace eng::random
