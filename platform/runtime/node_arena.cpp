/*
 * Adds a chunk when a block does not fit the current one, and on Reset merges the chunks, so that
 * the next render has their whole size in one piece.
 */
#include "platform/runtime/node_arena.hpp"

#include <algorithm>

namespace cantivale::platform {

namespace {

// Enough for a small component's tree; larger ones grow by doubling.
constexpr std::size_t kFirstChunk = 1024;

}  // namespace

void NodeArena::Reset() {
  if (chunks_.size() > 1) {
    std::size_t total = 0;
    // Chunks of 1024 and 2048 bytes become one of 3072.
    for (const auto& chunk : chunks_) total += chunk.size;
    chunks_.clear();
    chunks_.push_back(Chunk{std::make_unique_for_overwrite<std::byte[]>(total), total});
  }
  if (!chunks_.empty()) Fill(0);
}

void* NodeArena::AllocateInNextChunk(std::size_t bytes, std::size_t alignment) {
  const std::size_t next = chunks_.empty() ? 0 : current_ + 1;
  if (next == chunks_.size()) {
    // The extra alignment bytes leave room to round the start up, so the do_allocate call below
    // fits and does not come back here.
    const std::size_t size = std::max(bytes + alignment, chunks_.empty() ? kFirstChunk : chunks_.back().size * 2);
    chunks_.push_back(Chunk{std::make_unique_for_overwrite<std::byte[]>(size), size});
  }
  Fill(next);
  return do_allocate(bytes, alignment);
}

void NodeArena::Fill(std::size_t chunk) {
  current_ = chunk;
  next_ = reinterpret_cast<std::uintptr_t>(chunks_[chunk].data.get());
  end_ = next_ + chunks_[chunk].size;
}

}  // namespace cantivale::platform
