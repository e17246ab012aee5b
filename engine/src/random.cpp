#include "engine/random.h"

namespace engine {

Random& Random::get() {
    static Random r;
    return r;
}

int Random::range(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(gen_);
}

double Random::unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

}  // namespace engine
