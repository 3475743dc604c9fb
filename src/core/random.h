// The one source of chance. Every rule draws through Random(n): a whole number
// from 0 to n - 1, and 0 when n is 0.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>

namespace dravelin {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform 0 .. n-1; 0 for n <= 0.
    virtual int Random(int n) = 0;
};

// Our own generator (xoshiro256**) with our own range mapping, so that one
// seed plays the same game on every platform and compiler.
class GameRandom final : public RandomSource {
public:
    explicit GameRandom(std::uint64_t seed) { reseed(seed); }
    void reseed(std::uint64_t seed);
    // Seeds from the clock, as the game does at start and for every new game.
    void reseedFromClock();
    int Random(int n) override;
    std::uint64_t next64();

private:
    std::uint64_t s_[4]{};
};

// A source for tests that hands out the values it was given, one per draw.
// Running out, or a value outside 0 .. n-1, is a test error and throws.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<int> values) : values_(values) {}
    void push(int value) { values_.push_back(value); }
    void push(std::initializer_list<int> values) { push(values.begin(), values.end()); }
    template <class It> void push(It first, It last) { values_.insert(values_.end(), first, last); }
    std::size_t remaining() const { return values_.size(); }
    std::size_t drawn() const { return drawn_; }
    int Random(int n) override;

private:
    std::deque<int> values_;
    std::size_t drawn_ = 0;
};

class ScriptExhausted : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace dravelin
