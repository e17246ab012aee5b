#pragma once
// The game's one source of small random choices. Tests seed it so that a scenario
// replays the same way on every run.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static Random& get();
    void seed(uint64_t s) { gen_.seed(s); }
    // Uniform integer in [lo, hi], both ends included.
    int range(int lo, int hi);
    // Uniform in [0, 1).
    double unit();

private:
    std::mt19937_64 gen_{std::random_device{}()};
};

}  // namespace engine
