// Any text read as each backend reply record, and as the stored advertising
// patch: no crash, and a record read and written reads back equal (compared
// through its written form, since lists compare by identity).
#include <boost/system/system_error.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/api/device_token_records.hpp"
#include "app/json/json_mapping.hpp"
#include "core/ad_settings_patch.hpp"
#include "core/ad_settings_response.hpp"
#include "core/catalog_facets.hpp"
#include "core/lookup_response.hpp"
#include "core/preview_response.hpp"
#include "core/resolve_response.hpp"
#include "core/song_batch.hpp"
#include "core/song_count_response.hpp"
#include "core/song_report.hpp"
#include "fuzz/fuzz_check.hpp"

namespace {

namespace json = cantivale::app::json;

template <class T>
void ReadsBackEqual(std::string_view text) {
  std::optional<T> read;
  try {
    read = json::ReadJson<T>(text);
  } catch (const boost::system::system_error&) {
    return;  // not JSON, or JSON that does not fit the record: the reader's error
  }
  if (!read) return;
  const std::string written = json::WriteJson(*read);
  const std::optional<T> again = json::ReadJson<T>(written);
  FUZZ_CHECK(again.has_value(), "a written record reads as a record");
  FUZZ_CHECK(json::WriteJson(*again) == written, "a record read and written reads back equal");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadsBackEqual<cantivale::core::ResolveResponse>(text);
  ReadsBackEqual<cantivale::core::CatalogFacets>(text);
  ReadsBackEqual<cantivale::core::SongBatch>(text);
  ReadsBackEqual<cantivale::core::SongCountResponse>(text);
  ReadsBackEqual<cantivale::core::PreviewResponse>(text);
  ReadsBackEqual<cantivale::core::AdSettingsResponse>(text);
  ReadsBackEqual<cantivale::core::AdSettingsPatch>(text);
  ReadsBackEqual<cantivale::core::SongReportResponse>(text);
  ReadsBackEqual<cantivale::core::LookupResponse>(text);
  ReadsBackEqual<cantivale::app::DeviceTokenResponse>(text);
  return 0;
}
