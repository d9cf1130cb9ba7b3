/*
 * Turns the host and path of a web link into a card link, or nothing at the first part that does
 * not fit. The last segment must be the card number; the segment count then decides whether the
 * region is read from the host or from the path. Both ways fill the same CardParts, from which the
 * key is built.
 */
#include "core/card_link_parser.hpp"

#include "core/link_patterns.hpp"
#include "core/record.hpp"
#include "core/text.hpp"

namespace cantivale::core {
namespace {

constexpr std::string_view kCardKeyPrefix = "card:";
constexpr char kCardKeySeparator = '/';
constexpr std::string_view kWwwLabel = "www.";

struct CardParts {
  std::string card_host;
  std::string region;
  Text edition;
};

bool IsRegion(std::string_view text) { return LinkPatterns::Matches(LinkPatterns::CardRegionRegex(), text); }

bool IsEdition(std::string_view text) { return LinkPatterns::Matches(LinkPatterns::CardEditionRegex(), text); }

// "us.cards.example.com": the first label is the region, the rest the card host.
std::optional<CardParts> PartsFromHost(std::string_view host) {
  auto dot = host.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string_view card_host = host.substr(dot + 1);
  if (card_host.find('.') == std::string_view::npos) return std::nullopt;  // fewer than three labels
  std::string_view region = host.substr(0, dot);
  if (!IsRegion(region)) return std::nullopt;
  return CardParts{std::string(card_host), std::string(region), std::nullopt};
}

std::optional<CardParts> PartsFromPath(std::string_view host, const std::vector<std::string>& segments) {
  // Needs at least two segments, as the caller ensures: with two, segments[0] is the region and
  // the number follows; with three, the edition stands between them.
  const auto& region = segments[0];
  if (!IsRegion(region)) return std::nullopt;
  // Path segments may hold capitals, unlike the host, so region and edition are lowered to give
  // "US" and "us" one key.
  CardParts parts{std::string(host), ToLowerInvariant(region), std::nullopt};
  if (segments.size() == 3) {
    if (!IsEdition(segments[1])) return std::nullopt;
    parts.edition = ToLowerInvariant(segments[1]);
  }
  return parts;
}

// Host "cards.example.com", region "us", edition "classics" and number 7 give
// "card:cards.example.com/us/classics/7"; without an edition its part is left out, separator
// included.
std::string CardKey(const CardParts& parts, std::int32_t number) {
  std::string key(kCardKeyPrefix);
  key += parts.card_host;
  key += kCardKeySeparator;
  key += parts.region;
  if (parts.edition) {
    key += kCardKeySeparator;
    key += *parts.edition;
  }
  key += kCardKeySeparator;
  key += ToString(number);
  return key;
}

}  // namespace

std::optional<ParsedLink> CardLinkParser::ParseCardLink(const std::string& raw, std::string_view host,
                                                        const std::vector<std::string>& segments) {
  if (segments.empty() || segments.size() > 3) return std::nullopt;
  const auto& number_text = segments.back();
  if (!LinkPatterns::Matches(LinkPatterns::CardNumberRegex(), number_text)) return std::nullopt;
  std::int32_t number = 0;
  std::from_chars(number_text.data(), number_text.data() + number_text.size(), number);

  if (host.starts_with(kWwwLabel)) host.remove_prefix(kWwwLabel.size());
  // "www./us/7" leaves no host to name the cards' publisher.
  if (host.empty()) return std::nullopt;
  auto parts = segments.size() == 1 ? PartsFromHost(host) : PartsFromPath(host, segments);
  if (!parts) return std::nullopt;

  // Built before the parts are moved into the result, which leaves them unusable.
  auto key = CardKey(*parts, number);
  return ParsedLink{raw,
                    LinkKind::CardCode,
                    std::move(key),
                    std::move(parts->card_host),
                    std::move(parts->region),
                    std::move(parts->edition),
                    number,
                    std::nullopt};
}

}  // namespace cantivale::core
