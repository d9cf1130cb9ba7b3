/*
 * Rethrows the held exception to learn its type, since an exception_ptr cannot be inspected
 * directly.
 */
#include "platform/async/operation_canceled.hpp"

namespace cantivale::platform {

bool IsCancellation(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace cantivale::platform
