// The set-up screen's players card and its photo sheet.
#include "platform/async/task.hpp"
#include "platform/kit/button.hpp"
#include "platform/kit/icon_button.hpp"
#include "platform/kit/icon_markup.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/game/game_setup_screen.hpp"
#include "ui/game/game_texts.hpp"
#include "ui/game/setup_card.hpp"
#include "ui/initials_avatar.hpp"
#include "ui/kit_button.hpp"
#include "ui/kit_text.hpp"
#include "ui/modal_overlay.hpp"

namespace cantivale::ui {

namespace {

namespace kit = platform::kit;

constexpr std::string_view PartyHeading = "Players";
constexpr std::string_view PhotoPrefix = "Photo of ";
constexpr std::string_view CameraIcon = "photo_camera";
constexpr std::string_view NamePlaceholder = "Name";
constexpr std::string_view NameLabel = "Player name";
constexpr std::string_view RemovePrefix = "Remove ";
constexpr std::string_view AddText = "Add player";
constexpr std::string_view PlayersCaption = "Tap a picture to add a photo.";
constexpr std::string_view SheetLabel = "Player photo";
constexpr std::string_view TakePhotoText = "Take a photo";
constexpr std::string_view ChoosePhotoText = "Choose from library";
constexpr std::string_view RemovePhotoText = "Remove photo";
constexpr std::string_view SheetCaption = "Photos stay on this phone.";

}  // namespace

void GameSetupScreen::RenderPlayersCard(platform::RenderBuilder& b, platform::CallSite site) {
  // Leaves an element open, which the last CloseElement of this method ends.
  OpenSetupCard(b, IsParty() ? PartyHeading : texts::BlankName);
  const int rows = static_cast<int>(Setup->Players.size());
  // Decided once for the whole list: with a minimum of 2, each of three rows can be removed, but
  // neither of two.
  const bool removable = rows > Setup->MinPlayers();
  b.OpenElement("ul");
  b.Attribute("class", "setup-players");
  for (const auto& entry : Setup->Players) RenderPlayerRow(b, entry, removable, site);
  b.CloseElement();
  // The button disappears at the maximum, the same limit AddPlayer checks before it adds a row.
  if (rows < Setup->MaxPlayers()) {
    b.Component<kit::Button>({.StartIcon = "person_add",
                              .Class = "setup-add-player",
                              .OnClick = Callback(&GameSetupScreen::AddPlayer),
                              .ChildContent = TextFragment(AddText)},
                             site);
  }
  KitText(b, kit::Typo::Caption, std::string(PlayersCaption), {.Muted = true}, site);
  b.CloseElement();
}

// Writes one list item: the photo button, the name field, and a remove button or its spacer. The
// player's id, not the row's place, is the key and the argument of the callbacks, so an edit still
// reaches the right player after an earlier row has been removed.
void GameSetupScreen::RenderPlayerRow(platform::RenderBuilder& b, const PlayerEntry& entry, bool removable,
                                      platform::CallSite site) {
  const std::string key = entry.Id.value_or("");
  // Used in the spoken labels. RowName numbers a blank entry when there are several rows, so that
  // two unnamed players can be told apart; the avatar gets the unnumbered DisplayName.
  const std::string name = RowName(entry);
  b.OpenElement("li");
  b.SetKey(key);
  b.Attribute("class", "setup-player");

  b.OpenElement("button");
  b.Attribute("type", "button");
  b.Attribute("class", "setup-player-photo");
  b.Attribute("aria-label", std::string(PhotoPrefix) + name);
  b.OnClick(&GameSetupScreen::OpenPhotoSheet, key);
  b.Component<InitialsAvatar>(key, {.Name = DisplayName(entry), .ImageUrl = entry.PhotoUrl, .Size = 44}, site);
  kit::WriteIcon(b, CameraIcon, "setup-player-photo-badge");
  b.CloseElement();

  b.OpenElement("input");
  b.Attribute("type", "text");
  b.Attribute("class", "setup-player-name");
  // The stored name goes back untrimmed. A trimmed one would take away the space just typed
  // between two words, because UpdateNameLive stores the text on every input.
  b.Attribute("value", entry.Name.value_or(""));
  // Browsers count maxlength in UTF-16 units, as CutName does, so the field and the stored name
  // stop at the same length.
  b.Attribute("maxlength", MaxNameLength);
  b.Attribute("placeholder", NamePlaceholder);
  b.Attribute("aria-label", NameLabel);
  b.Attribute("autocomplete", "off");
  b.Attribute("enterkeyhint", "done");
  // Typing reports through OnTyping with the text only cut to length. The change event, which
  // comes when the edit is finished, reports the trimmed name through OnChanged.
  b.OnInput(&GameSetupScreen::UpdateNameLive, key);
  b.OnChange(&GameSetupScreen::CommitName, key);
  b.CloseElement();

  if (removable) {
    b.Component<kit::IconButton>(key,
                                 {.Icon = "person_remove",
                                  .AriaLabel = std::string(RemovePrefix) + name,
                                  .Size = kit::Size::Small,
                                  .OnClick = Callback(&GameSetupScreen::RemovePlayer, key)},
                                 site);
  } else {
    // Stands in for the remove button, so a row has the same number of parts in both cases.
    b.OpenElement("span");
    b.Attribute("class", "setup-player-spacer");
    b.CloseElement();
  }
  b.CloseElement();
}

// Open follows from finding the row, not from the stored id alone: if the player is gone, the
// sheet counts as closed even while photo_sheet_row_ still holds the id. Dismissing it just clears
// that id.
void GameSetupScreen::RenderPhotoSheet(platform::RenderBuilder& b, platform::CallSite site) {
  b.Component<ModalOverlay>({.Open = PhotoSheetPlayer() != nullptr,
                             .Label = std::string(SheetLabel),
                             .OnDismiss = Callback([](GameSetupScreen& self) { self.photo_sheet_row_.reset(); }),
                             .ChildContent = Content([](platform::RenderBuilder& c, GameSetupScreen& self) {
                               // The row is looked up again when the content is written, since the
                               // pointer leads into Setup->Players and must not be kept after the
                               // list changes.
                               if (const auto* row = self.PhotoSheetPlayer()) self.RenderPhotoSheetContent(c, *row);
                             }),
                             .ClosesOnBack = true},
                            site);
}

void GameSetupScreen::RenderPhotoSheetContent(platform::RenderBuilder& b, const PlayerEntry& entry,
                                              platform::CallSite site) {
  b.OpenElement("div");
  b.Attribute("class", "photo-sheet");
  b.Component<InitialsAvatar>({.Name = DisplayName(entry), .ImageUrl = entry.PhotoUrl, .Size = 72}, site);
  KitText(b, kit::Typo::H6, std::string(PhotoPrefix) + RowName(entry),
          {.Align = kit::Align::Center, .Level = ModalOverlay::TitleLevel}, site);
  // The bound flag tells PickPhotoAsync where the picture comes from: true here for the camera,
  // false below for the library. Either way it clears photo_sheet_row_ before it asks the page, so
  // the sheet closes and a second tap does nothing.
  b.Component<kit::Button>({.Variant = kit::Variant::Filled,
                            .Color = kit::Color::Primary,
                            .FullWidth = true,
                            .StartIcon = std::string(CameraIcon),
                            .OnClick = Callback(&GameSetupScreen::PickPhotoAsync, true),
                            .ChildContent = TextFragment(TakePhotoText)},
                           site);
  b.Component<kit::Button>({.Variant = kit::Variant::Outlined,
                            .FullWidth = true,
                            .StartIcon = "photo_library",
                            .OnClick = Callback(&GameSetupScreen::PickPhotoAsync, false),
                            .ChildContent = TextFragment(ChoosePhotoText)},
                           site);
  // Depends on PhotoFile, while the avatar above draws from PhotoUrl; an entry with only a URL
  // gets no remove button. RemovePhotoAsync also clears the row id first, which closes the sheet.
  if (entry.PhotoFile) {
    KitButton(b, {.Color = kit::Color::Error, .FullWidth = true}, Callback(&GameSetupScreen::RemovePhotoAsync),
              RemovePhotoText, false, site);
  }
  KitText(b, kit::Typo::Caption, std::string(SheetCaption), {.Align = kit::Align::Center, .Muted = true}, site);
  b.CloseElement();
}

}  // namespace cantivale::ui
