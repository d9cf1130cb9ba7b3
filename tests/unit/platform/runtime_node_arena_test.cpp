#include "platform/runtime/node_arena.hpp"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace cantivale::platform {
namespace {

struct Block {
  std::byte* data;
  std::size_t size;
};

// Takes blocks of the given sizes and alignments and fills each with its own
// byte; every block must be aligned and keep its bytes while the others are
// written.
void FillBlocks(NodeArena& arena, const std::vector<std::pair<std::size_t, std::size_t>>& requests) {
  std::vector<Block> blocks;
  for (const auto& [size, alignment] : requests) {
    auto* data = static_cast<std::byte*>(arena.allocate(size, alignment));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % alignment, 0u) << size << " bytes aligned to " << alignment;
    std::memset(data, static_cast<int>(blocks.size() + 1), size);
    blocks.push_back(Block{data, size});
  }
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    for (std::size_t b = 0; b < blocks[i].size; ++b) {
      ASSERT_EQ(blocks[i].data[b], static_cast<std::byte>(i + 1)) << "block " << i << " was overwritten";
    }
  }
}

TEST(NodeArena, BlocksAreAlignedAndApartAlsoBeyondOneChunkAndAfterReset) {
  const std::vector<std::pair<std::size_t, std::size_t>> requests = {
      {1, 1}, {24, 8}, {3, 1}, {40, 16}, {5000, 8}, {7, 2}, {64, 16}, {900, 8}, {1, 1}, {20000, 16}, {8, 8}};
  NodeArena arena;
  FillBlocks(arena, requests);
  arena.Reset();
  FillBlocks(arena, requests);
}

}  // namespace
}  // namespace cantivale::platform
