/*
 * Writes a camera page's current state as JSON, from the inside out: Label, Button and Camera each
 * turn one platform object into a JSON object, Page nests them, and NativePageMessage adds the
 * layer's id and serializes the whole. An update therefore carries the full page again, not just
 * what changed.
 */
#include "host/native_page_message.hpp"

#include <boost/json/serialize.hpp>

namespace cantivale::host {

namespace json = boost::json;

namespace {

json::object Label(const platform::NativeLabel& label) {
  return {{"text", label.Text}, {"size", label.FontSize}, {"bold", label.Bold}, {"color", label.TextColor}};
}

json::object Button(const platform::NativeButton& button) {
  const auto& look = button.Style;
  return {{"text", button.Text()}, {"background", look.Background}, {"color", look.TextColor},
          {"bold", look.Bold},     {"radius", look.CornerRadius},   {"width", look.Width},
          {"height", look.Height}};
}

std::string_view QualityName(platform::CaptureQuality quality) {
  switch (quality) {
    case platform::CaptureQuality::Low:
      return "low";
    case platform::CaptureQuality::Medium:
      return "medium";
    case platform::CaptureQuality::High:
      return "high";
  }
  // Reached only by a value outside the three enumerators. Having no default case in the switch
  // lets compilers warn when an enumerator is added.
  return "medium";
}

json::object Camera(const platform::CameraBarcodeView& camera) {
  return {{"on", camera.IsCameraOn()},
          {"torch", camera.IsTorchOn()},
          {"quality", QualityName(camera.Options.Quality)},
          {"vibrate", camera.Options.VibrateOnDetection},
          {"tapToFocus", camera.Options.TapToFocus}};
}

json::object Page(const platform::CameraPage& page) {
  json::array buttons;
  // Keeps the page's button order. Buttons and page.Camera are dereferenced unchecked, so none may
  // be null.
  for (const auto& button : page.Buttons) buttons.push_back(Button(*button));
  const auto& frame = page.Viewfinder;
  return {{"background", page.Background},
          {"title", Label(page.Title)},
          {"hint", Label(page.Hint)},
          {"viewfinder",
           {{"width", frame.Width},
            {"height", frame.Height},
            {"radius", frame.CornerRadius},
            {"thickness", frame.OutlineThickness},
            {"color", frame.OutlineColor}}},
          {"buttons", std::move(buttons)},
          {"camera", Camera(*page.Camera)}};
}

}  // namespace

std::string NativePageMessage(std::uint64_t layer_id, const platform::CameraPage* page, bool animated) {
  // Without a page the "page" key is still sent, as an explicit null; Page must not run then, as
  // it reads through the pointer.
  json::value shown = page == nullptr ? json::value(nullptr) : json::value(Page(*page));
  return json::serialize(
      json::object{{"t", "native-page"}, {"id", layer_id}, {"animated", animated}, {"page", std::move(shown)}});
}

}  // namespace cantivale::host
