// The run's pseudo-random generator: SplitMix64 over one 64-bit state kept in the interpreter record.
// Small, fast, allocation-free and good enough for games and simulations; not for cryptography.
#include "eval/random.h"

#include <bit>
#include <cstdint>

#include "exec/interpreter.h"

namespace tarnwick {

void seedRandom(Interpreter& interp, double seed) {
    // Every bit of the seed matters, so TIMER seeds a fraction of a second apart start different sequences.
    interp.randomState = std::bit_cast<uint64_t>(seed);
}

double nextRandom(Interpreter& interp) {
    uint64_t z = (interp.randomState += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 53 bits fill a double's mantissa exactly, so the result never reaches 1.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace tarnwick
