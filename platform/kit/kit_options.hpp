// The settings kit components share: typographies, alignments, colours,
// button variants, sizes, flex placement and message severities. Each maps to
// a class suffix that kit.css styles (ClassSuffix).
#pragma once

#include <string_view>

namespace cantivale::platform::kit {

enum class Typo { H4, H5, H6, Subtitle1, Subtitle2, Body1, Body2, Caption };
enum class Align { Inherit, Left, Center, Right, Justify };
enum class Color { Default, Inherit, Primary, Secondary, Tertiary, Info, Success, Warning, Error, Dark };
enum class Variant { Text, Filled, Outlined };
enum class Size { Small, Medium, Large };
enum class Justify { FlexStart, Center, FlexEnd, SpaceBetween, SpaceAround, SpaceEvenly };
enum class AlignItems { Stretch, Start, Center, End, Baseline };
enum class Severity { Normal, Info, Success, Warning, Error };

// "h4", "body1", ...
std::string_view ClassSuffix(Typo typo);
// "left", "center", ...; "inherit" for Inherit.
std::string_view ClassSuffix(Align align);
// "default", "primary", ...
std::string_view ClassSuffix(Color color);
// "text", "filled", "outlined".
std::string_view ClassSuffix(Variant variant);
// "small", "medium", "large".
std::string_view ClassSuffix(Size size);
// "flex-start", "space-between", ...
std::string_view ClassSuffix(Justify justify);
// "stretch", "start", ...
std::string_view ClassSuffix(AlignItems align);
// "normal", "info", ...
std::string_view ClassSuffix(Severity severity);

}  // namespace cantivale::platform::kit
