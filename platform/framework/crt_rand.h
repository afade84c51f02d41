// The C runtime's random numbers as the drawing tools expect them: 0 to 32767, from a seedable
// generator of our own, so the same seed gives the same sequence on every machine.
#pragma once

constexpr int VEL_RAND_MAX = 32767;

namespace vel {
int Rand();
void SeedRand(unsigned int seed);
}  // namespace vel
