// The text styles of a kit theme, one per typography the text component
// offers plus the default and the button style. An empty member keeps the
// kit's stylesheet value; an empty font list falls back to Default's fonts.
#pragma once

#include <string>
#include <vector>

namespace cantivale::platform::kit {

struct TextStyle {
  std::vector<std::string> FontFamily = {};
  std::string FontWeight = {};
  std::string FontSize = {};
  std::string LineHeight = {};
  std::string LetterSpacing = {};
  std::string TextTransform = {};
};

struct Typography {
  TextStyle Default{.FontFamily = {"Roboto", "Helvetica", "Arial", "sans-serif"},
                    .FontWeight = "400",
                    .FontSize = ".875rem",
                    .LineHeight = "1.43",
                    .LetterSpacing = ".01071em"};
  TextStyle H4{.FontWeight = "400", .FontSize = "2.125rem", .LineHeight = "1.235", .LetterSpacing = ".00735em"};
  TextStyle H5{.FontWeight = "400", .FontSize = "1.5rem", .LineHeight = "1.334", .LetterSpacing = "0"};
  TextStyle H6{.FontWeight = "500", .FontSize = "1.25rem", .LineHeight = "1.6", .LetterSpacing = ".0075em"};
  TextStyle Subtitle1{.FontWeight = "400", .FontSize = "1rem", .LineHeight = "1.75", .LetterSpacing = ".00938em"};
  TextStyle Subtitle2{.FontWeight = "500", .FontSize = ".875rem", .LineHeight = "1.57", .LetterSpacing = ".00714em"};
  TextStyle Body1{.FontWeight = "400", .FontSize = "1rem", .LineHeight = "1.5", .LetterSpacing = ".00938em"};
  TextStyle Body2{.FontWeight = "400", .FontSize = ".875rem", .LineHeight = "1.43", .LetterSpacing = ".01071em"};
  TextStyle Caption{.FontWeight = "400", .FontSize = ".75rem", .LineHeight = "1.66", .LetterSpacing = ".03333em"};
  TextStyle Button{.FontWeight = "500",
                   .FontSize = ".875rem",
                   .LineHeight = "1.75",
                   .LetterSpacing = ".02857em",
                   .TextTransform = "uppercase"};
};

}  // namespace cantivale::platform::kit
