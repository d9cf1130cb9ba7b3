/*
 * Wraps the UI loop's io_context: posted work is queued, never run inline, and the thread check
 * asks that context's executor.
 */
#include "platform/async/ui_dispatcher.hpp"

#include <boost/asio/post.hpp>

namespace cantivale::platform {

void UiDispatcher::Post(std::function<void()> work) { boost::asio::post(ui_loop_, std::move(work)); }

bool UiDispatcher::IsUiThread() const { return ui_loop_.get_executor().running_in_this_thread(); }

boost::asio::any_io_executor UiDispatcher::Executor() const { return ui_loop_.get_executor(); }

}  // namespace cantivale::platform
