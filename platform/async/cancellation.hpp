// Cooperative cancellation: a CancellationSource owns the right to cancel, the
// CancellationTokens it hands out let operations observe it. Operations check
// the token after each await and throw OperationCanceledException; callbacks
// registered on a token run when it is cancelled (this is how a pending timer
// or socket operation is ended at once, see asio_cancellation.hpp).
//
//   CancellationSource page_lifetime;
//   auto job = CancellationSource::CreateLinked({page_lifetime.Token()});
//   co_await clock->DelayAsync(1s, job.Token());  // ends when either source cancels
//
// Use from the UI thread only, Cancel() included: the registered callbacks
// (a semaphore's waiting list, a pending timer) belong to it. Work on another
// thread that must cancel posts to the UI thread first (UiDispatcher::Post).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace cantivale::platform {

namespace detail {
class CancellationState;
}

// Keeps a callback registered on a token; unregisters it when disposed or
// destroyed. A callback that has already run is not affected.
class CancellationRegistration {
 public:
  CancellationRegistration() = default;
  CancellationRegistration(CancellationRegistration&& other) noexcept;
  CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
  CancellationRegistration(const CancellationRegistration&) = delete;
  CancellationRegistration& operator=(const CancellationRegistration&) = delete;
  ~CancellationRegistration();

  // Unregisters the callback; later calls do nothing.
  void Dispose();

 private:
  friend class CancellationToken;
  CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id);

  std::weak_ptr<detail::CancellationState> state_;
  std::uint64_t id_ = 0;
};

// A view of a source's cancellation state. Cheap to copy; a default-constructed
// token is never cancelled.
class CancellationToken {
 public:
  CancellationToken() = default;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> state);

  // A token that is never cancelled (same as a default-constructed one).
  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const;
  // False for a token that can never be cancelled (None, or a disposed source
  // that was not cancelled).
  bool CanBeCanceled() const;
  // Throws OperationCanceledException when cancellation has been requested.
  void ThrowIfCancellationRequested() const;
  // Runs callback when the token is cancelled; runs it at once, synchronously,
  // when it already is. A callback must not throw.
  CancellationRegistration Register(std::function<void()> callback) const;

 private:
  std::shared_ptr<detail::CancellationState> state_;
};

// Owns a cancellation state. Non-copyable and movable; a moved-from source
// hands out None tokens and ignores Cancel().
class CancellationSource {
 public:
  CancellationSource();
  CancellationSource(CancellationSource&& other) noexcept;
  CancellationSource& operator=(CancellationSource&& other) noexcept;
  CancellationSource(const CancellationSource&) = delete;
  CancellationSource& operator=(const CancellationSource&) = delete;
  ~CancellationSource();

  // A source cancelled as soon as any of the tokens is cancelled (at once if
  // one already is). The links are removed on Dispose() and destruction.
  static CancellationSource CreateLinked(std::initializer_list<CancellationToken> tokens);
  static CancellationSource CreateLinked(const std::vector<CancellationToken>& tokens);

  // Still valid after Dispose(); reflects whether Cancel() ran before it.
  CancellationToken Token() const;
  // Marks the token cancelled and runs the registered callbacks once, in
  // registration order. Later calls, and calls after Dispose(), do nothing.
  void Cancel();
  bool IsCancellationRequested() const;
  // Unlinks from the tokens it was linked to and makes Cancel() a no-op.
  void Dispose();

 private:
  std::shared_ptr<detail::CancellationState> state_;
  std::vector<CancellationRegistration> links_;
};

}  // namespace cantivale::platform
