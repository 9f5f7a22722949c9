#pragma once
#include <cstdint>

/// The process's seedable chance: a 48-bit linear congruential generator
/// behind srand48/lrand48/drand48 (the POSIX constants), and a separate
/// deterministic rand(). Main thread only. Tests seed both.
namespace eng::random {

void srand48(long seed);
/// 0 .. 2^31-1
long lrand48();
/// [0, 1)
double drand48();

constexpr int kRandMax = 0x7fffffff;
void srand(unsigned seed);
/// 0 .. kRandMax
int rand();
/// Uniform in [0, 1), from the rand() stream.
float uniform();

}  // namespace eng::random
