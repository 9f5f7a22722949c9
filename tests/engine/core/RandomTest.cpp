/*
 * Checks the engine's random numbers against the C library's 48-bit generator, and that reseeding
 * repeats a stream whose values stay in range.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Random.h"
#include "support/Harness.h"

namespace {

class RandomTest : public ::testing::Test {
protected:
    eng::test::Harness h;
};

// The 48-bit generator is the POSIX one: the C library's gives the same
// sequence for the same seed.
TEST_F(RandomTest, FortyEightBitGeneratorMatchesPosix)
{
    for (long seed : {0L, 1L, 1767225600L, -5L}) {
        eng::random::srand48(seed);
        ::srand48(seed);
        for (int i = 0; i < 50; ++i) ASSERT_EQ(eng::random::lrand48(), ::lrand48()) << "seed " << seed;
        // The doubles continue from the state the 50 integers left, so both generators must have
        // advanced equally.
        for (int i = 0; i < 50; ++i) ASSERT_EQ(eng::random::drand48(), ::drand48()) << "seed " << seed;
    }
}

TEST_F(RandomTest, SeededStreamsRepeatAndStayInRange)
{
    h.seed(42);
    int first[20];
    for (int& v : first) v = eng::random::rand();
    // Reseeding must take the stream back to its first value.
    h.seed(42);
    for (int v : first) EXPECT_EQ(eng::random::rand(), v);
    for (int i = 0; i < 1000; ++i) {
        float u = eng::random::uniform();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        ASSERT_LE(eng::random::rand(), eng::random::kRandMax);
    }
}

}  // namespace
