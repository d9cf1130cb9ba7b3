// A component's parameters: the public members it lists in Parameters().
// Before the parent's configure sets them, each goes back to the value a new
// instance has, so one the parent leaves unset this render has its default
// rather than the value of an earlier render; what they held is kept to tell
// whether the render changed any of them (see parameter_equality.hpp).
//
//   class Badge : public ComponentBase {
//    public:
//     std::string Label;
//     bool Warn = false;
//     static constexpr auto Parameters() { return std::tuple(&Badge::Label, &Badge::Warn); }
//     ...
//   };
//
// Every public member a parent may set belongs in the list: one left out
// keeps its value across renders and a change of it alone does not render
// the child again.
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/runtime/parameter_equality.hpp"

namespace cantivale::platform::detail {

template <class T>
concept ListsParameters = requires {
  T::Parameters();
};

// The type of the member a member pointer names.
template <class M>
struct MemberType;
template <class C, class V>
struct MemberType<V C::*> {
  using type = V;
};

template <class Members>
struct ValuesOf;
template <class... M>
struct ValuesOf<std::tuple<M...>> {
  using type = std::tuple<typename MemberType<M>::type...>;
};

template <class T>
using ParameterValues = typename ValuesOf<decltype(T::Parameters())>::type;

template <class T>
using ParameterIndices = std::make_index_sequence<std::tuple_size_v<ParameterValues<T>>>;

// A new instance's parameters, made once per type.
template <class T>
const T& DefaultInstance() {
  static const T instance{};
  return instance;
}

template <class T, std::size_t... I>
ParameterValues<T> TakeParameters(T& component, std::index_sequence<I...>) {
  [[maybe_unused]] constexpr auto members = T::Parameters();
  [[maybe_unused]] const T& defaults = DefaultInstance<T>();
  return ParameterValues<T>(std::exchange(component.*std::get<I>(members), defaults.*std::get<I>(members))...);
}

// Takes the parameters out of component, leaving each at its default.
template <class T>
ParameterValues<T> TakeParameters(T& component) {
  return TakeParameters(component, ParameterIndices<T>());
}

template <class T, std::size_t... I>
bool SameParameters(const ParameterValues<T>& earlier, const T& component, std::index_sequence<I...>) {
  [[maybe_unused]] constexpr auto members = T::Parameters();
  return (ParameterEqual(std::get<I>(earlier), component.*std::get<I>(members)) && ...);
}

// Whether component's parameters are equal to the earlier ones.
template <class T>
bool SameParameters(const ParameterValues<T>& earlier, const T& component) {
  return SameParameters(earlier, component, ParameterIndices<T>());
}

}  // namespace cantivale::platform::detail
