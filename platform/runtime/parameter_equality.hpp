// Whether a component parameter keeps the value it had in the last render,
// so that a child whose parameters all kept theirs need not render again.
// A value is compared by value. Whatever may show something that changed
// behind the same address compares unequal: pointers of every kind (unless
// both are null), function objects without equality, and lists of them. Lists of records shared as
// std::shared_ptr<const std::vector<T>> are never changed once made, so they
// compare by identity, as records compare them.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace cantivale::platform::detail {

template <class T>
struct PointsAtChangeable : std::is_pointer<T> {};
template <class T>
struct PointsAtChangeable<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct PointsAtChangeable<std::shared_ptr<const std::vector<T>>> : std::false_type {};
template <class T>
struct PointsAtChangeable<std::weak_ptr<T>> : std::true_type {};
template <class T, class D>
struct PointsAtChangeable<std::unique_ptr<T, D>> : std::true_type {};

// Declared together, so that each finds the others for the values inside.
template <class T>
bool ParameterEqual(const T& a, const T& b);
template <class T>
bool ParameterEqual(const std::optional<T>& a, const std::optional<T>& b);
template <class T, class A>
bool ParameterEqual(const std::vector<T, A>& a, const std::vector<T, A>& b);
template <class T, class U>
bool ParameterEqual(const std::pair<T, U>& a, const std::pair<T, U>& b);

template <class T>
bool ParameterEqual(const std::optional<T>& a, const std::optional<T>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || ParameterEqual(*a, *b);
}

template <class T, class A>
bool ParameterEqual(const std::vector<T, A>& a, const std::vector<T, A>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!ParameterEqual(a[i], b[i])) return false;
  }
  return true;
}

template <class T, class U>
bool ParameterEqual(const std::pair<T, U>& a, const std::pair<T, U>& b) {
  return ParameterEqual(a.first, b.first) && ParameterEqual(a.second, b.second);
}

template <class T>
bool ParameterEqual(const T& a, const T& b) {
  if constexpr (PointsAtChangeable<T>::value) {
    if constexpr (requires { a == nullptr; }) {
      return a == nullptr && b == nullptr;
    } else {
      return false;
    }
  } else if constexpr (!std::equality_comparable<T>) {
    return false;
  } else {
    return a == b;
  }
}

}  // namespace cantivale::platform::detail
