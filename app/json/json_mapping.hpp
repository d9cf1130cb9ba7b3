// The JSON form of every value record, built once on the record reflection:
// the one setting for all backend bodies and the stored advertising patch.
//
//   boost::json::value body = ToJson(ResolveRequest{"https://...", "spotify", false});
//   // {"code":"https://...","serviceKey":"spotify","force":false}
//   std::optional<ResolveResponse> reply = ReadJson<ResolveResponse>(text);  // nothing for null
//
// Writing: member names in camel case, every data member written (absent ones
// as null), computed members left out, enums by member name (a value without
// a name as its number), GUIDs hyphenated, date-times in ISO 8601 with offset.
// Reading: member names matched ignoring letter case, unknown members ignored,
// missing ones left at their defaults, numbers also from strings, enums from
// names in any case or from integers. A list that is missing or null reads as
// a new empty list, so a reader of a reply can walk every list it holds. A value of the wrong kind throws
// boost::system::system_error, as text that is not JSON does.
#pragma once

#include "app/json/date_time_offset.hpp"
#include "app/json/json_scalars.hpp"
#include "core/guid.hpp"
#include "core/record.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace cantivale::app::json {

namespace detail {

template <class T>
struct ListTraits : std::false_type {};
template <class T>
struct ListTraits<core::List<T>> : std::true_type {
  using Element = T;
};

template <class T>
struct MapTraits : std::false_type {};
template <class K, class V>
struct MapTraits<core::Map<K, V>> : std::true_type {
  using Key = K;
  using Mapped = V;
};

template <class T>
constexpr bool IsFloating = std::is_floating_point_v<T> || std::is_same_v<T, core::Real>;

template <class T>
constexpr bool IsWholeNumber = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class K>
std::string KeyText(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else {
    static_assert(IsWholeNumber<K>, "map keys are texts or whole numbers");
    return std::to_string(key);
  }
}

template <class K>
K KeyFromText(std::string_view text) {
  if constexpr (std::is_same_v<K, std::string>) {
    return std::string(text);
  } else {
    return static_cast<K>(ReadInt64(boost::json::value(text)));
  }
}

// Gives every list member that holds no list a new empty one.
template <class T>
void FillMissingLists(T& record) {
  boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
    using Member = std::remove_cvref_t<decltype(record.*member.pointer)>;
    if constexpr (ListTraits<Member>::value) {
      if (!(record.*member.pointer)) record.*member.pointer = core::MakeList<typename ListTraits<Member>::Element>();
    }
  });
}

}  // namespace detail

template <class T>
boost::json::value ToJson(const T& value);

template <class T>
T FromJson(const boost::json::value& json);

template <class T>
boost::json::value ToJson(const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return boost::json::value(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return value;
  } else if constexpr (std::is_integral_v<T>) {
    return value;
  } else if constexpr (detail::IsFloating<T>) {
    return detail::WriteDouble(static_cast<double>(value));
  } else if constexpr (core::DescribedEnum<T>) {
    if (auto name = core::EnumName(value)) return boost::json::value(*name);
    return static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (std::is_same_v<T, core::Guid>) {
    return boost::json::value(core::GuidText(value));
  } else if constexpr (std::is_same_v<T, DateTimeOffset>) {
    return boost::json::value(value.Format());
  } else if constexpr (core::detail::IsOptional<T>::value) {
    return value ? ToJson(*value) : boost::json::value(nullptr);
  } else if constexpr (detail::ListTraits<T>::value) {
    if (!value) return nullptr;
    boost::json::array array;
    array.reserve(value->size());
    for (const auto& element : *value) array.push_back(ToJson(element));
    return array;
  } else if constexpr (detail::MapTraits<T>::value) {
    if (!value) return nullptr;
    boost::json::object object;
    for (const auto& [key, mapped] : *value) object[detail::KeyText(key)] = ToJson(mapped);
    return object;
  } else {
    static_assert(core::Record<T>, "no JSON form for this type");
    boost::json::object object;
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
        [&](auto member) { object[detail::CamelCase(member.name)] = ToJson(value.*member.pointer); });
    return object;
  }
}

template <class T>
T FromJson(const boost::json::value& json) {
  if constexpr (std::is_same_v<T, std::string>) {
    return json.is_null() ? std::string() : std::string(detail::AsString(json));
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_bool()) detail::Fail(boost::json::error::not_bool);
    return json.get_bool();
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_signed_v<T>) {
      auto number = detail::ReadInt64(json);
      if (!std::in_range<T>(number)) detail::Fail(boost::json::error::not_exact);
      return static_cast<T>(number);
    } else {
      auto number = detail::ReadUInt64(json);
      if (!std::in_range<T>(number)) detail::Fail(boost::json::error::not_exact);
      return static_cast<T>(number);
    }
  } else if constexpr (detail::IsFloating<T>) {
    return T(detail::ReadDouble(json));
  } else if constexpr (core::DescribedEnum<T>) {
    using Underlying = std::underlying_type_t<T>;
    if (json.is_string()) {
      if (auto named = core::ParseEnumName<T>(json.get_string(), true)) return *named;
    }
    try {
      return static_cast<T>(FromJson<Underlying>(json));
    } catch (const boost::system::system_error&) {
      detail::Fail(boost::json::error::unknown_name);
    }
  } else if constexpr (std::is_same_v<T, core::Guid>) {
    auto id = core::ParseGuid(detail::AsString(json));
    if (!id) detail::Fail(boost::json::error::not_exact);
    return *id;
  } else if constexpr (std::is_same_v<T, DateTimeOffset>) {
    auto time = DateTimeOffset::Parse(detail::AsString(json));
    if (!time) detail::Fail(boost::json::error::not_exact);
    return *time;
  } else if constexpr (core::detail::IsOptional<T>::value) {
    if (json.is_null()) return std::nullopt;
    return FromJson<typename T::value_type>(json);
  } else if constexpr (detail::ListTraits<T>::value) {
    if (json.is_null()) return core::MakeList<typename detail::ListTraits<T>::Element>();
    if (!json.is_array()) detail::Fail(boost::json::error::not_array);
    std::vector<typename detail::ListTraits<T>::Element> elements;
    elements.reserve(json.get_array().size());
    for (const auto& element : json.get_array()) {
      elements.push_back(FromJson<typename detail::ListTraits<T>::Element>(element));
    }
    return core::MakeList(std::move(elements));
  } else if constexpr (detail::MapTraits<T>::value) {
    using Key = typename detail::MapTraits<T>::Key;
    using Mapped = typename detail::MapTraits<T>::Mapped;
    if (json.is_null()) return nullptr;
    if (!json.is_object()) detail::Fail(boost::json::error::not_object);
    std::map<Key, Mapped> entries;
    for (const auto& entry : json.get_object()) {
      entries.insert_or_assign(detail::KeyFromText<Key>(entry.key()), FromJson<Mapped>(entry.value()));
    }
    return std::make_shared<const std::map<Key, Mapped>>(std::move(entries));
  } else {
    static_assert(core::Record<T>, "no JSON form for this type");
    if (!json.is_object()) detail::Fail(boost::json::error::not_object);
    T record{};
    detail::FillMissingLists(record);
    for (const auto& entry : json.get_object()) {
      boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
        using Member = std::remove_cvref_t<decltype(record.*member.pointer)>;
        if (detail::NameMatches(entry.key(), member.name)) record.*member.pointer = FromJson<Member>(entry.value());
      });
    }
    return record;
  }
}

// The JSON text of a value.
template <class T>
std::string WriteJson(const T& value) {
  return boost::json::serialize(ToJson(value));
}

// A body read as T; nothing when it is the JSON null. Text that is not JSON
// throws boost::json::parse's boost::system::system_error unchanged.
template <class T>
std::optional<T> ReadJson(std::string_view text) {
  boost::json::value json = boost::json::parse(text);
  if (json.is_null()) return std::nullopt;
  return FromJson<T>(json);
}

}  // namespace cantivale::app::json
