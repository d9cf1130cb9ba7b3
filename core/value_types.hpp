// The value types records are made of, without the reflection machinery of
// core/record.hpp: a header that only holds or passes these values includes
// this one.
//
//   Text name;                         // absent differs from empty
//   List<Song> songs = MakeList<Song>({song});
//   Real score = 0.5;                  // NaN equals NaN
#pragma once

#include <boost/uuid/uuid.hpp>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cantivale::core {

using Text = std::optional<std::string>;
using Guid = boost::uuids::uuid;

template <class T>
using List = std::shared_ptr<const std::vector<T>>;

// A new list object holding the given elements.
template <class T>
List<T> MakeList(std::vector<T> items = {}) {
  return std::make_shared<const std::vector<T>>(std::move(items));
}

// A read-only map inside a record; like a list, it compares by identity.
template <class K, class V>
using Map = std::shared_ptr<const std::map<K, V>>;

// A double with value semantics: NaN equals NaN, and +0 equals -0.
struct Real {
  double Value = 0;
  constexpr Real() = default;
  constexpr Real(double value) : Value(value) {}       // NOLINT: implicit on purpose
  constexpr operator double() const { return Value; }  // NOLINT
  friend bool operator==(Real a, Real b) {
    return (std::isnan(a.Value) && std::isnan(b.Value)) || a.Value == b.Value;
  }
};

}  // namespace cantivale::core
