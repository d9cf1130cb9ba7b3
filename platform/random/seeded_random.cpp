#include "platform/random/seeded_random.hpp"

#include "core/errors.hpp"

#include <limits>

namespace cantivale::platform {

namespace {

constexpr std::int32_t kMBig = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMSeed = 161803398;

// 32-bit two's-complement subtraction: the method is defined on wrapping
// integers, and a large seed does make the table mixing wrap.
std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

SeededRandom::SeededRandom(std::int32_t seed) {
  const std::int32_t subtraction =
      seed == std::numeric_limits<std::int32_t>::min() ? kMBig : (seed < 0 ? -seed : seed);
  std::int32_t mj = kMSeed - subtraction;
  seed_array_[55] = mj;
  std::int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    const int ii = (21 * i) % 55;
    seed_array_[ii] = mk;
    mk = WrappingSubtract(mj, mk);
    if (mk < 0) mk += kMBig;  // a negative value plus the modulus never wraps
    mj = seed_array_[ii];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      seed_array_[i] = WrappingSubtract(seed_array_[i], seed_array_[1 + (i + 30) % 55]);
      if (seed_array_[i] < 0) seed_array_[i] += kMBig;
    }
  }
}

std::int32_t SeededRandom::InternalSample() {
  if (++next_ >= 56) next_ = 1;
  if (++next_p_ >= 56) next_p_ = 1;
  std::int32_t value = WrappingSubtract(seed_array_[next_], seed_array_[next_p_]);
  if (value == kMBig) --value;
  if (value < 0) value += kMBig;
  seed_array_[next_] = value;
  return value;
}

double SeededRandom::Sample() { return InternalSample() * (1.0 / kMBig); }

// Two integer draws: the first for the magnitude, the second for the sign,
// spread over the whole 32-bit range and mapped onto [0, 1).
double SeededRandom::SampleForLargeRange() {
  std::int32_t result = InternalSample();
  if (InternalSample() % 2 == 0) result = -result;
  double d = result;
  d += kMBig - 1;
  d /= 2.0 * kMBig - 1;
  return d;
}

std::int32_t SeededRandom::Next() { return InternalSample(); }

std::int32_t SeededRandom::Next(std::int32_t max_value) {
  if (max_value < 0) throw core::ArgumentOutOfRangeException("maxValue", "'maxValue' must be greater than zero.");
  return static_cast<std::int32_t>(Sample() * max_value);
}

std::int32_t SeededRandom::Next(std::int32_t min_value, std::int32_t max_value) {
  if (min_value > max_value) {
    throw core::ArgumentOutOfRangeException("minValue", "'minValue' cannot be greater than maxValue.");
  }
  const std::int64_t range = static_cast<std::int64_t>(max_value) - min_value;
  if (range <= kMBig) return static_cast<std::int32_t>(Sample() * static_cast<double>(range)) + min_value;
  return static_cast<std::int32_t>(static_cast<std::int64_t>(SampleForLargeRange() * static_cast<double>(range)) +
                                   min_value);
}

double SeededRandom::NextDouble() { return Sample(); }

}  // namespace cantivale::platform
