// Link recognition on any text: no crash, Raw is the trimmed input, and the
// key of a recognised link is rebuilt from its parts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/errors.hpp"
#include "core/link_parser.hpp"
#include "core/record.hpp"
#include "core/text.hpp"
#include "fuzz/fuzz_check.hpp"

namespace {

using cantivale::core::LinkKind;
using cantivale::core::ParsedLink;

// Needs Host, Region and CardNumber to be set, which CheckParts verifies before calling. Host
// cards.cantivale.app, region us and number 7 without an edition give
// "card:cards.cantivale.app/us/7".
std::string CardKey(const ParsedLink& link) {
  std::string key = "card:" + *link.Host + "/" + *link.Region;
  if (link.Edition) key += "/" + *link.Edition;
  return key + "/" + cantivale::core::ToString(*link.CardNumber);
}

void CheckParts(const ParsedLink& link) {
  switch (link.Kind) {
    case LinkKind::Other:
      FUZZ_CHECK(link.Key == "other:" + link.Raw, "an Other key is the prefix and Raw");
      FUZZ_CHECK(!link.Host && !link.TrackId && !link.CardNumber, "an Other link has no parts");
      return;
    case LinkKind::CardCode:
      // Comes before the other card checks because they dereference these parts.
      FUZZ_CHECK(link.Host && !link.Host->empty() && link.Region && link.CardNumber,
                 "a card has host, region, number");
      // The slash separates the parts of the key, so one inside the host would blur where the host
      // ends.
      FUZZ_CHECK(link.Host->find_first_of("%/") == std::string::npos, "a card host holds no escape and no slash");
      FUZZ_CHECK(*link.CardNumber >= 0 && *link.CardNumber <= 999999, "a card number has at most six digits");
      FUZZ_CHECK(link.Key == CardKey(link), "a card key is rebuilt from its parts");
      return;
    case LinkKind::Spotify:
      FUZZ_CHECK(link.TrackId && link.Key == "spotify:" + *link.TrackId, "a Spotify key is rebuilt from its id");
      return;
    case LinkKind::YouTube:
      FUZZ_CHECK(link.TrackId && link.Key == "youtube:" + *link.TrackId, "a YouTube key is rebuilt from its id");
      return;
    case LinkKind::AppleMusic:
      FUZZ_CHECK(link.TrackId && link.Key == "applemusic:" + *link.TrackId, "an Apple Music key is rebuilt");
      return;
  }
  // Each case above returns, so only a Kind outside the listed values gets here.
  FUZZ_CHECK(false, "a known kind");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built with an explicit size, since the input has no terminator and may hold zero bytes.
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const ParsedLink link = cantivale::core::LinkParser::Parse(text);
    FUZZ_CHECK(link.Raw == cantivale::core::Trim(text), "Raw is the trimmed input");
    // Together with the check above, this means blank text must be refused: if Parse accepted it,
    // Raw would be empty.
    FUZZ_CHECK(!link.Raw.empty(), "Raw is never empty");
    CheckParts(link);
    // Raw must be a stable form: feeding it back may change neither the kind nor any part that the
    // comparison covers.
    FUZZ_CHECK(cantivale::core::LinkParser::Parse(link.Raw) == link, "parsing Raw again gives the same link");
  } catch (const cantivale::core::ArgumentException&) {
    FUZZ_CHECK(cantivale::core::Trim(text).empty(), "only a blank text is refused");
  }
  return 0;
}
