/*
 * Draws either a photo or a coloured initial at a given size. Without a photo, the letter and the
 * colour are both worked out from the name on each render, so nothing needs storing.
 */
#include "ui/initials_avatar.hpp"

#include <cstdint>

#include "core/text.hpp"
#include "platform/kit/css_number.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::ui {

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

// Takes two UTF-16 units when the first is a high surrogate, so a character such as an emoji is
// not cut in half.
std::string InitialsAvatar::UpperFirstCharacter(std::string_view text) {
  const std::u16string units = core::ToUtf16(text);
  const std::size_t length = !units.empty() && IsHighSurrogate(units[0]) ? 2 : 1;
  return core::ToUpperInvariant(core::TruncateUtf16(text, length));
}

std::string InitialsAvatar::Initial(const core::Text& name) {
  if (core::IsNullOrWhiteSpace(name)) return std::string(Placeholder);
  return UpperFirstCharacter(core::Trim(*name));
}

std::string_view InitialsAvatar::ColourFor(const core::Text& name) {
  std::uint32_t hash = 0;
  // Unsigned arithmetic wraps on overflow, which keeps the hash well defined for long names. For
  // "ab" it is 97 * 31 + 98 = 3105, and 3105 % 8 picks Palette[1].
  for (char16_t unit : core::ToUtf16(core::ToLowerInvariant(core::Trim(name.value_or(""))))) {
    hash = hash * 31u + unit;
  }
  return Palette[(hash & 0x7FFFFFFFu) % Palette.size()];
}

std::string InitialsAvatar::SizeStyle(int size) {
  const std::string px = platform::kit::CssNumber(size);
  return "width:" + px + "px;height:" + px + "px;font-size:" + platform::kit::CssNumber(size * 0.45) + "px;";
}

void InitialsAvatar::Render(platform::RenderBuilder& b) {
  if (ImageUrl) {
    b.OpenElement("img");
    b.Attribute("class", "initials-avatar initials-avatar--photo");
    b.Attribute("src", *ImageUrl);
    // The empty alt marks the photo as decorative, matching aria-hidden on the initial.
    b.Attribute("alt", "");
    b.Attribute("style", SizeStyle(Size));
    b.CloseElement();
    return;
  }
  b.OpenElement("div");
  b.Attribute("class", "initials-avatar");
  b.Attribute("style", SizeStyle(Size) + "background-color:" + std::string(ColourFor(Name)) + ";");
  b.Attribute("aria-hidden", "true");
  b.Text(Initial(Name));
  b.CloseElement();
}

}  // namespace cantivale::ui
