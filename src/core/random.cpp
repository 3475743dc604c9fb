/*
 * Produces the random numbers of the game and the scripted ones for tests. A seed is spread over
 * four state words, next64 steps them, and Random maps the result to its range.
 */
#include "core/random.h"

#include <chrono>

namespace dravelin {

namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
    // `x` is a reference and moves on with each call, so the four calls in reseed yield different
    // words from one seed.
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

void GameRandom::reseed(std::uint64_t seed) {
    for (auto& s : s_)
        s = splitmix64(seed);
}

void GameRandom::reseedFromClock() {
    reseed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

std::uint64_t GameRandom::next64() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int GameRandom::Random(int n) {
    // Nothing is drawn here, so the sequence does not move.
    if (n <= 0)
        return 0;
    // Multiply-shift on the high 32 bits: exact, portable integer arithmetic.
    const std::uint64_t x = next64() >> 32;
    // Scales x from 0..2^32-1 down to 0..n-1: x = 2^31 with n = 7 gives 3.
    return static_cast<int>((x * static_cast<std::uint64_t>(n)) >> 32);
}

// Unlike GameRandom it uses up a value even for n <= 0, and that value must be 0. A value out of
// range has already been removed and counted when the exception is thrown.
int ScriptedRandom::Random(int n) {
    if (values_.empty())
        throw ScriptExhausted("scripted random source ran out after " + std::to_string(drawn_) +
                              " draws (asked Random(" + std::to_string(n) + "))");
    const int v = values_.front();
    values_.pop_front();
    ++drawn_;
    const int limit = n <= 0 ? 1 : n;
    if (v < 0 || v >= limit)
        throw ScriptExhausted("scripted value " + std::to_string(v) + " at draw " +
                              std::to_string(drawn_) + " is outside Random(" + std::to_string(n) +
                              ")");
    return v;
}

} // namespace dravelin
