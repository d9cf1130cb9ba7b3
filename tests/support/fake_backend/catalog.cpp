/*
 * Turns a JSON catalogue into songs held in memory and answers lookups, filters and facet counts
 * from them. Loading parses the text and hands it to the constructor, which swaps absent lists for
 * empty ones and builds maps from ids and parsed link keys to positions in the song list. The
 * other methods dereference those lists without a check, so they depend on that step. Song
 * pointers given out point into the catalogue's own list and must not outlive it.
 */
#include "tests/support/fake_backend/catalog.hpp"

#include "app/json/json_mapping.hpp"
#include "core/link_parser.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace cantivale::fake_backend {
namespace {

template <class T>
core::List<T> OrEmpty(const core::List<T>& list) {
  return list ? list : core::MakeList<T>();
}

// An absent tag list and an empty one both mean no tag filter; otherwise one tag in common is
// enough.
bool HasAnyTag(const CatalogSong& song, const core::List<std::string>& tags) {
  if (!tags || tags->empty()) return true;
  return std::any_of(song.Tags->begin(), song.Tags->end(), [&](const std::string& tag) {
    return std::find(tags->begin(), tags->end(), tag) != tags->end();
  });
}

// Both bounds are inclusive and either may be missing: 1980 to 1989 accepts 1980 and 1989, and a
// lone lower bound of 1980 accepts 2005.
bool InYears(const CatalogSong& song, const core::SongQuery& query) {
  if (!query.YearFrom && !query.YearTo) return true;
  if (!song.Year) return false;
  return (!query.YearFrom || *song.Year >= *query.YearFrom) && (!query.YearTo || *song.Year <= *query.YearTo);
}

std::string KeyOf(const std::string& code) { return core::LinkParser::Parse(code).Key; }

}  // namespace

Catalog Catalog::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read the catalogue " + path);
  std::stringstream text;
  text << in.rdbuf();
  auto file = app::json::ReadJson<CatalogFile>(text.str());
  if (!file) throw std::runtime_error("the catalogue " + path + " is empty");
  return Catalog(std::move(*file));
}

Catalog::Catalog(CatalogFile file) : file_(std::move(file)) {
  file_.Tags = OrEmpty(file_.Tags);
  file_.Songs = OrEmpty(file_.Songs);
  file_.Failures = OrEmpty(file_.Failures);
  // The songs are changed in a copy that later replaces the list. Nothing is reordered, so the
  // positions stored in the maps stay right.
  std::vector<CatalogSong> songs = *file_.Songs;
  for (std::size_t i = 0; i < songs.size(); ++i) {
    songs[i].Tags = OrEmpty(songs[i].Tags);
    songs[i].Links = OrEmpty(songs[i].Links);
    // emplace keeps the entry already there, so of two songs with the same id or key the earlier
    // one is found.
    song_by_id_.emplace(songs[i].Id, i);
    if (songs[i].Card) song_by_key_.emplace(KeyOf(*songs[i].Card), i);
    for (const auto& link : *songs[i].Links) {
      // Fallback links get no key, so looking one up does not lead to this song unless another
      // entry shares the key.
      if (!link.IsFallback && link.Url) song_by_key_.emplace(KeyOf(*link.Url), i);
    }
  }
  file_.Songs = core::MakeList(std::move(songs));
  for (const auto& failure : *file_.Failures) {
    if (failure.Code) failure_by_key_.emplace(KeyOf(*failure.Code), failure.Message.value_or(""));
  }
}

const CatalogSong* Catalog::FindByKey(std::string_view key) const {
  auto found = song_by_key_.find(key);
  return found == song_by_key_.end() ? nullptr : &Songs()[found->second];
}

const CatalogSong* Catalog::FindById(const core::Guid& id) const {
  auto found = song_by_id_.find(id);
  return found == song_by_id_.end() ? nullptr : &Songs()[found->second];
}

std::optional<std::string> Catalog::FailureMessage(std::string_view key) const {
  auto found = failure_by_key_.find(key);
  if (found == failure_by_key_.end()) return std::nullopt;
  return found->second;
}

std::vector<const CatalogSong*> Catalog::Match(const core::SongQuery& query) const {
  std::vector<const CatalogSong*> matches;
  for (const auto& song : Songs()) {
    if (InYears(song, query) && HasAnyTag(song, query.Tags)) matches.push_back(&song);
  }
  return matches;
}

core::CatalogFacets Catalog::Facets() const {
  core::CatalogFacets facets;
  facets.TotalSongs = static_cast<int>(Songs().size());
  std::map<std::string, int> tag_counts;
  std::map<int, int> decade_counts;
  for (const auto& song : Songs()) {
    for (const auto& tag : *song.Tags) ++tag_counts[tag];
    if (!song.Year) continue;
    facets.MinYear = std::min(facets.MinYear.value_or(*song.Year), *song.Year);
    facets.MaxYear = std::max(facets.MaxYear.value_or(*song.Year), *song.Year);
    // Integer division drops the last digit: 1987 / 10 * 10 is 1980.
    ++decade_counts[*song.Year / 10 * 10];
  }
  std::vector<core::TagCount> tags;
  for (const auto& tag : *file_.Tags) {
    // The catalogue's tag list decides what is reported: a listed tag that no song carries gets 0,
    // and a song's tag missing from the list is left out.
    auto count = tag.Key ? tag_counts[*tag.Key] : 0;
    tags.push_back(core::TagCount{tag.Key, tag.Name, count});
  }
  std::sort(tags.begin(), tags.end(), [](const auto& a, const auto& b) { return a.Key < b.Key; });
  std::vector<core::DecadeCount> decades;
  // The map iterates in ascending order, so the decades come out sorted, without those that have
  // no songs.
  for (const auto& [decade, count] : decade_counts) decades.push_back(core::DecadeCount{decade, count});
  facets.Tags = core::MakeList(std::move(tags));
  facets.Decades = core::MakeList(std::move(decades));
  return facets;
}

core::Song Catalog::ToSong(const CatalogSong& song) {
  return core::Song{song.Id, song.Artist, song.Title, song.Year, song.Extra};
}

}  // namespace cantivale::fake_backend
