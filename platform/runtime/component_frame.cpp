/*
 * Hashes the same four fields that ChildIdentity's defaulted equality compares, so equal
 * identities hash alike; the hash must not cover anything equality ignores.
 */
#include "platform/runtime/component_frame.hpp"

#include <boost/container_hash/hash.hpp>

namespace cantivale::platform::detail {

std::size_t ChildIdentityHash::operator()(const ChildIdentity& identity) const noexcept {
  std::size_t seed = 0;
  boost::hash_combine(seed, identity.Scope);
  boost::hash_combine(seed, identity.Site);
  boost::hash_combine(seed, identity.Type.hash_code());
  boost::hash_combine(seed, identity.Key);
  return seed;
}

}  // namespace cantivale::platform::detail
