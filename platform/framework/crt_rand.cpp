#include "platform/framework/crt_rand.h"

#include <cstdint>

namespace {
// The linear congruential generator of the classic C runtimes; the starting seed is 1, as when
// srand was never called.
uint32_t g_state = 1;
}  // namespace

int vel::Rand() {
  g_state = g_state * 214013u + 2531011u;
  return static_cast<int>((g_state >> 16) & 0x7FFF);
}

void vel::SeedRand(unsigned int seed) { g_state = seed; }
