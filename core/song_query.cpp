/*
 * Brings a song filter into one canonical form and writes it as query text. The text is built from
 * the normalised copy, so filters that differ only in tag order, letter case or swapped years give
 * the same string.
 */
#include "core/song_query.hpp"

#include "core/text.hpp"

#include <boost/algorithm/string/join.hpp>
#include <boost/url/encode.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>

#include <algorithm>
#include <utility>

namespace cantivale::core {
namespace {

constexpr std::size_t kMaxTagLength = 60;
constexpr std::size_t kMaxTags = 30;
constexpr int kPageCount = 64;
constexpr int kMaxPageSize = 200;

List<std::string> NormalizeTags(const List<std::string>& tags) {
  std::vector<std::string> kept;
  if (tags) {
    for (const auto& tag : *tags) {
      auto key = ToLowerInvariant(Trim(tag));
      auto length = Utf16Length(key);
      // The length is measured after trimming and lower-casing, so a blank tag counts 0 and is
      // dropped.
      if (length >= 1 && length <= kMaxTagLength) kept.push_back(std::move(key));
    }
  }
  // Sorting must come first, because std::unique removes only neighbouring duplicates.
  std::sort(kept.begin(), kept.end(),
            [](const std::string& a, const std::string& b) { return CompareOrdinal(a, b) < 0; });
  kept.erase(std::unique(kept.begin(), kept.end(),
                         [](const std::string& a, const std::string& b) { return CompareOrdinal(a, b) == 0; }),
             kept.end());
  // The cut follows sorting, so the tags kept are the first in ordinal order, not the first given.
  if (kept.size() > kMaxTags) kept.resize(kMaxTags);
  return MakeList(std::move(kept));
}

void AddNumber(std::vector<std::string>& parts, std::string_view key, int value) {
  parts.push_back(std::string(key) + "=" + ToString(value));
}

}  // namespace

SongQuery SongQuery::Normalize() const {
  SongQuery normal{YearFrom, YearTo, NormalizeTags(Tags), Page, PageSize};
  if (YearFrom && YearTo && *YearFrom > *YearTo) std::swap(normal.YearFrom, normal.YearTo);
  // The remainder keeps the sign in C++, so one more page count is added: -1 gives -1, then 63,
  // while 64 gives 0.
  normal.Page = (Page % kPageCount + kPageCount) % kPageCount;
  normal.PageSize = std::clamp(PageSize, 1, kMaxPageSize);
  return normal;
}

std::string SongQuery::ToQueryString() const {
  auto normal = Normalize();
  std::vector<std::string> parts;
  if (normal.YearFrom) AddNumber(parts, "yearFrom", *normal.YearFrom);
  if (normal.YearTo) AddNumber(parts, "yearTo", *normal.YearTo);
  // NormalizeTags returns a list even when Tags is null, so this dereference has a target.
  if (!normal.Tags->empty()) {
    parts.push_back("tags=" +
                    boost::urls::encode(boost::algorithm::join(*normal.Tags, ","), boost::urls::unreserved_chars));
  }
  AddNumber(parts, "page", normal.Page);
  AddNumber(parts, "pageSize", normal.PageSize);
  return boost::algorithm::join(parts, "&");
}

}  // namespace cantivale::core
