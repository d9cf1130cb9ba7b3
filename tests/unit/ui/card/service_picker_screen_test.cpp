/*
 * Drives the service picker with a fixed list of options and checks how rows look, when the
 * continue button is enabled and what a click reports. A row that can play is reported at once,
 * while an unavailable one first opens a panel whose first button reports the install. Keys
 * arriving through the callbacks are collected in vectors, so order and repeats are visible. The
 * selected key is a parameter, so a click does not mark a row by itself.
 */
#include "ui/card/service_picker_screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_callback.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::ui {
namespace {

// The detail text is derived from the name, as in "Deezer detail", so a test can tell it from the
// name alone.
ServiceOption Option(const char* key, const char* name, bool installed, bool in_browser) {
  return {core::MusicService{key, name}, installed, std::string(name) + " detail", in_browser};
}

class ServicePickerScreenTest : public testing::Test {
 protected:
  void RenderPicker(core::Text selected_key) {
    // Keeps the address of the rendered screen so that the install callback can ask, while it
    // runs, whether an option is still pending.
    screen = &r.Render<ServicePickerScreen>(
        {.Options = options,
         .SelectedKey = selected_key,
         .OnInstall = platform::TestCallback<std::string>([this](std::string key) {
           // The panel is closed before the page hears of the install.
           pending_at_install = screen->PendingOption().has_value();
           installed.push_back(key);
         }),
         .OnSelect = platform::TestCallback<std::string>([this](std::string key) { selected.push_back(key); }),
         .OnContinue = platform::TestCallback<>([this] { ++continued; })});
  }

  std::vector<platform::RenderedElement> Rows() { return r.FindAll("button.card-service-row"); }
  bool PanelOpen() { return !r.FindAll("div.modal-panel").empty(); }
  bool ContinueDisabled() { return r.Find("footer button").HasAttribute("disabled"); }

  platform::TestRenderer r;
  // The order fixes the row indexes used in the tests. Row 0 is installed, row 1 is missing but
  // plays in the browser, row 2 is missing and cannot play there, and row 3 is installed.
  core::List<ServiceOption> options = core::MakeList<ServiceOption>({
      Option("spotify", "Spotify", true, false),
      Option("youtube", "YouTube", false, true),
      Option("deezer", "Deezer", false, false),
      Option("preview", "Preview", true, false),
  });
  std::vector<std::string> selected;
  std::vector<std::string> installed;
  ServicePickerScreen* screen = nullptr;
  // Starts as true so that a false result proves the callback ran and found no pending option.
  bool pending_at_install = true;
  int continued = 0;
};

TEST_F(ServicePickerScreenTest, RowsShowSelectionAvailabilityAndTheirMarks) {
  RenderPicker("youtube");
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].GetAttribute("aria-pressed"), "true");
  EXPECT_EQ(rows[0].GetAttribute("aria-pressed"), "false");
  EXPECT_NE(rows[1].GetAttribute("class")->find("card-service-row--selected"), std::string::npos);
  EXPECT_NE(rows[2].GetAttribute("class")->find("card-service-row--unavailable"), std::string::npos);
  // YouTube is not installed either, but playing in the browser keeps it available.
  EXPECT_EQ(rows[1].GetAttribute("class")->find("card-service-row--unavailable"), std::string::npos);
  EXPECT_NE(rows[2].TextContent().find("Deezer detail"), std::string::npos);
  // Marks: selected, none for an installed app, install for a missing one.
  EXPECT_EQ(rows[1].Find(".card-service-mark").TextContent(), "check_circle");
  EXPECT_TRUE(rows[0].FindAll(".card-service-mark").empty());
  EXPECT_EQ(rows[2].Find(".card-service-mark").TextContent(), "download");
  EXPECT_EQ(r.Find("footer p").TextContent(), "Playing with YouTube");
  EXPECT_FALSE(ContinueDisabled());
  r.Click(r.Find("footer button"));
  EXPECT_EQ(continued, 1);
}

TEST_F(ServicePickerScreenTest, NothingOrAnUnknownKeySelectedShowsTheHint) {
  RenderPicker(std::nullopt);
  EXPECT_TRUE(ContinueDisabled());
  EXPECT_EQ(r.Find("footer p").TextContent(), "No music service chosen yet");

  // The button and the hint follow different rules: any key enables the button, while the hint
  // needs a key that matches a row.
  RenderPicker("tidal");
  EXPECT_FALSE(ContinueDisabled()) << "a key is set, even one that matches no row";
  EXPECT_EQ(r.Find("footer p").TextContent(), "No music service chosen yet");
  for (auto& row : Rows()) EXPECT_EQ(row.GetAttribute("aria-pressed"), "false");

  // RenderPicker reads this member, so the new list has to be set before the render below.
  options = core::MakeList<ServiceOption>();
  RenderPicker(std::nullopt);
  EXPECT_TRUE(Rows().empty());
}

TEST_F(ServicePickerScreenTest, SelectableRowsReportTheirKeyAtOnce) {
  RenderPicker(std::nullopt);
  r.Click(Rows()[0]);
  r.Click(Rows()[1]);  // not installed, but plays in the browser
  EXPECT_EQ(selected, (std::vector<std::string>{"spotify", "youtube"}));
  EXPECT_FALSE(PanelOpen());
}

TEST_F(ServicePickerScreenTest, UnavailableRowAsksBeforeTheStoreAndClosesBeforeReporting) {
  RenderPicker(std::nullopt);
  r.Click(Rows()[2]);
  EXPECT_TRUE(selected.empty());
  // Stops the test here if the panel is missing, since the clicks below need its buttons.
  ASSERT_TRUE(PanelOpen());
  EXPECT_NE(r.Find("div.modal-panel h2").TextContent().find("Deezer"), std::string::npos);

  r.Click(r.FindAll("div.modal-panel button")[0]);
  EXPECT_EQ(installed, (std::vector<std::string>{"deezer"}));
  EXPECT_FALSE(pending_at_install);
  EXPECT_FALSE(PanelOpen());
}

TEST_F(ServicePickerScreenTest, CancelAndBackdropCloseThePanelWithoutReporting) {
  RenderPicker(std::nullopt);
  r.Click(Rows()[2]);
  r.Click(r.FindAll("div.modal-panel button")[1]);
  EXPECT_FALSE(PanelOpen());
  // The panel is opened a second time because cancelling has closed it, so the backdrop is tried
  // on a panel of its own.
  r.Click(Rows()[2]);
  r.Click(r.Find("div.modal-backdrop"));
  EXPECT_FALSE(PanelOpen());
  EXPECT_TRUE(installed.empty());
  EXPECT_TRUE(selected.empty());
}

}  // namespace
}  // namespace cantivale::ui
