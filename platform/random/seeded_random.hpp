// A seeded pseudo-random generator: Knuth's subtractive method in the table
// layout of Numerical Recipes (56-entry table, slot 0 unused; two read indices
// 21 apart; modulus 2^31 - 1). The same seed always yields the same sequence,
// so anything drawn from it (a decorative pattern, say) is reproducible.
//
//   SeededRandom random(154);
//   double d = random.NextDouble();  // in [0, 1)
//   int die = random.Next(1, 7);     // 1..6
#pragma once

#include <array>
#include <cstdint>

namespace cantivale::platform {

class SeededRandom {
 public:
  explicit SeededRandom(std::int32_t seed);

  // A draw in [0, 2147483647).
  std::int32_t Next();
  // A draw in [0, max_value); max_value must not be negative.
  std::int32_t Next(std::int32_t max_value);
  // A draw in [min_value, max_value); min_value must not exceed max_value.
  std::int32_t Next(std::int32_t min_value, std::int32_t max_value);
  // A draw in [0, 1).
  double NextDouble();

 private:
  std::int32_t InternalSample();
  double Sample();
  double SampleForLargeRange();

  std::array<std::int32_t, 56> seed_array_{};
  int next_ = 0;
  int next_p_ = 21;
};

}  // namespace cantivale::platform
