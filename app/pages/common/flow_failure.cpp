/*
 * Sorts a captured exception by rethrowing it into a local try, where the matching handler builds
 * the result; ApiException must stay ahead of the catch-all to keep its own message.
 */
#include "app/pages/common/flow_failure.hpp"

#include "app/api/api_exception.hpp"
#include "platform/async/operation_canceled.hpp"

namespace cantivale::app {

std::optional<FlowFailure> DescribeFailure(std::exception_ptr error, std::string_view fallback) {
  if (!error || platform::IsCancellation(error)) return std::nullopt;
  try {
    std::rethrow_exception(error);
  } catch (const ApiException& api_error) {
    return FlowFailure{api_error.what(), true};
  } catch (...) {
    return FlowFailure{std::string(fallback), false};
  }
}

}  // namespace cantivale::app
