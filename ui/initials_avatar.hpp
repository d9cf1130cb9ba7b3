// A round avatar: the player's photo when there is one, otherwise the first
// letter of the name on a colour picked from the name, so one name always
// gets the same colour whatever its letter case or surrounding blanks.
//
//   b.Component<InitialsAvatar>({.Name = DisplayName(entry), .ImageUrl = entry.PhotoUrl, .Size = 44});
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/value_types.hpp"
#include "platform/runtime/component_base.hpp"

namespace cantivale::ui {

struct InitialsAvatarParameters {
  // Required when no image is shown.
  core::Text Name = std::string();
  // A set value (even empty) shows the image instead of the initial.
  core::Text ImageUrl = {};
  int Size = 40;

  bool operator==(const InitialsAvatarParameters&) const = default;
};

class InitialsAvatar : public platform::ComponentOf<InitialsAvatarParameters> {
 public:
  // The first three are also colours of the app theme's palette. All are
  // light enough for the dark initial on them to read at 4.5:1 or more.
  static constexpr std::array<std::string_view, 8> Palette{"#a78bfa", "#f472b6", "#4ade80", "#22d3ee",
                                                           "#60a5fa", "#fb923c", "#2dd4bf", "#fb7185"};
  // Shown for a blank name; the service badge uses it too.
  static constexpr std::string_view Placeholder = "?";

  // The first character of the trimmed name, upper-cased; Placeholder for a blank name.
  static std::string Initial(const core::Text& name);
  // Palette entry by a 32-bit hash of the trimmed, lower-cased name's UTF-16 code units.
  static std::string_view ColourFor(const core::Text& name);
  // Box of size x size pixels with a font size of 0.45 x size.
  static std::string SizeStyle(int size);
  // The first character (a whole surrogate pair when it is one), upper-cased invariantly.
  static std::string UpperFirstCharacter(std::string_view text);

 protected:
  void Render(platform::RenderBuilder& b) override;
};

}  // namespace cantivale::ui
