// The rows of a game setup whose name is not blank, in list order: a view
// over the setup's player list that is walked afresh every time, so that it
// follows edits made after it was taken (a name typed, a row added).
//
//   auto valid = setup.ValidPlayers();
//   setup.Players[1]->Name = "Ben";
//   for (const auto& row : valid) { ... }   // Ben's row is there now
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "ui/player_entry.hpp"

namespace cantivale::ui {

class ValidPlayerRows {
 public:
  using Rows = std::vector<std::shared_ptr<PlayerEntry>>;

  class Iterator {
   public:
    using value_type = std::shared_ptr<PlayerEntry>;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(const Rows* rows, std::size_t at) : rows_(rows), at_(at) { SkipBlankRows(); }

    const value_type& operator*() const { return (*rows_)[at_]; }
    Iterator& operator++() {
      ++at_;
      SkipBlankRows();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const = default;
    bool operator==(std::default_sentinel_t) const { return at_ >= rows_->size(); }

   private:
    void SkipBlankRows();

    const Rows* rows_ = nullptr;
    std::size_t at_ = 0;
  };

  // The view keeps a reference to the rows: they must outlive it.
  explicit ValidPlayerRows(const Rows& rows) : rows_(&rows) {}

  Iterator begin() const { return Iterator(rows_, 0); }
  std::default_sentinel_t end() const { return {}; }
  // The number of valid rows now.
  std::size_t size() const;

 private:
  const Rows* rows_;
};

}  // namespace cantivale::ui
