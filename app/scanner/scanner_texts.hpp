// The texts and the viewfinder colour of the scanner.
#pragma once

#include <string_view>

namespace cantivale::app::scanner_texts {

inline constexpr std::string_view Title = "Scan a song card";
inline constexpr std::string_view Hint = "Hold the QR code inside the frame";
inline constexpr std::string_view TorchOn = "Torch on";
inline constexpr std::string_view TorchOff = "Torch off";
// The torch button after a tap on a camera that has no torch to switch.
inline constexpr std::string_view NoTorch = "No torch";
inline constexpr std::string_view Cancel = "Cancel";
inline constexpr std::string_view NoPage = "There is no page to show the scanner over.";
inline constexpr std::string_view ViewfinderColor = "#B388FF";

}  // namespace cantivale::app::scanner_texts
