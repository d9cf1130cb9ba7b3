/*
 * Hands the reporter an exception as a render failure would and checks both outcomes: the details
 * go to stderr, the user gets a fixed text. The loop is never run, so both must happen within the
 * call itself.
 */
#include "host/renderer_error_reporter.hpp"

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>

#include "platform/kit/snackbar_service.hpp"
#include "platform/kit/ui_service_extensions.hpp"
#include "platform/services/service_provider.hpp"

namespace cantivale::host {
namespace {

TEST(RendererErrorReporterTest, LogsTheErrorAndShowsTheGenericErrorSnackbar) {
  boost::asio::io_context loop;
  platform::ServiceCollection services;
  platform::kit::UiServiceExtensions::AddUiComponents(services);
  platform::ServiceProvider provider = services.Build();
  platform::Renderer renderer(loop.get_executor(), provider);
  RendererErrorReporter report(renderer);

  // Capturing starts just before the report, and GetCapturedStderr ends it and restores stderr.
  testing::internal::CaptureStderr();
  report(std::make_exception_ptr(std::runtime_error("the playlist vanished")));
  const std::string logged = testing::internal::GetCapturedStderr();

  EXPECT_NE(logged.find("the playlist vanished"), std::string::npos);
  const auto& shown = renderer.Services().GetRequiredService<platform::kit::SnackbarService>()->Messages();
  // ASSERT and not EXPECT, because shown[0] below needs an element.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, RendererErrorReporter::Message);
  EXPECT_EQ(shown[0].Severity, platform::kit::Severity::Error);
}

}  // namespace
}  // namespace cantivale::host
