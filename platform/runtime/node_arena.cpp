#include "platform/runtime/node_arena.hpp"

#include <algorithm>
#include <cstdint>

namespace cantivale::platform {

namespace {

// Enough for a small component's tree; larger ones grow by doubling.
constexpr std::size_t kFirstChunk = 1024;

}  // namespace

void NodeArena::Reset() {
  if (chunks_.size() > 1) {
    std::size_t total = 0;
    for (const auto& chunk : chunks_) total += chunk.size;
    chunks_.clear();
    AddChunk(total);
  }
  current_ = 0;
  used_ = 0;
}

void* NodeArena::do_allocate(std::size_t bytes, std::size_t alignment) {
  for (; current_ < chunks_.size(); ++current_, used_ = 0) {
    auto& chunk = chunks_[current_];
    const auto base = reinterpret_cast<std::uintptr_t>(chunk.data.get());
    const auto start = (base + used_ + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
    if (start + bytes <= base + chunk.size) {
      used_ = start + bytes - base;
      return reinterpret_cast<void*>(start);
    }
  }
  AddChunk(std::max(bytes + alignment, chunks_.empty() ? kFirstChunk : chunks_.back().size * 2));
  return do_allocate(bytes, alignment);
}

void NodeArena::AddChunk(std::size_t at_least) {
  chunks_.push_back(Chunk{std::make_unique_for_overwrite<std::byte[]>(at_least), at_least});
}

}  // namespace cantivale::platform
