// One render's output of a component together with the arena it lives in.
// Moving hands over both; Clear empties the tree but keeps the memory for the
// next render. A tree that never held anything owns no memory.
//
//   RenderedTree tree;
//   tree.Nodes().push_back(...);   // allocated in the tree's arena
//   tree.Clear();                  // ready to build again
#pragma once

#include <memory>

#include "platform/runtime/node_arena.hpp"
#include "platform/runtime/render_tree.hpp"

namespace cantivale::platform {

class RenderedTree {
 public:
  NodeList& Nodes() {
    if (!storage_) storage_ = std::make_unique<Storage>();
    return storage_->nodes;
  }
  const NodeList& Nodes() const { return storage_ ? storage_->nodes : Empty(); }

  void Clear() {
    if (!storage_) return;
    // The list's own block goes too, before the arena takes all of it back.
    storage_->nodes = NodeList(&storage_->arena);
    storage_->arena.Reset();
  }

 private:
  struct Storage {
    NodeArena arena;
    NodeList nodes{&arena};
  };

  static const NodeList& Empty() {
    static const NodeList empty;
    return empty;
  }

  std::unique_ptr<Storage> storage_;
};

}  // namespace cantivale::platform
