// A test page for render updates: keyed rows as child components and as
// plain elements, text beside components, and buttons that insert, remove,
// reorder, rename and mark rows, so that each kind of edit reaches the page.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/call_site.hpp"
#include "platform/runtime/component_base.hpp"

namespace cantivale::e2e {

struct TestRow {
  int Id = 0;
  std::string Name;
  bool Marked = false;

  bool operator==(const TestRow&) const = default;
};

class RowsPage : public platform::ComponentBase {
 protected:
  void Render(platform::RenderBuilder& b) override;

 private:
  void RenderButtons(platform::RenderBuilder& b);
  void RenderLists(platform::RenderBuilder& b, platform::CallSite site = {});
  void AddRow(bool at_front);

  std::vector<TestRow> rows_ = {{1, "Row 1"}, {2, "Row 2"}, {3, "Row 3"}};
  int next_id_ = 4;
  bool note_ = false;
};

}  // namespace cantivale::e2e
