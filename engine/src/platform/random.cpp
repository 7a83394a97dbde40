/*
 * Draws ints and doubles from one shared generator under a mutex, repeatable after seedRandom and
 * otherwise seeded from std::random_device on the first draw.
 */
#include "pond/random.h"

#include <mutex>
#include <random>

namespace pond {
namespace {

// xoshiro256** seeded through splitmix64: small, fast, and the same on every
// standard library (std::uniform_int_distribution is not).
struct Generator {
    uint64_t s[4] = {0, 0, 0, 0};
    bool seeded = false;

    static uint64_t splitmix(uint64_t& x) {
        uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    void seed(uint64_t value) {
        // splitmix advances value through its reference, so the four words differ and cannot all
        // be zero, a state next() would never leave.
        for (uint64_t& word : s) word = splitmix(value);
        seeded = true;
    }
    // The caller must hold g_mutex: neither the lazy seeding nor the state update is atomic.
    uint64_t next() {
        if (!seeded) {
            std::random_device device;
            seed((uint64_t(device()) << 32) ^ device());
        }
        const uint64_t result = rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

std::mutex g_mutex;
Generator g_generator;

}  // namespace

void seedRandom(uint64_t seed) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_generator.seed(seed);
}

int randomInt(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened first because hi - lo can overflow int. For -2..3 the span is 6, and x % 6 == 5
    // gives 3.
    const uint64_t span = uint64_t(int64_t(hi) - int64_t(lo)) + 1;
    // Rejection keeps every value equally likely: drop the top partial block of 2^64.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::lock_guard<std::mutex> lock(g_mutex);
    uint64_t x;
    do x = g_generator.next();
    while (x >= limit);
    return int(int64_t(lo) + int64_t(x % span));
}

double randomUnit() {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The top 53 bits fit a double exactly, so the result runs from 0 to 1 - 2^-53 and never
    // rounds up to 1.
    return double(g_generator.next() >> 11) * 0x1.0p-53;
}

}  // namespace pond
