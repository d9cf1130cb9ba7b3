/*
 * Puts the public handles over one shared CancellationState. A source and its tokens hold that
 * state by shared_ptr, while a registration holds it weakly together with its callback's id.
 * Registering, cancelling and disposing are forwarded to the state, which runs or drops the
 * callbacks. A linked source is an ordinary source that callbacks on its parent tokens cancel.
 */
#include "platform/async/cancellation.hpp"

#include <utility>

#include "platform/async/cancellation_state.hpp"
#include "platform/async/operation_canceled.hpp"

namespace cantivale::platform {

CancellationRegistration::CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
    : state_(std::move(state)), id_(id) {}

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
  if (this != &other) {
    // The callback held so far is unregistered first; otherwise it would stay registered with no
    // handle left to remove it.
    Dispose();
    state_ = std::move(other.state_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

CancellationRegistration::~CancellationRegistration() { Dispose(); }

void CancellationRegistration::Dispose() {
  if (auto state = state_.lock()) state->Remove(id_);
  state_.reset();
  id_ = 0;
}

CancellationToken::CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}

bool CancellationToken::IsCancellationRequested() const { return state_ && state_->IsCancellationRequested(); }

bool CancellationToken::CanBeCanceled() const { return state_ && state_->CanBeCanceled(); }

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
  if (!state_) return {};
  auto id = state_->Add(callback);
  // Without an id the callback has already run or was dropped, so there is nothing to unregister.
  if (!id) return {};
  return CancellationRegistration(state_, *id);
}

CancellationSource::CancellationSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationSource::CancellationSource(CancellationSource&& other) noexcept
    : state_(std::move(other.state_)), links_(std::move(other.links_)) {}

CancellationSource& CancellationSource::operator=(CancellationSource&& other) noexcept {
  if (this != &other) {
    Dispose();
    state_ = std::move(other.state_);
    links_ = std::move(other.links_);
  }
  return *this;
}

CancellationSource::~CancellationSource() { Dispose(); }

CancellationSource CancellationSource::CreateLinked(std::initializer_list<CancellationToken> tokens) {
  return CreateLinked(std::vector<CancellationToken>(tokens));
}

CancellationSource CancellationSource::CreateLinked(const std::vector<CancellationToken>& tokens) {
  CancellationSource linked;
  // The links hold the new state weakly, so a long-lived parent token does not keep it alive. If a
  // parent is already cancelled, Register runs the callback inside the loop and the source is
  // returned cancelled.
  std::weak_ptr<detail::CancellationState> weak_state = linked.state_;
  for (const auto& token : tokens) {
    linked.links_.push_back(token.Register([weak_state] {
      if (auto state = weak_state.lock()) state->Cancel();
    }));
  }
  return linked;
}

CancellationToken CancellationSource::Token() const { return CancellationToken(state_); }

void CancellationSource::Cancel() {
  if (state_) state_->Cancel();
}

bool CancellationSource::IsCancellationRequested() const { return state_ && state_->IsCancellationRequested(); }

void CancellationSource::Dispose() {
  // Parents are unlinked before the state is closed. state_ itself is kept, so Token() still
  // reports an earlier Cancel().
  links_.clear();
  if (state_) state_->Dispose();
}

}  // namespace cantivale::platform
