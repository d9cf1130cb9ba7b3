// Value records: one reflection helper gives every record of the system its
// text form, hash and member walk, so the records themselves stay plain
// aggregates with a defaulted operator==.
//
//   struct Song { Guid Id; Text Artist; ... bool operator==(const Song&) const = default; };
//   CANTIVALE_RECORD(Song, (Id, Artist, Title, Year, Extra))
//
//   ToString(song)            -> "Song { Id = ..., Artist = ABBA, ... }"
//   std::hash<Song>{}(song)   -> combines the type with every member
//
// Conventions the records follow:
// - absent text is `Text` (std::optional<std::string>): absent differs from empty;
// - lists are `List<T>` (shared immutable vectors): equality is by identity;
// - a mutable object inside a record is a `std::shared_ptr<C>`: equality by
//   identity, text by `ObjectText(const C&)` found next to `C`;
// - floating-point members are `Real`, whose equality lets NaN equal itself;
// - a computed member is a const member function named in the member list: it
//   appears in the text form after the data members and nowhere else.
#pragma once

#include "core/value_types.hpp"

#include <boost/container_hash/hash.hpp>
#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <boost/url/grammar/ci_string.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace cantivale::core {

template <class T>
concept Record = requires(const T* p) {
  { RecordName(p) } -> std::convertible_to<std::string_view>;
};

template <class E>
concept DescribedEnum = std::is_enum_v<E> && boost::describe::has_describe_enumerators<E>::value;

// The member name of an enum value, or nothing for a value without a name.
template <DescribedEnum E>
std::optional<std::string_view> EnumName(E value) {
  std::optional<std::string_view> name;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
    if (!name && d.value == value) name = d.name;
  });
  return name;
}

// The value whose member name equals `name`; case-insensitively (ASCII) when asked.
template <DescribedEnum E>
std::optional<E> ParseEnumName(std::string_view name, bool ignore_case = false) {
  auto same = [&](std::string_view a) {
    return ignore_case ? boost::urls::grammar::ci_is_equal(a, name) : a == name;
  };
  std::optional<E> found;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
    if (!found && same(d.name)) found = d.value;
  });
  return found;
}

template <class T>
std::string ToString(const T& value);

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Lists and maps: shared immutable containers, compared and hashed by identity.
template <class T>
struct IsList : std::false_type {};
template <class C>
    struct IsList<std::shared_ptr<const C>> : std::bool_constant < requires(const C& c) {
  c.size();
} > {};

// A mutable object held by reference (a player named in a result): compared
// and hashed by identity, shown by the `ObjectText(const C&)` of its type.
template <class T>
struct IsObjectRef : std::false_type {};
template <class C>
struct IsObjectRef<std::shared_ptr<C>> : std::is_class<C> {};

template <class N>
std::string NumberText(N n) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
  return std::string(buffer, end);
}

inline std::string RealText(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  return NumberText(d);
}

template <class T>
std::string ValueText(const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    return v;
  } else if constexpr (IsOptional<T>::value) {
    return v ? ValueText(*v) : std::string();
  } else if constexpr (IsList<T>::value) {
    return v ? "List(" + NumberText(v->size()) + ")" : std::string();
  } else if constexpr (std::is_same_v<T, bool>) {
    return v ? "True" : "False";
  } else if constexpr (std::is_same_v<T, Real>) {
    return RealText(v.Value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return RealText(v);
  } else if constexpr (std::is_integral_v<T>) {
    return NumberText(v);
  } else if constexpr (DescribedEnum<T>) {
    auto name = EnumName(v);
    return name ? std::string(*name) : NumberText(static_cast<std::underlying_type_t<T>>(v));
  } else if constexpr (std::is_same_v<T, Guid>) {
    return boost::uuids::to_string(v);
  } else if constexpr (IsObjectRef<T>::value) {
    return v ? ObjectText(*v) : std::string();
  } else {
    static_assert(Record<T>, "no text form for this member type");
    return ToString(v);
  }
}

template <class T>
std::size_t ValueHash(const T& v);

template <class T>
std::size_t RecordHash(const T& record);

template <class T>
std::size_t ValueHash(const T& v) {
  if constexpr (IsOptional<T>::value) {
    return v ? ValueHash(*v) ^ 0x9e3779b9u : 0;
  } else if constexpr (IsList<T>::value) {
    return std::hash<const void*>{}(v.get());
  } else if constexpr (std::is_same_v<T, Real>) {
    if (std::isnan(v.Value)) return 0x7ff8;
    return v.Value == 0 ? 0 : std::hash<double>{}(v.Value);
  } else if constexpr (std::is_same_v<T, Guid>) {
    return boost::uuids::hash_value(v);
  } else if constexpr (Record<T>) {
    return RecordHash(v);
  } else {
    return std::hash<T>{}(v);
  }
}

template <class T>
std::size_t RecordHash(const T& record) {
  std::size_t seed = std::hash<std::string_view>{}(RecordName(static_cast<const T*>(nullptr)));
  using Data = boost::describe::describe_members<T, boost::describe::mod_public>;
  boost::mp11::mp_for_each<Data>([&](auto d) { boost::hash_combine(seed, ValueHash(record.*d.pointer)); });
  return seed;
}

}  // namespace detail

// The record's text form, or the value's text as it appears inside one. A
// record whose namespace declares `std::string RecordText(const R&)` (one
// that masks its secrets) is shown by it wherever it appears: on its own,
// in an optional, nested in another record or streamed.
template <class T>
std::string ToString(const T& value) {
  if constexpr (!Record<T>) {
    return detail::ValueText(value);
  } else if constexpr (requires {
                         { RecordText(value) } -> std::convertible_to<std::string>;
                       }) {
    return RecordText(value);
  } else {
    std::string out(RecordName(static_cast<const T*>(nullptr)));
    out += " {";
    bool first = true;
    auto add = [&](std::string_view name, const std::string& text) {
      out += first ? " " : ", ";
      first = false;
      out += name;
      out += " = ";
      out += text;
    };
    using Data = boost::describe::describe_members<T, boost::describe::mod_public>;
    using Computed =
        boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_function>;
    boost::mp11::mp_for_each<Data>([&](auto d) { add(d.name, detail::ValueText(value.*d.pointer)); });
    boost::mp11::mp_for_each<Computed>([&](auto d) { add(d.name, detail::ValueText((value.*d.pointer)())); });
    out += first ? "}" : " }";
    return out;
  }
}

template <Record T>
std::size_t Hash(const T& record) {
  return detail::RecordHash(record);
}

}  // namespace cantivale::core

// Declares a record: its members for reflection, its name, and stream output
// (used by test failure messages). Place right after the struct, in its
// namespace. The generated functions are marked maybe-unused: a record
// declared in an unnamed namespace gets them with internal linkage, and a
// source that never streams it must still compile without warnings.
#define CANTIVALE_RECORD(Type, Members)                                                        \
  BOOST_DESCRIBE_STRUCT(Type, (), Members)                                                     \
  [[maybe_unused]] inline constexpr std::string_view RecordName(const Type*) { return #Type; } \
  [[maybe_unused]] inline std::ostream& operator<<(std::ostream& os, const Type& r) {          \
    return os << ::cantivale::core::ToString(r);                                               \
  }

// Declares an enum's member names for reflection and stream output.
#define CANTIVALE_ENUM(Type, ...)                                              \
  BOOST_DESCRIBE_ENUM(Type, __VA_ARGS__)                                       \
  [[maybe_unused]] inline std::ostream& operator<<(std::ostream& os, Type v) { \
    return os << ::cantivale::core::ToString(v);                               \
  }

template <cantivale::core::Record T>
struct std::hash<T> {
  std::size_t operator()(const T& record) const { return cantivale::core::Hash(record); }
};
