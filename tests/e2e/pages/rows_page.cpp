/*
 * Renders one list of rows in several shapes, so that a single button press causes a different
 * edit in each. The buttons change rows_ or note_ through callbacks, and Render then builds
 * everything anew from those fields. Rows are keyed by an id that never changes or gets reused,
 * which ties a row's component and element to it through inserts, removals and reversals.
 */
#include "tests/e2e/pages/rows_page.hpp"

#include <algorithm>

#include "platform/runtime/render_builder.hpp"

namespace cantivale::e2e {

namespace {

// The parameters compare by value, so a changed name or mark makes them unequal to the earlier
// ones.
struct RowItemParameters {
  TestRow Row = {};
  platform::EventCallback<> OnRemove = {};

  bool operator==(const RowItemParameters&) const = default;
};

class RowItem : public platform::ComponentOf<RowItemParameters> {
 protected:
  void Render(platform::RenderBuilder& b) override {
    b.OpenElement("li");
    b.Attribute("class", Row.Marked ? "row row--marked" : "row");
    b.Attribute("aria-pressed", Row.Marked ? "true" : "false");
    b.OpenElement("span");
    b.Text(Row.Name);
    b.CloseElement();
    b.OpenElement("button");
    b.Attribute("class", "remove");
    b.OnClick(OnRemove);
    b.Text("Remove");
    b.CloseElement();
    b.CloseElement();
  }
};

// Wraps the markup the page's buttons share; the id is what a test finds the button by.
void Button(platform::RenderBuilder& b, platform::FixedName id, const char* label, platform::EventCallback<> action) {
  b.OpenElement("button");
  b.Attribute("id", id.View());
  b.OnClick(std::move(action));
  b.Text(label);
  b.CloseElement();
}

}  // namespace

void RowsPage::AddRow(bool at_front) {
  // The id goes into both the row and its name before it is raised. Removing Row 3 and adding one
  // gives Row 4, not a second Row 3.
  TestRow row{next_id_, "Row " + std::to_string(next_id_)};
  ++next_id_;
  rows_.insert(at_front ? rows_.begin() : rows_.end(), row);
}

void RowsPage::Render(platform::RenderBuilder& b) {
  b.OpenElement("p");
  b.Attribute("id", "summary");
  // Two text calls in a row put a changing text directly beside a fixed one, with no element
  // between them.
  b.Text("Rows: " + std::to_string(rows_.size()));
  b.Text(" total");
  b.CloseElement();
  RenderButtons(b);
  RenderLists(b);
}

void RowsPage::RenderButtons(platform::RenderBuilder& b) {
  Button(b, "add-end", "Add at the end", Callback(&RowsPage::AddRow, false));
  Button(b, "add-front", "Add at the front", Callback(&RowsPage::AddRow, true));
  Button(b, "remove-second", "Remove the second", Callback([](RowsPage& self) {
           // The second row exists only from a size of two; erasing begin() + 1 on a shorter list
           // would be undefined.
           if (self.rows_.size() > 1) self.rows_.erase(self.rows_.begin() + 1);
         }));
  Button(b, "reverse", "Reverse",
         Callback([](RowsPage& self) { std::reverse(self.rows_.begin(), self.rows_.end()); }));
  Button(b, "rename-first", "Rename the first", Callback([](RowsPage& self) {
           // The added characters have a meaning in HTML, so the name shows whether text reaches
           // the page as text. Each press adds them again.
           if (!self.rows_.empty()) self.rows_.front().Name += " & <more>";
         }));
  Button(b, "mark-first", "Mark the first", Callback([](RowsPage& self) {
           if (!self.rows_.empty()) self.rows_.front().Marked = !self.rows_.front().Marked;
         }));
  Button(b, "toggle-note", "Toggle the note", Callback([](RowsPage& self) { self.note_ = !self.note_; }));
}

void RowsPage::RenderLists(platform::RenderBuilder& b, platform::CallSite site) {
  b.OpenElement("ul");
  b.Attribute("id", "rows");
  for (const auto& row : rows_) {
    // The callback carries the row's id and not its position, so it still removes the right row
    // after a reversal or an insert at the front.
    b.Component<RowItem>(
        std::to_string(row.Id),
        {.Row = row,
         .OnRemove = Callback(
             [](RowsPage& self, int id) { std::erase_if(self.rows_, [id](const TestRow& r) { return r.Id == id; }); },
             row.Id)},
        site);
  }
  b.CloseElement();

  b.OpenElement("ol");
  b.Attribute("id", "names");
  for (const auto& row : rows_) {
    b.OpenElement("li");
    // These keys belong to plain elements, so this list tests moves without a component in
    // between.
    b.SetKey("n" + std::to_string(row.Id));
    b.Attribute("title", row.Marked ? "marked" : "plain");
    b.Text(row.Name);
    b.CloseElement();
  }
  b.CloseElement();

  b.OpenElement("div");
  b.Attribute("id", "mixed");
  b.Text("Before ");
  // A second view of the first row, without a key and without OnRemove. When another row becomes
  // the first, this place simply gets other parameters.
  if (!rows_.empty()) {
    b.Component<RowItem>({.Row = rows_.front()}, site);
  }
  // The note comes and goes between the component and the closing text, so an edit here has to
  // land between neighbours that stay.
  if (note_) {
    b.OpenElement("em");
    b.Text("A note");
    b.CloseElement();
  }
  b.Text(" after");
  b.CloseElement();
}

}  // namespace cantivale::e2e
