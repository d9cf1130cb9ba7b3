/*
 * Picks one of several badge forms by the service's key and writes it with inline sizes computed
 * from Size. Two logos sit in a rounded box, one is a bare image, the preview gets an icon, and
 * other keys fall through to a lettered tile. Each form is hidden from screen readers, by an empty
 * alt or aria-hidden, so the badge itself announces no service name.
 */
#include "ui/service_badge.hpp"

#include <algorithm>

#include <boost/url/encode.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>

#include "platform/kit/css_number.hpp"
#include "platform/kit/icon.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/initials_avatar.hpp"

namespace cantivale::ui {

namespace {

// The logos as self-contained data: URLs (SVG), so no image file has to be served.
std::string DataUrl(std::string_view svg) {
  // Everything outside the unreserved set is percent-encoded. A raw # would start the URL's
  // fragment and cut the image off, so #1ed760 becomes %231ed760.
  return "data:image/svg+xml," + boost::urls::encode(svg, boost::urls::unreserved_chars);
}

std::string_view SpotifyLogo() {
  // Encoded once, on the first call; the static string lives on, so the returned view stays valid.
  static const std::string url = DataUrl(
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'>"
      "<circle cx='12' cy='12' r='12' fill='#1ed760'/>"
      "<path d='M6 8.7c4-1.2 8.6-.8 12 1.2M6.7 12.2c3.3-.9 7-.6 9.8 1M7.4 15.5c2.6-.7 5.4-.5 7.6.8' "
      "stroke='#000' stroke-width='1.8' stroke-linecap='round' fill='none'/></svg>");
  return url;
}

std::string_view YouTubeLogo() {
  static const std::string url = DataUrl(
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 28 20'>"
      "<rect width='28' height='20' rx='5' fill='#ff0000'/>"
      "<path d='M11.2 5.6v8.8l7.6-4.4z' fill='#fff'/></svg>");
  return url;
}

std::string_view AppleMusicLogo() {
  static const std::string url = DataUrl(
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'>"
      "<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'>"
      "<stop offset='0' stop-color='#fa5c70'/><stop offset='1' stop-color='#fa233b'/></linearGradient></defs>"
      "<rect width='24' height='24' rx='5.5' fill='url(#g)'/>"
      "<path d='M15.6 5.4v9.3a2.2 2.2 0 1 1-1.4-2.05V8.1L10 9v7.1a2.2 2.2 0 1 1-1.4-2.05V7.3z' fill='#fff'/>"
      "</svg>");
  return url;
}

}  // namespace

// A Size of 30 gives 42, while 44 stays 44. The other forms use Size as it is.
int ServiceBadge::EffectiveSize() const { return std::max(Size, 42); }

std::string ServiceBadge::Initial() const {
  // An absent name and an empty one both end here, so UpperFirstCharacter gets at least one
  // character.
  if (!Service.Name || Service.Name->empty()) return std::string(InitialsAvatar::Placeholder);
  return InitialsAvatar::UpperFirstCharacter(*Service.Name);
}

std::string ServiceBadge::Px(double v) { return platform::kit::CssNumber(v, 2) + "px"; }

// Size 44 with factor 0.3 gives a 13.2px radius. The closing semicolon lets callers append further
// declarations.
std::string ServiceBadge::BoxStyle(int size, double radius_factor) {
  return "width:" + Px(size) + ";height:" + Px(size) + ";border-radius:" + Px(size * radius_factor) + ";";
}

std::string_view ServiceBadge::KeyColour(std::string_view key) {
  if (key == "youtube_music") return "#e0002d";
  if (key == "deezer") return "#a238ff";
  return "#3a3450";
}

void ServiceBadge::Render(platform::RenderBuilder& b) {
  // An absent key becomes an empty view, which matches no branch and ends in the lettered tile.
  const std::string_view key = Service.Key ? std::string_view(*Service.Key) : std::string_view();
  if (key == "spotify") {
    RenderLogoBox(b, SpotifyLogo(), 0.5);
  } else if (key == "youtube") {
    // This drawing is wider than it is tall, so it takes more of the box: 39.6px at size 44,
    // against 22px for factor 0.5.
    RenderLogoBox(b, YouTubeLogo(), 0.9);
  } else if (key == "apple_music") {
    b.OpenElement("img");
    b.Attribute("class", "service-badge-tile");
    b.Attribute("src", AppleMusicLogo());
    b.Attribute("alt", "");
    // The drawing brings its own rounded background, so it needs no box around it.
    b.Attribute("style", "width:" + Px(Size) + ";height:" + Px(Size) + ";");
    b.CloseElement();
  } else if (key == "preview") {
    RenderPreviewBox(b);
  } else {
    RenderTile(b);
  }
}

void ServiceBadge::RenderLogoBox(platform::RenderBuilder& b, std::string_view logo, double logo_factor) {
  const int size = EffectiveSize();
  const std::string logo_px = Px(size * logo_factor);
  b.OpenElement("div");
  b.Attribute("class", "service-badge-logo-box");
  b.Attribute("style", BoxStyle(size, 0.28));
  b.Attribute("aria-hidden", "true");
  b.OpenElement("img");
  b.Attribute("src", logo);
  b.Attribute("alt", "");
  b.Attribute("style", "width:" + logo_px + ";height:" + logo_px + ";");
  b.CloseElement();
  b.CloseElement();
}

void ServiceBadge::RenderPreviewBox(platform::RenderBuilder& b, platform::CallSite site) {
  b.OpenElement("div");
  b.Attribute("class", "service-badge-preview-box");
  b.Attribute("style", BoxStyle(Size, 0.3));
  b.Attribute("aria-hidden", "true");
  b.Component<platform::kit::Icon>({.Name = "headphones", .Style = "font-size:" + Px(Size * 0.6) + ";"}, site);
  b.CloseElement();
}

void ServiceBadge::RenderTile(platform::RenderBuilder& b) {
  b.OpenElement("div");
  b.Attribute("class", "service-badge-tile");
  // KeyColour returns views of literals, so its result does not depend on the temporary key made
  // by value_or. At size 44 the letter is 17.6px.
  b.Attribute("style", BoxStyle(Size, 0.3) + "font-size:" + Px(Size * 0.4) +
                           ";background-color:" + std::string(KeyColour(Service.Key.value_or(""))) + ";");
  b.Attribute("aria-hidden", "true");
  b.Text(Initial());
  b.CloseElement();
}

}  // namespace cantivale::ui
