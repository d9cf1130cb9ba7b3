// The memory one component's render output lives in. Rendering builds a whole
// tree of small lists and strings and the next render replaces all of it, so
// the tree is carved from a few chunks by bumping an offset and given back
// at once: Reset keeps the chunks (merged into one), so a component that
// renders again allocates nothing. Deallocation of a single block does
// nothing; only Reset frees.
//
//   NodeArena arena;
//   std::pmr::vector<Node> nodes(&arena);   // ... build, use, then:
//   nodes = std::pmr::vector<Node>(&arena);
//   arena.Reset();
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <vector>

namespace cantivale::platform {

class NodeArena final : public std::pmr::memory_resource {
 public:
  NodeArena() = default;
  NodeArena(const NodeArena&) = delete;
  NodeArena& operator=(const NodeArena&) = delete;

  // Every block handed out so far is free again; nothing may use one after this.
  void Reset();

 private:
  struct Chunk {
    std::unique_ptr<std::byte[]> data;
    std::size_t size = 0;
  };

  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    const auto start = (next_ + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
    if (start + bytes > end_ || end_ == 0) return AllocateInNextChunk(bytes, alignment);
    next_ = start + bytes;
    return reinterpret_cast<void*>(start);
  }
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  void* AllocateInNextChunk(std::size_t bytes, std::size_t alignment);
  void Fill(std::size_t chunk);

  std::vector<Chunk> chunks_;
  std::size_t current_ = 0;  // the chunk being filled
  // The free part of that chunk, as addresses; empty before the first chunk.
  std::uintptr_t next_ = 0;
  std::uintptr_t end_ = 0;
};

}  // namespace cantivale::platform
