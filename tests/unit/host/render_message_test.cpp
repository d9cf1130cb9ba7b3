/*
 * Checks that the HTML inside a render message survives the trip through JSON. A component puts
 * awkward texts into its markup, the renderer builds it on the loop, and the message is parsed
 * back and compared with what ToHtml writes directly.
 */
#include "host/render_message.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/json/parse.hpp>

#include "platform/runtime/render_builder.hpp"
#include "platform/runtime/renderer.hpp"
#include "platform/services/service_container.hpp"

namespace cantivale::host {
namespace {

// Each text as an element's text and attribute value, beside fixed markup with
// characters that JSON escapes.
struct TextsPageParameters {
  std::vector<std::string> Texts = {};

  bool operator==(const TextsPageParameters&) const = default;
};

class TextsPage : public platform::ComponentOf<TextsPageParameters> {
 protected:
  void Render(platform::RenderBuilder& b) override {
    b.OpenElement("main");
    // The quotes, line break, tab and backslash here belong to the markup itself, so they need
    // JSON escaping even when the texts are plain.
    b.Markup("<svg viewBox=\"0 0 4 4\">\n\t<path d=\"M0 0h4\"/><text>\\</text></svg>");
    for (const auto& text : Texts) {
      b.OpenElement("p");
      b.Attribute("title", text);
      b.OnClick([](TextsPage&) {});
      b.Text(text);
      b.CloseElement();
    }
    b.CloseElement();
  }
};

TEST(RenderMessageTest, CarriesThePageAsTheHtmlWriterWritesItWhateverItsTexts) {
  const std::vector<std::string> texts = {"plain",
                                          R"(say "hi" & 'bye' <b>)",
                                          R"(back\slash \" \n \u0041)",
                                          "new\nline\ttab\rreturn\b\f",
                                          std::string("nul\0byte\x01\x1f\x7f", 11),
                                          "é — ünïcödé 😀 \u2028\u2029",
                                          "&amp; already",
                                          ""};
  boost::asio::io_context loop;
  platform::ServiceProvider services = platform::ServiceCollection().Build();
  platform::Renderer renderer(loop.get_executor(), services);
  boost::asio::post(loop, [&] { renderer.RenderRoot<TextsPage>({.Texts = texts}); });
  loop.run();

  const auto message = boost::json::parse(RenderMessage(renderer)).as_object();
  EXPECT_EQ(message.at("t"), "render");
  EXPECT_EQ(message.at("version"), renderer.RenderVersion());
  // Parsing undoes the JSON escaping, so a character escaped wrongly or twice shows up here as a
  // difference.
  EXPECT_EQ(message.at("html").as_string(), renderer.ToHtml());
}

}  // namespace
}  // namespace cantivale::host
