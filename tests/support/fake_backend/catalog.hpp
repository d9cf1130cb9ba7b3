// The fake backend's fictional song catalogue, read once from catalog.json:
// songs with tags, printed card codes, links on the five services and
// previews, plus card codes that fail to resolve. Immutable after loading,
// so every server thread may read it.
//
//   auto catalog = Catalog::Load(CANTIVALE_FAKE_BACKEND_CATALOG);
//   const CatalogSong* song = catalog.FindByKey("card:cards.cantivale.app/us/12");
#pragma once

#include "core/catalog_facets.hpp"
#include "core/playback_link.hpp"
#include "core/preview_response.hpp"
#include "core/record.hpp"
#include "core/report_outcome.hpp"
#include "core/song.hpp"
#include "core/song_query.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cantivale::fake_backend {

struct CatalogSong {
  core::Guid Id{};
  core::Text Artist;
  core::Text Title;
  std::optional<int> Year;
  core::Text Extra;
  core::List<std::string> Tags;
  // The printed card code of the song, which the song pages hand out as links.
  core::Text Card;
  core::List<core::PlaybackLink> Links;
  std::optional<core::PreviewResponse> Preview;
  // The verdict on a report of this song; Recorded when absent.
  std::optional<core::ReportOutcome> ReportOutcome;
  bool operator==(const CatalogSong&) const = default;
};
CANTIVALE_RECORD(CatalogSong, (Id, Artist, Title, Year, Extra, Tags, Card, Links, Preview, ReportOutcome))

struct CatalogTag {
  core::Text Key;
  core::Text Name;
  bool operator==(const CatalogTag&) const = default;
};
CANTIVALE_RECORD(CatalogTag, (Key, Name))

// A code the server knows but fails to resolve, with the message it gives.
struct CatalogFailure {
  core::Text Code;
  core::Text Message;
  bool operator==(const CatalogFailure&) const = default;
};
CANTIVALE_RECORD(CatalogFailure, (Code, Message))

struct CatalogFile {
  core::List<CatalogTag> Tags;
  core::List<CatalogSong> Songs;
  core::List<CatalogFailure> Failures;
  bool operator==(const CatalogFile&) const = default;
};
CANTIVALE_RECORD(CatalogFile, (Tags, Songs, Failures))

class Catalog {
 public:
  // Throws std::runtime_error when the file cannot be read, and the JSON
  // reader's error when it is not a catalogue.
  static Catalog Load(const std::string& path);
  explicit Catalog(CatalogFile file);

  const std::vector<CatalogSong>& Songs() const { return *file_.Songs; }
  const std::vector<CatalogFailure>& Failures() const { return *file_.Failures; }

  // The song of a parsed card code or direct music link (LinkParser keys).
  const CatalogSong* FindByKey(std::string_view key) const;
  const CatalogSong* FindById(const core::Guid& id) const;
  // The failure message of a parsed code that fails to resolve.
  std::optional<std::string> FailureMessage(std::string_view key) const;

  // The songs within the query's years that carry any of its tags, in
  // catalogue order; a song without a year matches only a query without years.
  std::vector<const CatalogSong*> Match(const core::SongQuery& query) const;
  core::CatalogFacets Facets() const;

  static core::Song ToSong(const CatalogSong& song);

 private:
  CatalogFile file_;
  std::map<std::string, std::size_t, std::less<>> song_by_key_;
  std::map<core::Guid, std::size_t> song_by_id_;
  std::map<std::string, std::string, std::less<>> failure_by_key_;
};

}  // namespace cantivale::fake_backend
