// The one error that means "the caller asked to stop": thrown by every
// cancellable operation once its token is cancelled. Callers treat it as a
// stop, not as a failure, so it derives from no other error type of the app.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace cantivale::platform {

class OperationCanceledException : public std::runtime_error {
 public:
  OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
  explicit OperationCanceledException(const std::string& message) : std::runtime_error(message) {}
};

// Whether error holds an OperationCanceledException.
bool IsCancellation(std::exception_ptr error);

}  // namespace cantivale::platform
