/*
 * Draws the page from top to bottom as a header, an optional privacy section and an about section.
 * OnInitialized fetches the services once, and the render methods and button callbacks then use
 * them without null checks, so it has to run before the first render. Two separate answers of the
 * advertising service shape the privacy part: one decides whether the section exists, the other
 * whether it has a button.
 */
#include "app/pages/settings/settings_page.hpp"

#include <string>

#include "app/pages/common/history_navigation.hpp"
#include "platform/kit/divider.hpp"
#include "platform/kit/icon_button.hpp"
#include "platform/kit/stack.hpp"
#include "platform/kit/text.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/kit_button.hpp"
#include "ui/kit_text.hpp"

namespace cantivale::app {

namespace {

// Gives both sections the same look for running text. The content is taken by value and moved on
// into the component.
void Explanation(platform::RenderBuilder& b, platform::RenderFragment content, platform::CallSite site = {}) {
  b.Component<platform::kit::Text>(
      {.Typo = platform::kit::Typo::Body2, .Class = "settings-text", .ChildContent = std::move(content)}, site);
}

}  // namespace

void SettingsPage::OnInitialized() {
  ads_ = Services().GetRequiredService<IAdService>();
  scripts_ = Services().GetRequiredService<platform::IScriptRuntime>();
  navigation_ = Services().GetRequiredService<platform::NavigationManager>();
  settings_ = Services().GetRequiredService<AppSettings>();
  app_info_ = Services().GetRequiredService<platform::IAppInfo>();
}

// GoBackAsync works on references to two services, so the page's shared pointers must stay set
// until the await is over. The fallback address is turned from a view into a string for the call.
platform::Task<void> SettingsPage::NavigateBackAsync() {
  co_await HistoryNavigation::GoBackAsync(*scripts_, *navigation_, std::string(RootAddress));
}

void SettingsPage::Render(platform::RenderBuilder& b) {
  // Each opened element needs its CloseElement, so a return added between the two would leave the
  // div open.
  b.OpenElement("div");
  b.Attribute("class", "settings-page");
  RenderHeader(b);
  if (ads_->AdsEnabled()) RenderPrivacy(b);
  RenderAbout(b);
  b.CloseElement();
}

// The children are written by lambdas that capture nothing: the page comes in as self where a
// callback needs it, and the static Title needs no page.
void SettingsPage::RenderHeader(platform::RenderBuilder& b, platform::CallSite site) {
  b.Component<platform::kit::Stack>(
      {.Row = true,
       .AlignItems = platform::kit::AlignItems::Center,
       .Class = "settings-header",
       .ChildContent = Content([](platform::RenderBuilder& c, SettingsPage& self) {
         // The button shows only an icon, so AriaLabel is what gives it a name for screen readers.
         c.Component<platform::kit::IconButton>(
             {.Icon = "arrow_back", .AriaLabel = "Back", .OnClick = self.Callback(&SettingsPage::NavigateBackAsync)});
         c.Component<platform::kit::Text>(
             {.Typo = platform::kit::Typo::H5, .Title = true, .ChildContent = [](platform::RenderBuilder& title) {
                title.Text(Title);
              }});
       })},
      site);
}

void SettingsPage::RenderPrivacy(platform::RenderBuilder& b, platform::CallSite site) {
  ui::KitText(b, platform::kit::Typo::Subtitle1, "Privacy", {}, site);
  Explanation(
      b,
      [](platform::RenderBuilder& c) {
        c.Text("Advertising keeps Cantivale free. You can review the choices you made about personalised ads.");
      },
      site);
  // The explanation above appears whenever ads are enabled; the button depends on this further
  // condition.
  if (ads_->PrivacyOptionsRequired()) {
    ui::KitButton(b, {.Variant = platform::kit::Variant::Outlined},
                  Callback([](SettingsPage& self) { self.ads_->ShowPrivacyOptions(); }), "Privacy choices", false,
                  site);
  }
  // The divider belongs to this section, so it disappears together with it.
  b.Component<platform::kit::Divider>({}, site);
}

void SettingsPage::RenderAbout(platform::RenderBuilder& b, platform::CallSite site) {
  ui::KitText(b, platform::kit::Typo::Subtitle1, "About", {}, site);
  Explanation(
      b,
      [](platform::RenderBuilder& c) {
        // Written as markup because the literal contains a line break tag.
        c.Markup(
            "Cantivale is a song-timeline party game: scan song cards or play from the catalogue, "
            "and place each song in the right year.<br>Quote the device id below when you contact support.");
      },
      site);
  b.Component<platform::kit::Text>({.Typo = platform::kit::Typo::Caption,
                                    .Class = "settings-version",
                                    .ChildContent = Content([](platform::RenderBuilder& c, SettingsPage& self) {
                                      c.Text("Version ");
                                      // The version and the device id go through Text, so their
                                      // characters are not read as markup; only the fixed
                                      // separator uses Markup.
                                      c.Text(self.app_info_->VersionString());
                                      // Hidden from screen readers, as the dot is only decoration.
                                      c.Markup("<span class=\"settings-separator\" aria-hidden=\"true\"> · </span>");
                                      c.Text(self.settings_->DeviceId());
                                    })},
                                   site);
}

}  // namespace cantivale::app
