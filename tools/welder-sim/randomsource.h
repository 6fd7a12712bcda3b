#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <random>

namespace fdx::sim {

// Seeded numbers that come out the same on every build: the engine's sequence is fixed by the
// language standard, and the ranges are cut here rather than by the library's distributions.
class RandomSource {
  public:
    explicit RandomSource(std::uint64_t seed) : engine_(seed) {}

    // A whole number from lo to hi, both included.
    int between(int lo, int hi) {
        const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
        return lo + static_cast<int>(engine_() % span);
    }
    double real(double lo, double hi) {
        return lo + static_cast<double>(engine_() >> 11) * 0x1.0p-53 * (hi - lo);
    }
    bool percent(int chance) { return between(0, 99) < chance; }

    template <typename T, std::size_t N> const T& pick(const std::array<T, N>& items) {
        return items[static_cast<std::size_t>(between(0, static_cast<int>(N) - 1))];
    }

  private:
    std::mt19937_64 engine_;
};

} // namespace fdx::sim
