// Any song filter: no crash, the normalised query lies within its bounds and
// normalises to itself, and its query text holds only escaped values.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/song_query.hpp"
#include "core/text.hpp"
#include "fuzz/fuzz_check.hpp"

namespace {

using cantivale::core::SongQuery;

// The integers cover the whole int range, negatives included, and go to Normalize unclamped. A
// fuzzed bool decides whether each optional value is set at all.
SongQuery QueryFrom(FuzzedDataProvider& input) {
  SongQuery query;
  if (input.ConsumeBool()) query.YearFrom = input.ConsumeIntegral<int>();
  if (input.ConsumeBool()) query.YearTo = input.ConsumeIntegral<int>();
  query.Page = input.ConsumeIntegral<int>();
  query.PageSize = input.ConsumeIntegral<int>();
  if (input.ConsumeBool()) {
    // Tags take all the input that is left, so they are drawn last. Each call consumes at least
    // one byte, which ends the loop, and may still give an empty string.
    std::vector<std::string> tags;
    while (input.remaining_bytes() > 0) tags.push_back(input.ConsumeRandomLengthString(80));
    query.Tags = cantivale::core::MakeList(std::move(tags));
  }
  return query;
}

void CheckBounds(const SongQuery& query) {
  FUZZ_CHECK(query.Page >= 0 && query.Page <= 63, "page 0..63");
  FUZZ_CHECK(query.PageSize >= 1 && query.PageSize <= 200, "page size 1..200");
  FUZZ_CHECK(!query.YearFrom || !query.YearTo || *query.YearFrom <= *query.YearTo, "years in order");
  // Tags must be set after Normalize even when the input left it unset, since the loop below
  // dereferences it.
  FUZZ_CHECK(query.Tags && query.Tags->size() <= 30, "at most 30 tags");
  for (const auto& tag : *query.Tags) {
    // Length counts UTF-16 units, not bytes: an emoji of four UTF-8 bytes counts as two.
    const auto length = cantivale::core::Utf16Length(tag);
    FUZZ_CHECK(length >= 1 && length <= 60, "a tag is 1..60 long");
    FUZZ_CHECK(cantivale::core::Trim(tag) == tag, "a tag is trimmed");
  }
  // The predicate matches a neighbouring pair that is equal or out of order, so one pass proves
  // both properties: a, b, b stops at the second pair.
  FUZZ_CHECK(std::adjacent_find(query.Tags->begin(), query.Tags->end(),
                                [](const std::string& a, const std::string& b) {
                                  return cantivale::core::CompareOrdinal(a, b) >= 0;
                                }) == query.Tags->end(),
             "tags distinct and sorted");
}

bool IsQueryTextCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("-._~%=&").find(c) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const SongQuery query = QueryFrom(input);
  const SongQuery normal = query.Normalize();
  CheckBounds(normal);
  const SongQuery twice = normal.Normalize();
  // The tags are dereferenced so that their contents are compared, not the list handles.
  FUZZ_CHECK(twice.YearFrom == normal.YearFrom && twice.YearTo == normal.YearTo && twice.Page == normal.Page &&
                 twice.PageSize == normal.PageSize && *twice.Tags == *normal.Tags,
             "a normalised query normalises to itself");
  const std::string text = query.ToQueryString();
  FUZZ_CHECK(text == normal.ToQueryString(), "the query text is that of the normalised query");
  FUZZ_CHECK(std::all_of(text.begin(), text.end(), IsQueryTextCharacter), "the query text holds only escaped values");
  // Page and page size are always written, hence the 2, and all tags share one part. With YearFrom
  // and three tags, 2 + 1 + 0 + 1 gives four parts and three ampersands. An unescaped ampersand
  // inside a tag passes the character check above but fails this count.
  const auto parts = std::count(text.begin(), text.end(), '&') + 1;
  const auto expected = 2 + (normal.YearFrom ? 1 : 0) + (normal.YearTo ? 1 : 0) + (normal.Tags->empty() ? 0 : 1);
  FUZZ_CHECK(parts == expected, "one part per present value");
  return 0;
}
