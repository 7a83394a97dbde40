// The engine's uniform random numbers, for choices that must not depend on the
// C library's generator (the game's own draws use lrand48). One generator for the
// process, seeded by the host (`--seed`), else from the system's entropy on first use.
// Results are the same on every platform for the same seed.
#pragma once
#include <cstdint>

namespace pond {

void seedRandom(uint64_t seed);
// A uniformly drawn integer in [lo, hi]; lo when hi <= lo.
int randomInt(int lo, int hi);
// A uniformly drawn double in [0, 1).
double randomUnit();

}  // namespace pond
