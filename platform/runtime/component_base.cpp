#include "platform/runtime/component_base.hpp"

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/system/system_error.hpp>

#include "platform/async/operation_canceled.hpp"
#include "platform/async/spawn.hpp"
#include "platform/async/task.hpp"
#include "platform/runtime/renderer.hpp"

namespace cantivale::platform {

namespace {

// Asio refuses every co_await of a cancelled coroutine with a system_error of
// its own, which code catching errors would take for a failure. The waits
// themselves (AwaitWithToken, completion sources, the clocks) end with
// OperationCanceledException instead.
Task<void> CancelledByItsWaits(Task<void> work) {
  co_await boost::asio::this_coro::throw_if_cancelled(false);
  co_await std::move(work);
}

Task<void> RunThenRender(std::shared_ptr<ComponentBase> component, std::function<Task<void>()> work) {
  co_await detail::RunWithinLifetime(*component, work());
  detail::RequestRender(*component);
}

}  // namespace

void detail::RequestRender(ComponentBase& component) { component.StateHasChanged(); }

bool detail::IsDisposed(const ComponentBase& component) { return component.frame_.disposed; }

// The work runs as a coroutine of its own whose cancellation the lifetime
// triggers; the waits inside it end at once (see AwaitWithToken). Asio clears
// that coroutine's slot after it has resumed this one, so the signal is kept
// until the loop has moved on.
Task<void> detail::RunWithinLifetime(const ComponentBase& component, Task<void> work) {
  auto executor = co_await boost::asio::this_coro::executor;
  auto signal = std::make_shared<boost::asio::cancellation_signal>();
  auto registration = component.frame_.lifetime.Token().Register(
      [signal] { signal->emit(boost::asio::cancellation_type::terminal); });
  std::exception_ptr failure;
  try {
    co_await boost::asio::co_spawn(executor, CancelledByItsWaits(std::move(work)),
                                   boost::asio::bind_cancellation_slot(signal->slot(), boost::asio::use_awaitable));
  } catch (const boost::system::system_error& error) {
    // Asio's own way of refusing a wait once the coroutine is cancelled.
    const bool aborted = error.code() == boost::asio::error::operation_aborted;
    failure = aborted && component.frame_.disposed ? std::make_exception_ptr(OperationCanceledException())
                                                   : std::current_exception();
  } catch (...) {
    failure = std::current_exception();
  }
  boost::asio::post(executor, [signal] {});
  if (failure) std::rethrow_exception(failure);
}

Task<void> ComponentBase::OnInitializedAsync() { co_return; }

void ComponentBase::StateHasChanged() {
  if (frame_.renderer != nullptr && !frame_.disposed) frame_.renderer->Enqueue(*this);
}

void ComponentBase::InvokeAsync(std::function<Task<void>()> work) {
  if (frame_.renderer == nullptr) throw std::logic_error("InvokeAsync needs a component that the renderer made.");
  auto executor = frame_.renderer->Executor();
  boost::asio::post(executor, [executor, self = weak_from_this(), work = std::move(work)]() mutable {
    auto component = self.lock();
    if (!component || component->frame_.disposed) return;
    Spawn(executor, RunThenRender(component, std::move(work)), [component](std::exception_ptr error) {
      if (component->frame_.disposed) {
        LogUnhandledError(error);
      } else {
        component->frame_.renderer->ReportError(error);
      }
    });
  });
}

ServiceProvider& ComponentBase::Services() const {
  if (frame_.renderer == nullptr || frame_.disposed) {
    throw std::logic_error("Services are available from OnInitialized until Dispose.");
  }
  return frame_.renderer->Services();
}

std::weak_ptr<ComponentBase> ComponentBase::SelfForCallbacks() {
  auto self = weak_from_this();
  if (self.expired())
    throw std::logic_error("Callbacks bind to components that the renderer made, not in constructors.");
  return self;
}

}  // namespace cantivale::platform
