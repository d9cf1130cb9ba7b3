// What the renderer keeps for each live component: its last output, its child
// components by identity, the ids of its element event handlers and where it
// is in its lifecycle. Part of ComponentBase; used only by the runtime.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/async/cancellation.hpp"
#include "platform/runtime/render_tree.hpp"
#include "platform/runtime/rendered_tree.hpp"

namespace cantivale::platform {

class Renderer;

namespace detail {

// Who a child is from its parent's point of view: the fragment scope and
// call site of the call that rendered it, its type and its key. Unkeyed
// children with one identity are matched by the order of the calls.
struct ChildIdentity {
  std::uint64_t Scope;
  std::uint64_t Site;
  std::type_index Type;
  std::string Key;

  bool operator==(const ChildIdentity&) const = default;
};

struct ChildIdentityHash {
  std::size_t operator()(const ChildIdentity& identity) const noexcept;
};

struct ChildEntry {
  ChildIdentity Identity;
  std::shared_ptr<ComponentBase> Instance;
};

struct ComponentFrame {
  Renderer* renderer = nullptr;
  int depth = 0;
  RenderedTree nodes;
  // What the page shows of this component while a newer render waits for the
  // renderer's diff (diff_pending), and the element its output sits in
  // (nullptr: the page's root) once a diff has placed it (in_page).
  RenderedTree shown_nodes;
  // An empty tree whose memory the next render builds in.
  RenderedTree spare_nodes;
  bool diff_pending = false;
  const ElementNode* page_parent = nullptr;
  bool in_page = false;
  std::vector<ChildEntry> children;
  std::vector<std::uint64_t> handler_ids;
  bool initialized = false;
  bool init_pending = false;  // OnInitializedAsync has not completed yet
  bool after_first_render = false;
  bool queued = false;  // waits in the renderer's queue for a re-render
  bool disposed = false;
  // Cancelled at Dispose (ComponentBase::Lifetime).
  CancellationSource lifetime;
};

}  // namespace detail

}  // namespace cantivale::platform
