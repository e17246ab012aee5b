#include "engine/random.h"

#include <cmath>

namespace engine {

Random& Random::get() {
    static Random r;
    return r;
}

int Random::range(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(gen_);
}

// What std::uniform_real_distribution<double>(0, 1) gives for this 64-bit engine,
// value for value (one draw scaled by 2^-64, kept below 1), without the long double
// logarithms the library works out on every call: particles ask a million times.
double Random::unit() {
    const double u = static_cast<double>(gen_() - std::mt19937_64::min()) * 0x1p-64;
    return u < 1.0 ? u : std::nextafter(1.0, 0.0);
}

}  // namespace engine
