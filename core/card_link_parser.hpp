// Recognises the links printed on song cards: a card host with a region, an
// optional edition and a card number, either as path segments
// ("cards.cantivale.app/us/classics/7") or with the region as the first host
// label ("us.cards.cantivale.app/7").
#pragma once

#include "core/parsed_link.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cantivale::core {

struct CardLinkParser {
  // The card code of a web link, or nothing when its host and path have
  // another shape. `host` is lower case; `segments` are the non-empty path pieces.
  static std::optional<ParsedLink> ParseCardLink(const std::string& raw, std::string_view host,
                                                 const std::vector<std::string>& segments);
};

}  // namespace cantivale::core
