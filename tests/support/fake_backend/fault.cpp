/*
 * Keeps faults by target prefix under one mutex and hands out copies, so a fault already found
 * stays usable when the table changes.
 */
#include "tests/support/fake_backend/fault.hpp"

namespace cantivale::fake_backend {

void FaultTable::Set(std::string target_prefix, Fault fault) {
  std::lock_guard lock(mutex_);
  faults_.insert_or_assign(std::move(target_prefix), fault);
}

void FaultTable::Clear() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

std::optional<Fault> FaultTable::Find(std::string_view target) const {
  std::lock_guard lock(mutex_);
  std::optional<Fault> found;
  std::size_t longest = 0;
  for (const auto& [prefix, fault] : faults_) {
    // Without the !found test an empty prefix, which matches every target, could not win, as 0 > 0
    // is false.
    if (target.starts_with(prefix) && (!found || prefix.size() > longest)) {
      found = fault;
      longest = prefix.size();
    }
  }
  return found;
}

}  // namespace cantivale::fake_backend
