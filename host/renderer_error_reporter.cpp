/*
 * Logs an escaped error before looking for the snackbar service, so the record stands even if that
 * lookup finds nothing or throws.
 */
#include "host/renderer_error_reporter.hpp"

#include <string>

#include "platform/async/spawn.hpp"
#include "platform/kit/snackbar_service.hpp"

namespace cantivale::host {

void RendererErrorReporter::operator()(std::exception_ptr error) const {
  platform::LogUnhandledError(error);
  if (auto snackbar = renderer_->Services().GetService<platform::kit::SnackbarService>()) {
    snackbar->Add(std::string(Message), platform::kit::Severity::Error);
  }
}

}  // namespace cantivale::host
